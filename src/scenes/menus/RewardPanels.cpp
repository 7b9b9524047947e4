/*
 * Reads the rewards file and builds the daily reward, fortune wheel and timed gift panels from it.
 * LoadRewards checks the file and returns what it could read; the Build functions then create the
 * UI objects and hand them to the manager components through their fields. Several of those fields
 * are lists matched by position, so the order of creation and of the file's entries matters.
 * WireOpenAndClose joins the daily and wheel panels to the main panel through MMananger, while the
 * timed gifts get a dialog inside the main panel.
 */
#include "scenes/menus/RewardPanels.h"

#include <cmath>
#include <utility>

#include "engine/anim/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/menus/PanelSwitch.h"
#include "game/rewards/CoinGift.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/FortuneWheelSector.h"
#include "game/rewards/PannelTimerManager.h"
#include "scenes/content/ContentFile.h"
#include "scenes/menus/HangarPictures.h"
#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {
namespace {

constexpr Color kGold = Color::Hex(0xFFC93CFF);
constexpr float kPi = 3.14159265f;

// A colour that does not parse is reported on the node and comes back white, because ParseHexColor
// leaves `c` alone on failure; an absent key gives white with no report.
Color ReadColor(const content::Reader::Node& node) {
    Color c = kWhite;
    const std::string text = node.String("color", std::string("#FFFFFF"));
    if (!content::ParseHexColor(text, c)) node.Fail("color", "expected #RRGGBB, got " + text);
    return c;
}

// A few gold sparks around a rectangle of `size`, hidden: a celebration.
GameObject& MakeSparks(Engine& engine, GameObject& parent, std::string name, Vec2 size, int count) {
    GameObject& sparks = ui::MakeElement(engine, parent, std::move(name), Layout::Stretch());
    for (int i = 0; i < count; ++i) {
        // Angles run clockwise from the top because x takes the sine and y the cosine: with count
        // 8, spark 0 is at the top and spark 2 at the right.
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        // 0.56 of the full width and height puts the sparks on an ellipse that passes a little
        // outside the middle of each side: a box 220 wide has its edge at 110 and its right spark
        // at 123.2.
        const Vec2 at{std::sin(a) * size.x * 0.56f, std::cos(a) * size.y * 0.56f};
        Image& dot = ui::MakeImage(engine, sparks, "Spark" + std::to_string(i), Layout::Centered(at, {26, 26}), "dot",
                                   i % 2 ? kGold : kAccent);
        dot.raycastTarget = false;
    }
    sparks.SetActive(false);
    return sparks;
}

// The balance line of a panel: a label and the number a count-up moves.
Text& MakeBalance(Engine& engine, GameObject& panel, Text*& delta) {
    GameObject& box = ui::MakePanel(engine, panel, "Balance", Layout::At({1, 1}, {-230, -80}, {380, 90}), kPanel);
    ui::MakeText(engine, box, "Label", Layout::At({0, 0.5f}, {70, 0}, {120, 60}), "HOURS", 26, kMuted);
    Text& total = ui::MakeText(engine, box, "Total", Layout::At({1, 0.5f}, {-120, 0}, {220, 70}), "0", 44, kAccentSoft);
    total.bold = true;
    // Placed on the panel below the box, not inside it, and handed back through the reference
    // since the return value is already the total. It starts hidden.
    delta = &ui::MakeText(engine, panel, "Delta", Layout::At({1, 1}, {-230, -165}, {380, 70}), "", 44, kWhite);
    delta->bold = true;
    delta->gameObject().SetActive(false);
    return total;
}

// NEXT (the first run's step) shows until the panel is opened from the main
// panel, which swaps it for CLOSE.
void WireOpenAndClose(Engine& engine, MainMenu& menu, MMananger& panels, GameObject& mainPanel, GameObject& panel,
                      std::string buttonName, const Layout& layout, std::string label) {
    // A Next button has to be on the panel before this runs to be found; without one, hideNext is
    // left with no target.
    Transform* next = panel.transform().Find("Next");
    Button& close = MakeBigButton(
        engine, panel, "Close", Layout::Centered({0, -400}, {520, 130}), "CLOSE",
        {Bind(menu, "PlaySound"), Bind(panels, "ActivatePanel", std::string("MainMenu_Panel"))}, kPanelLight);
    close.gameObject().SetActive(false);
    auto& showClose = panel.AddComponent<PanelSwitch>();
    showClose.target = close.gameObject();
    auto& hideNext = panel.AddComponent<PanelSwitch>();
    if (next) hideNext.target = next->gameObject();
    MakeBigButton(engine, mainPanel, std::move(buttonName), layout, std::move(label),
                  {Bind(menu, "PlaySound"), Bind(panels, "ActivatePanel", panel.name()), Bind(showClose, "Show"),
                   Bind(hideNext, "Hide")},
                  kCool);
}

void BuildDailyReward(Engine& engine, GameObject& panel, const RewardsContent& rewards) {
    auto& daily = panel.AddComponent<DailyRewardManager>();
    // The file's list is taken only at full length, because the loop below reads rewardCoins at
    // each day's index; otherwise the manager's own values stay. LoadRewards leaves `daily` empty
    // when the file has the wrong number of days.
    if (rewards.daily.size() == static_cast<std::size_t>(DailyRewardManager::kDays)) daily.rewardCoins = rewards.daily;
    Text* delta = nullptr;
    daily.totalCoinText = MakeBalance(engine, panel, delta);
    daily.deltaCoinText = *delta;
    // The parent of the total is the Balance box, whose size is repeated here; a change to the box
    // in MakeBalance needs the same change in {380, 90}.
    daily.coinParticle =
        MakeSparks(engine, daily.totalCoinText->transform().parent()->gameObject(), "coinParticle", {380, 90}, 10);
    auto& sound = panel.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kCoin);
    sound.playOnAwake = false;
    daily.coinSound = sound;

    const Vec2 size{220, 270};
    const float spacing = 250.0f;
    for (int i = 0; i < DailyRewardManager::kDays; ++i) {
        const std::string n = std::to_string(i);
        // Centres the row on the middle day, index 3: day 0 is at -750, day 3 at 0 and day 6 at
        // 750, with gaps of 30 between buttons 220 wide.
        const float x = spacing * (static_cast<float>(i) - 3.0f);
        Button& day = ui::MakeButton(engine, panel, "dayButtons" + n, Layout::Centered({x, 120}, size), "", {}, kWhite);
        // First child: the claimed mark; second: the celebration.
        Text& mark = ui::MakeText(engine, day.gameObject(), "Claimed", Layout::At({0.5f, 0}, {0, 40}, {200, 50}),
                                  "CLAIMED", 28, Color::Hex(0x1E5E2BFF));
        mark.bold = true;
        mark.gameObject().SetActive(false);
        MakeSparks(engine, day.gameObject(), "Celebration", size, 8);
        Text& title = ui::MakeText(engine, day.gameObject(), "Day", Layout::At({0.5f, 1}, {0, -45}, {200, 60}),
                                   "DAY " + std::to_string(i + 1), 36, kBackground);
        title.bold = true;
        MakeCoinIcon(engine, day.gameObject(), "Coin", {-66, 5}, 46);
        // Reads the amount back from the manager, not from `rewards`, so the button agrees with
        // the manager even when its own values were kept.
        Text& coins = ui::MakeText(engine, day.gameObject(), "Coins", Layout::Centered({24, 5}, {150, 70}),
                                   std::to_string(daily.rewardCoins[static_cast<std::size_t>(i)]), 48, kBackground);
        coins.bold = true;
        auto& pulse = day.gameObject().AddComponent<TweenAnimation>();
        pulse.id = "DailyRewardDay" + n;
        pulse.property = TweenProperty::LocalScale;
        pulse.from = Vec3(1.0f);
        // At this scale a button is 237.6 wide, 8.8 more on each side, which still fits in the gap
        // of 30 to its neighbour.
        pulse.to = Vec3(1.08f);
        pulse.duration = 0.45f;
        pulse.ease = Ease::InOutSine;
        pulse.loops = -1;
        pulse.loopType = LoopType::Yoyo;
        pulse.autoPlay = false;
        daily.dayButtons.push_back(day);
        daily.dayButtonAnimations.push_back(pulse);
    }
    Text& status = ui::MakeText(engine, panel, "nextRewardTimerText", Layout::Centered({0, -170}, {1100, 150}), "", 46);
    status.bold = true;
    daily.nextRewardTimerText = status;
}

// Needs at least one sector, since the wedge size divides by their number; BuildRewardPanels skips
// the wheel for an empty list. The wedges and values are children of the disk and turn with it,
// while rim, hub and pointer belong to the holder and stay still.
void BuildWheelFace(Engine& engine, FortuneWheelManager& wheel, GameObject& holder,
                    const std::vector<WheelSectorEntry>& sectors) {
    const float d = 560.0f;
    ui::MakeImage(engine, holder, "Rim", Layout::Centered({0, 0}, {d + 36, d + 36}), "circle", kAccentSoft);
    Image& disk = ui::MakeImage(engine, holder, "Circle", Layout::Centered({0, 0}, {d, d}), "circle", kPanelLight);
    wheel.Circle = disk.gameObject();
    const int n = static_cast<int>(sectors.size());
    for (int i = 0; i < n; ++i) {
        const WheelSectorEntry& entry = sectors[static_cast<std::size_t>(i)];
        // Sector i sits clockwise from the top by its angle, so turning the wheel
        // that far (counterclockwise) brings it under the pointer.
        const float centre = static_cast<float>(FortuneWheelManager::SectorAngle(n, i));
        Image& wedge = ui::MakeImage(engine, disk.gameObject(), "Sectors" + std::to_string(i), Layout::Stretch(8), "",
                                     entry.color);
        wedge.type = ImageType::Filled;
        wedge.fillMethod = FillMethod::Radial360;
        // Wedges share the circle equally whatever their weight: 8 sectors give 45 degrees each.
        // The weight goes only into Probability below.
        wedge.SetFillAmount(1.0f / static_cast<float>(n));
        wedge.raycastTarget = false;
        // The unturned wedge is taken to start at the top and run clockwise, so turning it back by
        // half its width centres it on the top, and subtracting its angle moves it clockwise into
        // place. With 8 sectors and an angle of 90 degrees this is 22.5 - 90 = -67.5, and the
        // wedge covers 67.5 to 112.5 degrees.
        wedge.transform().SetLocalEulerAngles({0, 0, 180.0f / static_cast<float>(n) - centre});
        auto& sector = wedge.gameObject().AddComponent<FortuneWheelSector>();
        sector.RewardValue = entry.coins;
        sector.Probability = entry.weight;
        sector.RewardCallback = {Bind(wheel, "RewardCoins", entry.coins)};
        wheel.Sectors.push_back(sector);
    }
    // The values ride on the disk (not on the wedges, which are turned to fit).
    for (int i = 0; i < n; ++i) {
        // The same angle as the wedge, in radians, at 0.33 of the diameter: 184.8 from the centre
        // of a disk of radius 280. A sector at 90 degrees gets its value at {184.8, 0}.
        const float a = static_cast<float>(FortuneWheelManager::SectorAngle(n, i)) * kPi / 180.0f;
        const Vec2 at{std::sin(a) * d * 0.33f, std::cos(a) * d * 0.33f};
        Text& value = ui::MakeText(engine, disk.gameObject(), "Value" + std::to_string(i),
                                   Layout::Centered(at, {160, 60}), "", 40, kWhite);
        value.bold = true;
        wheel.Sectors[static_cast<std::size_t>(i)]->ValueTextObject = value;
    }
    ui::MakeImage(engine, holder, "Hub", Layout::Centered({0, 0}, {120, 120}), "circle", kBackground);
    // Centred 290 above the middle and 80 tall, the pointer reaches from 250 to 330, so its lower
    // 30 overlap the disk of radius 280.
    ui::MakeImage(engine, holder, "Pointer", Layout::Centered({0, d * 0.5f + 10}, {70, 80}), "pointer", kWhite);
}

void BuildWheel(Engine& engine, GameObject& panel, const RewardsContent& rewards) {
    auto& wheel = panel.AddComponent<FortuneWheelManager>();
    GameObject& holder = ui::MakeElement(engine, panel, "Wheel", Layout::Centered({-330, -25}, {640, 640}));
    BuildWheelFace(engine, wheel, holder, rewards.wheel);
    wheel.Particle = MakeSparks(engine, holder, "Particle", {640, 640}, 14);

    Text* delta = nullptr;
    wheel.CurrentCoinsText = MakeBalance(engine, panel, delta);
    wheel.DeltaCoinsText = *delta;
    GameObject& timer =
        ui::MakePanel(engine, panel, "NextTurnTimerWrapper", Layout::Centered({520, 90}, {560, 170}), kPanel);
    ui::MakeText(engine, timer, "Label", Layout::Centered({0, 40}, {520, 50}), "Next free spin", 30, kMuted);
    Text& countdown = ui::MakeText(engine, timer, "NextFreeTurnTimerText", Layout::Centered({0, -25}, {520, 80}),
                                   "Ready!", 54, kAccentSoft);
    countdown.bold = true;
    wheel.NextFreeTurnTimerText = countdown;
    wheel.NextTurnTimerWrapper = timer;
    wheel.FreeTurnButton = MakeBigButton(engine, panel, "FreeTurnButton", Layout::Centered({520, -110}, {520, 130}),
                                         "FREE SPIN", {Bind(wheel, "TurnWheelButtonClick")}, kAccent);
    // Same place and same action as the free button, so only one of the two should be visible at a
    // time; this one starts hidden. The price in the label is taken from TurnCost once, here.
    wheel.PaidTurnButton = MakeBigButton(engine, panel, "PaidTurnButton", Layout::Centered({520, -110}, {520, 130}),
                                         "SPIN: " + std::to_string(wheel.TurnCost) + " HOURS",
                                         {Bind(wheel, "TurnWheelButtonClick")}, kCool);
    wheel.PaidTurnButton->gameObject().SetActive(false);
}

}  // namespace

// The numbers of rewards.json, and what they may be.
// clang-format off
constexpr content::FieldRange kRewardRanges[] = {
    {"coins",  0.0, 1e7,   "hours a reward pays"},
    {"weight", 0.0, 100.0, "a wheel sector's chance"},
};
// clang-format on

content::MenuLoad<RewardsContent> LoadRewards(const std::filesystem::path& file) {
    content::MenuLoad<RewardsContent> out;
    content::ContentLoad loaded = content::ContentFile::Load(file);
    if (!loaded.file) {
        out.error = loaded.error;
        return out;
    }
    content::Reader reader(*loaded.file);
    content::Reader::Node root = reader.Root();
    root.CheckRangesEverywhere(kRewardRanges);
    content::Reader::Node daily = root["daily"];
    if (!daily.IsArray() || daily.size() != static_cast<std::size_t>(DailyRewardManager::kDays)) {
        root.Fail("daily", "expected the coins of the seven days");
    } else {
        for (std::size_t i = 0; i < daily.size(); ++i) out.value.daily.push_back(daily[i].Int("coins"));
    }
    content::Reader::Node wheel = root["wheel"];
    if (!wheel.IsArray() || wheel.size() == 0) root.Fail("wheel", "expected at least one sector");
    // IsArray is tested again in the loop because the failure above does not return.
    for (std::size_t i = 0; wheel.IsArray() && i < wheel.size(); ++i) {
        WheelSectorEntry entry{wheel[i].Int("coins"), wheel[i].Int("weight"), ReadColor(wheel[i])};
        // The sector is kept even when its weight is reported, so the sector count still matches
        // the file.
        if (entry.weight < 0 || entry.weight > 100) wheel[i].Fail("weight", "must be 0..100");
        out.value.wheel.push_back(entry);
    }
    // This order must match `slots` in BuildTimedPanel, which assigns the items by position and
    // not by name.
    static constexpr const char* kOrder[] = {"Wing", "Spring", "ColorSpark", "ColorBottle", "Skin", "Pet"};
    content::Reader::Node timed = root["timed"];
    if (!timed.IsArray() || timed.size() != std::size(kOrder)) root.Fail("timed", "expected the six items");
    for (std::size_t i = 0; timed.IsArray() && i < timed.size() && i < std::size(kOrder); ++i) {
        TimedItemEntry entry{timed[i].String("item"), timed[i].String("title"), timed[i].Int("coins"),
                             ReadColor(timed[i])};
        if (entry.item != kOrder[i]) timed[i].Fail("item", std::string("expected ") + kOrder[i] + " here");
        out.value.timed.push_back(std::move(entry));
    }
    if (!reader.ok()) out.error = reader.Report();
    return out;
}

void BuildRewardPanels(Engine& engine, MainMenu& menu, MMananger& panels, GameObject& mainPanel, GameObject& reward,
                       GameObject& spin, const RewardsContent& rewards) {
    BuildDailyReward(engine, reward, rewards);
    WireOpenAndClose(engine, menu, panels, mainPanel, reward, "DailyReward", Layout::Centered({700, 60}, {420, 110}),
                     "DAILY REWARD");
    // Esc or Start leaves the daily reward by its CLOSE (none in the first run, which goes on by NEXT).
    auto& leave = reward.AddComponent<ButtonShortcut>();
    // Names the action that CLOSE is bound to in WireOpenAndClose; if that binding changes, this
    // text has to change with it.
    leave.actions = {"MMananger.ActivatePanel"};
    leave.ownButtonsOnly = true;
    // An empty list leaves the panel without a wheel, but its open and close buttons are still
    // made below.
    if (!rewards.wheel.empty()) BuildWheel(engine, spin, rewards);
    WireOpenAndClose(engine, menu, panels, mainPanel, spin, "FortuneWheel", Layout::Centered({700, -80}, {420, 110}),
                     "FORTUNE WHEEL");
    // The same for the wheel: a spin left turning keeps its prize for the next visit.
    auto& leaveWheel = spin.AddComponent<ButtonShortcut>();
    leaveWheel.actions = {"MMananger.ActivatePanel"};
    leaveWheel.ownButtonsOnly = true;
}

namespace {

// The drawn picture of each timed gift (kits/drawing/VectorPictures), by its item.
const char* GiftPicture(const std::string& item) {
    // clang-format off
    static const std::pair<const char*, const char*> kPictures[] = {
        {"Wing", "gift_wing"}, {"Spring", "gift_spring"}, {"ColorSpark", "gift_spark"},
        {"ColorBottle", "gift_bottle"}, {"Skin", "gift_paint"}, {"Pet", "gift_pet"},
    };
    // clang-format on
    for (const auto& [name, sprite] : kPictures) {
        if (item == name) return sprite;
    }
    return nullptr;
}

}  // namespace

void BuildTimedPanel(Engine& engine, MainMenu& menu, GameObject& mainPanel, std::vector<Ref<GameObject>> failPanels,
                     const RewardsContent& rewards) {
    // The manager has an object of its own, so hiding the dialog at the end does not switch off
    // the object it is on.
    GameObject& object = engine.CreateObject("PannelTimerManager");
    auto& timed = object.AddComponent<PannelTimerManager>();
    // A dialog of its own in the middle: no corner of the main panel is free for it.
    GameObject& pannel = ui::MakePanel(engine, mainPanel, "Pannel", Layout::Centered({0, 0}, {520, 500}), kPanel);
    auto& gift = pannel.AddComponent<CoinGift>();
    ui::MakeText(engine, pannel, "Title", Layout::Centered({0, 200}, {480, 60}), "A gift for you!", 40, kAccentSoft)
        .bold = true;
    Ref<GameObject>* slots[] = {&timed.Wing,        &timed.Spring, &timed.ColorSpark,
                                &timed.ColorBottle, &timed.Skin,   &timed.Pet};
    // After a faulty load the list can be shorter than the slots; those past its end stay unset
    // and get no function.
    for (std::size_t i = 0; i < rewards.timed.size() && i < std::size(slots); ++i) {
        const TimedItemEntry& entry = rewards.timed[i];
        // The views share one position and start hidden, so showing more than one would draw them
        // over each other.
        GameObject& view = ui::MakeElement(engine, pannel, entry.item, Layout::Centered({0, 40}, {480, 240}));
        Image& icon = ui::MakeImage(engine, view, "Icon", Layout::Centered({0, 40}, {140, 140}), "circle", entry.color);
        icon.raycastTarget = false;
        if (const char* picture = GiftPicture(entry.item)) {
            ui::MakeImage(engine, icon.gameObject(), "Picture", Layout::Centered({0, 0}, {120, 120}), picture)
                .raycastTarget = false;
        }
        ui::MakeText(engine, view, "Name", Layout::Centered({0, -60}, {480, 50}), entry.title, 34);
        ui::MakeText(engine, view, "Coins", Layout::Centered({0, -105}, {480, 44}),
                     "+" + std::to_string(entry.coins) + " hours", 30, kMuted);
        view.SetActive(false);
        *slots[i] = view;
        // Pushed in step with the slots, so functions[i] gives the gift shown by slot i, with the
        // same amount its text names.
        timed.functions.push_back(Bind(gift, "Give", entry.coins));
    }
    gift.messageText = ui::MakeText(engine, pannel, "Message", Layout::Centered({0, -115}, {480, 44}), "", 30, kGold);
    // CLAIM gets no click action here; the actions that give the coins are in timed.functions.
    timed.Ad = MakeBigButton(engine, pannel, "Ad", Layout::Centered({-120, -190}, {220, 90}), "CLAIM", {});
    timed.Close = MakeBigButton(engine, pannel, "Close", Layout::Centered({120, -190}, {220, 90}), "CLOSE",
                                {Bind(menu, "PlaySound"), Bind(timed, "ClosePannel")}, kPanelLight);
    timed.Pannel = pannel;
    timed.FailPannel = std::move(failPanels);
    pannel.SetActive(false);
    ui::MakeBackdrop(engine, pannel);
}

}  // namespace sky::menus_ui
