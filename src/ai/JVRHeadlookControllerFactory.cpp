/*
 * Builds an animal's head-look controller from the behaviour graph and head-look record stored on
 * the entity. Both are checked before anything is allocated, and callers must accept null as a
 * result.
 */
#include "ai/JVRHeadlookControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRHeadlookController.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKHeadlookInfo.h"
#include "property/keys/ZKPropKeys.h"

IZKUpdateable* JVRHeadlookControllerFactory::createController(Args const& args)
{
    IZKEntity const* const animal = args.entity.getConst();
    // A handle that no longer resolves ends here without a report, since there is no name to put
    // in one.
    if (animal == nullptr)
    {
        return nullptr;
    }
    auto const* const graph =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    auto const* const record = animal->getCheckedPointer<ZKURefCountedPtr<IZKHeadlookInfo>>(kHeadlookInfoToken);
    // A property that is absent and one that holds a null pointer both count as missing. The graph
    // is tested first, so when both are missing only "BehaviorComponent" is named.
    char const* const missing = graph == nullptr || !*graph     ? "\"BehaviorComponent\""
                                : record == nullptr || !*record ? "\"HeadlookInfo\""
                                                                : nullptr;
    if (missing != nullptr)
    {
        ZKString text;
        text.printf("AI %s: no head-look without its %s", animal->getName().getStr().c_str(), missing);
        mErrors.report(text.c_str());
        return nullptr;
    }
    // The ID and the twist are made only after the checks, so a refused animal leaves nothing to
    // free.
    return new (JVRAllocBuckets::kControllers) JVRHeadlookController(
        args.bus, mIds.generateID(), args.entity, *record, *graph, mTime, mTwists.create(args.entity), mpReports);
}
