#pragma once
#include "ai/IJVRBehaviorStateMachineFactory.h"
#include "ai/JVRBehaviorStateMachine.h"

class IJVRBehaviorStateFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKBehaviorNode;

// Builds behaviour state machines: one state for each "SubControllers" description, keyed by its
// name, and a mirror tree from the names' "_"-separated paths, whose first segment names the
// root. The nodes whose full name is a state's name carry that state.
class JVRBehaviorStateMachineFactory final : public IJVRBehaviorStateMachineFactory
{
public:
    // Longest state name taken; longer names are refused and reported.
    static constexpr unsigned long kMaxStateNameLength = 1023;

    // reports (may be null) receives the machines' state lines.
    JVRBehaviorStateMachineFactory(IJVRBehaviorStateFactory& states, IZKUGUIDGenerator& guids,
                                   IZKErrorHandler& errors, ISALReportWriter* reports)
        : mStates(states), mGUIDs(guids), mErrors(errors), mpReports(reports)
    {
    }

    // An entity without "BehaviorComponent" gets a machine that stands still, said once in the
    // report (its states wait for the graph).
    IZKUpdateable* create(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                          IZKPropertyMap& variableTable) override;

private:
    JVRBehaviorStateMachine::StateMap* createSubControllers(ZKEntityHandle& entity,
                                                            IZKPropertyMap const* description,
                                                            IZKPropertyMap& variableTable,
                                                            ZKBehaviorTree& tree, char const* who);
    // The root after adding name's path below it (a new root when there was none).
    ZKBehaviorNode* extendTree(ZKBehaviorNode* root, ZKStringToken const& name, char const* who);
    static void attachStates(ZKBehaviorNode& node, JVRBehaviorStateMachine::StateMap const& states);

    IJVRBehaviorStateFactory& mStates;
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
