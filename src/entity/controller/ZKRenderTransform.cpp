/*
 * Gives controllers a writable transform kept among the entity's own properties, and a message to
 * tell the entity about it. Changing the transform sends nothing by itself, so callers announce
 * separately.
 */
#include "entity/controller/ZKRenderTransform.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

namespace
{
constexpr eAllocBucket kAllocBucketRenderTransform = static_cast<eAllocBucket>(65);
} // namespace

ZKUTransform* ZKRenderTransform::of(IZKEntity& entity)
{
    if (ZKUTransform* const held = entity.getPropertyPointer<ZKUTransform>(kRenderTransformToken))
    {
        return held;
    }
    entity.setProperty(kRenderTransformToken, ZKUTransform::identity(), kAllocBucketRenderTransform);
    // Looked up again because the first lookup found nothing to point at.
    return entity.getPropertyPointer<ZKUTransform>(kRenderTransformToken);
}

void ZKRenderTransform::setUniformScale(ZKUTransform& transform, float s)
{
    // Clears earlier contents, so repeated calls do not compound: s = 2 twice still gives a
    // diagonal of 2.
    transform.makeIdentity();
    transform.setCol(0, {s, 0.0f, 0.0f});
    transform.setCol(1, {0.0f, s, 0.0f});
    transform.setCol(2, {0.0f, 0.0f, s});
}

void ZKRenderTransform::announce(IZKUMessageHandler& handler, unsigned int guid, unsigned int type)
{
    handler.dispatchTargetedMessage(guid, ZKUMessage(type));
}
