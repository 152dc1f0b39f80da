#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IQXPhotoSlots;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKNewPhotoCreator;

// Takes one photo per freeze: "PhotoTaken" and the camera cursor's animation for the player when
// a photo is made, "PhotoFailed" when no exhibit slot is free or the view cannot be taken.
class QXPhotoTaker
{
public:
    QXPhotoTaker(IQXPhotoSlots const& slots, ZKNewPhotoCreator& creator, IZKUMessageHandler& bus);

    // False when waiting for the freeze to end, or when no photo was made.
    bool takePhoto(int playerId);
    // The freeze ended: the next photo may be taken.
    void setReady() { mReady = true; }

private:
    IQXPhotoSlots const& mSlots;
    ZKNewPhotoCreator& mCreator;
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mCursor;
    bool mReady = true;
};
