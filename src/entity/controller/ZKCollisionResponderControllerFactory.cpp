/*
 * Checks a description, gathers the responder's settings from it and makes the controller. The
 * check comes first because everything after it dereferences the description and takes the
 * operator as present. The remaining settings fall back to defaults, and the two copiers may be
 * absent.
 */
#include "entity/controller/ZKCollisionResponderControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKCollisionResponderController.h"
#include "entity/controller/ZKControllerDescription.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
// An absent copier gives a null pointer, which the responder takes as nothing to copy for that
// side.
ZKURefCountedPtr<ZKSelectPropertyCopier> readCopier(IZKPropertyMap const& description,
                                                    ZKPropertyKey const& key)
{
    auto const* copier = description.getCheckedPointer<ZKURefCountedPtr<ZKSelectPropertyCopier>>(key);
    return copier != nullptr ? *copier : ZKURefCountedPtr<ZKSelectPropertyCopier>();
}
} // namespace

IZKController*
ZKCollisionResponderControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (!ZKControllerDescription::hasOperator(description, kCollisionResponsesToken, "A collision responder",
                                              mErrors))
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMapOperator> responses =
        description->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kCollisionResponsesToken);
    // Without settings of its own a description gives a threshold of 0, a blocking time of 0.1 and
    // message 0, which makes the controller follow EntityBeingHeld instead.
    return new (kAllocBucketLoading) ZKCollisionResponderController(
        handler, mTimekeeper, mGUIDGenerator.generateID(), entity, responses,
        description->getFloat(kImpactThresholdToken, 0.0f),
        description->getFloat(kMinimumBlockingTimeToken, 0.1f),
        description->getUnsignedInt(kSubscriptionSettingMessageToken, 0u),
        readCopier(*description, kOurPropCopierToken), readCopier(*description, kTheirPropCopierToken));
}
