/*
 * Gathers trackable entities with a rank from their place around the camera, then sorts them and
 * steps one past the locked entity, wrapping at the end. The direction is a factor on the rank: -1
 * reverses the order, and 0 makes all ranks equal so that the GUIDs decide.
 */
#include "game/tools/QXNextLockOnEntityCollector.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"

#include <algorithm>

QXNextLockOnEntityCollector::QXNextLockOnEntityCollector(ZKUVector3 const& cameraPosition,
                                                         ZKUVector3 const& cameraDirection, int direction,
                                                         ZKEntityHandle const& locked)
    : mCameraPosition(cameraPosition), mCameraDirection(cameraDirection), mDirection(direction), mLocked(locked)
{
}

bool QXNextLockOnEntityCollector::operateOnEnt(IZKEntity& entity)
{
    if (std::as_const(entity)[kCameraTrackingToken].getBaseValue() == nullptr)
    {
        return true;
    }
    Ranked const ranked{static_cast<float>(mDirection) * calculateLocationRank(entity.getWorldTranslation()), &entity};
    mRanked.push_back(ranked);
    if (mLocked.getConst() == &entity)
    {
        // Keeps the very pair that was stored, so the search in getNextEntity() can compare the
        // float rank exactly.
        mLockedPair = ranked;
    }
    return true;
}

float QXNextLockOnEntityCollector::calculateLocationRank(ZKUVector3 const& position) const
{
    ZKUVector3 to = position - mCameraPosition;
    to.safeNormalize();
    float const side = mCameraDirection.cross(to).y;
    if (mCameraDirection.dot(to) >= 0.0f)
    {
        return -side;
    }
    // Joins the front ranks at the sides, where both formulas give 1 or -1. A side of -0.5 ranks
    // 0.5 in front and 1.5 behind; a side of 0.5 ranks -0.5 and -1.5. The seam between 2 and -2
    // lies straight behind the camera.
    return side < 0.0f ? 2.0f + side : side - 2.0f;
}

IZKEntity* QXNextLockOnEntityCollector::getNextEntity()
{
    if (mRanked.empty())
    {
        return nullptr;
    }
    // Equal ranks keep a stable order: the entities' GUIDs, never their addresses.
    auto const before = [](Ranked const& a, Ranked const& b)
    { return a.first != b.first ? a.first < b.first : a.second->getId() < b.second->getId(); };
    std::sort(mRanked.begin(), mRanked.end(), before);
    auto const locked = std::find(mRanked.begin(), mRanked.end(), mLockedPair);
    std::size_t const after = static_cast<std::size_t>(locked - mRanked.begin()) + 1;
    // With three entities and the locked one last, 3 % 3 gives the first. If it is not found, 4 %
    // 3 gives the second.
    return mRanked[after % mRanked.size()].second;
}
