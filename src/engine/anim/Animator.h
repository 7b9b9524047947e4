#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace sky {

// One state of an animator: a clip of `length` seconds that loops, holds its last
// frame, or hands over to `next` when it ends.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::string next;
    float speed = 1.0f;
};

enum class ConditionTest { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionTest test = ConditionTest::If;
    float threshold = 0.0f;
};

// From `from` (empty: from any other state) to `to` when every condition holds and,
// with an exit time, the state has played that fraction of its length. A transition
// with no conditions waits for its exit time.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorState* Find(std::string_view name) const;
};

// Runs a controller's states on its parameters. Triggers stay set until a transition
// uses them or they are reset. Headless the states are data; the desktop poses what
// a state names. Switched off with SetEnabled(false), it holds where it is.
class Animator : public Component {
    SKY_COMPONENT(Animator)
public:
    static void Reflect(ClassBuilder<Animator>& c);

    AnimatorController controller;
    float speed = 1.0f;
    bool unscaledTime = false;  // runs on during a pause

    void SetBool(const std::string& name, bool value) { Set(name, Kind::Bool, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return Get(name) != 0.0f; }
    void SetInteger(const std::string& name, int value) { Set(name, Kind::Int, static_cast<float>(value)); }
    int GetInteger(std::string_view name) const { return static_cast<int>(Get(name)); }
    void SetFloat(const std::string& name, float value) { Set(name, Kind::Float, value); }
    float GetFloat(std::string_view name) const { return Get(name); }
    void SetTrigger(const std::string& name) { Set(name, Kind::Trigger, 1.0f); }
    void ResetTrigger(const std::string& name) { Set(name, Kind::Trigger, 0.0f); }
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

    // Jumps to the state from its start; an unknown state is logged and ignored.
    void Play(const std::string& state);
    const std::string& currentState() const { return currentState_; }
    float stateTime() const { return stateTime_; }
    float normalizedTime() const;

    void Awake() override { EnterDefault(); }
    void Start() override { EnterDefault(); }
    void Update() override;

private:
    enum class Kind { Bool, Int, Float, Trigger };
    struct Parameter {
        Kind kind;
        float value;
    };

    void Set(const std::string& name, Kind kind, float value) { parameters_[name] = Parameter{kind, value}; }
    float Get(std::string_view name) const;
    bool Holds(const AnimatorCondition& condition) const;
    void EnterDefault();
    void Enter(const AnimatorState& state);
    bool TryTransitions();

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::string currentState_;
    float stateTime_ = 0.0f;
};

}  // namespace sky
