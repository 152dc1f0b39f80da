#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;

// Blends the scene lighting between two named lights and back: two "InteroplateLight" payloads
// are prepared once, and each call sends one of them again to the light rig.
class ZKLightInterpolator
{
public:
    // Allocation bucket of the prepared maps.
    static constexpr eAllocBucket kAllocBucketMaps = static_cast<eAllocBucket>(49);

    ZKLightInterpolator(IZKUMessageHandler& bus, ZKStringToken startLight, ZKStringToken endLight,
                        float period);
    ZKLightInterpolator(ZKLightInterpolator const&) = delete;
    ZKLightInterpolator& operator=(ZKLightInterpolator const&) = delete;

    // "LightName" := lightName; "InterpolationPeriod" := period, in place when present.
    static void buildMessageData(ZKURefCountedPtr<IZKPropertyMap> map, ZKStringToken const& lightName,
                                 float const& period);

    // Towards the end light.
    void interpolateStartToEnd();
    // Back towards the start light.
    void interpolateEndToStart();

private:
    void send(ZKURefCountedPtr<IZKPropertyMap> const& map);

    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mStartToEnd;
    ZKURefCountedPtr<IZKPropertyMap> mEndToStart;
};
