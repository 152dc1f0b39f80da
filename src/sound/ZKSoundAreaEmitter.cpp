/*
 * Runs a timer that, on passing a randomly drawn delay, borrows a one-use emitter from the emitter
 * manager, places it in the box and has it emit a random sound. Borrowed emitters stay in a list
 * that caps how many play at once, and each leaves it when the manager's notification names it.
 * The constructor loads the data, then repairs it, and only then draws the first delay, which
 * relies on repaired limits.
 */
#include "sound/ZKSoundAreaEmitter.h"

#include "core/math/ZKRuntimeRand.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/IZKSoundEmitterManager.h"

#include <algorithm>
#include <cmath>

namespace
{
float draw()
{
    return static_cast<float>(ZKRuntimeRand::rand()) / static_cast<float>(ZKRuntimeRand::kRandMax);
}
} // namespace

ZKSoundAreaEmitter::ZKSoundAreaEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
                                       IZKSoundEmitterManager& emitters, unsigned int guid)
    : ZKSoundEmitterBase(sound, guid), mEmitters(emitters)
{
    loadDataFromPropertyMap(data);
    if (data)
    {
        mHalfExtents = data->getVector3(kSoundXYZDimensionsToken, mHalfExtents);
        mMinDelay = data->getFloat(kSoundMinDelayToken, mMinDelay);
        mMaxDelay = data->getFloat(kSoundMaxDelayToken, mMaxDelay);
        int const limit = data->getInt(kMaxSimultaneousSoundsToken, 1);
        // A limit of 0 or less becomes 0 here and 1 in makeDataSane; casting -1 directly would
        // give a huge limit.
        mMaxSimultaneousSounds = limit > 0 ? static_cast<unsigned int>(limit) : 0u;
        readTokenList(*data, kListOfSoundsToken, mSounds);
    }
    makeDataSane();
    drawSpawnDelay();
    mEmitters.registerForOneUseSoundNotification(this);
}

ZKSoundAreaEmitter::~ZKSoundAreaEmitter()
{
    mEmitters.unregisterForOneUseSoundNotification(this);
}

void ZKSoundAreaEmitter::makeDataSane()
{
    mMinDelay = std::max(mMinDelay, 0.0f);
    // A minimum of 5 with a maximum of 2 makes both 5, so the span in drawSpawnDelay is never
    // negative.
    mMaxDelay = std::max({mMaxDelay, 0.0f, mMinDelay});
    mMaxSimultaneousSounds = std::max(mMaxSimultaneousSounds, 1u);
    mHalfExtents = ZKUVector3(std::fabs(mHalfExtents.x), std::fabs(mHalfExtents.y), std::fabs(mHalfExtents.z));
}

void ZKSoundAreaEmitter::drawSpawnDelay()
{
    mSpawnDelay = mMinDelay + (mMaxDelay - mMinDelay) * draw();
}

void ZKSoundAreaEmitter::update(float seconds)
{
    mTimeSinceSpawn += seconds;
    if (mTimeSinceSpawn <= mSpawnDelay)
    {
        return;
    }
    // At the cap the turn is dropped, not postponed, because the timer restarts either way.
    if (mPlaying.size() < mMaxSimultaneousSounds)
    {
        spawn();
    }
    mTimeSinceSpawn = 0.0f;
    drawSpawnDelay();
}

// An empty list (refused with a report when the emitter was made) spawns nothing.
void ZKSoundAreaEmitter::spawn()
{
    if (mSounds.empty())
    {
        return;
    }
    IZKSoundEmitter* const emitter = mEmitters.getOneUseSoundEmitter();
    if (emitter == nullptr)
    {
        return;
    }
    emitter->setWorldPos(randomPoint());
    emitter->setFacingDir(getFacingDir());
    emitter->emitSound(mSounds[static_cast<unsigned long>(ZKRuntimeRand::rand()) % mSounds.size()]);
    mPlaying.push_back(emitter);
}

// x, y and z drawn in that order.
ZKUVector3 ZKSoundAreaEmitter::randomPoint() const
{
    ZKUVector3 const& centre = getWorldPos();
    // Maps a draw to either side of the centre: centre 10, half extent 4 and a draw of 0.25 give
    // 8.
    float const x = centre.x + (2.0f * draw() - 1.0f) * mHalfExtents.x;
    float const y = centre.y + (2.0f * draw() - 1.0f) * mHalfExtents.y;
    float const z = centre.z + (2.0f * draw() - 1.0f) * mHalfExtents.z;
    return ZKUVector3(x, y, z);
}

void ZKSoundAreaEmitter::notifyOneTimeEmitterUsageStop(IZKSoundEmitter const* emitter)
{
    // An emitter that is not in this area's list is ignored.
    auto const found = std::find(mPlaying.begin(), mPlaying.end(), emitter);
    if (found != mPlaying.end())
    {
        mPlaying.erase(found);
    }
}
