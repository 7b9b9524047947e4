/*
 * A component whose callbacks all funnel through Note into a list the test owns, so recorders
 * sharing one list also show their order relative to each other.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky::test {

// Records every lifecycle callback as "label:Callback" so a test can compare the
// whole sequence at once.
class Recorder : public Component {
    SKY_COMPONENT(Recorder)
public:
    static void Reflect(ClassBuilder<Recorder>& c) {
        c.Action("Ping", &Recorder::Ping);
        c.Field("pings", &Recorder::pings);
        c.Field("label", &Recorder::label);
    }

    // Not owned: the list must outlive the component, because OnDisable and OnDestroy still append
    // to it during teardown. While this is null, notes are dropped, though pings still counts.
    std::vector<std::string>* out = nullptr;
    std::string label = "r";
    int pings = 0;

    void Ping() {
        ++pings;
        Note("Ping");
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (out) out->push_back(label + ":" + what);
    }
};

}  // namespace sky::test
