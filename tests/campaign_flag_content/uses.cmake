# Mission flags on a content folder of the tests' own, with pictures and
# animations missing or empty, on an X server of this program's own.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_screens)
