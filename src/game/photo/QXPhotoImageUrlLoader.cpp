/*
 * Turns the parts of a photo URL into a texture through the registry: parts[2] is the id and
 * parts[3] picks the thumbnail or the whole photo.
 */
#include "game/photo/QXPhotoImageUrlLoader.h"

#include "game/photo/QXImageUrlNumber.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoRegistry.h"

ZKURefCountedPtr<ZKRTexture> QXPhotoImageUrlLoader::loadUrl(std::vector<ZKString> const& parts)
{
    unsigned int id = 0;
    std::int64_t thumbnail = 0;
    if (parts.size() < 4 || !QXImageUrlNumber::parseId(parts[2], id) ||
        !QXImageUrlNumber::parse(parts[3], thumbnail))
    {
        return nullptr;
    }
    IZKPhoto* const photo = mPhotos.getPhotoWithID(id);
    ZKURefCountedPtr<IZKRTexture> const texture =
        thumbnail != 0 ? photo->getThumbnailTexture() : photo->getTexture();
    // The cast gives null when there is no texture or it is of another class.
    return ZKURefCountedPtr<ZKRTexture>(dynamic_cast<ZKRTexture*>(texture.get()));
}
