# The battle screen in this test program's own process, on an X server of
# its own, over content the tests write, and the maps and music the build
# makes.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps)
add_dependencies(${target} sound_content)
