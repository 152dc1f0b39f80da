/*
 * Holds an entity in one of two handles: releasing moves it from the tracked to the released one,
 * and update counts down until that is cleared too. The grace period is measured in calls to
 * update, not in time.
 */
#include "entity/ZKEntityTracker.h"

#include "entity/IZKEntity.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"

namespace
{
constexpr unsigned int kUpdatesBeforeDrop = 2;
} // namespace

void ZKEntityTracker::setEntity(IZKEntity* entity)
{
    IZKSetting const* const setting = mSettings.getSetting();
    mTracked = ZKEntityHandle(entity, setting != nullptr ? setting->getEntityManager() : nullptr);
    mReleased = static_cast<IZKEntity*>(nullptr);
    mReleasedFlag = false;
}

void ZKEntityTracker::releaseEntity()
{
    // Releasing again with nothing tracked keeps the earlier released entity and its count, so the
    // grace is not extended.
    if (mTracked.isValid())
    {
        mReleased = mTracked;
        // Each release gets its full grace, even without an update since the last one ended.
        mUpdatesSinceRelease = 0;
    }
    mTracked = static_cast<IZKEntity*>(nullptr);
    mReleasedFlag = true;
}

ZKEntityHandle ZKEntityTracker::getEntityOrReleasedEntity() const
{
    return mTracked.isValid() ? mTracked : mReleased;
}

void ZKEntityTracker::reset()
{
    mTracked = ZKEntityHandle::Null;
    mReleased = ZKEntityHandle::Null;
}

void ZKEntityTracker::update()
{
    if (!mReleasedFlag)
    {
        mUpdatesSinceRelease = 0;
        return;
    }
    // The count is compared before it is raised: the first two updates after a release see 0 and 1
    // and keep the entity, the third sees 2 and drops it.
    if (mUpdatesSinceRelease++ >= kUpdatesBeforeDrop)
    {
        mTracked = static_cast<IZKEntity*>(nullptr);
        mReleased = static_cast<IZKEntity*>(nullptr);
        mReleasedFlag = false;
    }
}
