#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Handles.h"

namespace sky {

class Component;
class GameObject;

// The argument of an action called by name: none, or one int, float, bool or string.
using ActionArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

// A registered field read back for scripts and the developer tools.
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, bool, int, float, double, std::string, Ref<GameObject>, Ref<Component>, List> value;
};

struct ActionInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const ActionArg&)> invoke;
};

struct FieldInfo {
    std::string name;
    std::function<FieldValue(const Component&)> get;
    // Empty for fields that cannot be set by hand (references, lists).
    std::function<bool(Component&, const FieldValue&)> set;
};

// Type information of one component class: the operations the scenes and scripts
// call by name, and the fields they read. Built once, on first use of the class.
struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::vector<ActionInfo> actions;
    std::vector<FieldInfo> fields;

    const ActionInfo* FindAction(std::string_view action) const;
    const FieldInfo* FindField(std::string_view field) const;
    bool IsA(std::string_view className) const;
};

// Every class registered so far, by name (classes register on first use).
class ClassRegistry {
public:
    static const ClassInfo& Add(ClassInfo info);
    static const ClassInfo* Find(std::string_view name);
    static std::vector<const ClassInfo*> All();
};

ArgKind KindOf(const ActionArg& arg);
std::string_view ArgKindName(ArgKind kind);
// Converts a script token ("2", "0.5", "true", a string) to the action's argument kind.
bool ParseActionArg(ArgKind kind, std::string_view text, ActionArg& out);

namespace detail {

template <class M>
FieldValue ToFieldValue(const M& member);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class M>
FieldValue ToFieldValue(const M& member) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                  std::is_same_v<M, double> || std::is_same_v<M, std::string>) {
        return FieldValue{member};
    } else if constexpr (std::is_enum_v<M>) {
        return FieldValue{static_cast<int>(member)};
    } else if constexpr (std::is_same_v<M, Ref<GameObject>>) {
        // In place: converting into the variant would ask whether one incomplete
        // class derives from the other, which clang refuses here.
        return FieldValue{decltype(FieldValue::value)(std::in_place_type<Ref<GameObject>>, member)};
    } else if constexpr (IsRef<M>::value) {
        return FieldValue{decltype(FieldValue::value)(std::in_place_type<Ref<Component>>, member.Get())};
    } else if constexpr (IsVector<M>::value) {
        FieldValue::List list;
        list.reserve(member.size());
        for (const auto& item : member) list.push_back(ToFieldValue(item));
        return FieldValue{std::move(list)};
    } else {
        static_assert(sizeof(M) == 0, "field type not supported by reflection");
    }
}

template <class M>
bool FromFieldValue(const FieldValue& v, M& member) {
    if constexpr (std::is_same_v<M, bool>) {
        if (auto* b = std::get_if<bool>(&v.value)) return member = *b, true;
    } else if constexpr (std::is_same_v<M, int> || std::is_enum_v<M>) {
        if (auto* i = std::get_if<int>(&v.value)) return member = static_cast<M>(*i), true;
    } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
        if (auto* f = std::get_if<float>(&v.value)) return member = static_cast<M>(*f), true;
        if (auto* d = std::get_if<double>(&v.value)) return member = static_cast<M>(*d), true;
        if (auto* i = std::get_if<int>(&v.value)) return member = static_cast<M>(*i), true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (auto* s = std::get_if<std::string>(&v.value)) return member = *s, true;
    }
    return false;
}

template <class M>
constexpr bool kSettable = std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                           std::is_same_v<M, double> || std::is_same_v<M, std::string> || std::is_enum_v<M>;

}  // namespace detail

// Written next to each component class, in its static Reflect():
//   c.Action("OnMode", &LevelSelection::OnMode);
//   c.Field("modeNumber", &GameManager::modeNumber);
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // For a component class derived from another registered one.
    template <class B>
    void Inherits() {
        info_.base = &B::StaticClass();
    }

    void Action(std::string name, void (T::*fn)()) {
        Add(std::move(name), ArgKind::None, [fn](Component& c, const ActionArg&) { (static_cast<T&>(c).*fn)(); });
    }
    void Action(std::string name, void (T::*fn)(int)) {
        Add(std::move(name), ArgKind::Int,
            [fn](Component& c, const ActionArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    void Action(std::string name, void (T::*fn)(float)) {
        Add(std::move(name), ArgKind::Float,
            [fn](Component& c, const ActionArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    void Action(std::string name, void (T::*fn)(bool)) {
        Add(std::move(name), ArgKind::Bool,
            [fn](Component& c, const ActionArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    void Action(std::string name, void (T::*fn)(const std::string&)) {
        Add(std::move(name), ArgKind::String,
            [fn](Component& c, const ActionArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }

    template <class M>
    void Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.get = [member](const Component& c) { return detail::ToFieldValue(static_cast<const T&>(c).*member); };
        if constexpr (detail::kSettable<M>) {
            field.set = [member](Component& c, const FieldValue& v) {
                return detail::FromFieldValue(v, static_cast<T&>(c).*member);
            };
        }
        info_.fields.push_back(std::move(field));
    }

private:
    void Add(std::string name, ArgKind kind, std::function<void(Component&, const ActionArg&)> fn) {
        info_.actions.push_back(ActionInfo{std::move(name), kind, std::move(fn)});
    }
    ClassInfo& info_;
};

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo& info = []() -> const ClassInfo& {
        ClassInfo built;
        built.name = std::string(T::ClassName());
        ClassBuilder<T> builder(built);
        T::Reflect(builder);
        return ClassRegistry::Add(std::move(built));
    }();
    return info;
}

}  // namespace sky

// Inside a component class: its registered name and its type information.
// The class also declares `static void Reflect(sky::ClassBuilder<Name>& c);`.
#define SKY_COMPONENT(Name)                                                         \
public:                                                                             \
    static constexpr std::string_view ClassName() { return #Name; }                 \
    static const ::sky::ClassInfo& StaticClass() { return ::sky::ClassOf<Name>(); } \
    const ::sky::ClassInfo& Class() const override { return StaticClass(); }        \
                                                                                    \
private:
