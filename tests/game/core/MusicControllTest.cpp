/*
 * Checks how two volume sliders, two audio sources and two stored preferences are kept in step. At
 * start the stored volumes, or full volume when there are none, go to the sliders and the sources.
 * Afterwards a moved slider sets its source, stores the value and logs it. Stored values therefore
 * have to be in place before Build, which creates the controls and runs the first frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "game/core/MusicControll.h"
#include "game/core/PrefsKeys.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class MusicControllTest : public ::testing::Test {
protected:
    void Build(bool withSoundSource) {
        world.engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            controls = &canvas.AddComponent<MusicControll>();
            music = &canvas.AddComponent<AudioSource>();
            controls->Music = music;
            if (withSoundSource) {
                sound = &world.Create("Click").AddComponent<AudioSource>();
                controls->ButtonSound = sound;
            }
            // Both sliders are built at 0.5, a value no start test expects, so a reading of 1.0 or
            // 0.25 must come from the controls and not from the builder.
            controls->musicSlider = ui::MakeSlider(world.engine, canvas, "musicSlider", Layout::Stretch(), 0, 1, 0.5f);
            controls->soundSlider = ui::MakeSlider(world.engine, canvas, "soundSlider", Layout::Stretch(), 0, 1, 0.5f);
        });
        world.Frames(1);
    }
    test::TestWorld world;
    MusicControll* controls = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(MusicControllTest, AFirstStartShowsFullVolumeAndStoresNothing) {
    Build(true);
    EXPECT_EQ(controls->musicSlider->value(), 1.0f);
    EXPECT_EQ(controls->soundSlider->value(), 1.0f);
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_EQ(sound->volume, 1.0f);
    // Showing the default does not count as a choice: the keys stay absent until a slider is
    // moved.
    EXPECT_FALSE(world.prefs().HasKey(keys::kMusicVolume));
    EXPECT_FALSE(world.prefs().HasKey(keys::kSoundVolume));
}

TEST_F(MusicControllTest, StoredVolumesAreShownAndAppliedAtStart) {
    world.prefs().SetFloat(keys::kMusicVolume, 0.25f);
    world.prefs().SetFloat(keys::kSoundVolume, 0.75f);
    Build(true);
    // The two stored values differ, so mixed-up keys would show. Both are exact in binary floating
    // point, which allows comparison without a tolerance.
    EXPECT_EQ(controls->musicSlider->value(), 0.25f);
    EXPECT_EQ(music->volume, 0.25f);
    EXPECT_EQ(sound->volume, 0.75f);
}

TEST_F(MusicControllTest, MovingASliderSetsTheSourceStoresAndLogs) {
    Build(true);
    controls->musicSlider->SetValue(0.25f);
    EXPECT_EQ(music->volume, 0.25f);
    EXPECT_EQ(world.prefs().GetFloat(keys::kMusicVolume, 1.0f), 0.25f);
    EXPECT_TRUE(world.Logged("Music Volume: 0.25"));
    controls->soundSlider->SetValue(0.5f);
    EXPECT_EQ(sound->volume, 0.5f);
    EXPECT_TRUE(world.Logged("Sound Volume: 0.5"));
}

TEST_F(MusicControllTest, WithoutASoundSourceTheSoundSliderStoresNothing) {
    Build(false);
    controls->soundSlider->SetValue(0.3f);
    // The slider itself still moves; only the storing depends on a sound source being assigned.
    EXPECT_EQ(controls->soundSlider->value(), 0.3f);
    EXPECT_FALSE(world.prefs().HasKey(keys::kSoundVolume));
}

TEST_F(MusicControllTest, DestroyedControlsLeaveTheSlidersUnbound) {
    Build(true);
    // Taken before the controls are destroyed, since the slider is reached through them. Only that
    // component goes; the slider lives on under the canvas.
    Slider* slider = controls->musicSlider.Get();
    world.engine.Destroy(*controls);
    world.Frames(1);
    EXPECT_TRUE(slider->onValueChanged.empty());
    slider->SetValue(0.1f);  // reaches nobody
    EXPECT_FALSE(world.prefs().HasKey(keys::kMusicVolume));
}

}  // namespace
}  // namespace sky
