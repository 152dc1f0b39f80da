/*
 * Fires bubbles at a random rhythm while the trigger is held. Reinitialize builds the timer and
 * the object pool from the configuration; update checks pointer, trigger and timer and then spawns
 * at the tool cursor. A bubble that was really spawned is reported, pushed and given its sound, in
 * that order. Without a configuration neither timer nor pool exists, and update does nothing.
 */
#include "game/tools/QXBubbleGunHandler.h"

#include "core/math/ZKUCoord2D.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/ZKRandomSpawningObjectPool.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/ZKRandomTimeInterval.h"

#include <limits>

namespace
{
constexpr auto kBubbleGunBucket = static_cast<eAllocBucket>(13);
constexpr int kBubbleGunCommand = 0;
constexpr auto kBubbleGunLeftMouse = static_cast<IALButton>(256);
} // namespace

QXBubbleGunHandler::QXBubbleGunHandler(IIALInputState const& input, IZKUTimekeeper const& time,
                                       IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                       IZKRCameraMgr const& cameras, ZKToolPlaneCursorLocationHandler const& cursor,
                                       IZKCollisionGroup& group, ZKURefCountedPtr<IZKPropertyMap> const& config)
    : mInput(input), mTime(time), mCursor(cursor), mBus(bus), mDirections(cameras), mGroup(group), mConfig(config),
      mSettings(settings)
{
    // Both buttons are bound to the same command, so either one fires.
    mCommands.addCommandTrigger(kBubbleGunCommand, IALButton::Wii_A);
    mCommands.addCommandTrigger(kBubbleGunCommand, kBubbleGunLeftMouse);
    if (mConfig)
    {
        // The sound name is read here alone; reinitialize does not read it again.
        mSoundName = mConfig->getPropertyConst<ZKStringToken>(kSoundNameToken, ZKStringToken());
    }
    // Called from a constructor, this runs this class's own version, even for an object of a
    // derived class. It needs the members set above, so it comes last.
    reinitialize();
}

// Defined here, where the timer and pool types are complete, because the header only declares them
// and unique_ptr needs the full type to delete.
QXBubbleGunHandler::~QXBubbleGunHandler() = default;

void QXBubbleGunHandler::deinitialize()
{
    mInterval.reset();
    mPool.reset();
}

void QXBubbleGunHandler::reinitialize()
{
    // The old timer and pool go before the configuration is checked, so a null configuration
    // leaves both empty.
    deinitialize();
    if (!mConfig)
    {
        return;
    }
    // Each limit has its own default: a configuration with just a minimum of 0.3 gives 0.3 to 0.5
    // seconds.
    mInterval = std::make_unique<ZKRandomTimeInterval>(mTime,
                                                       mConfig->getPropertyConst<float>(kMinimumBlockingTimeToken, 0.2f),
                                                       mConfig->getPropertyConst<float>(kMaximumBlockingTimeToken, 0.5f),
                                                       true);
    // Without the setting the limit is the largest unsigned value, in effect no limit.
    unsigned int const maxDrops =
        mConfig->getPropertyConst<unsigned int>(kMaxDropsToken, std::numeric_limits<unsigned int>::max());
    // Has to come before the pool is made, so that the descriptions it receives already carry the
    // collision group.
    modifyEntityDescriptions(*mConfig);
    mPool = std::make_unique<ZKRandomSpawningObjectPool>(mBus, mRandom, mSettings, mTime, maxDrops,
                                                         mConfig->getPropertyVector(kDescriptionsToken, nullptr));
    mSpeed = mConfig->getPropertyConst<float>(kSpeedToken, 8.0f);
}

// Writes the group's address into the description maps in place, so whoever shares the
// configuration sees it too. The group must outlive its use through those maps. Running this again
// on reinitialize just sets the same property once more.
void QXBubbleGunHandler::modifyEntityDescriptions(IZKPropertyMap& config)
{
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = config.getPropertyVector(kDescriptionsToken, nullptr);
    if (!descriptions)
    {
        return;
    }
    for (unsigned long i = 0; i < descriptions->size(); ++i)
    {
        ZKPropertyValue* const element = (*descriptions)[i];
        // An empty element, one of another type or a null map is passed over, and the rest are
        // still handled.
        auto* const description = element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (description != nullptr && *description)
        {
            (*description)->setProperty(kCollisionGroupPtrToken, &mGroup, kBubbleGunBucket);
        }
    }
}

void QXBubbleGunHandler::activate()
{
    if (mInterval)
    {
        // Restarts the timer so that time left from an earlier activation does not carry over.
        mInterval->reset();
    }
}

void QXBubbleGunHandler::update()
{
    // The timer is asked last: the && stops at the first false, so frames without a valid pointer
    // or a held trigger do not count as a check. A missing timer is caught first.
    if (mInterval && mInput.getPointerValid() &&
        mCommands.inputStateContainsCommandTrigger(kBubbleGunCommand, mInput, 0.0f) &&
        mInterval->intervalHasPassedSinceLastCheck())
    {
        spawnBubble();
    }
}

void QXBubbleGunHandler::spawnBubble()
{
    ZKUTransform placement;
    placement.setTranslation(mCursor.getPosition());
    IZKEntity* const bubble = mPool ? mPool->spawnObject(&placement) : nullptr;
    // When nothing was spawned there is no award message, push or sound.
    if (bubble == nullptr)
    {
        return;
    }
    sendAwardTrackingMessage();
    appyImpulse(*bubble);
    playUISound();
}

void QXBubbleGunHandler::sendAwardTrackingMessage()
{
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::BubbleBlown));
}

void QXBubbleGunHandler::appyImpulse(IZKEntity& bubble)
{
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(bubble);
    // A bubble without a physics component gets no push but is still reported and heard.
    if (physics == nullptr)
    {
        return;
    }
    ZKUCoord2D screen;
    mInput.getPointerPosition(screen.x, screen.y);
    // The push starts in camera space along negative z, (0, 0, -8) at the default speed, and is
    // turned in place into a world direction for the pointer's spot on the screen. As an impulse,
    // it moves a heavier bubble more slowly.
    ZKUVector3 impulse(0.0f, 0.0f, -mSpeed);
    mDirections.convertCameraToWorldDirection(impulse, screen);
    physics->applyImpulse(impulse);
}

void QXBubbleGunHandler::playUISound()
{
    mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::PlayUISound, mSoundName));
}
