/*
 * Keeps a pair of offsets for one texture channel, advances them by speed times frame time, and
 * writes them into the material's transform matrix on request. The transform parameter is looked
 * up once, at construction, so it must outlive this object.
 */
#include "render/material/ZKRMaterialUVScrollingChannel.h"

#include "core/math/ZKUTimekeeper.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"

#include <cmath>

namespace
{
float finiteOrZero(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

IZKRMaterialParam* transformParam(IZKRMaterial const& material, unsigned int channel)
{
    char name[] = "TextureTransform0";
    // The last character before the terminating zero is the digit, so channel must stay below 10.
    name[sizeof(name) - 2] = static_cast<char>('0' + channel);
    return material.getParam(RALEffectSemantic(name));
}
} // namespace

ZKRMaterialUVScrollingChannel::ZKRMaterialUVScrollingChannel(ZKUTimekeeper const& timekeeper,
                                                             IZKRMaterial const& material,
                                                             unsigned int channel, float speedU, float speedV)
    : mChannel(channel), mSpeedU(finiteOrZero(speedU)), mSpeedV(finiteOrZero(speedV)),
      mTransform(transformParam(material, channel)), mTimekeeper(timekeeper)
{
}

float ZKRMaterialUVScrollingChannel::unwrapTexCoord(float x)
{
    if (!std::isfinite(x))
    {
        return 0.0f;
    }
    if (x > 1.0f)
    {
        // 2.3 loses ceil(1.3) = 2 and becomes 0.3; 2.0 loses 1 and stays at 1.0.
        x -= std::ceil(x - 1.0f);
    }
    if (x < 0.0f)
    {
        // -0.25 has floor -1 and becomes 0.75.
        x -= std::floor(x);
    }
    return x;
}

void ZKRMaterialUVScrollingChannel::update()
{
    float const dt = finiteOrZero(mTimekeeper.getFrameDeltaInSeconds());
    // Wrapping every frame keeps the offset small, so float precision does not fade over time.
    mOffsetU = unwrapTexCoord(std::fmaf(dt, mSpeedU, mOffsetU));
    mOffsetV = unwrapTexCoord(std::fmaf(dt, mSpeedV, mOffsetV));
}

bool ZKRMaterialUVScrollingChannel::reachesTransform() const
{
    return mTransform != nullptr && mTransform->isActive();
}

void ZKRMaterialUVScrollingChannel::applyToMaterial() const
{
    if (mTransform == nullptr)
    {
        return;
    }
    // Row after row, the offsets end the first two rows.
    float const matrix[16] = {1, 0, 0, mOffsetU, 0, 1, 0, mOffsetV, 0, 0, 1, 0, 0, 0, 0, 1};
    mTransform->setValue(ZKRMaterialParamConstValue{matrix, sizeof(matrix)});
}
