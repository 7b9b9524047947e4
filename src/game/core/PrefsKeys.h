#pragma once

#include <string>
#include <string_view>

// Every key of the saved progress, spelled exactly as the saves have always
// spelled them (odd spellings included: renaming one would orphan players'
// progress). Keys with a number in them are built by the functions below.
namespace sky::keys {

// Coins
inline constexpr std::string_view kPoints = "Points";

// Selection and level set-up
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";
inline constexpr std::string_view kSelectedPlane = "SelectedPlane";
inline constexpr std::string_view kClickedPlane = "ClickedPlane";
inline constexpr std::string_view kIfMode = "IfMode";
inline constexpr std::string_view kAudioBG = "AudioBG";
inline constexpr std::string_view kGameMode = "GameMode";  // string
inline constexpr std::string_view kPlan = "plan";

// Values written to kGameMode.
inline constexpr std::string_view kGameModeFlightMode = "FlightMode";
inline constexpr std::string_view kGameModeThunderStorm = "ThunderStorm";
inline constexpr std::string_view kGameModeCareerMode = "CareerMode";
inline constexpr std::string_view kGameModeOpenWorld = "OpenWorld";
inline constexpr std::string_view kGameModeSpaceMode = "SpaceMode";
inline constexpr std::string_view kGameModeBillinareMode = "Billinare Mode";

// Progress per mode
inline constexpr std::string_view kUnLockLevels = "UnLockLevels";
inline constexpr std::string_view kUnLockLevelsMode2 = "UnLockLevelsMode2";
inline constexpr std::string_view kUnLockLevelsMode3 = "UnLockLevelsMode3";
inline constexpr std::string_view kUnLockLevelsMode4 = "UnLockLevelsMode4";
inline constexpr std::string_view kUnLockLevelsMode5 = "UnLockLevelsMode5";
inline constexpr std::string_view kUnLockLevelsMode6 = "UnLockLevelsMode6";
inline constexpr std::string_view kFillerFlight = "FillerFlight";
inline constexpr std::string_view kFillerCareer = "FillerCareer";
inline constexpr std::string_view kFillerThunder = "FillerThunder";
inline constexpr std::string_view kFillerOpenWorld = "FillerOpenWorld";
inline constexpr std::string_view kFillerSpace = "FillerSpace";
inline constexpr std::string_view kFillerBillinare = "FillerBillinare";
inline constexpr std::string_view kAfter15LevelsOfCareerMode = "After15LevelsOfCareerMode";
inline constexpr std::string_view kUnlockAfterCompletionOfCityFlightMode = "UnlockAfterCompletionOfCityFlightMode";
inline constexpr std::string_view kUnlockAfterCompletionOfCareerMode = "UnlockAfterCompletionOfCareerMode";
// Always written together with kUnlockAfterCompletionOfThunderstormMode.
inline constexpr std::string_view kUnlockAfterCompletionOfThounderStormMode =
    "UnlockAfterCompletionOfThounderStormMode";
inline constexpr std::string_view kUnlockAfterCompletionOfThunderstormMode = "UnlockAfterCompletionOfThunderstormMode";
inline constexpr std::string_view kUnlockAfterCompletionOfSpaceMode = "UnlockAfterCompletionOfSpaceMode";

// Planes
inline constexpr std::string_view kOneTime = "OneTime";
inline constexpr std::string_view kCP = "CP";
inline constexpr std::string_view kJet = "Jet";
inline constexpr std::string_view kDPlane = "DPlane";
inline constexpr std::string_view kVPlane = "VPlane";
inline constexpr std::string_view kBoeing747 = "Boeing747";
inline constexpr std::string_view kHeli = "heli";

// Weapons
inline constexpr std::string_view kCoins = "Coins";  // written only; the balance is kPoints

// Talents and combat rank
inline constexpr std::string_view kPriceIndex = "PriceIndex";
inline constexpr std::string_view kTalentUp = "TalentUp";
inline constexpr std::string_view kUpgradeBar = "UpgradeBar";
inline constexpr std::string_view kPlayerTalentsUnlock = "PlayerTalentsUnlock";
inline constexpr std::string_view kPlayerTalentsUnlockReturn = "PlayerTalentsUnlockReturn";
inline constexpr std::string_view kReturnFromTalent = "ReturnFromTalent";
inline constexpr std::string_view kCombatVal = "CombatVal";
inline constexpr std::string_view kShowCombatLevelUpBadges = "ShowCombatLevelUpBadges";
inline constexpr std::string_view kGamePlaCombatLevelUp = "GamePlaCombatLevelUp";
// The price of a talent draw paid and not yet given: present only while the draw runs
// (written in the same flush as the payment, deleted in the same flush as the level).
inline constexpr std::string_view kTalentDrawPaid = "TalentDrawPaid";

// Rewards and timers
inline constexpr std::string_view kLastClaimDate = "LastClaimDate";  // string
// The coins a wheel spin has won while the wheel still turns: present only from the
// spin's start (written with its cost or its free-spin stamp) to its payment.
inline constexpr std::string_view kWheelPrizeDue = "WheelPrizeDue";
inline constexpr std::string_view kCurrentStreak = "CurrentStreak";
inline constexpr std::string_view kClaimedDays = "ClaimedDays";                      // string
inline constexpr std::string_view kLastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";  // string
inline constexpr std::string_view kIsFirstTimePlaying = "IsFirstTimePlaying";
inline constexpr std::string_view kPannelTimer_TrackIndex = "PannelTimer_TrackIndex";

// Settings, first run and profile
inline constexpr std::string_view kMusicVolume = "MusicVolume";  // float
inline constexpr std::string_view kSoundVolume = "SoundVolume";  // float
inline constexpr std::string_view kFirstTimeKey = "FirstTimeKey";
inline constexpr std::string_view kPlayerName = "PlayerName";  // string
inline constexpr std::string_view kSelectedProfile = "SelectedProfile";

// The settings screen's own choices (a reset of progress keeps them; see IsSettingKey).
inline constexpr std::string_view kMasterVolume = "MasterVolume";        // float 0..1
inline constexpr std::string_view kInvertPitch = "InvertPitch";          // flag
inline constexpr std::string_view kStickDeadZone = "StickDeadZone";      // float, of the stick's reach
inline constexpr std::string_view kTiltSensitivity = "TiltSensitivity";  // float, 1 as the device reads
inline constexpr std::string_view kTiltNeutralX = "TiltNeutralX";        // float, the held angle taken as level
inline constexpr std::string_view kTiltNeutralY = "TiltNeutralY";        // float
inline constexpr std::string_view kGraphicsQuality = "GraphicsQuality";  // string: "low", "medium", "high"
inline constexpr std::string_view kFullscreen = "Fullscreen";            // flag
inline constexpr std::string_view kVsync = "Vsync";                      // flag, default 1
inline constexpr std::string_view kUiScale = "UiScale";                  // float, default 1
inline constexpr std::string_view kFlightHints = "FlightHints";          // flag, default 1
// The window as the player left it (the desktop stores them at exit; --size sets the size).
inline constexpr std::string_view kWindowWidth = "WindowWidth";    // int, pixels
inline constexpr std::string_view kWindowHeight = "WindowHeight";  // int, pixels
inline constexpr std::string_view kWindowX = "WindowX";            // int, pixels from the desktop's left
inline constexpr std::string_view kWindowY = "WindowY";            // int

// Defaults that readers pass where they are not zero or empty.
inline constexpr float kDefaultMusicVolume = 1.0f;
inline constexpr float kDefaultSoundVolume = 1.0f;
inline constexpr std::string_view kDefaultClaimedDays = "0000000";
inline constexpr float kDefaultMasterVolume = 1.0f;

// Built keys: the number in decimal, no padding or separator.
std::string GunDamage(int gun);  // "Gun3Damage"
std::string GunRange(int gun);
std::string GunAcc(int gun);
std::string GunMagzine(int gun);
std::string GunDamageVid(int gun);  // "Gun3DamageVid"
std::string GunRangeVid(int gun);
std::string GunAccVid(int gun);
std::string GunMagzineVid(int gun);
std::string GunSkin(int gun);                 // selected skin index: "Gun3Skin"
std::string GunSkinOwned(int gun, int skin);  // ownership flag: "Gun3Skin12"
std::string MissionDone(int mission);         // "Mission7Done"
std::string Plane(int plane);                 // "Plane2"
std::string TalentLevelNumber(int talent);
std::string HighlighterUnlocked(int talent);
std::string ModeHR(int mode);
std::string EnvHR(int environment);
// Flags of the showrooms' plan buttons (1..9 in the main menu, 1..3 in the
// private-aircraft showroom): bought once, their lock stays off in later visits.
std::string HangarPlan(int plan);     // "HangarPlan1"
std::string BillinarePlan(int plan);  // "BillinarePlan1"

// The controls a player chose for one action (absent: the table's defaults), as
// "Space|Left Ctrl" or "leftx+|a": "BindKeyboard_Horizontal+", "BindGamepad_Fire1".
std::string KeyboardBinding(std::string_view action);
std::string GamepadBinding(std::string_view action);
// A key of the settings screen (the volumes included): kept when progress is reset.
bool IsSettingKey(std::string_view key);

// Per flight mode 1..6; an empty string for any other mode.
std::string UnLockLevelsKey(int mode);  // 1: "UnLockLevels", 2..6: "UnLockLevelsMode2".."UnLockLevelsMode6"
std::string FillerKey(int mode);        // "FillerFlight" .. "FillerBillinare"

}  // namespace sky::keys
