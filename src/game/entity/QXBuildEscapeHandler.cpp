/*
 * Clears the space a new item takes up: contained entities that are not animals are destroyed, and
 * animals are paired with escape points and moved. processMessage passes a built entity to
 * handleEntityBuilt, which gathers the contents and the usable points, and
 * resolveContainedEntities does the pairing. mPermanent is filled once in the constructor, while
 * mContained, mBuilt and mCompleteSet are refilled for each build. mCompleteSet points into the
 * two point lists, so neither may change while a build is being resolved.
 */
#include "game/entity/QXBuildEscapeHandler.h"

#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/gameplay/IZKEntityTeleporter.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "physics/havok/ZKSelectContainedEntitiesOp.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// Starting sizes, not limits: the vectors grow when there are more points.
constexpr std::size_t kReservedPermanentPoints = 10;
constexpr std::size_t kReservedCompleteSet = 15;
} // namespace

QXBuildEscapeHandler::QXBuildEscapeHandler(IZKEntityTeleporter& teleporter, IZKUMessageHandler& bus,
                                           IZKEntityMgr& entities, std::size_t capacity,
                                           IZKErrorHandler& errors)
    : ZKUListener(bus), mTeleporter(teleporter), mEntities(entities), mErrors(errors), mMatches(capacity)
{
    mPermanent.reserve(kReservedPermanentPoints);
    mCompleteSet.reserve(kReservedCompleteSet);
    static ZKStringToken const sBackdrop("backdrop");
    // Without a backdrop entity the permanent list stays empty, and animals have just the built
    // item's own points to go to.
    if (IZKEntity const* const backdrop = mEntities.getEntity(sBackdrop).getConst())
    {
        fillEscapePointArray(*backdrop, mPermanent, 0);
    }
    bus.subscribeToMessage(JVRMsg::EntityBuilt, this);
    bus.subscribeToMessage(ZKUMsg::TeleportAgent, this);
}

QXBuildEscapeHandler::~QXBuildEscapeHandler()
{
    // The bus was given a plain pointer to this object, so both subscriptions have to end with it.
    getMessageHandler().unsubscribeToMessage(JVRMsg::EntityBuilt, this);
    getMessageHandler().unsubscribeToMessage(ZKUMsg::TeleportAgent, this);
}

void QXBuildEscapeHandler::fillEscapePointArray(IZKPropertyMap const& entity, Points& list, int firstId)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const escape =
        entity.getPropertyMapConst(kEscapePointsListToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const points =
        escape ? escape->getPropertyVector(kEscapePointsToken, nullptr) : nullptr;
    if (!points)
    {
        return;
    }
    list.clear();
    for (std::size_t k = 0; k < points->size(); ++k)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const point =
                ZKAPropertyMapList::elementMap(*points->getTypeValuePair(k)))
        {
            // The id follows the position in the source vector, so an element that is not a map
            // leaves a gap: from a first id of 10, with the second of three elements skipped, the
            // ids are 10 and 12.
            list.push_back({firstId + static_cast<int>(k),
                            point->getZKUTransform(kTransformToken, ZKUTransform::identity()),
                            point->getStringToken(kEventNameToken, ZKStringToken::sEmptyString)});
        }
    }
}

void QXBuildEscapeHandler::processMessage(ZKUMessage const& message)
{
    // A message without a property map, or with a null one, is ignored.
    auto const* const payload = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (payload == nullptr || !payload->getVal())
    {
        return;
    }
    IZKPropertyMap const& map = *payload->getVal();
    if (message.getTypeId() == JVRMsg::EntityBuilt)
    {
        if (IZKEntity const* const built =
                map.getEntityHandle(kEntityHandleToken, ZKEntityHandle()).getConst())
        {
            handleEntityBuilt(*built);
        }
    }
    else if (message.getTypeId() == ZKUMsg::TeleportAgent)
    {
        teleportAgent(map.getUnsignedInt(kGUIDToken, 0u));
    }
}

void QXBuildEscapeHandler::handleEntityBuilt(IZKEntity const& built)
{
    if (built.getBool(kNoBuildEscapeToken, false))
    {
        return;
    }
    mContained.clear();
    // The contents are gathered as handles first and destroyed later, so nothing is destroyed
    // while operateOnEntities is still going through the entities.
    ZKSelectContainedEntitiesOp select(mContained, ZKEntityHandle(built.getId(), &mEntities), mEntities);
    mEntities.operateOnEntities(select);
    // Has to be emptied here, because fillEscapePointArray leaves the list as it was when the
    // entity has no escape points.
    mBuilt.clear();
    fillEscapePointArray(built, mBuilt, static_cast<int>(mPermanent.size()));
    // Pointers are taken only after mBuilt is complete, since growing it could move its elements.
    // The item's own points go in before the permanent ones and so win when the distance is equal.
    for (QXEscapePoint const& point : mBuilt)
    {
        mCompleteSet.push_back(&point);
    }
    for (QXEscapePoint const& point : mPermanent)
    {
        mCompleteSet.push_back(&point);
    }
    resolveContainedEntities(built);
    mBuilt.clear();
    mCompleteSet.clear();
}

void QXBuildEscapeHandler::resolveContainedEntities(IZKEntity const& built)
{
    mMatches.reset();
    int left = 0;
    for (ZKEntityHandle const& handle : mContained)
    {
        // Entities are destroyed in this loop, so each handle is resolved only when its turn
        // comes.
        IZKEntity const* const entity = handle.getConst();
        if (entity == nullptr)
        {
            continue;
        }
        if (!entity->getBool(kAnimalFlagToken, false))
        {
            mEntities.destroyEntity(entity);
        }
        else if (!mMatches.addAnimal(handle, mCompleteSet))
        {
            // Counts the animals that found the map full: with a capacity of 8 and 11 animals
            // inside, 3 are left.
            ++left;
        }
    }
    if (left > 0)
    {
        ZKString line;
        line.printf(
            "Build escape: %s was built over %d more animals than can be moved; they stay where they are.",
            built.getName().getStr().c_str(), left);
        mErrors.report(line.c_str());
    }
    while (QXAnimalEscapePointMatch const* const best = mMatches.popBest())
    {
        // Takes the point from the animals still waiting; best is already out of use and keeps it
        // for the move and the event below. With no point left the id is kInvalidId, which matches
        // none of the points, as their ids start at 0.
        mMatches.removeEscapePoint(best->getBestId());
        unsigned int const guid = best->getAnimal().getGUID();
        // The point is already taken at this stage, so it stays used up for this build even if the
        // animal can't be found.
        if (IZKEntity* const animal = mEntities.getEntityByGUID(guid))
        {
            mTeleporter.moveEntity(*animal, best->getBestTransform());
            getMessageHandler().dispatchTargetedMessage(
                guid, ZKUStringTokenMessage(JVRMsg::EntityBuiltOn, best->getBestEventName()));
        }
    }
}

void QXBuildEscapeHandler::teleportAgent(unsigned int guid)
{
    IZKEntity* const agent = mEntities.getEntityByGUID(guid);
    // The agent is placed directly, without the teleporter, and the point is not reserved. Without
    // permanent points it stays where it is.
    if (agent != nullptr && !mPermanent.empty())
    {
        agent->setWorldTransform(mPermanent.front().transform, true);
    }
}
