/*
 * Prepares one message payload for each direction of a light blend and dispatches the matching one
 * on request. Nothing here tracks which light is active, so the same direction can be sent
 * repeatedly.
 */
#include "entity/render/ZKLightInterpolator.h"

#include "core/message/IZKUMessageHandler.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMsg.h"
#include "render/model/ZKRPropKeys.h"

ZKLightInterpolator::ZKLightInterpolator(IZKUMessageHandler& bus, ZKStringToken startLight,
                                         ZKStringToken endLight, float period)
    : mBus(bus), mStartToEnd(ZKPropertyMapFactory().createPropertyMap(kAllocBucketMaps)),
      mEndToStart(ZKPropertyMapFactory().createPropertyMap(kAllocBucketMaps))
{
    // Each map names the light to arrive at, which is why the start-to-end map carries the end
    // light.
    buildMessageData(mStartToEnd, endLight, period);
    buildMessageData(mEndToStart, startLight, period);
}

void ZKLightInterpolator::buildMessageData(ZKURefCountedPtr<IZKPropertyMap> map,
                                           ZKStringToken const& lightName, float const& period)
{
    // A map that could not be made is left out instead of being written to.
    if (!map)
    {
        return;
    }
    map->setProperty(kLightNameToken, lightName, kAllocBucketLoading);
    map->setProperty(kInterpolationPeriodToken, period, kAllocBucketLoading);
}

void ZKLightInterpolator::interpolateStartToEnd()
{
    send(mStartToEnd);
}

void ZKLightInterpolator::interpolateEndToStart()
{
    send(mEndToStart);
}

void ZKLightInterpolator::send(ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    // The message is built anew for each call around the same prepared map.
    ZKPropertyMapMessage const message(ZKRMsg::InteroplateLight, map);
    mBus.dispatchMessage(message);
}
