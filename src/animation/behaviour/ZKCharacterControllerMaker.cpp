/*
 * Picks the controller class from the requested type and allocates it from this maker's own
 * bucket. A light-weight request is answered first, with or without a proxy shape; a behaviour
 * request needs one and otherwise ends in an error report and null.
 */
#include "animation/behaviour/ZKCharacterControllerMaker.h"

#include "animation/behaviour/ZKBehaviorCharacterController.h"
#include "animation/behaviour/ZKLightWeightBehaviorController.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "physics/havok/ZKHavokUtil.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <string>

ZKHavokEntityPhysicsData*
ZKCharacterControllerMaker::createController(ZKHavokControllerFactory::SkeletonControllerArgs const& args)
{
    if (args.type == kControllerLightWeight)
    {
        // This controller takes the proxy transform converted by toEngine, while the behaviour
        // controller below gets it unconverted.
        return new (kAllocBucket)
            ZKLightWeightBehaviorController(args.handler, args.entity, args.entities, args.world, args.type,
                                            args.proxyShape, ZKHavokUtil::toEngine(args.proxyTransform));
    }
    // Any other type yields null without a report.
    if (args.type != kControllerBehavior)
    {
        return nullptr;
    }
    if (args.proxyShape == nullptr)
    {
        IZKEntity const* const entity = args.entity.getConst();
        // The handle may resolve to no entity; the report then carries an empty name.
        std::string const name =
            entity != nullptr ? entity->getStringToken(kNameToken, ZKStringToken::sEmptyString).getStr().c_str() : "";
        mErrors.report(("The entity \"" + name +
                        "\" has no character proxy: its scene marks no proxy body, so it gets no character controller.")
                           .c_str());
        return nullptr;
    }
    return new (kAllocBucket) ZKBehaviorCharacterController(
        args.handler, args.entity, args.entities, args.world, args.sceneAnimation, args.type, args.proxyShape,
        args.proxyTransform, args.bumpShape, args.bumpTransform);
}
