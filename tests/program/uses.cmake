# The game itself, run under Xvfb by the harness from fixture folders; and
# a test build of it whose networking cannot start (its own SDLNet_Init,
# which the start-up in corvellan_app links to instead of SDL_net's). The
# screens on the way into a match are drawn in the test's own process, over
# the content the build makes, to know where the program shows them.
add_executable(corvellan_without_network ${CMAKE_CURRENT_LIST_DIR}/without_network/main.cpp)
target_link_libraries(corvellan_without_network PRIVATE corvellan_app)
add_dependencies(${target} corvellan corvellan_without_network)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
target_compile_definitions(${target} PRIVATE
  GAME_PROGRAM="$<TARGET_FILE:corvellan>"
  WITHOUT_NETWORK_PROGRAM="$<TARGET_FILE:corvellan_without_network>")
