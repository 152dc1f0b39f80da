/*
 * Keeps one current entity and turns changes in the ray pick into activation and deactivation
 * sends. update() asks the finder for a hit, leaves the old entity before taking a new one, and
 * then stores the hit's position and surfaces in mParameters, the map passed along with the sends.
 * A removal message from the bus drops the entity between updates. The finder, mode and operators
 * are kept by reference, so they have to outlive the trigger.
 */
#include "input/ZKInteractionTrigger.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionType.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/ZKPropertyMapFactory.h"

ZKInteractionTrigger::ZKInteractionTrigger(IZKRayPickOutputFinder const& finder, ZKInteractionModeType const& mode,
                                           IZKUMessageHandler& bus, int playerId,
                                           IZKRayPickOutputFinder::Operators const& operators,
                                           ZKSurfaceTypeAttributeMapper const* surfaces)
    : ZKUListener(bus), mFinder(finder), mMode(mode), mSender(mode, playerId, surfaces), mPlayerId(playerId),
      mParameters(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4))), mOperators(operators)
{
    bus.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

ZKInteractionTrigger::~ZKInteractionTrigger()
{
    // Undoes the constructor's subscription, so the bus isn't left with a pointer to a destroyed
    // listener.
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

void ZKInteractionTrigger::update()
{
    if (mFrozen)
    {
        return;
    }
    ZKRayPickOutput const* const output = mFinder.findRayPickOutput(mOperators);
    IZKEntity* const hit = output != nullptr ? const_cast<IZKEntity*>(output->entity.getConst()) : nullptr;
    // Leaving comes before reaching: when the hit moves from A to B, A gets Deactivate here,
    // mCurrent becomes null, and the null test further down then activates B. While the hit stays
    // on A, neither runs.
    if (hit == nullptr || (mCurrent.get() != nullptr && mCurrent.get() != hit))
    {
        unsetInteractionEnt();
    }
    if (hit == nullptr)
    {
        return;
    }
    if (mCurrent.get() == nullptr)
    {
        setInteractionEnt(hit);
    }
    if (mParameters)
    {
        static constexpr eAllocBucket kBucket = static_cast<eAllocBucket>(4);
        ZKUTransform click;
        click.setTranslation(output->position);
        mParameters->setProperty(kClickTransformToken, click, kBucket);
        mParameters->setProperty(kSurfaceTypeToken, static_cast<eZKSurfaceType>(output->surfaceType), kBucket);
        mParameters->setProperty(kSoundSurfaceTypeToken, static_cast<eZKSoundSurfaceType>(output->surfaceSound),
                                 kBucket);
        mParameters->setProperty(kAnimalClickToken, false, kBucket);
    }
}

bool ZKInteractionTrigger::sendInteractionToCurrentEntity(ZKInteractionType const& type)
{
    IZKEntity* const entity = mCurrent.get();
    if (entity == nullptr)
    {
        return false;
    }
    // The shared mode may have been given another token since activation; comparing with the token
    // saved then reveals it.
    if (mActivatedMode != mMode.getToken())
    {
        send(*entity, ZKInteractionType::Deactivate);
        setInteractionEnt(entity);
    }
    return mSender.sendInteractionToEntity(*entity, type, mParameters);
}

// Sends no Deactivate to a previous entity: the caller does that first, as update() does through
// unsetInteractionEnt().
void ZKInteractionTrigger::setInteractionEnt(IZKEntity* entity)
{
    mCurrent = entity;
    if (entity != nullptr)
    {
        // Saved before the send, so a response that calls sendInteractionToCurrentEntity while
        // Activate runs doesn't take the mode for changed and activate again.
        mActivatedMode = mMode.getToken();
        send(*entity, ZKInteractionType::Activate);
    }
}

void ZKInteractionTrigger::unsetInteractionEnt()
{
    IZKEntity* const entity = mCurrent.get();
    // Cleared before the send: if a removal message for the entity arrives while Deactivate runs,
    // no second Deactivate follows.
    mCurrent = nullptr;
    if (entity != nullptr)
    {
        send(*entity, ZKInteractionType::Deactivate);
    }
}

void ZKInteractionTrigger::send(IZKEntity& entity, ZKInteractionType const& type)
{
    mSender.sendInteractionToEntity(entity, type, mParameters);
}

void ZKInteractionTrigger::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::EntityRemovedFromWorld)
    {
        handleEntityRemovedFromWorld(message);
    }
}

void ZKInteractionTrigger::handleEntityRemovedFromWorld(ZKUMessage const& message)
{
    unsigned int const removed = static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID();
    // A GUID of 0 is ignored. The check also applies while frozen; update() then picks no
    // replacement until the trigger is unfrozen.
    if (mCurrent.get() != nullptr && removed != 0 && removed == mCurrent.get()->getId())
    {
        unsetInteractionEnt();
    }
}
