# The content tests decode the pictures with SDL_image, measure texts in the
# shipped font with SDL_ttf and load the sounds and music with SDL_mixer, the
# libraries the game uses; the MP3s are also decoded with libmad (the decoder
# under SDL_mixer) to measure their samples. They read what the build
# generates, so the content is made first.
pkg_check_modules(CONTENT_TEST_SDL REQUIRED IMPORTED_TARGET SDL_image SDL_ttf SDL_mixer mad)
target_link_libraries(${target} PRIVATE PkgConfig::CONTENT_TEST_SDL)
add_dependencies(${target} art_content sound_content)
# The battle view builds the names of its pictures; its own test checks them.
# The card texts are measured and wrapped by the game's own font and wrapping
# code.
target_link_libraries(${target} PRIVATE corvellan_screens)
