# The longest tests start first, so on a machine of few cores none of them is left
# running alone at the end of ctest. A fresh clone has no CTestCostData.txt (ctest's
# own times of the last run); these costs stand in for it. Added after the tests
# folder so that every test is known when ctest reads the table.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/test-order ${CMAKE_BINARY_DIR}/test-order)
