#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/level/Timer.h"

namespace sky {

// What the player reads on the HUD for one number: the caption that names it and the
// value with its unit ("SPEED", "212 km/h").
struct HudText {
    std::string caption;
    std::string value;
};

// The HUD's formatting rules, one per read-out: "speed" (m/s shown in km/h),
// "altitude" (m), "heading" (degrees 0..359), "pressure", "clock" (a countdown) and
// "elapsed" (time flown), "countdown" (a mission's time left), "distance" (m, to the
// next objective: "850 m", "2.3 km"). Whole numbers only, thousands grouped; NaN or a value
// out of range reads as 0 or the largest whole number, never as a raw float. An unknown rule gives an empty caption and
// value.
HudText FormatReadout(std::string_view rule, double value);
// What a rule multiplies its value by for the player's unit (3.6 for "speed": m/s to km/h).
double ReadoutScale(std::string_view rule);

// A career level's clock runs for days ("1666:29"): from this many seconds on, the HUD
// shows the time flown instead of the time left.
inline constexpr float kLongClockSeconds = 6000.0f;

// On a visible HUD text: writes the player's form of one read-out every frame, after
// the cockpit and the clock have written their own (hidden) texts. `source` is the
// cockpit's text for speed, altitude and pressure, or "M:S" for the countdown (a text that is no number, the
// pilot's greeting on foot, shows as it is); heading reads the active player; the
// clock reads `timer`. `caption`, when set, gets the rule's caption.
class HudReadout : public Component {
    SKY_COMPONENT(HudReadout)
public:
    static void Reflect(ClassBuilder<HudReadout>& c);

    std::string rule;
    Ref<Text> source;
    Ref<Text> caption;
    Ref<Timer> timer;

    // The number shown last, in the player's unit (km/h, m, degrees); a dial reads it.
    double shownValue = 0.0;

    void LateUpdate() override;

private:
    // The raw number read, or none when the source holds words.
    std::optional<double> Number() const;
    HudText Read() const;

    double flown_ = 0.0;
    float lastTimeLeft_ = 0.0f;
};

}  // namespace sky
