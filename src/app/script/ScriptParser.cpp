/*
 * Turns script text into a list of commands without running any of them. ParseScript cuts the text
 * into lines, ParseLine cuts a line into tokens and looks the first one up in kCommands, and the
 * parse function found there checks the argument count before it reads and converts the remaining
 * tokens. Failures travel back as ScriptError messages, which ParseScript stores with their line
 * number before it goes on to the next line. The functions share no changing state, so the result
 * depends on the text alone. Names of scenes, actions, fields and controls are checked for shape
 * at most; whether they exist is left to the host.
 */
#include "app/script/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/Numbers.h"

namespace sky::script {
namespace {

// One word of a line, with the surrounding quotes removed and escapes resolved. `quoted` keeps
// what the text alone can't show, such as "true" the string against true the boolean. An unquoted
// token has at least one character, so an empty text means the author wrote "".
struct Token {
    std::string text;
    bool quoted = false;
};

using Args = std::vector<Token>;

// A carriage return is not a blank here; ParseScript takes it off the end of the line beforehand.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Plain ASCII ranges keep the answer independent of the locale and refuse the bytes of non-ASCII
// letters. A digit may follow but not lead: "slot2" passes, "2slot" and the empty text do not.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(text.front())) return false;
    for (char c : text) {
        if (!letter(c) && !digit(c)) return false;
    }
    return true;
}

// A token as the author wrote it, for messages.
std::string Shown(const Token& token) { return "'" + (token.quoted ? QuoteText(token.text) : token.text) + "'"; }

// `i` is the first unread character throughout. The line input Canvas/Name "a \"b\"" gives three
// tokens, the last one quoted with the text a "b". A line of blanks gives an empty list, which
// ParseLine rules out before calling.
ScriptResult<Args> Tokenize(std::string_view line) {
    Args tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end has no partner to read. Leaving the loop with
                    // `closed` still false reports the string as unterminated.
                    if (i + 1 == line.size()) break;
                    const char e = line[i + 1];
                    if (e == 'n')
                        token.text += '\n';
                    else if (e == '"')
                        token.text += '"';
                    else if (e == '\\')
                        token.text += '\\';
                    else
                        return ScriptError{"unknown escape '\\" + std::string(1, e) + "' in string"};
                    // Both characters are consumed together, so an escaped quote never reaches the
                    // closing-quote test above.
                    i += 2;
                    continue;
                }
                token.text += c;
                ++i;
            }
            if (!closed) return ScriptError{"unterminated string '" + std::string(line.substr(start)) + "'"};
            // Without this check "a"b would quietly become two tokens and shift the argument
            // count. The scan to the next blank just gathers the whole faulty word for the
            // message.
            if (i < line.size() && !IsBlank(line[i])) {
                std::size_t end = i;
                while (end < line.size() && !IsBlank(line[end])) ++end;
                return ScriptError{"a space must follow the string in '" +
                                   std::string(line.substr(start, end - start)) + "'"};
            }
        } else {
            while (i < line.size() && !IsBlank(line[i])) ++i;
            token.text = std::string(line.substr(start, i - start));
            // An unquoted token ends at the first blank, so in ab"c d" the quoted part would be
            // split in two. Refusing the inner quote tells the author to quote the whole token.
            // Backslashes have no special meaning in unquoted tokens.
            if (token.text.find('"') != std::string::npos) {
                return ScriptError{"a quote may only start a token, got '" + token.text + "'"};
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Infinity and NaN are refused so that the range checks of the callers hold: NaN compares false
// with everything and would slip through both `< 0.0` and `> kMaxWaitSeconds`.
std::optional<double> ToNumber(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The whole text has to be the number. from_chars stops at the first character that doesn't fit,
// so "12x" fails on `ptr != end`; "+5", " 5" and the empty text fail at once, and 2147483648 as a
// 32-bit Int fails with an out-of-range code instead of wrapping.
template <typename Int>
std::optional<Int> ToInteger(std::string_view text) {
    Int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Builds the common message form, for example: wait: SECONDS must be a number of 0 or more, got
// '-1'.
ScriptError Bad(std::string_view command, std::string_view what, const Token& token) {
    return ScriptError{std::string(command) + ": " + std::string(what) + ", got " + Shown(token)};
}

// `usage` starts with the command's own words.
std::optional<ScriptError> CheckCount(const Args& args, std::size_t min, std::size_t max, std::string_view command,
                                      std::string_view usage) {
    // The result is the reverse of a ScriptResult: a value means failure and nullopt means the
    // count fits. Callers test it before touching args[i], because indexing beyond the vector is
    // undefined. Both limits are inclusive.
    if (args.size() >= min && args.size() <= max) return std::nullopt;
    return ScriptError{std::string(command) + ": usage is '" + std::string(usage) + "', got " +
                       std::to_string(args.size()) + (args.size() == 1 ? " argument" : " arguments")};
}

std::optional<ScriptError> CheckCount(const Args& args, std::size_t count, std::string_view command,
                                      std::string_view usage) {
    return CheckCount(args, count, count, command, usage);
}

// Quotes are ignored, here and in the other converters that look at token.text alone, so "5" and 5
// are the same number. Expected and Phase do tell them apart.
ScriptResult<double> Number(std::string_view command, std::string_view name, const Token& token) {
    if (auto value = ToNumber(token.text)) return *value;
    return Bad(command, std::string(name) + " must be a number", token);
}

// Splits at the first dot and requires an identifier on each side, so "A.b.c" fails because the
// rest, "b.c", contains a dot.
ScriptResult<std::string> Action(std::string_view command, const Token& token) {
    const std::size_t dot = token.text.find('.');
    if (dot != std::string::npos && IsIdentifier(std::string_view(token.text).substr(0, dot)) &&
        IsIdentifier(std::string_view(token.text).substr(dot + 1))) {
        return token.text;
    }
    return Bad(command, "ACTION must be Class.Action", token);
}

// ParsePath already puts the text in its message, so just the command name is added; going through
// Bad would show the text twice. Field does the same with ParseFieldRef.
ScriptResult<ObjectPath> Path(std::string_view command, const Token& token) {
    auto path = ParsePath(token.text);
    if (!path.Ok()) return ScriptError{std::string(command) + ": " + path.Error()};
    return path;
}

ScriptResult<FieldRef> Field(std::string_view command, const Token& token) {
    auto field = ParseFieldRef(token.text);
    if (!field.Ok()) return ScriptError{std::string(command) + ": " + field.Error()};
    return field;
}

ScriptResult<bool> OnOff(std::string_view command, const Token& token) {
    if (token.text == "on") return true;
    if (token.text == "off") return false;
    return Bad(command, "state must be on or off", token);
}

ScriptResult<PrefKind> Kind(std::string_view command, const Token& token) {
    if (token.text == "int") return PrefKind::Int;
    if (token.text == "float") return PrefKind::Float;
    if (token.text == "string") return PrefKind::String;
    return Bad(command, "kind must be int, float or string", token);
}

// The alternative stored has to match `kind`, as PrefValue's index is read as the PrefKind. That
// is why the number is converted to exactly int32_t or float before it is wrapped.
ScriptResult<PrefValue> PrefOfKind(std::string_view command, PrefKind kind, const Token& token) {
    switch (kind) {
        case PrefKind::Int:
            if (auto value = ToInteger<std::int32_t>(token.text)) return PrefValue{*value};
            return Bad(command, "an int value must be a 32-bit whole number", token);
        case PrefKind::Float:
            // The range is checked while the value is still a double, since casting one beyond
            // float's range is undefined. 1e39 is a finite double but exceeds the float maximum of
            // about 3.4e38, so it is refused.
            if (auto value = ToNumber(token.text); value && std::abs(*value) <= std::numeric_limits<float>::max()) {
                return PrefValue{static_cast<float>(*value)};
            }
            return Bad(command, "a float value must be a number in float range", token);
        case PrefKind::String:
            return PrefValue{token.text};
    }
    return Bad(command, "kind must be int, float or string", token);
}

// A quoted token is always a string, so "active" can be told from active.
ScriptResult<ScriptValue> Expected(std::string_view command, const Token& token) {
    if (token.quoted) return ScriptValue{token.text};
    const std::string& t = token.text;
    if (t == "true") return ScriptValue{true};
    if (t == "false") return ScriptValue{false};
    if (t == "active") return ScriptValue{ObjectState::Active};
    if (t == "inactive") return ScriptValue{ObjectState::Inactive};
    if (t == "none") return ScriptValue{ObjectState::None};
    if (t == "interactable") return ScriptValue{ButtonState::Interactable};
    if (t == "disabled") return ScriptValue{ButtonState::Disabled};
    // Whole numbers are tried first because integers and floats compare differently: 3 becomes an
    // int64, while 3.0 stops the integer parse at the dot and becomes a double. With the two lines
    // swapped, 3 would lose its exact comparison. Digits too large for int64 go on to ToNumber.
    if (auto whole = ToInteger<std::int64_t>(t)) return ScriptValue{*whole};
    if (auto number = ToNumber(t)) return ScriptValue{*number};
    return Bad(command,
               "value must be a number, true, false, a quoted string, active, inactive, none, interactable or "
               "disabled",
               token);
}

// Keeps a missing argument apart from an empty one: press A.B gives nullopt, press A.B "" gives an
// empty string.
std::optional<std::string> OptionalArg(const Args& args, std::size_t at) {
    if (args.size() > at) return args[at].text;
    return std::nullopt;
}

using Parsed = ScriptResult<CommandBody>;

// Zero is accepted. The upper limit is spelled out in the message as well, so the text and
// kMaxWaitSeconds must change together.
Parsed ParseWait(const Args& a) {
    if (auto e = CheckCount(a, 1, "wait", "wait SECONDS")) return *e;
    auto s = ToNumber(a[0].text);
    if (!s || *s < 0.0) return Bad("wait", "SECONDS must be a number of 0 or more", a[0]);
    if (*s > kMaxWaitSeconds) return Bad("wait", "SECONDS must be at most 3600 (an hour of game time)", a[0]);
    return Wait{*s};
}

// The count is read as int64, so a fraction such as 1.5 is refused instead of rounded. The limit
// in the message is 3600 seconds times 1000 frames, and it has to stay in step with kMaxFrames.
Parsed ParseFrames(const Args& a) {
    if (auto e = CheckCount(a, 1, "frames", "frames N")) return *e;
    auto n = ToInteger<std::int64_t>(a[0].text);
    if (!n || *n < 0) return Bad("frames", "N must be a whole number of 0 or more", a[0]);
    if (*n > kMaxFrames) return Bad("frames", "N must be at most 3600000 (an hour at 1000 fps)", a[0]);
    return Frames{*n};
}

// Shared by press and call, whose command structs are both filled with the action and then the
// optional argument, in that order. The argument stays text: press LevelSelection.OnMode 2 yields
// the action and the string "2", because the action's argument type is known to the host alone.
template <typename Cmd>
Parsed ParseActionCommand(const Args& a, std::string_view command, std::string_view usage) {
    if (auto e = CheckCount(a, 1, 2, command, usage)) return *e;
    auto action = Action(command, a[0]);
    if (!action.Ok()) return ScriptError{action.Error()};
    return Cmd{action.Value(), OptionalArg(a, 1)};
}

Parsed ParsePress(const Args& a) { return ParseActionCommand<Press>(a, "press", "press ACTION [ARG]"); }
Parsed ParseCall(const Args& a) { return ParseActionCommand<Call>(a, "call", "call ACTION [ARG]"); }

Parsed ParseClick(const Args& a) {
    if (auto e = CheckCount(a, 1, "click", "click PATH")) return *e;
    auto path = Path("click", a[0]);
    if (!path.Ok()) return ScriptError{path.Error()};
    return Click{path.Value()};
}

// VALUE is checked before the target, so when both are wrong the message is about VALUE.
Parsed ParseSlider(const Args& a) {
    if (auto e = CheckCount(a, 2, "slider", "slider ACTION|PATH VALUE")) return *e;
    auto value = Number("slider", "VALUE", a[1]);
    if (!value.Ok()) return ScriptError{value.Error()};
    const std::string& target = a[0].text;
    // Tells the two target forms apart by their characters. A slash makes it a path even when a
    // name has a dot, as in Canvas/Vol.1, and so does the lack of a dot, as in Volume. What
    // remains, such as Settings.OnVolume, is an action, so a root object with a dot in its name
    // and no slash after it reads as one too.
    if (target.find('/') != std::string::npos || target.find('.') == std::string::npos) {
        auto path = Path("slider", a[0]);
        if (!path.Ok()) return ScriptError{path.Error()};
        return Slide{path.Value(), value.Value()};
    }
    auto action = Action("slider", a[0]);
    if (!action.Ok()) return ScriptError{action.Error()};
    return Slide{action.Value(), value.Value()};
}

Parsed ParseInput(const Args& a) {
    if (auto e = CheckCount(a, 2, "input", "input PATH TEXT")) return *e;
    auto path = Path("input", a[0]);
    if (!path.Ok()) return ScriptError{path.Error()};
    return Input{path.Value(), a[1].text};
}

Parsed ParseAxis(const Args& a) {
    if (auto e = CheckCount(a, 2, "axis", "axis NAME VALUE")) return *e;
    auto value = Number("axis", "VALUE", a[1]);
    if (!value.Ok()) return ScriptError{value.Error()};
    return Axis{a[0].text, value.Value()};
}

Parsed ParseHold(const Args& a) {
    if (auto e = CheckCount(a, 1, "hold", "hold NAME")) return *e;
    return Hold{a[0].text};
}

Parsed ParseRelease(const Args& a) {
    if (auto e = CheckCount(a, 1, "release", "release NAME")) return *e;
    return Release{a[0].text};
}

Parsed ParseTilt(const Args& a) {
    if (auto e = CheckCount(a, 2, "tilt", "tilt X Y")) return *e;
    auto x = Number("tilt", "X", a[0]);
    if (!x.Ok()) return ScriptError{x.Error()};
    auto y = Number("tilt", "Y", a[1]);
    if (!y.Ok()) return ScriptError{y.Error()};
    return Tilt{x.Value(), y.Value()};
}

Parsed ParseTouch(const Args& a) {
    constexpr std::string_view usage = "touch down ID X Y | touch move ID X Y | touch up ID | touch tap X Y";
    // With no arguments the count is below 1, so CheckCount is sure to return an error and the
    // dereference holds.
    if (a.empty()) return *CheckCount(a, 1, "touch", usage);
    struct Phase {
        std::string_view name;
        TouchPhase phase;
        // For example, touch down 0 10 20 passes down, 0, 10 and 20, which makes 4; up needs just
        // its ID, and tap has a position but no ID.
        std::size_t tokens;  // with the phase itself
    };
    constexpr std::array phases{Phase{"down", TouchPhase::Down, 4}, Phase{"move", TouchPhase::Move, 4},
                                Phase{"up", TouchPhase::Up, 2}, Phase{"tap", TouchPhase::Tap, 3}};
    const Phase* match = nullptr;
    for (const Phase& p : phases) {
        if (a[0].text == p.name) match = &p;
    }
    if (match == nullptr) return Bad("touch", "phase must be down, move, up or tap", a[0]);
    if (auto e = CheckCount(a, match->tokens, "touch", usage)) return *e;

    const TouchPhase phase = match->phase;
    Touch touch{phase};
    // Index of X in the arguments: 1 right after the phase word for tap, 2 once an ID has been
    // read.
    std::size_t next = 1;
    if (phase != TouchPhase::Tap) {
        auto id = ToInteger<int>(a[1].text);
        if (!id || *id < 0) return Bad("touch", "ID must be a whole number of 0 or more", a[1]);
        touch.id = *id;
        next = 2;
    }
    // Lifting a finger carries no position, so for up the token at `next` doesn't exist and must
    // not be read.
    if (phase != TouchPhase::Up) {
        auto x = Number("touch", "X", a[next]);
        if (!x.Ok()) return ScriptError{x.Error()};
        auto y = Number("touch", "Y", a[next + 1]);
        if (!y.Ok()) return ScriptError{y.Error()};
        touch.x = x.Value();
        touch.y = y.Value();
    }
    return touch;
}

// Returns nullopt rather than an error, which lets ParsePad go on to try the token as a number.
std::optional<ControlPhase> Phase(const Token& token) {
    if (token.quoted) return std::nullopt;
    if (token.text == "down") return ControlPhase::Down;
    if (token.text == "up") return ControlPhase::Up;
    if (token.text == "tap") return ControlPhase::Tap;
    return std::nullopt;
}

Parsed ParseKey(const Args& a) {
    if (auto e = CheckCount(a, 2, "key", "key NAME down|up|tap")) return *e;
    const auto phase = Phase(a[1]);
    if (!phase) return Bad("key", "must be down, up or tap", a[1]);
    return Key{a[0].text, *phase};
}

Parsed ParsePad(const Args& a) {
    if (auto e = CheckCount(a, 2, "pad", "pad BUTTON down|up|tap | pad AXIS VALUE")) return *e;
    // The second argument decides the form: pad a tap is a button, pad leftx -0.5 an axis. The
    // phase is left empty for an axis, which is how the two are told apart afterwards.
    if (const auto phase = Phase(a[1])) return Pad{a[0].text, *phase};
    auto value = Number("pad", "VALUE", a[1]);
    // Number's own message would speak of VALUE alone, so it is replaced by one that also names
    // the button phases.
    if (!value.Ok()) return Bad("pad", "must be down, up, tap or an axis value", a[1]);
    return Pad{a[0].text, std::nullopt, value.Value()};
}

Parsed ParseTapLabel(const Args& a) {
    if (auto e = CheckCount(a, 1, "tap", "tap \"LABEL\"")) return *e;
    if (a[0].text.empty()) return Bad("tap", "LABEL must not be empty", a[0]);
    return TapLabel{a[0].text};
}

Parsed ParseType(const Args& a) {
    if (auto e = CheckCount(a, 1, "type", "type \"TEXT\"")) return *e;
    return TypeText{a[0].text};
}

Parsed ParseNetwork(const Args& a) {
    if (auto e = CheckCount(a, 1, "network", "network on|off")) return *e;
    auto on = OnOff("network", a[0]);
    if (!on.Ok()) return ScriptError{on.Error()};
    return Network{on.Value()};
}

Parsed ParseApp(const Args& a) {
    if (auto e = CheckCount(a, 1, "app", "app foreground|background")) return *e;
    if (a[0].text == "foreground") return AppFocus{true};
    if (a[0].text == "background") return AppFocus{false};
    return Bad("app", "expected foreground or background", a[0]);
}

Parsed ParseClockCommand(const Args& a) {
    if (auto e = CheckCount(a, 1, "clock", "clock YYYY-MM-DDTHH:MM:SS")) return *e;
    auto time = ParseClock(a[0].text);
    if (!time.Ok()) return ScriptError{"clock: " + time.Error()};
    return Clock{time.Value()};
}

Parsed ParseSet(const Args& a) {
    // The word pref counts as an argument, so set pref int Level 3 has four: the kind is a[1], the
    // key a[2] and the value a[3]. Another first word gets its own message before the count is
    // looked at.
    if (a.empty() || a[0].text != "pref") {
        if (a.empty()) return *CheckCount(a, 4, "set", "set pref int|float|string KEY VALUE");
        return Bad("set", "only 'set pref' exists", a[0]);
    }
    if (auto e = CheckCount(a, 4, "set pref", "set pref int|float|string KEY VALUE")) return *e;
    auto kind = Kind("set pref", a[1]);
    if (!kind.Ok()) return ScriptError{kind.Error()};
    // The kind has to be known first, as it decides how the value is read: 3 becomes an int, a
    // float or the text "3".
    auto value = PrefOfKind("set pref", kind.Value(), a[3]);
    if (!value.Ok()) return ScriptError{value.Error()};
    return SetPref{a[2].text, value.Value()};
}

Parsed ParseLoad(const Args& a) {
    if (auto e = CheckCount(a, 1, "load", "load NAME")) return *e;
    return Load{a[0].text};
}

Parsed ParseAutopilot(const Args& a) {
    if (auto e = CheckCount(a, 1, "autopilot", "autopilot on|off")) return *e;
    auto on = OnOff("autopilot", a[0]);
    if (!on.Ok()) return ScriptError{on.Error()};
    return Autopilot{on.Value()};
}

Parsed ParseScreenshot(const Args& a) {
    if (auto e = CheckCount(a, 1, "screenshot", "screenshot FILE")) return *e;
    return Screenshot{a[0].text};
}

// The fixed check words are tested before the general Class.field form, which is recognised by its
// dot.
Parsed ParseExpect(const Args& all) {
    constexpr std::string_view checks =
        "expect scene|active|inactive|text|pref|log|no hidden controls|Class.field|Class@PATH.field ...";
    if (all.empty()) return *CheckCount(all, 1, "expect", checks);
    const std::string& check = all[0].text;
    // `a` holds what follows the check word, so the counts below leave that word out. Stepping
    // over the first token relies on the empty case having returned already; with a single token
    // `a` is empty.
    const Args a(all.begin() + 1, all.end());

    if (check == "scene") {
        if (auto e = CheckCount(a, 1, "expect scene", "expect scene NAME")) return *e;
        return ExpectScene{a[0].text};
    }
    if (check == "active" || check == "inactive") {
        // Both words share one branch, so the command name is built at run time. CheckCount and
        // Path copy it into their message, and no view of these strings outlives the call.
        const std::string command = "expect " + check;
        if (auto e = CheckCount(a, 1, command, command + " PATH")) return *e;
        auto path = Path(command, a[0]);
        if (!path.Ok()) return ScriptError{path.Error()};
        return ExpectActive{path.Value(), check == "active"};
    }
    if (check == "text") {
        if (auto e = CheckCount(a, 2, "expect text", "expect text PATH \"TEXT\"")) return *e;
        auto path = Path("expect text", a[0]);
        if (!path.Ok()) return ScriptError{path.Error()};
        return ExpectText{path.Value(), a[1].text};
    }
    if (check == "pref") {
        constexpr std::string_view usage = "expect pref int|float|string KEY VALUE | expect pref absent KEY";
        // Tested ahead of the three-argument form, because absent takes the place of the kind and
        // has no value after it.
        if (!a.empty() && a[0].text == "absent") {
            if (auto e = CheckCount(a, 2, "expect pref", usage)) return *e;
            return ExpectPrefAbsent{a[1].text};
        }
        if (auto e = CheckCount(a, 3, "expect pref", usage)) return *e;
        auto kind = Kind("expect pref", a[0]);
        if (!kind.Ok()) return ScriptError{kind.Error()};
        auto value = PrefOfKind("expect pref", kind.Value(), a[2]);
        if (!value.Ok()) return ScriptError{value.Error()};
        return ExpectPref{a[1].text, value.Value()};
    }
    if (check == "log") {
        if (auto e = CheckCount(a, 1, "expect log", "expect log \"LINE\"")) return *e;
        return ExpectLog{a[0].text};
    }
    // The words hidden and controls are compared one by one, so the message quotes the one that is
    // wrong.
    if (check == "no" && !all[0].quoted) {
        constexpr std::string_view usage = "expect no hidden controls";
        if (auto e = CheckCount(a, 2, "expect no", usage)) return *e;
        if (a[0].text != "hidden") return Bad("expect no", "expected 'hidden controls'", a[0]);
        if (a[1].text != "controls") return Bad("expect no", "expected 'hidden controls'", a[1]);
        return ExpectNoHidden{};
    }
    // Here the check word is itself the field and `a` holds just the expected value: expect
    // Player.coins 5 reads the field from all[0] and the integer 5 from a[0]. A quoted word is not
    // taken as a field and ends in the error below.
    if (check.find('.') != std::string::npos && !all[0].quoted) {
        if (auto e = CheckCount(a, 1, "expect", "expect Class.field VALUE")) return *e;
        auto field = Field("expect", all[0]);
        if (!field.Ok()) return ScriptError{field.Error()};
        auto value = Expected("expect", a[0]);
        if (!value.Ok()) return ScriptError{value.Error()};
        return ExpectField{field.Value(), value.Value()};
    }
    return Bad("expect", "check must be scene, active, inactive, text, pref, log, no hidden controls or Class.field",
               all[0]);
}

// The three fixed words have no dot, so they can't be mistaken for a field reference.
Parsed ParsePrint(const Args& a) {
    if (auto e = CheckCount(a, 1, "print", "print tree|prefs|log|Class.field")) return *e;
    const std::string& what = a[0].text;
    if (what == "tree") return Print{PrintWhat::Tree};
    if (what == "prefs") return Print{PrintWhat::Prefs};
    if (what == "log") return Print{PrintWhat::Log};
    if (what.find('.') != std::string::npos) {
        auto field = Field("print", a[0]);
        if (!field.Ok()) return ScriptError{field.Error()};
        return Print{PrintWhat::Field, field.Value()};
    }
    return Bad("print", "what must be tree, prefs, log or Class.field", a[0]);
}

// Ties a command word to its parse function, which receives the tokens after that word.
struct Syntax {
    std::string_view name;
    Parsed (*parse)(const Args&);
};

// ParseLine searches from the top and takes the first match, so names must be unique. A parse
// function without an entry here can't be reached from a script.
constexpr std::array kCommands{
    Syntax{"wait", ParseWait},
    Syntax{"frames", ParseFrames},
    Syntax{"press", ParsePress},
    Syntax{"click", ParseClick},
    Syntax{"call", ParseCall},
    Syntax{"slider", ParseSlider},
    Syntax{"input", ParseInput},
    Syntax{"axis", ParseAxis},
    Syntax{"hold", ParseHold},
    Syntax{"release", ParseRelease},
    Syntax{"tilt", ParseTilt},
    Syntax{"touch", ParseTouch},
    Syntax{"key", ParseKey},
    Syntax{"pad", ParsePad},
    Syntax{"tap", ParseTapLabel},
    Syntax{"type", ParseType},
    Syntax{"network", ParseNetwork},
    Syntax{"app", ParseApp},
    Syntax{"clock", ParseClockCommand},
    Syntax{"set", ParseSet},
    Syntax{"load", ParseLoad},
    Syntax{"autopilot", ParseAutopilot},
    Syntax{"screenshot", ParseScreenshot},
    Syntax{"expect", ParseExpect},
    Syntax{"print", ParsePrint},
};

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, or the lookup leaves the array; ParseClock checks that first.
int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

// Lengths are in bytes. A message of 450 bytes shows its first 400 followed by "... (50 more
// characters)"; one of exactly 400 comes back unchanged.
std::string CutForTerminal(std::string_view message) {
    constexpr std::size_t kShown = 400;
    if (message.size() <= kShown) return std::string(message);
    return std::string(message.substr(0, kShown)) + "... (" + std::to_string(message.size() - kShown) +
           " more characters)";
}

// The reverse of the escapes Tokenize understands, so a quoted result that is read again gives the
// same text. An escape added on one side is needed on the other.
std::string QuoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// Takes one part per slash. Canvas/Item[2] gives Canvas with index 0, then Item with index 2. Each
// pass adds a segment or returns an error, so a successful path has at least one segment.
ScriptResult<ObjectPath> ParsePath(std::string_view text) {
    const std::string shown = "path '" + std::string(text) + "'";
    ObjectPath path;
    // The text takes part in ObjectPath's comparison: Item and Item[0] give the same segments but
    // are not equal paths.
    path.text = std::string(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::string_view part =
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches the empty path as well as a leading, trailing or doubled slash.
        if (part.empty()) return ScriptError{shown + " has an empty name"};

        PathSegment segment{std::string(part), 0};
        const std::size_t open = part.find('[');
        if (open != std::string_view::npos || part.find(']') != std::string_view::npos) {
            // This is the first closing bracket, and it must be the last character, which refuses
            // Item[1][2] and Item[1]x. When it is last, an opening bracket must lie before it, so
            // the length passed to substr can't go below zero. In Item[2] the brackets are at 4
            // and 6, leaving "2".
            const std::size_t close = part.find(']');
            const auto index = open == std::string_view::npos || close != part.size() - 1
                                   ? std::nullopt
                                   : ToInteger<int>(part.substr(open + 1, close - open - 1));
            // `open == 0` refuses an index without a name, such as [2]; Item[] fails because the
            // empty text is no integer.
            if (open == 0 || !index || *index < 0) {
                return ScriptError{shown + ": '" + std::string(part) + "' must be Name or Name[k] with k 0 or more"};
            }
            segment.name = std::string(part.substr(0, open));
            segment.index = *index;
        }
        path.segments.push_back(std::move(segment));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

ScriptResult<FieldRef> ParseFieldRef(std::string_view text) {
    const ScriptError malformed{"field '" + std::string(text) +
                                "' must be Class.field or Class@PATH.field, with [i] for a list entry"};
    FieldRef ref;
    ref.text = std::string(text);
    std::string_view member;
    // In Slider@Canvas/Vol.1.value the last dot after the @ separates the path Canvas/Vol.1 from
    // the member value. Brackets inside the path are left to ParsePath, so just those after that
    // last dot are a list index.
    if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
        ref.className = std::string(text.substr(0, at));
        const std::string_view rest = text.substr(at + 1);
        // Field names have no dots, object names may.
        const std::size_t dot = rest.rfind('.');
        if (dot == std::string_view::npos) return malformed;
        auto path = ParsePath(rest.substr(0, dot));
        if (!path.Ok()) return ScriptError{"field '" + std::string(text) + "': " + path.Error()};
        ref.object = path.Value();
        member = rest.substr(dot + 1);
    } else {
        // The first dot splits here. A second one would stay in `member` and fail the identifier
        // check at the end.
        const std::size_t dot = text.find('.');
        if (dot == std::string_view::npos) return malformed;
        ref.className = std::string(text.substr(0, dot));
        member = text.substr(dot + 1);
    }
    if (const std::size_t open = member.find('['); open != std::string_view::npos) {
        // Must come before the subtraction below: with a closing bracket after the opening one,
        // the size is at least open + 2, so the unsigned length can't wrap. For slots[3] it is 8 -
        // 5 - 2 = 1, giving "3".
        if (member.back() != ']') return malformed;
        auto index = ToInteger<int>(member.substr(open + 1, member.size() - open - 2));
        if (!index || *index < 0) return malformed;
        ref.index = *index;
        member = member.substr(0, open);
    }
    // Runs after the index has been cut off, since brackets are not identifier characters. It also
    // refuses an empty class or field name, as in ".coins" or "Player.".
    if (!IsIdentifier(ref.className) || !IsIdentifier(member)) return malformed;
    ref.field = std::string(member);
    return ref;
}

ScriptResult<ClockTime> ParseClock(std::string_view text) {
    const ScriptError bad{"time must be a real YYYY-MM-DDTHH:MM:SS, got '" + std::string(text) + "'"};
    // A d stands for a digit and the other characters for themselves. Equal lengths let the loop
    // index both texts together.
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != pattern.size()) return bad;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return bad;
    }
    // The dereference relies on the pattern loop: each slice is two or four digits, which
    // ToInteger can't fail on. Calling this before that loop would break the guarantee.
    auto field = [&](std::size_t at, std::size_t length) { return *ToInteger<int>(text.substr(at, length)); };
    ClockTime time{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    // The order matters, because the month is proved to be 1 to 12 before DaysInMonth uses it as
    // an index. 2023-02-29 has the right shape but fails here, as 29 is more than 28. No lower
    // limit is needed for the time parts, since the pattern allows no sign.
    if (time.year < 1 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > DaysInMonth(time.year, time.month) || time.hour > 23 || time.minute > 59 || time.second > 59) {
        return bad;
    }
    return time;
}

// There are three outcomes: an error, a command, or success with an empty optional for a line that
// has nothing to run. Callers have to test both Ok() and the optional.
ScriptResult<std::optional<CommandBody>> ParseLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment just as the first non-blank character; later in the line it is ordinary
    // text.
    if (first == std::string_view::npos || line[first] == '#') return std::optional<CommandBody>{};
    auto tokens = Tokenize(line);
    if (!tokens.Ok()) return ScriptError{tokens.Error()};
    // The line has a non-blank character, so a successful Tokenize returned at least one token and
    // front() exists.
    const Token& name = tokens.Value().front();
    const Args args(tokens.Value().begin() + 1, tokens.Value().end());
    for (const Syntax& syntax : kCommands) {
        // A quoted command word matches nothing, so "wait" 1 is reported as an unknown command.
        if (!name.quoted && name.text == syntax.name) {
            auto body = syntax.parse(args);
            if (!body.Ok()) return ScriptError{body.Error()};
            return std::optional<CommandBody>{std::move(body.Value())};
        }
    }
    return ScriptError{"unknown command " + Shown(name)};
}

// A bad line doesn't stop the pass, so an author sees the errors of all lines together. The good
// lines are still in `commands` then, so a caller must look at `errors` before running anything.
ParsedScript ParseScript(std::string_view text) {
    // A byte-order mark from an editor is not part of the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ParsedScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // The comparison includes text.size() because text that ends in a newline leaves `start`
    // there. substr then gives an empty last line, which ParseLine treats as blank; empty text
    // takes the same way.
    while (start <= text.size()) {
        ++lineNumber;
        const std::size_t end = text.find('\n', start);
        const std::size_t length = end == std::string_view::npos ? std::string_view::npos : end - start;
        std::string_view line = text.substr(start, length);
        // Windows line endings leave a carriage return before the newline. Left in place it would
        // become part of the last unquoted token, or break the rule that a space must follow a
        // string.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto parsed = ParseLine(line);
        if (!parsed.Ok())
            script.errors.push_back({lineNumber, parsed.Error()});
        else if (parsed.Value())
            script.commands.push_back({lineNumber, std::move(*parsed.Value())});
        // The last line has no newline after it. Without this exit, end + 1 would wrap npos round
        // to 0 and the text would be read again from the start.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

}  // namespace sky::script
