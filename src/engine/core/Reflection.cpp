/*
 * Stores the component class descriptions that ClassOf builds on first use, and answers lookups by
 * class, action and field name. Member lookups climb the base pointers from the most derived
 * class, so they depend on stored descriptions keeping their addresses. The argument helpers turn
 * script text into the variant that an action's invoke unpacks with std::get, which throws if the
 * kind differs from the action's.
 */
#include "engine/core/Reflection.h"

#include <charconv>
#include <deque>
#include <map>

#include "engine/base/Numbers.h"

namespace sky {
namespace {

struct Registry {
    // push_back on a deque leaves existing elements in place; byName, the base pointers and the
    // reference cached in ClassOf all rely on that.
    std::deque<ClassInfo> classes;  // stable addresses
    std::map<std::string, const ClassInfo*, std::less<>> byName;
};

Registry& TheRegistry() {
    // Built on the first call, so a class may register even during static initialization.
    static Registry registry;
    return registry;
}

}  // namespace

// The nearest class wins: an action registered in a derived class hides a base action of the same
// name.
const ActionInfo* ClassInfo::FindAction(std::string_view action) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const ActionInfo& a : c->actions) {
            if (a.name == action) return &a;
        }
    }
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const FieldInfo& f : c->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

bool ClassInfo::IsA(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        if (c->name == className) return true;
    }
    return false;
}

const ClassInfo& ClassRegistry::Add(ClassInfo info) {
    Registry& r = TheRegistry();
    r.classes.push_back(std::move(info));
    const ClassInfo& stored = r.classes.back();
    // A repeated name redirects lookups to the newer entry, while the older one stays in the deque
    // and references to it remain valid.
    r.byName[stored.name] = &stored;
    return stored;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() {
    std::vector<const ClassInfo*> all;
    for (const auto& [name, info] : TheRegistry().byName) all.push_back(info);
    return all;
}

ArgKind KindOf(const ActionArg& arg) {
    // The case numbers follow the order of alternatives in ActionArg, so change both together.
    switch (arg.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::Bool;
        case 4:
            return ArgKind::String;
        default:
            return ArgKind::None;
    }
}

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

// On failure out keeps its old value, except for None, which clears it even when leftover text
// makes the result false.
bool ParseActionArg(ArgKind kind, std::string_view text, ActionArg& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return text.empty();
        case ArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(first, last, v);
            // The whole token must be consumed: "12x" stops at the x and "2.5" at the dot, so both
            // are rejected.
            if (ec != std::errc{} || p != last) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            const std::optional<float> v = ParseFloat(text);
            if (!v) return false;
            out = *v;
            return true;
        }
        case ArgKind::Bool:
            if (text == "true" || text == "1") return out = true, true;
            if (text == "false" || text == "0") return out = false, true;
            return false;
        case ArgKind::String:
            out = std::string(text);
            return true;
    }
    return false;
}

}  // namespace sky
