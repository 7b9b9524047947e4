/*
 * Holds one palette index per region, with a bounded list of earlier values for undo, and turns
 * the page into a short text and back. Fill records the old colour before overwriting it, and Undo
 * pops that record and writes it back. Encode and Decode share the version string and the digit
 * table, so a change to the format has to be made in both.
 */
#include "kits/drawing/ColouringPage.h"

#include <algorithm>
#include <charconv>

namespace sky::drawing {
namespace {

constexpr std::string_view kVersion = "1";
// A digit's position is its value, so 'b' stands for 11. The table's length is also the upper
// limit for colours in Fill, which keeps each filled colour writable as one character.
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

int DigitValue(char c) {
    const auto at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

ColouringPage::ColouringPage(int regionCount) : colours_(static_cast<std::size_t>(std::max(0, regionCount)), 0) {}

int ColouringPage::ColourOf(int region) const {
    // A region that does not exist reads as blank, so callers need no check of their own.
    if (region < 0 || region >= regionCount()) return 0;
    return colours_[static_cast<std::size_t>(region)];
}

int ColouringPage::FilledCount() const {
    return static_cast<int>(std::count_if(colours_.begin(), colours_.end(), [](std::uint8_t c) { return c != 0; }));
}

bool ColouringPage::Fill(int region, int colour) {
    if (region < 0 || region >= regionCount() || colour < 0 || colour >= static_cast<int>(kDigits.size())) return false;
    std::uint8_t& slot = colours_[static_cast<std::size_t>(region)];
    if (slot == colour) return false;
    history_.push_back(Change{region, slot});
    // The oldest change goes first: after 201 fills the first can no longer be taken back, the
    // other 200 can.
    if (history_.size() > kUndoLimit) history_.erase(history_.begin());
    slot = static_cast<std::uint8_t>(colour);
    return true;
}

bool ColouringPage::Undo() {
    if (history_.empty()) return false;
    const Change last = history_.back();
    history_.pop_back();
    colours_[static_cast<std::size_t>(last.region)] = last.before;
    return true;
}

void ColouringPage::Restore(std::vector<std::uint8_t> colours) {
    colours_ = std::move(colours);
    // Old changes name regions of the replaced page, and Undo uses those numbers as indexes
    // without a check, so they must not outlive it.
    history_.clear();
}

std::string ColouringPage::Encode() const {
    std::string text = std::string(kVersion) + ";" + std::to_string(colours_.size()) + ";";
    for (std::uint8_t c : colours_) text += kDigits[c];
    return text;
}

// Checks run from the outside in: separators, version, region count, then each colour. For three
// regions and twelve colours, "1;3;0b2" gives 0, 11 and 2, while "1;3;0c2" fails at position 1
// because 'c' is 12.
ColouringPage::Decoded ColouringPage::Decode(std::string_view text, int regionCount, int paletteSize) {
    Decoded out;
    // Clears colours already read, so a failed result does not carry half a page.
    auto fail = [&](std::string field, std::string problem) {
        out.colours.clear();
        out.field = std::move(field);
        out.problem = std::move(problem);
        return out;
    };
    const auto first = text.find(';');
    // A missing first separator passes npos on to the second, so the one test below covers both.
    const auto second = first == std::string_view::npos ? first : text.find(';', first + 1);
    if (second == std::string_view::npos) return fail("format", "expected VERSION;REGIONS;COLOURS");
    if (text.substr(0, first) != kVersion)
        return fail("version", "unknown version '" + std::string(text.substr(0, first)) + "'");
    const std::string_view count = text.substr(first + 1, second - first - 1);
    // Only the form Encode writes: digits, no sign, no leading zero.
    const bool digits = !count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos &&
                        (count.size() == 1 || count[0] != '0');
    int regions = -1;
    // from_chars alone would accept "-3" or "03", which the digits test rules out; its error code
    // catches a count too large for an int.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), regions);
    if (!digits || error != std::errc() || end != count.data() + count.size()) return fail("regions", "not a number");
    if (regions != regionCount) {
        return fail("regions", std::to_string(regions) + " saved, the picture has " + std::to_string(regionCount));
    }
    const std::string_view colours = text.substr(second + 1);
    if (colours.size() != static_cast<std::size_t>(regionCount)) {
        return fail("colours",
                    std::to_string(colours.size()) + " colours for " + std::to_string(regionCount) + " regions");
    }
    out.colours.reserve(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int c = DigitValue(colours[i]);
        if (c < 0 || c >= paletteSize)
            return fail("colours", "no colour '" + std::string(1, colours[i]) + "' at " + std::to_string(i));
        out.colours.push_back(static_cast<std::uint8_t>(c));
    }
    return out;
}

}  // namespace sky::drawing
