# How a long session ends (tools/long_session/): its statuses, its verdict,
# the reading of its leak check and its guard against an unplanned exit,
# from the library that the long_session program links too.
target_link_libraries(${target} PRIVATE long_session_end)
