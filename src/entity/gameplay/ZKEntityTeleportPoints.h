#pragma once
#include "core/math/ZKURandom.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKEntity;
class IZKEntityTeleporter;
class ZKStringToken;

// Random placement over a teleporter's points that uses every point once before any again, and
// the moves that place an animal on a spawn point and make it stand. The used flags cover the
// points present when they were last reset.
class ZKEntityTeleportPoints
{
public:
    explicit ZKEntityTeleportPoints(IZKEntityTeleporter& teleporter);

    // One clear flag per current point.
    void resetUsed();
    unsigned long getNumUnusedPoints() const;
    // An unused point from a random start, marked used; all used starts over. 0 without points.
    unsigned long pickRandomPoint();
    void moveEntityToRandomTeleportPoint(IZKEntity& entity);
    void moveEntityToSpawnPoint(IZKEntity& entity, IZKEntity const& spawnPoint);
    // The behaviour-graph events "Stand", then "JVR_TransitionStand".
    void forceEntityToStand(IZKEntity& entity);
    // Sends the event when one is given.
    void entityPerform(IZKEntity& entity, ZKStringToken const* event);

private:
    IZKEntityTeleporter& mTeleporter;
    std::vector<bool, ZKAllocator<bool, kAllocBucketFrame>> mUsed;
    ZKURandom mRandom;
};
