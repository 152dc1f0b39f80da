#pragma once
#include "core/math/ZKURandom.h"
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityGroup.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/ePerformanceTypes.h"

#include <cstddef>
#include <vector>

class IZKEntity;
class IZKEntityMgr;
class IZKErrorHandler;
class ZKEntityTeleportPoints;
class ZKStringToken;

// The setting's spawn points for one placement pass: every entity whose "SpawnPoint" is true, each
// taking at most one animal in the pass. A point offers the kinds of interaction point its
// "PerceptionInfoTypeList" names; a performance point's "ObjectParameters" name its
// "PerformanceType" and the "PerformanceEvent" an animal plays there.
class QXEntitySpawnPoints
{
public:
    struct PointData
    {
        bool used = false;
        // "IncludePointInGenericPlacement": the point may take an animal placed at random.
        bool includeInGeneric = false;
    };

    // A spawn point without "Transform" could place nothing: it is reported and left out.
    QXEntitySpawnPoints(IZKEntityMgr& entities, IZKErrorHandler& errors);

    // A free performance point of the type, marked used, with its event (null when it has none);
    // null when none is free. Several matches: one at random.
    IZKEntity* tryFindPerformancePoint(ePerformanceTypes type, ZKStringToken const*& event);
    // A free point offering the perception type, marked used; null when none is free.
    IZKEntity* tryFindInteractionPoint(ePerceptionInfoTypes type);
    // One draw over the free generic spawn points and the free teleport points together; with
    // neither the entity stays where it is.
    void moveEntityToRandomSpawnPoint(IZKEntity& entity, ZKEntityTeleportPoints& teleportPoints);

    std::size_t getNumPoints() const { return mPoints.size(); }
    // The point the pass took last, null before any; the placement report names it.
    IZKEntity* getLastTaken() const { return mLastTaken; }

private:
    struct SpawnPoint
    {
        IZKEntity* point;
        ZKStringToken const* event;
        unsigned int index;
    };

    void resetPointData();
    IZKEntity* doFind(ePerceptionInfoTypes type, ePerformanceTypes const* performance, ZKStringToken const*& event);
    // Whether the point offers the type (and performance), with the matching element's event.
    static bool offers(IZKEntity const& point, ePerceptionInfoTypes type, ePerformanceTypes const* performance,
                       ZKStringToken const*& event);
    IZKEntity* take(unsigned int index);
    IZKEntity* findFreeGenericPoint(unsigned long k);

    std::vector<PointData, ZKAllocator<PointData, kAllocBucketFrame>> mPointData;
    IZKEntityGroup::EntityList mPoints;
    // The search's candidates, sized for every point once so that searches allocate nothing.
    std::vector<SpawnPoint, ZKAllocator<SpawnPoint, kAllocBucketGeneral>> mCandidates;
    IZKEntity* mLastTaken = nullptr;
    ZKURandom mRandom;
};
