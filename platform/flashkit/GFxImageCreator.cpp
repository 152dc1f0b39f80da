/*
 * Wraps pixels already in memory in a new GImageInfo with the requested target size; other inputs
 * give null.
 */
#include "flashkit/GFxImageCreator.h"

#include "flashkit/GImageInfo.h"

GImageInfoBase* GFxImageCreator::CreateImage(ImageCreateInfo const& info)
{
    if (info.Type != Input_Image || info.pImage == nullptr)
    {
        return nullptr;
    }
    return new GImageInfo(info.pImage, static_cast<unsigned>(info.TargetWidth),
                          static_cast<unsigned>(info.TargetHeight));
}
