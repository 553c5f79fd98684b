#include "rendering/image_manager.h"

#include "rendering/image.h"

ImageManager::ImageManager()
{
}

ImageManager::~ImageManager()
{
    for (auto& entry : mImages)
        delete entry.second;
    mImages.clear();
}

Image* ImageManager::GetImage(const std::string& path)
{
    auto found = mImages.find(path);
    if (found != mImages.end())
        return found->second;
    Image* image = Image::Load(path);
    mImages[path] = image;
    return image;
}
