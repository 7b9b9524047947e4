/*
 * Builds the pieces the menu scenes share: the no-internet panel, the loading dialogue, progress
 * bars, buttons, titles and the showroom's stage and models. Each builder creates objects in the
 * engine and, where a component drives them, stores references to them in its fields. Parts that
 * should not show at first are switched off during the build. Mistakes in content go to the log
 * through ReportContent, and building goes on with whatever was read.
 */
#include "scenes/menus/MenuUi.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/HideOnFailedLoad.h"
#include "game/core/InternetCheck.h"
#include "game/core/LoadingScreenScript.h"
#include "game/level/PlaneStats.h"
#include "scenes/ads/AdPlacements.h"
#include "scenes/levels/AircraftModel.h"
#include "scenes/menus/MenuContent.h"

namespace sky::menus_ui {

// The InternetCheck component sits on the canvas root and not on the panel it is given, so
// switching the panel off leaves the component's own object active.
GameObject& BuildInternetCheck(Engine& engine) {
    // Drawn over every other canvas of every scene.
    GameObject& root = ui::MakeCanvas(engine, "InternetCheck", 1000);
    auto& check = root.AddComponent<InternetCheck>();
    GameObject& panel = ui::MakePanel(engine, root, "NointernetPannel", Layout::Stretch(), Color::Hex(0x0B0F16E6));
    GameObject& box = ui::MakePanel(engine, panel, "Box", Layout::Centered({0, 0}, {1000, 420}), kPanel);
    ui::MakeText(engine, box, "Title", Layout::Centered({0, 90}, {900, 110}), "No Internet Connection", 64,
                 kAccentSoft);
    ui::MakeText(engine, box, "Message", Layout::Centered({0, -60}, {900, 160}),
                 "Please check your mobile data or Wi-Fi.\nThis message closes by itself once you are back online.", 36,
                 kMuted);
    panel.SetActive(false);
    check.NointernetPannel = panel;
    return root;
}

GameObject& MakeLoadingDialogue(Engine& engine, GameObject& parent, std::string name, int adButtons) {
    GameObject& dialogue = ui::MakePanel(engine, parent, std::move(name), Layout::Stretch(), kBackground);
    auto& screen = dialogue.AddComponent<LoadingScreenScript>();
    dialogue.AddComponent<HideOnFailedLoad>();
    ui::MakeText(engine, dialogue, "Title", Layout::Centered({0, 440}, {1400, 120}), "Loading...", 80, kAccentSoft);
    // Narrow enough to leave the banner's bottom-left corner free.
    ui::MakeText(engine, dialogue, "Hint", Layout::Centered({0, -460}, {1200, 80}),
                 "Tip: fly through every ring to keep the level clock happy.", 34, kMuted);
    // The row is centred on x = 0. For two buttons `first` is -320, giving centres at -320 and
    // 320; for three it is -640, giving -640, 0 and 640. Buttons are 600 wide, so a spacing of 640
    // leaves gaps of 40. With zero buttons the loop does not run.
    const float spacing = 640.0f;
    const float first = -spacing * static_cast<float>(adButtons - 1) / 2.0f;
    for (int i = 0; i < adButtons; ++i) {
        Button& button = ui::MakeButton(engine, dialogue, "adButtons" + std::to_string(i),
                                        Layout::Centered({first + spacing * static_cast<float>(i), -10}, {600, 600}),
                                        "", {}, kPanelLight);
        ui::MakeText(engine, button.gameObject(), "Caption", Layout::At({0.5f, 0.0f}, {0, 50}, {560, 60}),
                     "Tap to play", 34, kAccentSoft);
        // Buttons are added from left to right, so index i here is the button named "adButtons"
        // plus i.
        screen.adButtons.push_back(button);
    }
    auto ads = content::LoadHouseAds(content::MenusDir() / "house_ads.json");
    // A mistake in the file does not stop the dialogue: the ads that passed are used below, and
    // the list may be empty.
    if (!ads.ok()) ReportContent(engine, ads.error);
    screen.ads = std::move(ads.value);
    ads_ui::AddBannerSlot(engine, dialogue);
    dialogue.SetActive(false);
    return dialogue;
}

LevelFiller& MakeModeFiller(Engine& engine, GameObject& parent, std::string_view key, const Layout& bar,
                            const Layout& percent, int fontSize, Color textColor) {
    // The bar reads the store when it is enabled, so it is built switched off and
    // switched on once its parts are wired.
    GameObject& holder = ui::MakeElement(engine, parent, "LevelFiller" + std::string(key), Layout::Stretch());
    holder.SetActive(false);
    auto& filler = holder.AddComponent<LevelFiller>();
    filler.MapNo = std::string(key);
    Image& track = ui::MakeImage(engine, holder, "Track", bar, "", kLock);
    track.raycastTarget = false;
    // The fill is a child of the track and stretches over it, so `bar` alone places both.
    Image& fill = ui::MakeImage(engine, track.gameObject(), "Filler", Layout::Stretch(), "", kWhite);
    fill.raycastTarget = false;
    // Progress shows as the filled share of the image, not as a change of its size, so the layout
    // stays fixed while the bar moves.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    filler.Filler = fill;
    filler.Percent = ui::MakeText(engine, holder, "Percent", percent, "0%", fontSize, textColor);
    holder.SetActive(true);
    return filler;
}

Button& MakeBigButton(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string label,
                      std::vector<ActionBinding> onClick, Color color) {
    Button& button =
        ui::MakeButton(engine, parent, std::move(name), layout, std::move(label), std::move(onClick), color);
    // MakeButton gives no handle on its label, so the text is looked up among the button's
    // children; if none is found the button keeps its default look.
    if (auto* text = button.gameObject().GetComponentInChildren<Text>()) {
        text->fontSize = 44;
        text->bold = true;
    }
    return button;
}

Text& MakeTitle(Engine& engine, GameObject& parent, std::string text, float y) {
    Text& title = ui::MakeText(engine, parent, "Title", Layout::Centered({0, y}, {1600, 120}), std::move(text), 72);
    title.bold = true;
    return title;
}

void MakeShowroomStage(Engine& engine) {
    GameObject& camera = engine.CreateObject("ShowroomCamera");
    // The camera stands 16 units back and 2.5 up. Over 16 units a tilt of 8 degrees spans about
    // 2.25, close to the camera's height, so the view is aimed near the origin, where the showroom
    // models stand. Moving the camera means choosing the tilt anew.
    camera.transform().SetPosition({0.0f, 2.5f, -16.0f});
    camera.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>();
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});
    sun.AddComponent<Light>().intensity = 1.1f;
    GameObject& sky = engine.CreateObject("Sky");
    auto& environment = sky.AddComponent<Environment>();
    environment.sky.clouds = 0.4f;
}

// An empty error is ignored, so callers may pass a load's `error` without testing it first.
void ReportContent(Engine& engine, const std::string& error) {
    if (!error.empty()) engine.log().Error(error);
}

// Models are appended to `planes` without clearing it, so pass an empty list if index i is to
// stand for entry i. Every model stands at the same spot, which is why one at most may be showing.
GameObject& MakeShowroomModels(Engine& engine, const std::vector<content::ShowroomEntry>& entries,
                               std::vector<Ref<GameObject>>& planes) {
    GameObject& models = engine.CreateObject("Planes");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const content::ShowroomEntry& entry = entries[i];
        GameObject& model = engine.CreateObject("planes" + std::to_string(i), &models.transform());
        model.transform().SetEulerAngles({0.0f, 150.0f, 0.0f});
        auto& renderer = model.AddComponent<Renderer>();
        // The scale of 1.1 is repeated for the mesh, the added parts and the gear below. Change
        // all three together, or the pieces no longer fit each other.
        renderer.mesh = Mesh::Aircraft(entry.shape, 1.1f);
        renderer.material.name = entry.name;
        renderer.material.color = entry.color;
        levels::AddAircraftParts(engine, model, entry.shape, 1.1f, true, entry.color);
        levels::AddGearLook(engine.CreateObject("Gear", &model.transform()), entry.shape, 1.1f);
        auto& data = model.AddComponent<PlaneStats>();
        data.price = entry.price;
        data.planeUnlockInstructions = entry.unlock;
        // The first model is the one left active; an empty `entries` gives a parent with no
        // children.
        model.SetActive(i == 0);
        planes.push_back(model);
    }
    return models;
}

}  // namespace sky::menus_ui
