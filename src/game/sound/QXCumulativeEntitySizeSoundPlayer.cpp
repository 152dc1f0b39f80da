/*
 * Gathers the sizes of entities placed during a frame and turns them into one sound and one rumble
 * per player. Messages only add to the sum and the rumble counts; update() plays what has gathered
 * and resets it, so it has to run after the frame's messages for them to be heard together. Sound
 * and rumble are pending independently, so an entity without size can still rumble a remote.
 */
#include "game/sound/QXCumulativeEntitySizeSoundPlayer.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "input/IZKUForceFeedbackManager.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>
#include <cmath>

// The scale maps the size range onto 0 to 100, so maximumSize must lie above minimumSize: 2 and 12
// give a scale of 10. A negative player count becomes 0 before the cast, which would otherwise
// turn it into a huge vector size.
QXCumulativeEntitySizeSoundPlayer::QXCumulativeEntitySizeSoundPlayer(
    IZKUMessageHandler& bus, IZKSoundManager& sound, IZKUForceFeedbackManager& forceFeedback, float minimumSize,
    float maximumSize, ZKStringToken const& soundEvent, ZKStringToken const& sizeParameter, int players)
    : ZKUListener(bus), mSound(sound), mForceFeedback(forceFeedback), mSoundEvent(soundEvent),
      mSizeParameter(sizeParameter), mRumbleEvent(ZKStringToken("MediumRumbleHard")),
      mRumbleCounts(static_cast<unsigned long>(std::max(players, 0)), 0), mMinimumSize(minimumSize),
      mScale(100.0f / (maximumSize - minimumSize))
{
    bus.subscribeToMessage(QXMessageTypes::PlayCumulativeEntitySizeSound, this);
}

QXCumulativeEntitySizeSoundPlayer::~QXCumulativeEntitySizeSoundPlayer()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::PlayCumulativeEntitySizeSound, this);
}

void QXCumulativeEntitySizeSoundPlayer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != QXMessageTypes::PlayCumulativeEntitySizeSound || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    // Other sound events can travel in the same message type; this object adds up only those that
    // name its own.
    if (map && static_cast<IZKPropertyMap const&>(*map).getStringToken(kSoundNameToken, ZKStringToken()) == mSoundEvent)
    {
        addEntity(*map);
    }
}

// The first entity of the frame places the sound; each adds its physics volume, or its own
// "CumulativeEntitySoundSize".
void QXCumulativeEntitySizeSoundPlayer::addEntity(IZKPropertyMap const& data)
{
    int const player = data.getInt(kPlayerIDToken, -1);
    // A missing player ID reads as -1 and fails this test, so the entity still counts towards the
    // sound but rumbles nothing.
    if (player >= 0 && static_cast<unsigned long>(player) < mRumbleCounts.size())
    {
        ++mRumbleCounts[static_cast<unsigned long>(player)];
        mRumblePending = true;
    }
    // A sum within kNone means nothing of any size has been added yet. An entity of size 0
    // therefore leaves the place open, and the next one sets it again.
    if (std::fabs(mSummedSize) <= kNone)
    {
        mTransform = data.getZKUTransform(kTransformToken, mTransform);
    }
    auto const* const physics = data.getPropertyPointerConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken);
    IZKGScenePhysics const* const scene = physics != nullptr && *physics ? (*physics)->getScenePhysics() : nullptr;
    float const volume = scene != nullptr ? scene->getVolume() : 0.0f;
    mSummedSize += data.getFloat(kCumulativeEntitySoundSizeToken, volume);
}

void QXCumulativeEntitySizeSoundPlayer::update()
{
    if (std::fabs(mSummedSize) > kNone)
    {
        // With a range of 2 to 12, a sum of 7 gives 10 * (7 - 2) = 50, and a sum of 30 is held at
        // 100.
        float const value = std::clamp(mScale * (mSummedSize - mMinimumSize), 0.0f, 100.0f);
        mSound.setSoundProperty(mSizeParameter, value);
        ZKUVector3 direction;
        mTransform.getAxisForward(direction);
        mSound.play3DSound(mSoundEvent, mTransform.getTranslation(), direction);
        mSummedSize = 0.0f;
    }
    // The flag spares the walk over all players in frames where nobody placed anything.
    if (mRumblePending)
    {
        for (unsigned long player = 0; player < mRumbleCounts.size(); ++player)
        {
            if (mRumbleCounts[player] > 0)
            {
                mForceFeedback.sendForceFeedbackEvent(mRumbleEvent, static_cast<int>(player));
            }
            mRumbleCounts[player] = 0;
        }
        mRumblePending = false;
    }
}
