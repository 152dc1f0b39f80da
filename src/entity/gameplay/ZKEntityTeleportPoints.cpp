/*
 * Places entities through the teleporter and spreads random placements over its points with one
 * used flag per point index. moveEntityToRandomTeleportPoint takes an index from pickRandomPoint,
 * which marks it used and clears the flags when none is left. The stand and perform calls go out
 * as behaviour-graph events and keep no state here.
 */
#include "entity/gameplay/ZKEntityTeleportPoints.h"

#include "entity/IZKEntity.h"
#include "entity/gameplay/IZKEntityTeleporter.h"
#include "logic/rules/ZKSendHavokEventEntityAdapter.h"
#include "property/keys/ZKUPropKeys.h"

#include <algorithm>

ZKEntityTeleportPoints::ZKEntityTeleportPoints(IZKEntityTeleporter& teleporter) : mTeleporter(teleporter)
{
    resetUsed();
}

void ZKEntityTeleportPoints::resetUsed()
{
    mUsed.assign(mTeleporter.getNumTeleportPoints(), false);
}

unsigned long ZKEntityTeleportPoints::getNumUnusedPoints() const
{
    return static_cast<unsigned long>(std::count(mUsed.begin(), mUsed.end(), false));
}

unsigned long ZKEntityTeleportPoints::pickRandomPoint()
{
    // When the first pass finds no unused flag, or no flags at all, the reset refits them to the
    // teleporter's points and the second pass picks from those. With 3 points and a start of 2,
    // the order tried is 2, 0, 1.
    for (int pass = 0; pass < 2; ++pass)
    {
        unsigned long const n = mUsed.size();
        unsigned long const start = n == 0 ? 0 : static_cast<unsigned long>(mRandom.chooseIndex(n));
        for (unsigned long i = 0; i < n; ++i)
        {
            unsigned long const index = (start + i) % n;
            if (!mUsed[index])
            {
                mUsed[index] = true;
                return index;
            }
        }
        resetUsed();
    }
    return 0;
}

void ZKEntityTeleportPoints::moveEntityToRandomTeleportPoint(IZKEntity& entity)
{
    // Without this check, the 0 that pickRandomPoint returns for no points would be passed on as
    // an index.
    if (mTeleporter.getNumTeleportPoints() > 0)
    {
        mTeleporter.moveEntityToTeleportPoint(entity, pickRandomPoint());
    }
}

void ZKEntityTeleportPoints::moveEntityToSpawnPoint(IZKEntity& entity, IZKEntity const& spawnPoint)
{
    mTeleporter.moveEntity(entity, spawnPoint.getPropertyConst<ZKUTransform>(kTransformToken));
}

void ZKEntityTeleportPoints::forceEntityToStand(IZKEntity& entity)
{
    ZKSendHavokEventEntityAdapter stand(entity);
    stand.sendEvent(ZKStringToken("Stand"));
    stand.sendEvent(ZKStringToken("JVR_TransitionStand"));
}

void ZKEntityTeleportPoints::entityPerform(IZKEntity& entity, ZKStringToken const* event)
{
    if (event != nullptr)
    {
        ZKSendHavokEventEntityAdapter(entity).sendEvent(*event);
    }
}
