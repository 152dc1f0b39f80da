/*
 * Reads the third part of a split image URL as an entity number and asks the thumbnail manager for
 * its texture.
 */
#include "game/photo/QXThumbnailImageUrlLoader.h"

#include "game/photo/QXImageUrlNumber.h"
#include "game/setting/IZKThumbnailManager.h"
#include "render/material/ZKRTexture.h"

ZKURefCountedPtr<ZKRTexture> QXThumbnailImageUrlLoader::loadUrl(std::vector<ZKString> const& parts)
{
    // parts[2] is read below; a shorter URL gives null, not the placeholder.
    if (parts.size() <= 2)
    {
        return nullptr;
    }
    unsigned int guid = 0;
    if (parts[2].length() == 0 || !QXImageUrlNumber::parseId(parts[2], guid))
    {
        return mPlaceholder;
    }
    ZKURefCountedPtr<IZKRTexture> const thumbnail = mThumbnails.getThumbnail(guid);
    auto* const texture = dynamic_cast<ZKRTexture*>(thumbnail.get());
    return texture != nullptr ? ZKURefCountedPtr<ZKRTexture>(texture) : mPlaceholder;
}
