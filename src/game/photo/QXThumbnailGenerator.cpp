/*
 * Takes a picture between two messages: setupCamera sends the entity's sizes with the switch to
 * thumbnail mode, the view is generated, and the revert message follows even when no texture came
 * back. A caller that uses setupCamera directly has to send the revert itself.
 */
#include "game/photo/QXThumbnailGenerator.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKEntityScaleFetcher.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/IZKScreenShotGenerator.h"
#include "render/material/IZKRTexture.h"

void QXThumbnailGenerator::setupCamera(IZKEntity const& entity)
{
    float minimum = 0.5f;
    float maximum = 2.0f;
    ZKEntityScaleFetcher::getEntityMinMaxScale(entity, minimum, maximum);
    ZKURefCountedPtr<IZKPropertyMap> const sizes(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (sizes)
    {
        sizes->setProperty(kMinimumSizeToken, minimum, kAllocBucketGeneral);
        sizes->setProperty(kMaximumSizeToken, maximum, kAllocBucketGeneral);
        sizes->setProperty(kCurrentSizeToken, entity.getFloat(kEntityScaleToken, 1.0f), kAllocBucketGeneral);
    }
    // Sent even when no map could be made; sizes is then null.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwitchToSnapshotThumbnailMode, sizes));
}

ZKURefCountedPtr<IZKRTexture> QXThumbnailGenerator::generateWithShift(IZKEntity const& entity, int shift)
{
    setupCamera(entity);
    // Shift 0 gives 128 on a side, shift 1 gives 256.
    ZKURefCountedPtr<IZKRTexture> const texture = mScreenShots.generate(kSize << shift, kSize << shift);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RevertFromSnapshotMode));
    return texture;
}
