# The battle screen's panels in this test program's own process, on an X
# server of its own: over pictures the tests write, and, for the tests that
# run the program's own start-up and frame loop, over the content and the
# versus maps the build makes.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} maps art_content)
