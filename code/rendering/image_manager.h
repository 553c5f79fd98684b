#pragma once

#include "rendering/load_once_cache.h"
#include "rendering/texture_atlas.h"

#include <string>

class Image;

// Loads each picture file once and keeps it until shutdown. A file that
// failed to load is remembered as null and not tried again; a picture whose
// texture the driver refused is kept refused, so that a driver short of
// memory is not asked again every frame. Keys are the paths exactly as
// asked for: two spellings of one file are two entries. Small pictures
// share the pages of one texture atlas.
class ImageManager
{
public:
    ImageManager();
    ~ImageManager();

    // The cached image, loading it on the first request; null when the file
    // cannot be loaded, refused (Image::IsRefused) when its texture was.
    Image* GetImage(const std::string& path);

private:
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // Declared first, so that it outlives the images placed in it.
    TextureAtlas mAtlas;
    LoadOnceCache<std::string, Image> mImages;
};
