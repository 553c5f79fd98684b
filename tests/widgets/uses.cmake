# The widget toolkit, the GUI root and the widget test screen in this test
# program's own process, on an X server of its own (InProcessDisplay),
# drawing real frames.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_screens)
