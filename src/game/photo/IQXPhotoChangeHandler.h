#pragma once

class IZKPhoto;

// Hears of photos the player removes.
class IQXPhotoChangeHandler
{
public:
    virtual ~IQXPhotoChangeHandler() = default;
    virtual void handlePhotoDeleted(IZKPhoto* photo) = 0;
    virtual void reset() = 0;
};
