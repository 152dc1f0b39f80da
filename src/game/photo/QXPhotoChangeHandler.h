#pragma once
#include "game/photo/IQXPhotoChangeHandler.h"

class IZKPhotoRegistry;

// Removes deleted photos from the registry; a reset empties it.
class QXPhotoChangeHandler final : public IQXPhotoChangeHandler
{
public:
    explicit QXPhotoChangeHandler(IZKPhotoRegistry& registry) : mRegistry(registry) {}

    void handlePhotoDeleted(IZKPhoto* photo) override;
    void reset() override;

private:
    IZKPhotoRegistry& mRegistry;
};
