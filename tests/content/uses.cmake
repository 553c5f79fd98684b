# The content tests decode the pictures with SDL_image and measure texts in
# the shipped font with SDL_ttf, the libraries the game loads them with; they
# read what the build generates, so the content is made first.
pkg_check_modules(CONTENT_TEST_SDL REQUIRED IMPORTED_TARGET SDL_image SDL_ttf)
target_link_libraries(${target} PRIVATE PkgConfig::CONTENT_TEST_SDL)
add_dependencies(${target} art_content)
