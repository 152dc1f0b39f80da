#pragma once
#include "ui/IZKGUIURLImageLoader.h"

class IZKPhotoRegistry;

// "img:/photo/<id>/<thumbnail>": the photo's thumbnail when the last part is not 0, else the whole
// photo. A malformed URL or an unknown id shows nothing.
class QXPhotoImageUrlLoader final : public IZKGUIURLImageLoader
{
public:
    explicit QXPhotoImageUrlLoader(IZKPhotoRegistry& photos) : mPhotos(photos) {}

    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const& parts) override;

private:
    IZKPhotoRegistry& mPhotos;
    ZKStringToken const mType{"photo"};
};
