#include "game/flight/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/StandardClips.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/FlightModel.h"
#include "game/flight/PlaneController.h"

namespace sky {

namespace {

struct KindRule {
    std::string_view kind;
    std::string_view clip;
    float idlePitch;
    float fullPitch;
    float pitchPer100;  // added per 100 m/s of airspeed (the air pushes the blades round)
    float idleVolume;
    float fullVolume;
    float spoolSeconds;  // time constant of the revolutions following the throttle
};

// A jet winds up slowly and whines higher; a propeller answers the lever at once and
// its note is low; a rotor turns at nearly one speed, only louder with the collective.
// clang-format off
constexpr KindRule kRules[] = {
    {"jet",       clips::kEngineJet,       0.75f, 1.45f, 0.10f, 0.35f, 0.90f, 1.6f},
    {"propeller", clips::kEnginePropeller, 0.70f, 1.50f, 0.05f, 0.35f, 0.85f, 0.5f},
    {"rotor",     clips::kEngineRotor,     0.85f, 1.15f, 0.00f, 0.50f, 0.90f, 1.0f},
};
// clang-format on

const KindRule& RuleFor(std::string_view kind) {
    for (const KindRule& r : kRules) {
        if (r.kind == kind) return r;
    }
    return kRules[1];
}

// Wind is heard from a walking pace up and is full at 100 m/s (360 km/h).
constexpr float kWindFrom = 5.0f;
constexpr float kWindFull = 100.0f;

}  // namespace

void EngineSound::Reflect(ClassBuilder<EngineSound>& c) {
    c.Field("kind", &EngineSound::kind);
    c.Field("engineSource", &EngineSound::engineSource);
    c.Field("windSource", &EngineSound::windSource);
    c.Field("revolutions", &EngineSound::revolutions);
    c.Field("airspeed", &EngineSound::airspeed);
}

bool EngineSound::KnownKind(std::string_view k) {
    return std::any_of(std::begin(kRules), std::end(kRules), [&](const KindRule& r) { return r.kind == k; });
}

std::string_view EngineSound::ClipFor(std::string_view k) { return RuleFor(k).clip; }

EngineSound::Mix EngineSound::MixFor(std::string_view k, float rev, float speed) {
    const KindRule& r = RuleFor(k);
    const float n = std::clamp(rev, 0.0f, 1.0f);
    const float v = std::max(speed, 0.0f);
    const float w = std::clamp((v - kWindFrom) / (kWindFull - kWindFrom), 0.0f, 1.0f);
    Mix m{};
    m.enginePitch = r.idlePitch + (r.fullPitch - r.idlePitch) * n + r.pitchPer100 * std::min(v, 150.0f) / 100.0f;
    m.engineVolume = r.idleVolume + (r.fullVolume - r.idleVolume) * n;
    m.windPitch = 0.8f + 0.6f * w;
    m.windVolume = 0.75f * w * std::sqrt(w);
    return m;
}

void EngineSound::Start() {
    if (!KnownKind(kind)) {
        engine().log().Error("EngineSound '" + gameObject().Path() + "': field kind: unknown engine kind '" + kind +
                             "' (jet, propeller or rotor); it sounds as a propeller");
    }
}

void EngineSound::ReadAircraft(float& throttle, float& speed) const {
    throttle = 0.0f;
    speed = 0.0f;
    if (const auto* model = gameObject().GetComponent<FlightModel>()) {
        throttle = model->Throttle;
        speed = std::fabs(model->ForwardSpeed);
        return;
    }
    if (const auto* arcade = gameObject().GetComponent<PlaneController>()) throttle = arcade->forwardInput;
    if (const auto* body = gameObject().GetComponent<Rigidbody>()) speed = glm::length(body->velocity());
}

void EngineSound::Update() {
    float throttle = 0.0f;
    ReadAircraft(throttle, airspeed);
    const float dt = engine().time().deltaTime();
    const float k = 1.0f - std::exp(-dt / RuleFor(kind).spoolSeconds);
    revolutions += (std::clamp(throttle, 0.0f, 1.0f) - revolutions) * k;
    const Mix m = MixFor(kind, revolutions, airspeed);
    if (engineSource) {
        engineSource->pitch = m.enginePitch;
        engineSource->volume = m.engineVolume;
    }
    if (windSource) {
        windSource->pitch = m.windPitch;
        windSource->volume = m.windVolume;
    }
}

}  // namespace sky
