#pragma once
#include "core/math/ZKEntityHandle.h"

class IZKEntity;
class IZKSettingManager;

// Follows one entity of the current setting. A released entity stays reachable for two more
// updates, so that whoever let it go can still finish with it, and is dropped on the third.
class ZKEntityTracker
{
public:
    explicit ZKEntityTracker(IZKSettingManager const& settings) : mSettings(settings) {}

    // Tracks the entity through the current setting's entity manager (none without a setting).
    void setEntity(IZKEntity* entity);
    // Lets the tracked entity go; it is still given by getEntityOrReleasedEntity for two updates.
    void releaseEntity();
    ZKEntityHandle getEntity() const { return mTracked; }
    // The tracked entity when there is one, else the released one.
    ZKEntityHandle getEntityOrReleasedEntity() const;
    // Forgets both entities and their managers.
    void reset();
    void update();

private:
    IZKSettingManager const& mSettings;
    ZKEntityHandle mTracked = ZKEntityHandle::Null;
    ZKEntityHandle mReleased = ZKEntityHandle::Null;
    unsigned int mUpdatesSinceRelease = 0;
    bool mReleasedFlag = false;
};
