# Whole matches of the game, played to their end by a test player through
# real clicks and keys: the driver below starts a versus mission (shipped,
# or a fixture that the test lays beside it) as the map chooser does and
# runs the program's own start-up and frame loop, each run on an X server of
# its own; network matches run two drivers over loopback TCP. Each case is a
# CTest test of its own (tests/CMakeLists.txt).
file(GLOB match_driver_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/driver/*.cpp)
add_executable(battle_match_driver ${match_driver_sources})
target_include_directories(battle_match_driver PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(battle_match_driver PRIVATE corvellan_app corvellan_screen_test_support)
add_dependencies(${target} battle_match_driver maps art_content sound_content)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
target_compile_definitions(${target} PRIVATE MATCH_DRIVER="$<TARGET_FILE:battle_match_driver>")
