# The media layer and the program's start-up and loop, in this test
# program's own process, on an X server of its own (InProcessDisplay).
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
