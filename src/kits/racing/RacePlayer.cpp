/*
 * Keeps one car's race values up to date in the fixed step and decides when the race is lost. On
 * start the player becomes the current one and is announced to the subscribers, so its mode must
 * be set before then. Each step measures the ground covered, then, only while `running`, adds
 * score, bonuses and the mode's own countdown. Collision callbacks set `crashed` or call the
 * dashboard; Finished() merely reads the results, and stopping the race is left to its caller.
 */
#include "kits/racing/RacePlayer.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collision.h"
#include "kits/racing/RaceHooks.h"

namespace sky {

namespace {

struct Subscriber {
    Ref<Component> owner;
    RacePlayer::Listener listener;
};

std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

}  // namespace

void RacePlayer::Reflect(ClassBuilder<RacePlayer>& c) {
    c.Field("mode", &RacePlayer::mode);
    c.Field("currentScore", &RacePlayer::currentScore);
    c.Field("currentSpeed", &RacePlayer::currentSpeed);
    c.Field("currentDistance", &RacePlayer::currentDistance);
    c.Field("currentHighSpeed", &RacePlayer::currentHighSpeed);
    c.Field("currentOppositeDirection", &RacePlayer::currentOppositeDirection);
    c.Field("timeLeft", &RacePlayer::timeLeft);
    c.Field("combo", &RacePlayer::combo);
    c.Field("bombHealth", &RacePlayer::bombHealth);
    c.Field("bombTriggered", &RacePlayer::bombTriggered);
    c.Field("tiltAngle", &RacePlayer::tiltAngle);
    c.Field("trafficKills", &RacePlayer::trafficKills);
    c.Field("crashed", &RacePlayer::crashed);
    c.Field("running", &RacePlayer::running);
    c.Field("barrierContacts", &RacePlayer::barrierContacts);
    c.Action("NearMiss", &RacePlayer::NearMiss);
    c.Action("AddTime", &RacePlayer::AddTime);
}

// Dropping the old entry first leaves one listener per owner. A player that has already started is
// not announced to a late subscriber.
void RacePlayer::Subscribe(Component& owner, Listener listener) {
    Unsubscribe(owner);
    Subscribers().push_back({Ref<Component>(owner), std::move(listener)});
}

void RacePlayer::Unsubscribe(const Component& owner) {
    auto& list = Subscribers();
    std::erase_if(list, [&](const Subscriber& s) { return !s.owner || s.owner.Get() == &owner; });
}

void RacePlayer::Start() {
    Current = this;
    if (!body) body = gameObject().GetComponent<Rigidbody>();
    timeLeft = racing::kModeRules[static_cast<std::size_t>(mode)].startTime;
    // The first step then measures from the spawn point and not from z = 0.
    lastZ_ = transform().position().z;
    // A copy: a listener may subscribe or unsubscribe others.
    std::vector<Subscriber> now = Subscribers();
    for (const Subscriber& s : now) {
        // An earlier listener may have destroyed this owner, so it is checked again just before
        // the call.
        if (s.owner && s.owner->IsLive()) s.listener(*this);
    }
}

void RacePlayer::OnDisable() {
    // A newer player may already be current; an old one going away must not clear it.
    if (Current.Get() == this) Current = nullptr;
}

// Three passes, each within 3 seconds of the last, pay 50, 100 and 150 points.
void RacePlayer::NearMiss() {
    if (!running) return;
    ++combo;
    comboTimer_ = racing::kComboWindow;
    currentScore += racing::kNearMissPoints * static_cast<float>(combo);
}

void RacePlayer::AddTime(float seconds) { timeLeft += seconds; }

bool RacePlayer::Finished() const {
    if (crashed) return true;
    if (mode == racing::RaceMode::TimeAttack) return timeLeft <= 0.0f;
    if (mode == racing::RaceMode::Bomb) return bombHealth <= 0.0f;
    return false;
}

void RacePlayer::FixedUpdate() {
    const float dt = static_cast<float>(engine().time().fixedDeltaTime());
    const float z = transform().position().z;
    const float moved = std::max(0.0f, z - lastZ_);
    // Updated even when not running, so ground covered before the start is not paid in one lump
    // afterwards.
    lastZ_ = z;
    const Vec3 velocity = body ? body->velocity() : Vec3(0.0f);
    currentSpeed = std::max(0.0f, velocity.z) * racing::kKmh;
    if (!running) return;
    const racing::ModeRules& rules = racing::kModeRules[static_cast<std::size_t>(mode)];
    currentDistance += moved / 1000.0f;
    // Speed raises the rate: at 100 km/h a metre pays 1.5 points.
    currentScore += moved * racing::kScorePerMetre * (1.0f + currentSpeed / 200.0f);
    if (combo > 0 && (comboTimer_ -= dt) <= 0.0f) combo = 0;
    CountBonuses(dt, rules);
    if (mode == racing::RaceMode::TimeAttack) timeLeft = std::max(0.0f, timeLeft - dt);
    if (mode == racing::RaceMode::Bomb) CountBomb(dt, rules);
}

// A bonus run grows while it lasts and is banked into the score when it ends, so
// the panel shows what the run is worth so far.
void RacePlayer::CountBonuses(float dt, const racing::ModeRules& rules) {
    if (currentSpeed > racing::kHighSpeedKmh) {
        currentHighSpeed += racing::kHighSpeedPerSecond * dt;
    } else if (currentHighSpeed > 0.0f) {
        // Five seconds above 120 km/h bank 5 * 40 = 200 points here; until then currentScore
        // leaves them out.
        currentScore += currentHighSpeed;
        currentHighSpeed = 0.0f;
    }
    // Lanes 0 and 1, the oncoming ones, have their centres at negative x.
    const bool opposite = rules.oncoming && transform().position().x < 0.0f && currentSpeed > 30.0f;
    if (opposite) {
        currentOppositeDirection += racing::kOppositePerSecond * dt;
    } else if (currentOppositeDirection > 0.0f) {
        currentScore += currentOppositeDirection;
        currentOppositeDirection = 0.0f;
    }
}

// Once armed, the bomb stays armed and its health does not recover here: at 5 points a second, 20
// seconds below 70 km/h in total use up the 100.
void RacePlayer::CountBomb(float dt, const racing::ModeRules& rules) {
    if (!bombTriggered) {
        bombTriggered = currentSpeed >= rules.bombKmh;
        return;
    }
    if (currentSpeed < rules.bombKmh) bombHealth = std::max(0.0f, bombHealth - rules.bombDrainPerSecond * dt);
}

void RacePlayer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Barriers")) return;
    ++barrierContacts;
    // The trigger's x is compared with the car's: a left barrier at -7 against a car at -5.8 gives
    // 0.
    const int side = other.transform().position().x < transform().position().x ? 0 : 1;
    racing::CallDashboard(engine(), "ResetInput", side);
}

// Only traffic cars end the race; rails and asphalt are on other layers.
void RacePlayer::OnCollisionEnter(const Collision& collision) {
    if (running && collision.gameObject && collision.gameObject->layer() == racing::kTrafficCarLayer) crashed = true;
}

}  // namespace sky
