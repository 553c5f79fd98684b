# The content tests load the sounds and music with SDL_mixer, the library
# the game plays them with, and decode the MP3s with libmad (the decoder
# under SDL_mixer) to measure their samples. They read what the build
# generates, so the content is made first.
pkg_check_modules(CONTENT_TEST_SOUND REQUIRED IMPORTED_TARGET SDL_mixer mad)
target_link_libraries(${target} PRIVATE PkgConfig::CONTENT_TEST_SOUND)
add_dependencies(${target} sound_content)
