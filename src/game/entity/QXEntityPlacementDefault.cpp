/*
 * Chooses where an animal goes through a chain of attempts and decides what it does on arrival.
 * The constructor loads the bias and a table from point type to event once; moveEntity then tries
 * stage front, needs and random spawn in that order, stopping at the first that succeeds. The
 * helpers for the two kinds of points both move the animal and hand the event to setUpEvent, which
 * plays it or stores it for later.
 */
#include "game/entity/QXEntityPlacementDefault.h"

#include "ai/JVRNeedsController.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntitySpawnPoints.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

QXEntityPlacementDefault::QXEntityPlacementDefault(ZKEntityTeleportPoints& teleportPoints,
                                                   IZKUResourceManager& resources, IZKUMessageHandler& bus,
                                                   bool initialBehavior, IZKErrorHandler& errors)
    : mTeleportPoints(teleportPoints), mInitialBehavior(initialBehavior), mBus(bus)
{
    readPlacementFile(resources, errors);
}

void QXEntityPlacementDefault::readPlacementFile(IZKUResourceManager& resources, IZKErrorHandler& errors)
{
    static ZKUResourceName const sName(kPlacementFile);
    ZKURefCountedConstPtr<IZKPropertyMap> const file =
        resources.loadTypedConst<IZKPropertyMap>(sName, true, kResourceTypePMap);
    if (!file)
    {
        ZKString name;
        name.convert(kPlacementFile);
        ZKString text;
        text.printf("Entity placement: \"%s\" did not load; animals are placed by their needs with no events.",
                    name.c_str());
        errors.report(text.c_str());
        return;
    }
    mNeedsBias = file->getInt(kNeedsBiasSpawnPercentageToken, 100);
    ZKURefCountedPtr<IZKPropertyVector> const events = file->getPropertyVector(kPerceptionInfoEventsToken, nullptr);
    for (unsigned long i = 0; events && i < events->size(); ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(*events->getTypeValuePair(i));
        if (entry)
        {
            // Assignment lets a later entry replace an earlier one of the same type; an entry
            // without a type is filed under ePerceptionInfo_None.
            mEvents[entry->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None)] =
                entry->getStringToken(kEventToSendToken, ZKStringToken::sEmptyString);
        }
    }
}

bool QXEntityPlacementDefault::moveEntity(IZKEntity& animal, QXEntitySpawnPoints& points)
{
    bool const newlyAdded = animal.getBool(kAnimalNewlyAddedToExhibitToken, false);
    // Both steps precede the placement, so the forced stand cannot override an event started at
    // the chosen point.
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::EnableAllBehaviorEvents));
    mTeleportPoints.forceEntityToStand(animal);
    // The flag is read but not cleared here. For other animals the stage front is not searched at
    // all.
    bool placed = newlyAdded && tryPerformancePoint(animal, points, kPerformanceTypeStageFront);
    // Drawn for every animal, so that the sequence does not depend on which were placed.
    bool const byNeeds = mRandom.getRandomInteger(0, 100) < mNeedsBias;
    if (!placed && byNeeds)
    {
        placed = placeByNeeds(animal, points);
    }
    if (!placed)
    {
        // The last resort has no failure path, which is why moveEntity returns true in all cases.
        points.moveEntityToRandomSpawnPoint(animal, mTeleportPoints);
        static ZKStringToken const sIdle("Idle");
        mTeleportPoints.entityPerform(animal, &sIdle);
    }
    return true;
}

bool QXEntityPlacementDefault::placeByNeeds(IZKEntity& animal, QXEntitySpawnPoints& points)
{
    switch (JVRNeedsController::getNeedsTypeForEntity(animal))
    {
    case 0:
        return tryPerformancePoint(animal, points, kPerformanceTypePlay);
    case 1:
        // The graze point is searched for only when no drink point was found, since a successful
        // try has already moved the animal.
        return tryInteractionPoint(animal, points, ePerceptionInfo_DrinkPoint) ||
               tryInteractionPoint(animal, points, ePerceptionInfo_GrazePoint);
    case 2:
        return tryInteractionPoint(animal, points, ePerceptionInfo_SleepPoint);
    default:
        // Other types have no preferred point, so moveEntity falls back to a random one.
        return false;
    }
}

bool QXEntityPlacementDefault::tryPerformancePoint(IZKEntity& animal, QXEntitySpawnPoints& points,
                                                   ePerformanceTypes type)
{
    ZKStringToken const* event = nullptr;
    IZKEntity* const point = points.tryFindPerformancePoint(type, event);
    if (point == nullptr)
    {
        return false;
    }
    mTeleportPoints.moveEntityToSpawnPoint(animal, *point);
    // A point without an event still counts as a placement; the animal is moved and nothing is
    // played.
    if (event != nullptr)
    {
        setUpEvent(animal, *event);
    }
    return true;
}

bool QXEntityPlacementDefault::tryInteractionPoint(IZKEntity& animal, QXEntitySpawnPoints& points,
                                                   ePerceptionInfoTypes type)
{
    IZKEntity* const point = points.tryFindInteractionPoint(type);
    if (point == nullptr)
    {
        return false;
    }
    mTeleportPoints.moveEntityToSpawnPoint(animal, *point);
    // Here the event depends on the type of point, not on the point found. Using find keeps a type
    // without an entry from being added to the table.
    auto const event = mEvents.find(type);
    if (event != mEvents.end())
    {
        setUpEvent(animal, event->second);
    }
    return true;
}

void QXEntityPlacementDefault::setUpEvent(IZKEntity& animal, ZKStringToken const& event)
{
    if (!mInitialBehavior)
    {
        mTeleportPoints.entityPerform(animal, &event);
        return;
    }
    // Without variables the animal gets no initial behaviour, and the event is not sent either.
    if (ZKURefCountedPtr<IZKPropertyMap> const variables = animal.getPropertyMap(kEntityVariablesToken, nullptr))
    {
        variables->setProperty(kInitialBehaviorToken, event, kAllocBucketLoading);
    }
}
