#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/ZKRTexture.h"

class IRALDevice;
class IZKEntity;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKUVector2;

// The dirt of one animal: its own dirt texture ("DirtyTexture", one byte per texel channel, made as
// a copy of the description of its fully-dirty texture), the sum of its bytes against the largest
// sum seen, and the animal's "PctDirty", which it keeps as that ratio. Whole-animal levels scale
// the fully-dirty pattern; dirt is painted away (or on, up to the completely-dirty texture) in a
// disc about a texture coordinate. Every change is announced with DirtRemovedFromAnimal; an animal
// brushed past its clean threshold is announced to the AI as clean and its dirt cleared.
class QXDirtCleaner : public ZKURefCounted
{
public:
    // The animal holds "PctDirty" and "PctCleanThreshold" (see canClean); both textures outlive the
    // cleaner. The dirt starts at the animal's PctDirty.
    QXDirtCleaner(IRALDevice& device, IZKUMessageHandler& bus, IZKEntity& animal, ZKEntityHandle const& handle,
                  ZKURefCountedPtr<ZKRTexture> fullyDirty, ZKURefCountedPtr<ZKRTexture> completelyDirty,
                  IZKErrorHandler& errors);

    // Whether an animal has what a cleaner needs: its PctDirty and clean threshold, and the two
    // dirt textures.
    static bool canClean(IZKEntity const& animal);

    // Whole-animal dirt in percent; unless forced, a level equal to PctDirty changes nothing.
    void setDirtLevel(unsigned char level, bool force);
    void addDirtLevel(unsigned char level);
    void subtractDirtLevel(unsigned char level);
    // The dirt taken away in a disc of radius (texture units) about uv: amount at the centre. The
    // bytes removed; 0 when the dirt texture cannot be locked.
    int removeDirt(ZKUVector2 const& uv, float radius, float amount);
    // Dirt painted on in the disc, up to the completely-dirty texture: minus the bytes added.
    int addDirtAtPoint(ZKUVector2 const& uv, float radius, float amount);
    void removeDirtAmount(int amount);
    bool isClean() const;
    void sendDirtAmountUpdatedMessage(float percentRemoved);
    void increaseMaxDirtAmoutWhenLimitExceeded();

    int getDirtSum() const { return mDirtSum; }
    int getMaxDirtSum() const { return mMaxDirtSum; }
    ZKRTexture* getDirtTexture() const { return mpDirtTexture.get(); }

private:
    // Level 0 of the fully-dirty and the dirt texture, of one pitch; reported once when they will
    // not lock.
    unsigned char* lockTextures(unsigned char const*& fully, unsigned int& bytes);
    void unlockTextures();
    // Each byte moves by level percent of the fully-dirty byte, within 0..255.
    void changeDirtLevel(unsigned char level, bool add);
    // Takes amount away in the disc (adds for a negative amount, never above the ceiling); the
    // bytes taken away, which are also removed from the sum.
    int paintDirt(ZKRTexture const* ceiling, ZKUVector2 const& uv, float radius, float amount);
    void createInstanceDirtTexture(IRALDevice& device, IZKEntity& animal);
    // The sum against the maximum; 0 while there is no maximum.
    float fraction(int amount) const;
    void reportLockFailure();

    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mpMessageMap;
    ZKURefCountedPtr<ZKRTexture> mpFullyDirty;
    ZKURefCountedPtr<ZKRTexture> mpCompletelyDirty;
    ZKURefCountedPtr<ZKRTexture> mpDirtTexture;
    float& mPctDirty;
    int mDirtSum = 0;
    int mMaxDirtSum = 0;
    bool mFirstFill = true;
    float mCleanThreshold;
    ZKEntityHandle mAnimal;
    IZKErrorHandler& mErrors;
    bool mLockReported = false;
};
