# The widget test screen and a second screen with the widgets it lacks, each
# run by a driver that shares the program's start-up, frame loop and
# shutdown, under Xvfb with real input.
file(GLOB driver_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/driver/*.cpp)
add_executable(widget_screen_driver ${driver_sources})
target_link_libraries(widget_screen_driver PRIVATE corvellan_app)
add_dependencies(${target} widget_screen_driver)
target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
target_compile_definitions(${target} PRIVATE DRIVER_PROGRAM="$<TARGET_FILE:widget_screen_driver>")
