/*
 * Chains the AI factories by reference: the test-to-action factory goes into the state factory,
 * and that into the state machine factory. Their members must stay declared in this order, which
 * is the order they are constructed in.
 */
#include "ai/JVRAISystem.h"

#include "ai/JVRSubscribedMessageCheck.h"
#include "core/message/ZKUMessageTypeManager.h"

JVRAISystem::JVRAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                         IZKComparisonActionContainerFactory& containers, ZKUTimekeeper const& timekeeper,
                         IZKUPropertyMapCache& cache, IZKUGUIDGenerator& guids,
                         ZKActionMapFactory& actionMaps, IZKErrorHandler& errors, ISALReportWriter* reports)
    : mTestToActions(builders, containers, errors), mStates(cache, timekeeper, mTestToActions, errors),
      mStateMachines(mStates, guids, errors, reports), mActionMaps(actionMaps),
      mAttentionEventReactions(actionMaps, guids, reports)
{
    // Without a message type manager the check is skipped.
    if (ZKUMessageTypeManager const* const types = ZKUMessageTypeManager::getMessageTypeManager())
    {
        JVRSubscribedMessageCheck::reportUnregistered(*types, errors);
    }
}
