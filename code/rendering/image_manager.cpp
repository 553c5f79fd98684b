/*
 * Serves each picture from the load-once cache, loading it into the shared atlas on first request.
 */
#include "rendering/image_manager.h"

#include "rendering/image.h"

ImageManager::ImageManager()
{
}

ImageManager::~ImageManager()
{
}

Image* ImageManager::GetImage(const std::string& path)
{
    // Null and refused results are cached too, so they are not loaded again.
    return mImages.Get(path, [this, &path] { return Image::Load(path, mAtlas); });
}
