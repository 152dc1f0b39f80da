/*
 * Keeps the parsed data, images and states that views of a movie are made from. The definition
 * starts with the loader's states, and each view is given a pointer back to it. GetBitmapImage
 * gives null both for an index past the end and for a bitmap whose image failed.
 */
#include "flashkit/GFxMovieDef.h"

#include "flashkit/GFxMovieRoot.h"

#include <utility>

GFxMovieDef::GFxMovieDef(std::string fileURL, std::shared_ptr<GFxMovieData const> data,
                         std::vector<GPtr<GImageInfoBase>> images, GFxStateBag const& loaderStates)
    : mFileURL(std::move(fileURL)), mData(std::move(data)), mImages(std::move(images)), mStates(loaderStates)
{
}

void GFxMovieDef::GetMovieInfo(GFxMovieInfo& info) const
{
    info.Version = 1;
    info.Width = static_cast<int>(mData->width);
    info.Height = static_cast<int>(mData->height);
    info.FPS = static_cast<float>(mData->frameRate);
    info.FrameCount = mData->frameCount;
}

GPtr<GFxMovieView> GFxMovieDef::CreateInstance(bool)
{
    return GPtr<GFxMovieView>::Adopt(new GFxMovieRoot(this));
}

GImageInfoBase* GFxMovieDef::GetBitmapImage(unsigned index) const
{
    return index < mImages.size() ? mImages[index].GetPtr() : nullptr;
}
