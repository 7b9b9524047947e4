# Read by ctest. A test's cost: about its seconds in the sanitizer build. A name that
# no longer exists is passed over; a parameterised case's name ends in its parameter
# as gtest_discover_tests writes it.
# clang-format off
set(sky_test_costs
  "IntInputBounds.EveryIntActionTakesOutOfRangeValues" 70
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode2  # GetParam() = 2" 65
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode4  # GetParam() = 4" 60
  "desktop.smoke" 45
  "EveryLevel.StartsWithInstructionsCounterAndClock" 33
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode3  # GetParam() = 3" 27
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode1  # GetParam() = 1" 17
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode5  # GetParam() = 5" 16
  "UiOverlapTest.MenuScenesAndTheScreensOnePressAway" 15
  "Modes/EveryFlyingLevel.IsWonByTheAutopilotWithinItsTime/Mode6  # GetParam() = 6" 14
  "IntInputBounds.EveryScenePlaysWithExtremeStoredValues" 14
  "flow.hangar_player" 7
  "flow.flight_open_world_countdown" 6
  "flow.menus_level_selection_buttons" 5
  "content.start" 5
)
# clang-format on
list(LENGTH sky_test_costs sky_test_cost_items)
math(EXPR sky_test_cost_last "${sky_test_cost_items} - 1")
foreach(i RANGE 0 ${sky_test_cost_last} 2)
  math(EXPR j "${i} + 1")
  list(GET sky_test_costs ${i} name)
  list(GET sky_test_costs ${j} cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
