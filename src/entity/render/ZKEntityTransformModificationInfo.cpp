#include "entity/render/ZKEntityTransformModificationInfo.h"

#include "core/math/FloatEqual.h"

#include <algorithm>

namespace
{
bool isZero(float value)
{
    return FloatEqual(value, 0.0f, kEpsilon);
}
} // namespace

bool ZKEntityTransformModificationInfo::setModificationAmount(float amount, ZKUVector3 const& direction)
{
    bool changed = false;
    if (isZero(mMaxTime))
    {
        mAmount = amount;
        changed = true;
    }
    else if (amount > mPending)
    {
        mPending = amount;
        calcRate();
        changed = true;
    }
    mDirX = direction.x;
    mDirY = direction.y;
    mDirZ = direction.z;
    return changed;
}

void ZKEntityTransformModificationInfo::update(float dt)
{
    if (isZero(mMaxTime))
    {
        mAmount = 0.0f;
        mPending = 0.0f;
    }
    else if (isZero(mPending))
    {
        mAmount = std::max(mAmount - mRate * dt, 0.0f);
    }
    else
    {
        // At least a tenth a frame, so that even a small impulse shows.
        mAmount += std::max(mPending * dt, 0.1f);
        mPending = std::max(mPending - mRate * dt, 0.0f);
    }
}

// A pending amount above the maximum time drains within it; a smaller one at one unit a second.
void ZKEntityTransformModificationInfo::calcRate()
{
    float const limit = std::min(mMaxTime, mPending);
    mRate = isZero(limit) ? mPending : mPending / limit;
}
