/*
 * Reads a material's scroll speeds once, at construction, and makes a channel object for each
 * channel fast enough to scroll. After that, update() only moves the offsets, and
 * applyToMaterial() writes them into the material, so an advance shows only after the next apply.
 * Channels that stand still remain null and are skipped in both.
 */
#include "render/material/ZKRMaterialUVScroller.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialUVScrollingChannel.h"

#include <cmath>

namespace
{
constexpr eAllocBucket kAllocBucketUVScroller = static_cast<eAllocBucket>(41);
// Slower speeds do not scroll.
constexpr float kEpsilon = 0.0055f;

// The material's float parameter of that name followed by the channel digit; 0 without one.
float readSpeed(IZKRMaterial const& material, char const* prefix, unsigned int channel)
{
    char name[] = "ScrollSpeedU0";
    // The array size counts the terminating zero, so size - 3 is the axis letter and size - 2 the
    // digit: "V" and channel 1 give "ScrollSpeedV1". One digit is all that fits, so channel must
    // stay below 10.
    name[sizeof(name) - 3] = prefix[0];
    name[sizeof(name) - 2] = static_cast<char>('0' + channel);
    IZKRMaterialParam const* const param = material.getParam(RALEffectSemantic(name));
    float speed = 0.0f;
    if (param != nullptr)
    {
        // The parameter is read straight into speed, which stays 0 if nothing is written.
        ZKRMaterialParamValue value{&speed, sizeof(speed)};
        param->getValue(value);
    }
    return std::isfinite(speed) ? speed : 0.0f;
}
} // namespace

ZKRMaterialUVScroller::ZKRMaterialUVScroller(IZKRMaterial& material, ZKUTimekeeper const& timekeeper)
    : mTimekeeper(timekeeper)
{
    for (unsigned int channel = 0; channel < kNumChannels; ++channel)
    {
        float speedU = 0.0f;
        float speedV = 0.0f;
        extractScrollValues(material, channel, speedU, speedV);
        if (isScrolling(speedU, speedV))
        {
            mChannels[channel] = new (kAllocBucketUVScroller)
                ZKRMaterialUVScrollingChannel(timekeeper, material, channel, speedU, speedV);
        }
    }
}

ZKRMaterialUVScroller::~ZKRMaterialUVScroller()
{
    for (ZKRMaterialUVScrollingChannel* channel : mChannels)
    {
        delete channel;
    }
}

void ZKRMaterialUVScroller::update()
{
    // With no time passed the offsets would not change, so the channels are left alone.
    if (mTimekeeper.getFrameDeltaInSeconds() == 0.0f)
    {
        return;
    }
    for (ZKRMaterialUVScrollingChannel* channel : mChannels)
    {
        if (channel != nullptr)
        {
            channel->update();
        }
    }
}

void ZKRMaterialUVScroller::applyToMaterial() const
{
    for (ZKRMaterialUVScrollingChannel const* channel : mChannels)
    {
        if (channel != nullptr)
        {
            channel->applyToMaterial();
        }
    }
}

bool ZKRMaterialUVScroller::isScrolling(float speedU, float speedV)
{
    // One axis over the limit is enough, and the channel then gets both speeds unchanged: 0.5 and
    // 0.001 scroll on both axes, while 0.005 and 0.001 make no channel. fabs lets negative speeds
    // count.
    return std::fabs(speedU) > kEpsilon || std::fabs(speedV) > kEpsilon;
}

bool ZKRMaterialUVScroller::isUVScrolling(IZKRMaterial const* material)
{
    if (material == nullptr)
    {
        return false;
    }
    // Applies the same test as the constructor, so it tells beforehand whether a scroller would
    // have a channel to move.
    for (unsigned int channel = 0; channel < kNumChannels; ++channel)
    {
        float speedU = 0.0f;
        float speedV = 0.0f;
        extractScrollValues(*material, channel, speedU, speedV);
        if (isScrolling(speedU, speedV))
        {
            return true;
        }
    }
    return false;
}

void ZKRMaterialUVScroller::extractScrollValues(IZKRMaterial const& material, unsigned int channel,
                                                float& speedU, float& speedV)
{
    speedU = readSpeed(material, "U", channel);
    speedV = readSpeed(material, "V", channel);
}
