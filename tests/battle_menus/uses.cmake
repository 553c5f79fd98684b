# The battle screen's menus, windows and end screens in this test program's
# own process, on an X server of its own, with real input, over the
# pictures, sounds, fonts and maps the build makes; and which frames the
# program's loop draws there, on the campaign map and on the menus.
target_link_libraries(${target} PRIVATE corvellan_screen_test_support corvellan_app)
add_dependencies(${target} art_content sound_content maps)
