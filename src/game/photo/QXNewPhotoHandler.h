#pragma once
#include "resource/IZKNewPhotoHandler.h"

class IZKPhotoRegistry;

// Puts new photos into the registry and counts them.
class QXNewPhotoHandler final : public IZKNewPhotoHandler
{
public:
    explicit QXNewPhotoHandler(IZKPhotoRegistry& registry) : mRegistry(registry) {}

    void handleNewPhoto(IZKPhoto* photo) override;
    void reset() { mCount = 0; }
    // The photos handed over since the last reset.
    unsigned int getPhotoCount() const { return mCount; }

private:
    IZKPhotoRegistry& mRegistry;
    unsigned int mCount = 0;
};
