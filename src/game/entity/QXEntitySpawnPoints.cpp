/*
 * Collects the spawn points once, in the constructor, then hands them out one at a time. mPoints
 * and mPointData run in parallel, so one index names a point in both, and take is the single place
 * that marks a point used. The searches for a performance or perception type go through doFind,
 * which gathers the free points that offers accepts and draws one of them. Generic placement
 * instead draws one number over free spawn points and teleport points. No point is given back, so
 * each placement pass needs a new object.
 */
#include "game/entity/QXEntitySpawnPoints.h"

#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityPropertyMatchesOperator.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <algorithm>

QXEntitySpawnPoints::QXEntitySpawnPoints(IZKEntityMgr& entities, IZKErrorHandler& errors)
{
    ZKEntityPropertyMatchesOperator isSpawnPoint(
        kSpawnPointToken, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, true));
    IZKEntityGroup::EntityList found;
    entities.findMatchingEntities(isSpawnPoint, found);
    for (IZKEntity* point : found)
    {
        if (point->getPropertyPointerConst<ZKUTransform>(kTransformToken) != nullptr)
        {
            mPoints.push_back(point);
            continue;
        }
        ZKString text;
        text.printf("Spawn point \"%s\" has no \"Transform\"; it takes no animal.", point->getName().getStr().c_str());
        errors.report(text.c_str());
    }
    mCandidates.reserve(mPoints.size());
    // Must follow the loop: it makes one entry for each point in mPoints, and an index without its
    // entry would read past the end of mPointData.
    resetPointData();
}

void QXEntitySpawnPoints::resetPointData()
{
    mPointData.clear();
    for (IZKEntity const* point : mPoints)
    {
        mPointData.push_back({false, point->getBool(kIncludePointInGenericPlacementToken, false)});
    }
}

IZKEntity* QXEntitySpawnPoints::tryFindPerformancePoint(ePerformanceTypes type, ZKStringToken const*& event)
{
    return doFind(ePerceptionInfo_PerformancePoint, &type, event);
}

IZKEntity* QXEntitySpawnPoints::tryFindInteractionPoint(ePerceptionInfoTypes type)
{
    // Only a placeholder: with a null performance, offers returns before it writes an event.
    ZKStringToken const* event = nullptr;
    return doFind(type, nullptr, event);
}

IZKEntity* QXEntitySpawnPoints::doFind(ePerceptionInfoTypes type, ePerformanceTypes const* performance,
                                       ZKStringToken const*& event)
{
    mCandidates.clear();
    for (unsigned int i = 0; i < mPoints.size(); ++i)
    {
        // Null again for each point, because offers writes it only on a performance match.
        ZKStringToken const* offered = nullptr;
        if (!mPointData[i].used && offers(*mPoints[i], type, performance, offered))
        {
            mCandidates.push_back({mPoints[i], offered, i});
        }
    }
    if (mCandidates.empty())
    {
        // The event is not written here, so the caller has to test the returned point before it
        // reads the event.
        return nullptr;
    }
    // The draw is an index into the candidates, while chosen.index leads back to mPoints. If
    // points 0, 3 and 5 match, a draw of 1 takes point 3. A point counts once here, however many
    // of its elements match.
    SpawnPoint const& chosen = mCandidates[static_cast<std::size_t>(mRandom.chooseIndex(mCandidates.size()))];
    event = chosen.event;
    return take(chosen.index);
}

bool QXEntitySpawnPoints::offers(IZKEntity const& point, ePerceptionInfoTypes type,
                                 ePerformanceTypes const* performance, ZKStringToken const*& event)
{
    ZKURefCountedPtr<IZKPropertyVector> const list = point.getPropertyVector(kPerceptionInfoTypeListToken, nullptr);
    if (!list)
    {
        return false;
    }
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const element = ZKAPropertyMapList::elementMap(*list->getTypeValuePair(i));
        // An element without a type reads as ePerceptionInfo_None, so a search for any other type
        // passes over it.
        if (!element || element->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None) != type)
        {
            continue;
        }
        if (performance == nullptr)
        {
            return true;
        }
        // A later element of the same type may still match the performance.
        ZKURefCountedPtr<IZKPropertyMap> const parameters = element->getPropertyMap(kObjectParametersToken, nullptr);
        // A missing parameter map or performance type rules out this element only; the loop goes
        // on to the next.
        ePerformanceTypes const* const offered =
            parameters ? parameters->getPropertyPointerConst<ePerformanceTypes>(kPerformanceTypeToken) : nullptr;
        if (offered != nullptr && *offered == *performance)
        {
            event = parameters->getPropertyPointerConst<ZKStringToken>(kPerformanceEventToken);
            return true;
        }
    }
    return false;
}

IZKEntity* QXEntitySpawnPoints::take(unsigned int index)
{
    mPointData[index].used = true;
    mLastTaken = mPoints[index];
    return mLastTaken;
}

void QXEntitySpawnPoints::moveEntityToRandomSpawnPoint(IZKEntity& entity, ZKEntityTeleportPoints& teleportPoints)
{
    // The condition must stay the same as in findFreeGenericPoint, or a draw below this count
    // might find no point there.
    auto const freeGeneric = static_cast<unsigned long>(std::count_if(
        mPointData.begin(), mPointData.end(), [](PointData const& d) { return !d.used && d.includeInGeneric; }));
    unsigned long const total = freeGeneric + teleportPoints.getNumUnusedPoints();
    if (total < 1)
    {
        return;
    }
    // One draw settles both the kind of place and, for a spawn point, which one. With 3 free
    // generic points and 2 unused teleport points the total is 5: draws 0 to 2 pick that spawn
    // point, 3 and 4 go to the teleport points.
    auto const k = static_cast<unsigned long>(mRandom.chooseIndex(total));
    IZKEntity* const point = k < freeGeneric ? findFreeGenericPoint(k) : nullptr;
    if (point != nullptr)
    {
        teleportPoints.moveEntityToSpawnPoint(entity, *point);
        return;
    }
    teleportPoints.moveEntityToRandomTeleportPoint(entity);
}

IZKEntity* QXEntitySpawnPoints::findFreeGenericPoint(unsigned long k)
{
    for (unsigned int i = 0; i < mPoints.size(); ++i)
    {
        // The countdown stands last in the condition so that only free generic points lower k.
        // With k = 1 and points that are used, free generic, not generic, free generic, index 1
        // brings k to 0 and index 3 is taken.
        if (!mPointData[i].used && mPointData[i].includeInGeneric && k-- == 0)
        {
            return take(i);
        }
    }
    return nullptr;
}
