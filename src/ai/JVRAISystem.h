#pragma once
#include "ai/JVRAnimalRecordFactory.h"
#include "ai/JVRAttentionEventReactionControllerFactory.h"
#include "ai/JVRBehaviorControllerComponentTestToActionFactory.h"
#include "ai/JVRBehaviorStateFactory.h"
#include "ai/JVRBehaviorStateMachineFactory.h"

class ZKActionMapFactory;

// The AI services of the whole run: the behaviour state machine factory and the factories it
// builds on, and the attention-event reaction row of every AI controller. Made
// after the message registries ran, it reports the engine message names it subscribes to that no
// registry registered.
class JVRAISystem
{
public:
    // reports (may be null) receives the animals' state lines.
    JVRAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                IZKComparisonActionContainerFactory& containers, ZKUTimekeeper const& timekeeper,
                IZKUPropertyMapCache& cache, IZKUGUIDGenerator& guids, ZKActionMapFactory& actionMaps,
                IZKErrorHandler& errors, ISALReportWriter* reports);
    virtual ~JVRAISystem() = default;
    JVRAISystem(JVRAISystem const&) = delete;
    JVRAISystem& operator=(JVRAISystem const&) = delete;

    virtual IJVRBehaviorStateMachineFactory& getBehaviorStateMachineFactory() { return mStateMachines; }
    ZKActionMapFactory& getActionMapFactory() const { return mActionMaps; }
    // Gives every animal its movement and touch-reaction records.
    IZKAnimalRecordFactory& getAnimalRecordFactory() { return mAnimalRecords; }
    IJVRAISubControllerFactory& getAttentionEventReactionControllerFactory() { return mAttentionEventReactions; }

private:
    JVRBehaviorControllerComponentTestToActionFactory mTestToActions;
    JVRBehaviorStateFactory mStates;
    JVRBehaviorStateMachineFactory mStateMachines;
    ZKActionMapFactory& mActionMaps;
    JVRAnimalRecordFactory mAnimalRecords;
    JVRAttentionEventReactionControllerFactory mAttentionEventReactions;
};
