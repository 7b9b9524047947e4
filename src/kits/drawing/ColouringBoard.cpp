/*
 * Turns clicks into filled regions of a line picture and keeps the page saved. Awake builds the
 * region map, sizes the page from it, loads the saved colours and paints. After that a click ends
 * in FillAtPoint, which maps it to picture coordinates for FillAtUv; a fill or undo that changes
 * the page is saved and then repainted. The map says where the regions are, the page which colour
 * each one has, and Repaint joins the two.
 */
#include "kits/drawing/ColouringBoard.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/PadCursor.h"
#include "kits/drawing/Palette.h"

namespace sky {

void ColouringBoard::Reflect(ClassBuilder<ColouringBoard>& c) {
    c.Action("SelectColour", &ColouringBoard::SelectColour);
    c.Action("Undo", &ColouringBoard::Undo);
    c.Action("OnPointerClick", &ColouringBoard::OnPointerClick);
    c.Field("picture", &ColouringBoard::picture);
    c.Field("colour", &ColouringBoard::colour);
    c.Field("filledRegions", &ColouringBoard::filledRegions_);
    c.Field("undoDepth", &ColouringBoard::undoDepth_);
    c.Field("selection", &ColouringBoard::selection);
    c.Field("swatches", &ColouringBoard::swatches);
}

void ColouringBoard::Awake() {
    // The map comes first: its region count sizes the page and is what LoadSaved checks the saved
    // text against.
    map_ = drawing::RegionMap::Build(drawing::AircraftPicture(picture), kRasterWidth, kRasterHeight, kLineWidth);
    page_ = drawing::ColouringPage(map_.regionCount());
    LoadSaved();
    SelectColour(colour);
    Repaint();
}

void ColouringBoard::LoadSaved() {
    PreferencesStore& prefs = engine().prefs();
    const std::string key = SaveKey(picture);
    if (!prefs.HasKey(key)) return;
    auto saved = drawing::ColouringPage::Decode(prefs.GetString(key), map_.regionCount(), drawing::kPaletteSize);
    if (!saved.ok()) {
        engine().log().Error("ColouringBoard: saved picture \"" + key + "\": " + saved.field + ": " + saved.problem +
                             "; the picture starts blank");
        return;
    }
    // Restoring empties the history, so fills from an earlier session cannot be undone.
    page_.Restore(std::move(saved.colours));
}

void ColouringBoard::Save() { engine().prefs().SetString(SaveKey(picture), page_.Encode()); }

void ColouringBoard::Repaint() {
    std::vector<Color> colours(static_cast<std::size_t>(page_.regionCount()));
    for (int r = 0; r < page_.regionCount(); ++r) {
        // The stored value indexes the palette directly, so it must stay below kPaletteSize.
        colours[static_cast<std::size_t>(r)] = drawing::kPalette[page_.ColourOf(r)].color;
    }
    // Updated before the image is looked up, so both counts are right even on an object without a
    // RawImage.
    filledRegions_ = page_.FilledCount();
    undoDepth_ = static_cast<int>(page_.undoDepth());
    RawImage* image = gameObject().GetComponent<RawImage>();
    if (!image) return;
    std::vector<std::uint8_t> rgba;
    map_.Paint(colours, drawing::kInk, rgba);
    image->SetPixels(map_.width(), map_.height(), std::move(rgba));
}

void ColouringBoard::SelectColour(int index) {
    if (index < 0 || index >= drawing::kPaletteSize) {
        engine().log().Error("ColouringBoard.SelectColour: no colour " + std::to_string(index));
        return;
    }
    // The choice takes effect before the frame is moved, so a board without a selection frame or
    // swatches still changes colour.
    colour = index;
    GameObject* frame = selection.Get();
    GameObject* swatch =
        static_cast<std::size_t>(index) < swatches.size() ? swatches[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!frame || !swatch) return;
    auto* to = frame->GetComponent<RectTransform>();
    auto* from = swatch->GetComponent<RectTransform>();
    // Only the anchored position is copied, so frame and swatch need the same parent and anchors
    // to line up.
    if (to && from) to->anchoredPosition = from->anchoredPosition;
}

void ColouringBoard::Undo() {
    if (!page_.Undo()) return;
    Save();
    Repaint();
}

bool ColouringBoard::FillAtUv(Vec2 uv) {
    // A click on no region, or on one that already has the colour, stops here: no save, no repaint
    // and no sound.
    if (!page_.Fill(map_.RegionAtUv(uv), colour)) return false;
    Save();
    Repaint();
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
    return true;
}

bool ColouringBoard::FillAtPoint(Vec2 point) {
    for (const ui::UiNode& node : ui::CollectUi(engine(), engine().device().screenSize())) {
        if (node.object != &gameObject()) continue;
        // With a rect from (100, 50) to (660, 470), the point (380, 365) gives u = 280 / 560 = 0.5
        // and v = (470 - 365) / 420 = 0.25, a quarter of the way down. An empty rect is refused
        // because its size is the divisor.
        const Vec2 size = node.rect.size();
        if (size.x <= 0.0f || size.y <= 0.0f) return false;
        // The UI's frame grows upwards; the picture's rows run down.
        return FillAtUv({(point.x - node.rect.min.x) / size.x, (node.rect.max.y - point.y) / size.y});
    }
    return false;
}

void ColouringBoard::OnPointerClick() {
    // The keyboard's focus clicks the page too (Enter on it): then the cursor the
    // keys move says where, not the mouse left somewhere else.
    const UiPointer& pointer = engine().pointer();
    if (!pointer.clicking()) {
        for (PadCursor* cursor : engine().FindObjectsOfType<PadCursor>()) {
            if (!cursor->shown()) continue;
            // When the cursor stands on a board, its Click calls FillAtPoint and not this method,
            // so the two do not call each other in a loop. Only the first shown cursor acts; with
            // none shown, the pointer's position is used.
            cursor->Click();
            return;
        }
    }
    FillAtPoint(pointer.position());
}

}  // namespace sky
