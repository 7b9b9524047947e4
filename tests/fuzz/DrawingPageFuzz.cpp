/*
 * Decodes the same bytes as a colouring page for several region counts, and requires either a
 * refusal with a reason and no colours or an exact round trip.
 */
#include <string>

#include "FuzzTargets.h"
#include "kits/drawing/ColouringPage.h"
#include "kits/drawing/Palette.h"

namespace sky::fuzz {

void DrawingPageInput(std::string_view bytes) {
    // Pages of the sizes the book has, and the edges: none and many regions.
    for (const int regions : {0, 1, 27, 300}) {
        const auto decoded = drawing::ColouringPage::Decode(bytes, regions, drawing::kPaletteSize);
        Require(decoded.ok() == decoded.problem.empty(), "a refused page says why");
        if (!decoded.ok()) {
            Require(decoded.colours.empty(), "a refused page gives no colours");
            // Refusal is a valid outcome, so the remaining sizes still get their turn.
            continue;
        }
        Require(static_cast<int>(decoded.colours.size()) == regions, "a read page has a colour per region");
        drawing::ColouringPage page(regions);
        page.Restore(decoded.colours);
        // Comparing bytes, not colours, means Decode may accept only the exact form Encode writes.
        Require(page.Encode() == bytes, "a page that reads writes back the same");
    }
}

}  // namespace sky::fuzz
