# Matches with each number at its extremes, laid out by hand as the file
# tests lay them, played through the battle screen's turn flow in this test
# program's own process, on an X server of its own.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../files/laid_out.cpp)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
