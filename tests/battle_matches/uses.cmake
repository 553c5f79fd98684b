# Whole matches of the game, played to their end by a test player through
# real clicks and keys: the driver below starts a shipped versus mission as
# the map chooser does and runs the program's own start-up and frame loop,
# each run on an X server of its own; network matches run two drivers over
# loopback TCP.
file(GLOB match_driver_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/driver/*.cpp)
add_executable(battle_match_driver ${match_driver_sources})
target_include_directories(battle_match_driver PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(battle_match_driver PRIVATE corvellan_app corvellan_screen_test_support)
add_dependencies(${target} battle_match_driver maps art_content sound_content)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
target_compile_definitions(${target} PRIVATE MATCH_DRIVER="$<TARGET_FILE:battle_match_driver>")

# A match takes minutes: those named here are CTest tests of their own, so
# that they run side by side, each within the time limit; the program's own
# test runs the rest.
set(matches_apart OverTheNetworkBothEndAlike)
if(NOT CORVELLAN_TEST_EACH_CASE)
  set(own_match_tests)
  foreach(match IN ITEMS ${matches_apart})
    add_test(NAME ${target}_${match} COMMAND ${target} --gtest_filter=BattleMatchTest.${match})
    set_tests_properties(${target}_${match} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
    list(APPEND own_match_tests BattleMatchTest.${match})
  endforeach()
  if(own_match_tests)
    list(JOIN own_match_tests ":" excluded)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;GTEST_FILTER=-${excluded}")
  endif()
endif()
