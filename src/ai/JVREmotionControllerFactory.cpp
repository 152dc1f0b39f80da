/*
 * Builds the emotion controller for one animal from its GUID, variable table and behaviour
 * component.
 */
#include "ai/JVREmotionControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVREmotionController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

IZKUpdateable* JVREmotionControllerFactory::createController(Args const& args)
{
    IZKEntity const* const animal = args.entity.getConst();
    // A missing animal or component does not stop creation: the controller is still made, with a
    // null graph, and skips its graph writes.
    auto const* const graph =
        animal != nullptr ? animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
                          : nullptr;
    return new (JVRAllocBuckets::kAI)
        JVREmotionController(args.bus, mIds.generateID(), args.entity.getGUID(), args.variableTable,
                             graph != nullptr ? *graph : ZKURefCountedPtr<IZKBehaviorComponent>(), mProjector, mSetting);
}
