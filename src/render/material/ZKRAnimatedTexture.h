#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRTexture.h"

#include <vector>

// A flip-book: a loop of textures shown one after another, each for an equal share of the cycle
// time. The frame is chosen from the system layer's millisecond clock when the texture is bound,
// so it advances only while something binds it; a late bind skips the frames that fell due.
class ZKRAnimatedTexture : public IZKRTexture
{
public:
    // No frames yet; the clock starts now, at frame 0.
    ZKRAnimatedTexture(ZKUResourceName const& name, unsigned int cycleTime);

    void addAnimFrame(IZKRTexture* frame);
    // The frame to show now, after advancing; null when there are no frames.
    ZKURefCountedPtr<IZKRTexture> getCurrentTexture() const;
    // The current frame binds itself; without frames the slot gets the placeholder of
    // setPlaceholder, or nothing.
    void bind(RALEffectTextureInfo const& slot) const override;
    // The sum of the frames' sizes.
    unsigned int getResourceSize() const override;

    // What a texture without frames binds; none by default.
    void setPlaceholder(ZKURefCountedPtr<IZKRTexture> const& placeholder) { mPlaceholder = placeholder; }
    unsigned int getNumFrames() const { return static_cast<unsigned int>(mFrames.size()); }
    // Milliseconds each frame is shown: at least 1, so that a cycle shorter than its frame count
    // still advances one frame per millisecond.
    unsigned int getInterval() const;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    std::vector<ZKURefCountedPtr<IZKRTexture>, ZKAllocator<ZKURefCountedPtr<IZKRTexture>, kAllocBucket>>
        mFrames;
    mutable unsigned int mLastAdvanceTime;
    mutable unsigned int mCurrentFrame = 0;
    unsigned int mCycleTime;
    ZKURefCountedPtr<IZKRTexture> mPlaceholder;
};
