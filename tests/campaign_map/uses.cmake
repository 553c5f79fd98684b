# The campaign map in this test program's own process, on an X server of
# its own, on the front-end tests' fixture (the built content, an empty save
# folder, a small campaign of the tests) and the save files laid out by hand
# as the file tests lay them.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../frontend/frontend_fixture.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/../files/laid_out.cpp)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} art_content sound_content maps corvellan)
target_compile_definitions(${target} PRIVATE GAME_PROGRAM="$<TARGET_FILE:corvellan>")
