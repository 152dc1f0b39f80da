/*
 * Follows the pointer's speed and direction to mark the start and end of a sweep with sounds,
 * using mPlaying to remember whether a sweep is under way.
 */
#include "game/tools/QXRolloverSoundHandler.h"

#include "game/app/registry/QXPropKeys.h"
#include "input/ZKCursorMotionInfo.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>
#include <cmath>

namespace
{
ZKStringToken rolloverSoundName(IZKPropertyMap const* config, ZKPropertyKey const& key)
{
    return config != nullptr ? config->getStringToken(key, ZKStringToken::sEmptyString) : ZKStringToken();
}
} // namespace

// The names are read from config before it is moved into mConfig, which holds because mConfig is
// declared after them. The threshold is about 0.707, the cosine of 45 degrees, so the dot product
// test assumes unit directions.
QXRolloverSoundHandler::QXRolloverSoundHandler(IZKSoundManager& sounds, ZKCursorMotionInfo const& motion,
                                               ZKURefCountedConstPtr<IZKPropertyMap> config)
    : mSounds(sounds), mSpeedParameter(rolloverSoundName(config.get(), kSoundSpeedPropertyToken)),
      mStartSound(rolloverSoundName(config.get(), kStartSoundToken)),
      mEndSound(rolloverSoundName(config.get(), kEndSoundToken)), mTurnThreshold(1.0f / std::sqrt(2.0f)),
      mMotion(motion), mConfig(std::move(config))
{
}

void QXRolloverSoundHandler::activate()
{
    if (!mSpeedParameter.empty())
    {
        mSounds.setSoundProperty(mSpeedParameter, 10.0f);
    }
}

void QXRolloverSoundHandler::update()
{
    if (mMotion.speed < kMinimumSpeed)
    {
        endSound();
        return;
    }
    if (!mSpeedParameter.empty())
    {
        mSounds.setSoundProperty(mSpeedParameter, std::min(mMotion.speed, kMaximumSpeed));
    }
    if (!mPlaying)
    {
        startSound();
    }
    else if (mPreviousDirection.dot(mMotion.direction) < mTurnThreshold)
    {
        endSound();
    }
    // Turns are measured between successive moving updates: a curve of 30 degrees per update (dot
    // 0.866) keeps the sweep going, a 90 degree jump (dot 0) ends it.
    mPreviousDirection = mMotion.direction;
}

void QXRolloverSoundHandler::startSound()
{
    if (mPlaying)
    {
        return;
    }
    if (!mStartSound.empty())
    {
        mSounds.play2DSound(mStartSound, false);
    }
    // Set even without a start sound, so the end sound still plays.
    mPlaying = true;
}

void QXRolloverSoundHandler::endSound()
{
    if (!mPlaying)
    {
        return;
    }
    if (!mEndSound.empty())
    {
        mSounds.play2DSound(mEndSound, false);
    }
    mPlaying = false;
}
