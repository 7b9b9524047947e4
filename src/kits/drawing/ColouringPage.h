#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sky::drawing {

// The colours a player gave the regions of one picture (palette indexes, 0 blank)
// and the fills they can take back, newest last.
class ColouringPage {
public:
    static constexpr std::size_t kUndoLimit = 200;

    explicit ColouringPage(int regionCount = 0);

    int regionCount() const { return static_cast<int>(colours_.size()); }
    int ColourOf(int region) const;
    int FilledCount() const;
    std::size_t undoDepth() const { return history_.size(); }
    const std::vector<std::uint8_t>& colours() const { return colours_; }

    // False, and nothing to undo, when the region does not exist or already has the colour.
    bool Fill(int region, int colour);
    // Takes back the newest fill; false when there is none.
    bool Undo();
    // A saved page replaces this one; its history starts empty.
    void Restore(std::vector<std::uint8_t> colours);

    // The saved form: "1;REGIONS;COLOURS", one base-36 digit per region.
    std::string Encode() const;

    struct Decoded {
        std::vector<std::uint8_t> colours;
        std::string field;  // empty when the text was good
        std::string problem;
        bool ok() const { return field.empty(); }
    };
    // Reads a saved page for a picture of `regionCount` regions and `paletteSize`
    // colours; a page saved for another drawing of the picture is refused too.
    static Decoded Decode(std::string_view text, int regionCount, int paletteSize);

private:
    struct Change {
        int region;
        std::uint8_t before;
    };
    std::vector<std::uint8_t> colours_;
    std::vector<Change> history_;
};

}  // namespace sky::drawing
