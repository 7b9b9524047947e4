#include "app/HeadlessDriver.h"

namespace sky {

// Flies free-flight level 1 with the autopilot, printing the clock, the ring
// counter and the result as it goes.
const std::string_view kDemoScript = R"(# Skyborne headless demo: free-flight level 1 on the autopilot
set pref int Mode 1
set pref int CurrentLevel 0
set pref int SelectedPlane 0
set pref int UnLockLevels 1
load GamePlay
wait 4.5
expect scene "GamePlay"
print UIManager.instructionText
press UIManager.CloseInstruction
autopilot on
wait 10
print Timer.timerText
print UIManager.TotalcheckpointText
wait 10
print Timer.timerText
print UIManager.TotalcheckpointText
wait 10
print Timer.timerText
print UIManager.TotalcheckpointText
wait 12
print Timer.timerText
print UIManager.TotalcheckpointText
autopilot off
expect active canvas/gameWinDialogue
print UIManager.gameWinDialogue
print UIManager.gameOverDialogue
)";

}  // namespace sky
