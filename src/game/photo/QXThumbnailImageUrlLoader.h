#pragma once
#include "render/material/ZKRTexture.h"
#include "ui/IZKGUIURLImageLoader.h"

class IZKThumbnailManager;

// "img:/thumbnail/<instance guid>": the entity's thumbnail, or the missing-texture placeholder when
// it has none or the id is malformed.
class QXThumbnailImageUrlLoader final : public IZKGUIURLImageLoader
{
public:
    QXThumbnailImageUrlLoader(IZKThumbnailManager& thumbnails, ZKURefCountedPtr<ZKRTexture> placeholder)
        : mThumbnails(thumbnails), mPlaceholder(placeholder)
    {
    }

    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const& parts) override;

private:
    IZKThumbnailManager& mThumbnails;
    ZKURefCountedPtr<ZKRTexture> mPlaceholder;
    ZKStringToken const mType{"thumbnail"};
};
