/*
 * Tests the weapon skins screen and the component that dresses a gun in its stored skin.
 * SkinsWorld builds guns with one skinned part and one special part, plus a hidden screen that
 * Open activates for a chosen gun. From there a test selects, buys or leaves a skin and follows
 * the effect through the prefs, the buttons and the renderers' materials. The gun on show is taken
 * from kClickedPlane, so changing that key switches the gun even while the screen is open. The
 * last test loads the real game scene to check that a flown aircraft's gun gets the same
 * treatment.
 */
#include <gtest/gtest.h>

#include "engine/audio/StandardClips.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/level/UIManager.h"
#include "game/progression/CustomizationScript.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/GunModels.h"
#include "scenes/menus/HangarContent.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

Material Look(Color c, std::string pattern = "") {
    Material m;
    m.color = c;
    m.texture = std::move(pattern);
    return m;
}

// The four colours differ from one another, so comparing colour alone is enough to tell which skin
// a part wears.
const Material kSkins[] = {Look(kWhite), Look(kBlack, "sand"), Look(Color::Hex(0xFF0000FF), "checker"),
                           Look(Color::Hex(0x00FF00FF))};
// Skin prices of every gun: 0 and 3 free, 1 costs 800, 2 costs 1200.
const std::vector<int> kPrices{0, 800, 1200, 0};

// A skins screen of four guns, each a model of one skinned part and one special part.
struct SkinsWorld : test::TestWorld {
    CustomizationScript* screen = nullptr;
    std::vector<Renderer*> parts, specials;

    // The number of guns also decides how many skins come with the gun shown on opening, so a test
    // passes a small number when it needs a skin to stay locked. Skins, buttons and prices remain
    // four in any case.
    void Build(int guns = 4) {
        engine.Construct([&] {
            for (int g = 0; g < guns; ++g) {
                GameObject& model = Create("gun" + std::to_string(g));
                auto& setting = model.AddComponent<ColorSetting>();
                setting.id = g;
                Renderer& body = Create("Body", &model.transform()).AddComponent<Renderer>();
                Renderer& sight = Create("Sight", &model.transform()).AddComponent<Renderer>();
                setting.gunMesh.push_back(body);
                setting.gunCustomSkin.assign(std::begin(kSkins), std::end(kSkins));
                // The special part has its own look for slot 0, with a colour that none of the
                // skins uses, so being overwritten by a skin would show.
                setting.meshSpecialsListcs.push_back({sight, {0}, {Look(Color::Hex(0x123456FF))}});
                parts.push_back(&body);
                specials.push_back(&sight);
            }
            GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
            GameObject& panel = ui::MakeElement(engine, canvas, "Skins", Layout::Stretch());
            // Hidden before the component is added, so the opening logic waits until Open has
            // stored a gun and activates the panel.
            panel.SetActive(false);
            screen = &panel.AddComponent<CustomizationScript>();
            for (int g = 0; g < guns; ++g) {
                WeaponSkin w;
                // parts holds the Body renderers, while ColorSetting sits on the model one level
                // up, hence the step through the parent.
                w.gunObj =
                    parts[static_cast<std::size_t>(g)]->transform().parent()->gameObject().GetComponent<ColorSetting>();
                w.weaponSkinPrice = kPrices;
                w.meshes = {parts[static_cast<std::size_t>(g)]};
                w._gunSkins.assign(std::begin(kSkins), std::end(kSkins));
                screen->weaponSkins.push_back(w);
            }
            screen->BuyBtn = ui::MakeButton(engine, panel, "Buy", Layout::Stretch(), "BUY");
            screen->selectBtn = ui::MakeButton(engine, panel, "Select", Layout::Stretch(), "SELECT");
            screen->PriceBar = ui::MakeElement(engine, panel, "PriceBar", Layout::Stretch());
            screen->GunPrice = ui::MakeText(engine, *screen->PriceBar, "GunPrice", Layout::Stretch(), "");
            GameObject& notice = ui::MakeElement(engine, panel, "NotEnough", Layout::Stretch());
            notice.SetActive(false);
            screen->NotEnoughCoins = notice;
            for (int s = 0; s < 4; ++s) {
                screen->skinButtons.push_back(
                    &ui::MakeButton(engine, panel, "skin" + std::to_string(s), Layout::Stretch(), ""));
                screen->Highlighter.push_back(
                    &ui::MakeElement(engine, panel, "frame" + std::to_string(s), Layout::Stretch()));
            }
        });
        Frames(1);
    }
    // The key must be written before the panel is activated, because opening hands out skins to
    // whichever gun is stored at that moment.
    void Open(int gun) {
        prefs().SetInt(keys::kClickedPlane, gun);
        screen->gameObject().SetActive(true);
    }
    // A missing key reads as 0, the same as not owned. Tests that need to tell the two apart use
    // HasKey.
    int Get(std::string_view key) { return prefs().GetInt(key, 0); }
};

TEST(CustomizationScript, OpeningGivesTheShownGunAsManySkinsAsThereAreGuns) {
    SkinsWorld w;
    w.Build(3);
    w.Open(2);
    // Three guns give skins 0, 1 and 2 to gun 2. Skin 3 has no key, and neither does skin 0 of gun
    // 1, which was not on show.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(w.Get(keys::GunSkinOwned(2, s)), 1) << s;
    EXPECT_FALSE(w.prefs().HasKey(keys::GunSkinOwned(2, 3)));
    EXPECT_FALSE(w.prefs().HasKey(keys::GunSkinOwned(1, 0)));
}

TEST(CustomizationScript, ALockedSkinIsBoughtWithExactlyItsPriceAndThenSelected) {
    SkinsWorld w;
    w.Build(2);  // two guns: skins 0 and 1 of the gun shown at creation come with it
    w.Open(0);
    // Opening gave its skins to gun 0. Switching to gun 1 afterwards leaves a gun that owns
    // nothing, so skin 1 is locked and asks for its 800.
    w.prefs().SetInt(keys::kClickedPlane, 1);
    w.screen->SelectSkin(1);
    EXPECT_TRUE(w.screen->PriceBar->activeSelf());
    EXPECT_EQ(w.screen->GunPrice->text, "800");
    EXPECT_TRUE(w.screen->BuyBtn->interactable);
    EXPECT_FALSE(w.screen->selectBtn->interactable);
    EXPECT_TRUE(w.screen->Highlighter[1]->activeSelf());
    EXPECT_FALSE(w.screen->Highlighter[0]->activeSelf());
    EXPECT_EQ(w.parts[1]->material.texture, "sand");  // the preview wears it already

    // One coin below the price: the notice appears, and neither the balance nor the ownership may
    // change.
    w.prefs().SetInt(keys::kPoints, 799);
    w.screen->BuyBtn->Click();
    EXPECT_TRUE(w.screen->NotEnoughCoins->activeSelf());
    EXPECT_EQ(w.Get(keys::kPoints), 799);
    EXPECT_EQ(w.Get(keys::GunSkinOwned(1, 1)), 0);

    // Exactly the price is enough, and 800 - 800 leaves 0. The buttons then swap roles without
    // another call to SelectSkin.
    w.prefs().SetInt(keys::kPoints, 800);
    w.screen->BuyBtn->Click();
    EXPECT_EQ(w.Get(keys::kPoints), 0);
    EXPECT_EQ(w.Get(keys::GunSkinOwned(1, 1)), 1);
    EXPECT_FALSE(w.screen->BuyBtn->interactable);
    EXPECT_TRUE(w.screen->selectBtn->interactable);
    EXPECT_FALSE(w.screen->PriceBar->activeSelf());
    // The preview already put "sand" on this part. Clearing the material first means that the
    // check below passes only if selecting dresses the gun again.
    w.parts[1]->material = Material{};
    w.screen->selectBtn->Click();
    EXPECT_EQ(w.Get(keys::GunSkin(1)), 1);
    EXPECT_EQ(w.parts[1]->material.texture, "sand");  // re-dressed from the store
    EXPECT_EQ(w.specials[1]->material.color, Color::Hex(0x123456FF));
}

TEST(CustomizationScript, AFreeSkinOfGunThreeMarksItsChallenge) {
    struct Case {
        int gun;
        int skin;
        int mission11;
    };
    // clang-format off
    const Case cases[] = {
        {3, 3, 1},  // free, gun 3
        {3, 0, 1},
        {2, 3, 0},  // free, but another gun
        {3, 1, 0},  // gun 3, but a paid skin
    };
    // clang-format on
    for (const Case& c : cases) {
        SkinsWorld w;
        w.Build();
        w.Open(0);
        // The gun is switched after opening, so guns 2 and 3 did not receive the skins that come
        // with being shown.
        w.prefs().SetInt(keys::kClickedPlane, c.gun);
        // Reset after opening, so that a 1 found below can only come from SelectSkin.
        w.prefs().SetInt(keys::MissionDone(11), 0);
        w.screen->SelectSkin(c.skin);
        EXPECT_EQ(w.Get(keys::MissionDone(11)), c.mission11) << c.gun << " " << c.skin;
    }
}

TEST(CustomizationScript, BackKeepsAFreeSkinAndOtherwiseStoresSkinZero) {
    struct Case {
        int skin;
        int stored;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {3, 3, "a free skin stays chosen"},
        {2, 0, "a paid skin falls back to 0, owned or not"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SkinsWorld w;
        w.Build();
        w.Open(1);  // gun 1 owns skins 0..3 now, skin 2 among them
        // Skin 3 costs 0 and survives the way back. Skin 2 costs 1200, so leaving without
        // selecting it stores 0 even though opening made gun 1 its owner.
        w.screen->SelectSkin(c.skin);
        w.screen->backbutton();
        EXPECT_EQ(w.Get(keys::GunSkin(1)), c.stored) << c.why;
        // The gun itself must match the stored skin, so for skin 2 the preview has to be taken off
        // again.
        EXPECT_EQ(w.parts[1]->material.color, kSkins[c.stored].color) << c.why;
    }
}

TEST(ColorSetting, AFlownAircraftsGunWearsTheStoredSkinAndItsSpecialPartsTheirOwn) {
    auto weapons = content::LoadWeapons(content::MenusDir() / "weapons.json");
    ASSERT_TRUE(weapons.ok()) << weapons.error;
    test::TestWorld world;
    clips::RegisterStandardClips(world.engine.audio());
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    // The choices are stored before the scene is loaded, so that the aircraft is built with plane
    // 2 and gun 2 finds skin 1 waiting.
    world.prefs().SetInt(keys::kMode, 1);
    world.prefs().SetInt(keys::kSelectedPlane, 2);
    world.prefs().SetInt(keys::GunSkin(2), 1);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    ASSERT_TRUE(UIManager::instance);
    UIManager::instance->CloseInstruction();
    world.Frames(2);
    ColorSetting* gun = nullptr;
    // The scene may hold several guns, so the one under test is found by its id and not by its
    // position.
    for (ColorSetting* c : world.engine.FindObjectsOfType<ColorSetting>())
        if (c->id == 2) gun = c;
    ASSERT_NE(gun, nullptr) << "the flown aircraft carries gun 2";
    // The expected look comes from the content file, so changing the colours or patterns there
    // does not require a change here.
    const Material look = menus_ui::SkinLook(weapons.value.skins[1]);
    // Without this check an empty list would let the loop below pass without comparing anything.
    // The same goes for the special parts further down.
    ASSERT_FALSE(gun->gunMesh.empty());
    for (const Ref<Renderer>& part : gun->gunMesh) {
        EXPECT_EQ(part->material.texture, look.texture);
        EXPECT_EQ(part->material.color, look.color);
    }
    ASSERT_FALSE(gun->meshSpecialsListcs.empty());
    for (const MeshSpecialsCS& special : gun->meshSpecialsListcs) {
        // A special part wears the first look of its own list, and its texture must differ from
        // the one the stored skin put on the rest of the gun.
        EXPECT_EQ(special.specialMeshcs->material.color, special.correspondingIndexesTexturecs[0].color);
        EXPECT_NE(special.specialMeshcs->material.texture, look.texture);
    }
}

}  // namespace
}  // namespace sky
