#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/UiQuery.h"
#include "kits/drawing/ColouringPage.h"
#include "kits/drawing/RegionMap.h"

namespace sky {

class RawImage;

// One colouring page on screen: the picture `picture` of the book drawn into its
// object's RawImage, filled region by region where the UI's pointer (the mouse, a
// touch, a tap) clicks it (the object's Button calls OnPointerClick) or a cursor
// clicks (FillAtPoint; a click by the keyboard's focus goes where a shown PadCursor
// stands). Points are in the UI's frame at the engine's screen size. Each
// change is saved at once under "ColouringPicture" + picture and read back when the
// page is first shown; a saved page that cannot be read is logged and starts blank.
// The object also carries an AudioSource, played on every fill.
class ColouringBoard : public Component {
    SKY_COMPONENT(ColouringBoard)
public:
    static constexpr int kRasterWidth = 560;
    static constexpr int kRasterHeight = 420;
    static constexpr float kLineWidth = 2.4f;  // page units
    static constexpr const char* kSaveKeyPrefix = "ColouringPicture";

    static void Reflect(ClassBuilder<ColouringBoard>& c);
    static std::string SaveKey(int picture) { return kSaveKeyPrefix + std::to_string(picture); }

    int picture = 0;
    int colour = 1;             // the palette index the next fill uses
    Ref<GameObject> selection;  // moved onto the chosen swatch
    std::vector<Ref<GameObject>> swatches;

    void SelectColour(int index);
    void Undo();
    void OnPointerClick();
    // Fills the region under a point of the screen (the UI's frame, pixels from the
    // bottom left); true when a colour changed.
    bool FillAtPoint(Vec2 point);
    // Fills the region under a point given as 0..1 from the picture's top left.
    bool FillAtUv(Vec2 uv);

    const drawing::ColouringPage& page() const { return page_; }
    const drawing::RegionMap& regions() const { return map_; }

    void Awake() override;

private:
    void LoadSaved();
    void Save();
    void Repaint();

    drawing::RegionMap map_;
    drawing::ColouringPage page_;
    int filledRegions_ = 0;
    int undoDepth_ = 0;
};

}  // namespace sky
