# The program itself, quit on each screen and popup that a player reaches in
# the whole-program runs, with the screens drawn in this process first to
# know where their controls are and when the program shows them.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps art_content corvellan)
target_compile_definitions(${target} PRIVATE GAME_PROGRAM="$<TARGET_FILE:corvellan>")

# The places come in parts (quit_places_test.cpp), each a CTest test of its
# own so that each stays short and they may run side by side: the program's
# own entry runs the menus. The places that listen on the game's port 5931,
# or count on nobody listening there, hold the machine's lock on the port
# while they run (support/game_port_lock.h).
if(NOT CORVELLAN_TEST_EACH_CASE)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;GTEST_FILTER=Places/QuitPlacesTest.*/menus:QuitPlacesPartsTest.*")
  foreach(part versus versus_join campaign campaign_map battle battle_save battle_host)
    add_test(NAME ${target}_${part} COMMAND ${target} --gtest_filter=Places/QuitPlacesTest.*/${part})
    set_tests_properties(${target}_${part} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
# Xlib's Font type would meet the game's own Font in a batch of sources.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/quit_places/window_close.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
