/*
 * Plays one player's rumble as 2-D sound events on a game object of its own. The constructor gets
 * that object from the id mapper under a fresh GUID and routes it to the player. An event is
 * looked up among the unlimited ones first, so an id in both tables is never limited.
 */
#include "sound/kit/ZKWWiseForceFeedbackDevice.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/string/ZKIdentifier.h"
#include "sound/kit/ZKWWiseForceFeedbackManager.h"
#include "sound/kit/ZKWWiseIDMapper.h"
#include "sound/kit/ZKWWiseSoundManager.h"

ZKWWiseForceFeedbackDevice::ZKWWiseForceFeedbackDevice(ZKWWiseForceFeedbackManager const& manager,
                                                       ZKWWiseSoundManager& sound, ZKUTimekeeper const& time,
                                                       IZKUGUIDGenerator& guids, int player)
    : mManager(manager), mSound(sound), mTime(time), mPlayer(player), mGUID(guids.generateID())
{
    if (ZKWWiseIDMapper* const ids = sound.getWwiseIDMapper())
    {
        mGameObject = ids->getWWiseIDForGUID(mGUID);
    }
    mSound.registerForceFeedbackForInputDevice(mPlayer, mGameObject);
}

ZKWWiseForceFeedbackDevice::~ZKWWiseForceFeedbackDevice()
{
    mSound.unregisterForceFeedbackForInputDevice(mPlayer);
}

void ZKWWiseForceFeedbackDevice::sendForceFeedbackEvent(ZKIdentifier const& id)
{
    if (!mActive)
    {
        return;
    }
    ZKStringToken const unlimited = mManager.getUnlimitedEventForForceFeedbackID(id);
    if (!unlimited.empty())
    {
        mSound.play2DSound(unlimited, mGameObject);
        return;
    }
    int const now = static_cast<int>(mTime.getTimeSinceStartup() * 1000.0f);
    // After an event at 1000 ms, one at 1350 is dropped and one at 1351 plays. The last time
    // starts at 0, so the first 350 ms after start-up are limited too.
    if (now - mLastLimitedEvent <= kLimitMilliseconds)
    {
        return;
    }
    ZKStringToken const limited = mManager.getLimitedEventForForceFeedbackID(id);
    if (!limited.empty())
    {
        mSound.play2DSound(limited, mGameObject);
        // Only an event that was sent restarts the window; an unknown id does not.
        mLastLimitedEvent = now;
    }
}
