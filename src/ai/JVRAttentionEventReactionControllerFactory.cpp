/*
 * Collects reactions, base mapper and tracked list in one Parts value and hands them to a new
 * controller, which then owns the two raw pointers.
 */
#include "ai/JVRAttentionEventReactionControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRAttentionEventReactionController.h"
#include "ai/JVRAttentionEventReactionKeyCreator.h"
#include "ai/JVRAttentionEventToReactionMapper.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKActionMapFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

IZKUpdateable* JVRAttentionEventReactionControllerFactory::createController(Args const& args)
{
    JVRAttentionEventReactionKeyCreator keys;
    JVRAttentionEventReactionController::Parts parts;
    parts.reactions = mActionMaps.create<ZKIdentifier>(args.entity, args.description, args.variableTable, keys);
    // Without a description the controller has no base mapper, so events get keys from pushed
    // filters alone, and nothing is tracked.
    if (args.description)
    {
        if (ZKURefCountedPtr<IZKPropertyVector> const responses =
                args.description->getPropertyVector(kAttentionEventToResponseMapToken))
        {
            parts.baseMapper = JVRAttentionEventToReactionMapper::create(*responses, JVRAllocBuckets::kControllers);
        }
        parts.tracked = args.description->getPropertyVector(kTrackedReactionListToken);
    }
    auto* const controller = new (JVRAllocBuckets::kControllers)
        JVRAttentionEventReactionController(args.bus, mGUIDs.generateID(), args.entity, parts, mpReports);
    // A null allocation means the constructor did not run and took nothing over, so the raw parts
    // are deleted here.
    if (controller == nullptr)
    {
        delete parts.reactions;
        delete parts.baseMapper;
    }
    return controller;
}
