/*
 * Keeps an animal's dirt as a texture of its own, together with the sum of its bytes and the
 * largest sum it can have; the dirty fraction is the one divided by the other. Whole-animal
 * changes go through setDirtLevel and changeDirtLevel, which rewrite every byte and count the sum
 * afresh. Strokes go through paintDirt, which adjusts the sum by what the circle changed.
 * Successful changes are announced on the bus, and a stroke that brings the animal past its
 * threshold also reports it clean and wipes the rest.
 */
#include "game/tools/QXDirtCleaner.h"

#include "ai/JVRMsg.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector2.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureManipulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr eAllocBucket kQXDirtCleanerBucket = static_cast<eAllocBucket>(13);
// Where the device keeps the animals' dirt textures.
constexpr eAllocBucket kQXDirtTextureBucket = static_cast<eAllocBucket>(61);
using QXDirtTexturePtr = ZKURefCountedPtr<IZKRTexture>;
// Dirt a stroke leaves fainter than this (a byte of 25) is wiped away whole: without it faint dirt
// never reaches zero and the animal counts as clean only long after it looks it.
constexpr ZKUColor kQXDirtWipeFloor(0.1f, 0.1f, 0.1f, 0.1f);

// Null when the property is missing or holds another kind of texture. The pointer is borrowed: the
// animal's property keeps its own reference.
ZKRTexture* qxDirtTexture(IZKEntity const& animal, ZKPropertyKey const& key)
{
    QXDirtTexturePtr const* const texture = animal.getPropertyPointerConst<QXDirtTexturePtr>(key);
    return texture != nullptr ? dynamic_cast<ZKRTexture*>(texture->get()) : nullptr;
}
} // namespace

QXDirtCleaner::QXDirtCleaner(IRALDevice& device, IZKUMessageHandler& bus, IZKEntity& animal, ZKEntityHandle const& handle,
                             ZKURefCountedPtr<ZKRTexture> fullyDirty, ZKURefCountedPtr<ZKRTexture> completelyDirty,
                             IZKErrorHandler& errors)
    : mBus(bus), mpMessageMap(ZKPropertyMapFactory().createPropertyMap(kQXDirtCleanerBucket)),
      mpFullyDirty(std::move(fullyDirty)), mpCompletelyDirty(std::move(completelyDirty)),
      mPctDirty(animal.getProperty<float>(kPctDirtyToken)),
      mCleanThreshold(animal.getFloat(kPctCleanThresholdToken, 0.0f)), mAnimal(handle), mErrors(errors)
{
    if (mpMessageMap)
    {
        mpMessageMap->setProperty(kGUIDToken, handle.getGUID(), kQXDirtCleanerBucket);
    }
    // The texture must exist before the first fill. The fill is forced because mPctDirty may
    // already equal the level, and the early return would then leave the texture unwritten. The
    // level is cut to whole percents: 0.456 becomes 45 and then 0.45.
    createInstanceDirtTexture(device, animal);
    // A fraction outside 0..1 in the data starts the animal clean or fully dirty.
    setDirtLevel(static_cast<unsigned char>(std::clamp(100.0f * mPctDirty, 0.0f, 100.0f)), true);
}

// Checks the properties the constructor depends on, so call it before building a cleaner for an
// animal.
bool QXDirtCleaner::canClean(IZKEntity const& animal)
{
    return animal.getPropertyPointerConst<float>(kPctDirtyToken) != nullptr &&
           animal.getPropertyPointerConst<float>(kPctCleanThresholdToken) != nullptr &&
           qxDirtTexture(animal, kFullyDirtyTextureToken) != nullptr &&
           qxDirtTexture(animal, kCompletelyDirtyTextureToken) != nullptr;
}

void QXDirtCleaner::createInstanceDirtTexture(IRALDevice& device, IZKEntity& animal)
{
    // Copying the fully dirty texture's info gives both the same size and format, which the
    // byte-by-byte loops need. Nothing here rewrites smaller mips, so the copy has just one.
    RALTextureInfo info = mpFullyDirty->getRalInfo();
    info.mipCount = 1;
    mpDirtTexture = ZKURefCountedPtr<ZKRTexture>(new (kQXDirtTextureBucket) ZKRTexture(mpFullyDirty->getResourceName(), info));
    mpDirtTexture->createRALTexture(device);
    animal.setProperty(kDirtyTextureToken, QXDirtTexturePtr(mpDirtTexture.get()), kQXDirtCleanerBucket);
    mFirstFill = true;
}

float QXDirtCleaner::fraction(int amount) const
{
    // A texture whose bytes are all zero has no maximum, and the check avoids dividing by it.
    // Otherwise a sum of 300 out of 1200 gives 0.25.
    return mMaxDirtSum > 0 ? static_cast<float>(amount) / static_cast<float>(mMaxDirtSum) : 0.0f;
}

void QXDirtCleaner::reportLockFailure()
{
    // Reported once for each cleaner, since every later stroke or level change would run into the
    // same failure.
    if (!mLockReported)
    {
        mLockReported = true;
        ZKString line;
        line.printf("Dirt of animal %u: its dirt textures are not 32-bit RGBA textures of one size; its dirt stays as it is.",
                    mAnimal.getGUID());
        mErrors.report(line.c_str());
    }
}

// Locks both textures or neither: on failure it undoes what it locked, reports it and returns
// null. After a success the caller must call unlockTextures().
unsigned char* QXDirtCleaner::lockTextures(unsigned char const*& fully, unsigned int& bytes)
{
    bool const rgba = mpFullyDirty->getRalInfo().surfaceFormat == kRALSurfaceFormat_RGBA8 &&
                      mpDirtTexture->getRalInfo().surfaceFormat == kRALSurfaceFormat_RGBA8;
    unsigned int fullPitch = 0;
    unsigned int dirtPitch = 0;
    unsigned char* const full = rgba ? mpFullyDirty->lock(fullPitch, 0, kRALCubemapFace_None) : nullptr;
    unsigned char* const dirt = full != nullptr ? mpDirtTexture->lock(dirtPitch, 0, kRALCubemapFace_None) : nullptr;
    // The loops use one index for both textures, so rows of different length would pair the wrong
    // bytes.
    if (dirt == nullptr || fullPitch != dirtPitch)
    {
        if (dirt != nullptr)
        {
            mpDirtTexture->unlock();
        }
        if (full != nullptr)
        {
            mpFullyDirty->unlock();
        }
        reportLockFailure();
        return nullptr;
    }
    fully = full;
    // Counts whole rows by pitch, so any padding at a row's end is processed and summed as well.
    bytes = mpFullyDirty->getRalInfo().height * fullPitch;
    return dirt;
}

void QXDirtCleaner::unlockTextures()
{
    mpDirtTexture->unlock();
    mpFullyDirty->unlock();
}

void QXDirtCleaner::setDirtLevel(unsigned char level, bool force)
{
    float const pct = static_cast<float>(level) / 100.0f;
    if (!force && pct == mPctDirty)
    {
        return;
    }
    mPctDirty = pct;
    unsigned char const* full = nullptr;
    unsigned int bytes = 0;
    unsigned char* const dirt = lockTextures(full, bytes);
    if (dirt == nullptr)
    {
        return;
    }
    mDirtSum = 0;
    // The maximum is measured from the fully dirty texture on the first fill, and again after it
    // had to be raised.
    if (mFirstFill)
    {
        mMaxDirtSum = 0;
    }
    for (unsigned int i = 0; i < bytes; ++i)
    {
        // Always scaled from the fully dirty texture, not from the present dirt, so strokes made
        // before are lost. At level 50 a full byte of 200 gives 100.
        dirt[i] = static_cast<unsigned char>(mPctDirty * static_cast<float>(full[i]));
        mDirtSum += dirt[i];
        if (mFirstFill)
        {
            mMaxDirtSum += full[i];
        }
    }
    mFirstFill = false;
    unlockTextures();
    sendDirtAmountUpdatedMessage(0.0f);
}

void QXDirtCleaner::addDirtLevel(unsigned char level)
{
    changeDirtLevel(level, true);
}

void QXDirtCleaner::subtractDirtLevel(unsigned char level)
{
    changeDirtLevel(level, false);
}

// Adds or takes a share of the fully dirty texture on top of the present dirt, so the pattern left
// by strokes partly survives. Level 0 returns before locking and sends no message.
void QXDirtCleaner::changeDirtLevel(unsigned char level, bool add)
{
    unsigned char const* full = nullptr;
    unsigned int bytes = 0;
    unsigned char* const dirt = level != 0 ? lockTextures(full, bytes) : nullptr;
    if (dirt == nullptr)
    {
        return;
    }
    float const scale = static_cast<float>(level) / 100.0f;
    mDirtSum = 0;
    for (unsigned int i = 0; i < bytes; ++i)
    {
        int const change = static_cast<int>(scale * static_cast<float>(full[i]));
        int const changed = add ? dirt[i] + change : dirt[i] - change;
        // Clamped because a byte would wrap around: at level 50 a full byte of 200 gives a change
        // of 100, so 180 rises to 255 instead of 280 and 60 falls to 0 instead of -40.
        dirt[i] = static_cast<unsigned char>(changed > 255 ? 255 : (changed < 0 ? 0 : changed));
        mDirtSum += dirt[i];
    }
    increaseMaxDirtAmoutWhenLimitExceeded();
    mPctDirty = fraction(mDirtSum);
    unlockTextures();
    sendDirtAmountUpdatedMessage(0.0f);
}

int QXDirtCleaner::removeDirt(ZKUVector2 const& uv, float radius, float amount)
{
    return paintDirt(nullptr, uv, radius, amount);
}

int QXDirtCleaner::addDirtAtPoint(ZKUVector2 const& uv, float radius, float amount)
{
    // Adding is removal with the sign turned, with the completely dirty texture as the ceiling.
    return paintDirt(mpCompletelyDirty.get(), uv, radius, -amount);
}

int QXDirtCleaner::paintDirt(ZKRTexture const* ceiling, ZKUVector2 const& uv, float radius, float amount)
{
    ZKRTextureManipulator manipulator(*mpDirtTexture, ceiling);
    if (!manipulator.lock())
    {
        reportLockFailure();
        return 0;
    }
    int const total = manipulator.subtractColorValueInCircle(uv, radius, ZKUColor(amount, amount, amount, amount),
                                                             kQXDirtWipeFloor);
    // Unlocked before the sum is updated, because reaching the clean threshold calls setDirtLevel,
    // which locks the same texture again.
    manipulator.unlock();
    if (total != 0)
    {
        removeDirtAmount(total);
    }
    return total;
}

// Takes the change of the byte sum, not a percentage. A negative amount raises the sum.
void QXDirtCleaner::removeDirtAmount(int amount)
{
    mDirtSum -= amount;
    increaseMaxDirtAmoutWhenLimitExceeded();
    mPctDirty = fraction(mDirtSum);
    // Only removal can report the animal clean; otherwise dirt added to an animal still past the
    // threshold would announce it again.
    if (amount > 0 && isClean())
    {
        mBus.dispatchMessage(ZKUEntityHandleMessage(JVRMsg::EntityIsClean, mAnimal));
        setDirtLevel(0, false);
        return;
    }
    // The share is of the maximum, not of the dirt that was left: 60 out of 1200 reports 5.
    sendDirtAmountUpdatedMessage(fraction(amount) * 100.0f);
}

bool QXDirtCleaner::isClean() const
{
    // The threshold is a share of cleanliness, not of dirt: with 0.9, a dirty fraction of 0.05
    // gives 0.95 and is clean, while 0.2 gives 0.8 and is not.
    return std::fabs(1.0f - mPctDirty) > mCleanThreshold;
}

void QXDirtCleaner::increaseMaxDirtAmoutWhenLimitExceeded()
{
    // Added dirt is not limited to the fully dirty texture's bytes, so the sum can pass the
    // measured maximum. Raising the maximum keeps the fraction at 1 or below, and the flag makes
    // the next setDirtLevel measure it again.
    if (mDirtSum > mMaxDirtSum)
    {
        mMaxDirtSum = mDirtSum;
        mFirstFill = true;
    }
}

// The map is reused with the GUID set by the constructor, so only these two values change.
// Whole-animal changes pass 0 as the percentage, even when they took dirt away.
void QXDirtCleaner::sendDirtAmountUpdatedMessage(float percentRemoved)
{
    if (mpMessageMap)
    {
        mpMessageMap->setProperty(kPctDirtyToken, mPctDirty, kQXDirtCleanerBucket);
        mpMessageMap->setProperty(kPercentDirtRemovedToken, percentRemoved, kQXDirtCleanerBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::DirtRemovedFromAnimal, mpMessageMap));
    }
}
