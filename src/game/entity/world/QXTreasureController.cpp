/*
 * Runs the cycle of one treasure from update() and resets it on setting and challenge messages.
 * The entity's flag decides whether the treasure is out, and update() compares it with mLastSeen,
 * so a change made elsewhere is noticed and counted at the next update. The count and the
 * challenge flag are static, so all controllers share one cap and one challenge state. Timers
 * count down in seconds, and 0 means not running.
 */
#include "game/entity/world/QXTreasureController.h"

#include "ai/JVRPropKeys.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/IZKEntity.h"

#include <array>

namespace
{
std::array<unsigned int, 5> messageTypes()
{
    return {ZKAMsg::SettingActivated, ZKAMsg::StartChallengeTask, ZKAMsg::RestartChallengeTask,
            ZKAMsg::EndChallengeTask, ZKAMsg::QuitChallengeTask};
}
} // namespace

QXTreasureController::QXTreasureController(IZKUMessageHandler& bus, unsigned int id,
                                           IZKUTimekeeper const& timekeeper, ZKEntityHandle const& treasure,
                                           ZKUResourceName const& sparkle)
    : ZKController(bus, id), mBus(bus), mTimekeeper(timekeeper), mTreasure(treasure), mSparkle(sparkle)
{
    if (IZKEntity* const entity = mTreasure.operator->())
    {
        // Its own value, so that writes never reach the shared description.
        entity->setProperty(kTreasureAvailableToken, entity->getBool(kTreasureAvailableToken, false),
                            kAllocBucketGeneral);
    }
    for (unsigned int const type : messageTypes())
    {
        bus.subscribeToMessage(type, &getListener());
    }
}

bool* QXTreasureController::available()
{
    IZKEntity* const entity = mTreasure.operator->();
    return entity != nullptr ? entity->getPropertyPointer<bool>(kTreasureAvailableToken) : nullptr;
}

void QXTreasureController::update()
{
    bool* const value = available();
    if (value == nullptr)
    {
        return;
    }
    // This comes before the branches so that the shared count and the timers already fit the flag
    // when they are used.
    if (*value != mLastSeen)
    {
        noticeChange(*value);
    }
    if (!*value)
    {
        tryToComeOut(*value);
    }
    else
    {
        whileOut(*value, mTimekeeper.getFrameDeltaInSeconds());
    }
}

void QXTreasureController::noticeChange(bool available)
{
    if (available)
    {
        ++sActive;
        // A lifetime of 0 never runs out in whileOut(), so a treasure brought out from elsewhere
        // during a challenge stays until its flag is cleared.
        mLifetime = sInChallenge ? 0.0f : drawLifetime();
        mSparkleTimer = mRandom.getRandomFloat(kFirstSparkleMin, kFirstSparkleMax);
    }
    else
    {
        --sActive;
        mWaitTimer = kWaitSeconds;
        mSparkleTimer = 0.0f;
    }
    mLastSeen = available;
}

void QXTreasureController::tryToComeOut(bool& available)
{
    // Returning before the timer means that time spent at the cap or in a challenge does not
    // shorten the wait.
    if (sInChallenge || sActive >= kMaxActive)
    {
        return;
    }
    if (mWaitTimer > 0.0f)
    {
        mWaitTimer -= mTimekeeper.getFrameDeltaInSeconds();
        return;
    }
    if (mRandom.getRandomInteger(0, 100) >= 50)
    {
        mWaitTimer = kWaitSeconds;
        return;
    }
    available = true;
    // Marks the change as seen; otherwise noticeChange() would count this treasure a second time
    // at the next update.
    mLastSeen = true;
    mLifetime = drawLifetime();
    mSparkleTimer = mRandom.getRandomFloat(kFirstSparkleMin, kFirstSparkleMax);
    ++sActive;
}

void QXTreasureController::whileOut(bool& available, float dt)
{
    if (mLifetime > 0.0f)
    {
        mLifetime -= dt;
        if (mLifetime <= 0.0f)
        {
            // The count is left alone here. mLastSeen is still true, so the next update sees the
            // change, and noticeChange() lowers the count and starts the wait.
            available = false;
            mSparkleTimer = 0.0f;
        }
    }
    if (mSparkleTimer > 0.0f)
    {
        mSparkleTimer -= dt;
        if (mSparkleTimer <= 0.0f)
        {
            sparkle();
            mSparkleTimer = kSparkleSeconds + mRandom.getRandomFloat(-kSparkleSpread, kSparkleSpread);
        }
    }
}

void QXTreasureController::sparkle()
{
    IZKEntity const* const entity = mTreasure.getConst();
    if (entity == nullptr)
    {
        return;
    }
    ZKUTransform place;
    place.setTranslation(entity->getWorldTranslation());
    mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(place, mSparkle, false));
}

void QXTreasureController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::StartChallengeTask || type == ZKAMsg::RestartChallengeTask)
    {
        sInChallenge = true;
    }
    else if (type == ZKAMsg::EndChallengeTask || type == ZKAMsg::QuitChallengeTask)
    {
        sInChallenge = false;
    }
    reset();
}

void QXTreasureController::reset()
{
    // Every controller subscribes to these messages, so each one clears the shared count together
    // with its own flag. mLastSeen must be cleared too: if it stayed true, the next update would
    // take the count from 0 to -1.
    sActive = 0;
    if (bool* const value = available())
    {
        *value = false;
    }
    mLastSeen = false;
    mSparkleTimer = 0.0f;
    mWaitTimer = 0.0f;
    mLifetime = 0.0f;
}

float QXTreasureController::drawLifetime() const
{
    return kLifetimeSeconds + mRandom.getRandomFloat(-kLifetimeSpread, kLifetimeSpread);
}
