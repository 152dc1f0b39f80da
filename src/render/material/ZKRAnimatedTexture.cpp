#include "render/material/ZKRAnimatedTexture.h"

#include "core/platform/SAL.h"
#include "render/device/RALEffectTextureInfo.h"

#include <limits>

namespace
{
unsigned int now()
{
    SAL const* const sal = SAL::getInstance();
    return sal != nullptr ? sal->getCurrentTime() : 0;
}
} // namespace

ZKRAnimatedTexture::ZKRAnimatedTexture(ZKUResourceName const& name, unsigned int cycleTime)
    : IZKRTexture(name), mLastAdvanceTime(now()), mCycleTime(cycleTime)
{
}

void ZKRAnimatedTexture::addAnimFrame(IZKRTexture* frame)
{
    mFrames.emplace_back(frame);
}

unsigned int ZKRAnimatedTexture::getInterval() const
{
    if (mFrames.empty())
    {
        return 1;
    }
    float const share = static_cast<float>(mCycleTime) / static_cast<float>(mFrames.size());
    // The largest cycle times round up past the largest interval in single precision.
    if (share >= static_cast<float>(std::numeric_limits<unsigned int>::max()))
    {
        return std::numeric_limits<unsigned int>::max();
    }
    auto const interval = static_cast<unsigned int>(share);
    return interval != 0 ? interval : 1;
}

ZKURefCountedPtr<IZKRTexture> ZKRAnimatedTexture::getCurrentTexture() const
{
    if (mFrames.empty())
    {
        return nullptr;
    }
    unsigned int const time = now();
    // A clock behind the last advance (a negative difference) moves nothing.
    auto const elapsed = static_cast<int>(time - mLastAdvanceTime);
    unsigned int const interval = getInterval();
    if (elapsed >= 0 && static_cast<unsigned int>(elapsed) >= interval)
    {
        // Every interval that fell due moves one frame on, counted at once rather than stepped; the
        // time left over is dropped, as the next interval counts from this advance.
        unsigned long const steps = static_cast<unsigned int>(elapsed) / interval;
        mCurrentFrame = static_cast<unsigned int>((mCurrentFrame + steps) % mFrames.size());
        mLastAdvanceTime = time;
    }
    return mFrames[mCurrentFrame];
}

void ZKRAnimatedTexture::bind(RALEffectTextureInfo const& slot) const
{
    ZKURefCountedPtr<IZKRTexture> const frame = getCurrentTexture();
    if (frame)
    {
        frame->bind(slot);
    }
    else if (mPlaceholder)
    {
        mPlaceholder->bind(slot);
    }
    else
    {
        slot.setTexture(nullptr);
    }
}

unsigned int ZKRAnimatedTexture::getResourceSize() const
{
    unsigned int size = 0;
    for (ZKURefCountedPtr<IZKRTexture> const& frame : mFrames)
    {
        size += frame->getResourceSize();
    }
    return size;
}
