/*
 * Turns stored event bindings into calls on components, and into names that scripts can read and
 * compare. InvokeBindings finds each action by name on its target's class, picks the argument,
 * converts it to the kind the action declares and calls it. Describe and Matches read the same
 * bindings without running them, and a target that is gone drops out in all three.
 */
#include "engine/ui/Bindings.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace sky {
namespace {

// The argument converted to what the action takes, or nothing when it cannot be.
std::optional<ActionArg> Convert(const ActionArg& arg, ArgKind want) {
    // An action without an argument fits any control: the value a slider or toggle passes is
    // dropped here, not reported as a mismatch.
    if (want == ArgKind::None) return ActionArg{};
    if (KindOf(arg) == want) return arg;
    if (want == ArgKind::Int) {
        // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3, where a plain cast
        // would cut towards zero.
        if (auto* f = std::get_if<float>(&arg)) return ActionArg{static_cast<int>(std::lround(*f))};
    }
    if (want == ArgKind::Float) {
        if (auto* i = std::get_if<int>(&arg)) return ActionArg{static_cast<float>(*i)};
    }
    return std::nullopt;
}

}  // namespace

std::string ActionBinding::QualifiedName() const {
    const Component* c = target.Get();
    return c ? c->Class().name + "." + action : std::string();
}

bool ActionBinding::Matches(std::string_view qualified, std::optional<std::string_view> argText) const {
    const Component* c = target.Get();
    const auto dot = qualified.find('.');
    if (!c || dot == std::string_view::npos) return false;
    // Split at the first dot: "LevelSelection.OnMode" gives the class "LevelSelection" and the
    // action "OnMode".
    if (qualified.substr(dot + 1) != action || !c->Class().IsA(qualified.substr(0, dot))) return false;
    if (!argText) return true;
    const ActionInfo* info = c->Class().FindAction(action);
    ActionArg parsed;
    if (!info || !ParseActionArg(info->arg, *argText, parsed)) return false;
    // Variants are equal only when they hold the same type, so a stored int 2 does not match text
    // parsed as the float 2.
    return parsed == arg;
}

ActionBinding Bind(Component& target, std::string action, ActionArg arg) {
    return ActionBinding{Ref<Component>(target), std::move(action), std::move(arg)};
}

std::vector<BoundAction> Describe(const std::vector<ActionBinding>& bindings) {
    std::vector<BoundAction> out;
    for (const ActionBinding& b : bindings) {
        if (b.target) out.push_back(BoundAction{b.QualifiedName(), b.arg});
    }
    return out;
}

void InvokeBindings(const std::vector<ActionBinding>& bindings, const ActionArg& value, const Component& owner) {
    const std::vector<ActionBinding> copy = bindings;
    for (const ActionBinding& b : copy) {
        // Resolved on each turn, because an earlier action in the list may have removed this
        // target.
        Component* target = b.target.Get();
        if (!target) continue;
        const auto fail = [&](const std::string& why) {
            owner.engine().log().Error(owner.Class().name + " '" + owner.gameObject().Path() + "': " + why);
        };
        const ActionInfo* info = target->Class().FindAction(b.action);
        if (!info) {
            fail(target->Class().name + " has no action '" + b.action + "'");
            continue;
        }
        // A fixed argument wins over the control's value: a slider at 0.6 bound with a fixed 2
        // passes 2.
        const ActionArg& given = KindOf(b.arg) == ArgKind::None ? value : b.arg;
        const std::optional<ActionArg> arg = Convert(given, info->arg);
        if (!arg) {
            fail(target->Class().name + "." + b.action + " takes " + std::string(ArgKindName(info->arg)) + ", not " +
                 std::string(ArgKindName(KindOf(given))));
            continue;
        }
        info->invoke(*target, *arg);
    }
}

std::string ArgText(const ActionArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            std::string s = std::to_string(v);  // "0.500000": trim the zeros a script would not write
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            // Trimming stops at the point, which keeps the zeros of whole numbers: 10 goes from
            // "10.000000" to "10." and then "10".
            if (s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace sky
