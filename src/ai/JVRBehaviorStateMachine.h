#pragma once
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"

#include <functional>
#include <map>

class IJVRBehaviorState;
class ISALReportWriter;
class ZKBehaviorNode;
class ZKBehaviorTree;

// Follows an animal's behaviour graph: each frame the graph marks the mirror-tree nodes of its
// active state machines, and the states on those nodes are left (children first), entered
// (parents first) and updated (parents first) as their marks changed or stayed. Owns the states
// and the tree. With a report writer, every entered and left state is one line
// "AI <animal>: entered <state>" or "... exited <state>".
class JVRBehaviorStateMachine final : public IZKUpdateable
{
public:
    using StateMap =
        std::map<ZKStringToken, IJVRBehaviorState*, std::less<ZKStringToken>,
                 ZKAllocator<std::pair<ZKStringToken const, IJVRBehaviorState*>, kAllocBucketGeneral>>;

    // Takes the map (its states with it) and the tree; component may be null (the machine then
    // stands still). who names the animal in reports.
    JVRBehaviorStateMachine(ZKURefCountedPtr<IZKBehaviorComponent> component, StateMap* states,
                            ZKBehaviorTree* tree, ISALReportWriter* reports, ZKStringToken who);
    ~JVRBehaviorStateMachine() override;
    JVRBehaviorStateMachine(JVRBehaviorStateMachine const&) = delete;
    JVRBehaviorStateMachine& operator=(JVRBehaviorStateMachine const&) = delete;

    void update() override;

    StateMap const& getStates() const { return *mpStates; }
    ZKBehaviorTree const& getTree() const { return *mpTree; }
    // The deepest state active in the last frame, or null.
    IJVRBehaviorState const* getActiveLeaf() const { return mpActiveLeaf; }

private:
    void report(char const* verb, ZKBehaviorNode const& node);

    StateMap* mpStates;
    ZKURefCountedPtr<IZKBehaviorComponent> mComponent;
    ZKBehaviorTree* mpTree;
    ISALReportWriter* mpReports;
    ZKStringToken mWho;
    IJVRBehaviorState const* mpActiveLeaf = nullptr;
    ZKString mLine;
};
