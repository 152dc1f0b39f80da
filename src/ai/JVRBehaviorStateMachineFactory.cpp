/*
 * Builds a behaviour state machine: the states from the description's list, and a mirror tree
 * whose nodes come from the state names split at underscores. createSubControllers makes each
 * state, files it by name and lets extendTree add its path; attachStates then links nodes to
 * states by full name. The finished map and tree are handed to the machine, which owns them from
 * then on.
 */
#include "ai/JVRBehaviorStateMachineFactory.h"

#include "ai/IJVRBehaviorState.h"
#include "ai/IJVRBehaviorStateFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/ISALReportWriter.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

IZKUpdateable* JVRBehaviorStateMachineFactory::create(ZKEntityHandle& entity,
                                                      ZKURefCountedPtr<IZKPropertyMap> description,
                                                      IZKPropertyMap& variableTable)
{
    IZKEntity const* const animal = entity.getConst();
    ZKStringToken const who = animal != nullptr ? animal->getName() : ZKStringToken("?");
    ZKBehaviorTree* const tree = new (JVRAllocBuckets::kControllers) ZKBehaviorTree();
    if (tree == nullptr)
    {
        mErrors.report("AI: no storage for a behaviour state machine");
        return nullptr;
    }
    JVRBehaviorStateMachine::StateMap* const states =
        createSubControllers(entity, description.get(), variableTable, *tree, who.getStr().c_str());
    auto const* const component =
        animal != nullptr
            ? animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
            : nullptr;
    // A missing component does not stop the build. The machine is made with a null component, and
    // the line is written only when there is a report writer.
    if ((component == nullptr || !*component) && mpReports != nullptr)
    {
        ZKString line;
        line.printf("AI %s: no behaviour graph yet; its %lu states wait for one", who.getStr().c_str(),
                    states != nullptr ? static_cast<unsigned long>(states->size()) : 0UL);
        mpReports->addReportLine(line.c_str());
    }
    // The tree has no owner until the machine exists, so it must be deleted here.
    if (states == nullptr)
    {
        delete tree;
        return nullptr;
    }
    return new (JVRAllocBuckets::kControllers)
        JVRBehaviorStateMachine(component != nullptr ? *component : nullptr, states, tree, mpReports, who);
}

JVRBehaviorStateMachine::StateMap* JVRBehaviorStateMachineFactory::createSubControllers(
    ZKEntityHandle& entity, IZKPropertyMap const* description, IZKPropertyMap& variableTable,
    ZKBehaviorTree& tree, char const* who)
{
    auto* const states = new (JVRAllocBuckets::kControllers) JVRBehaviorStateMachine::StateMap();
    ZKURefCountedPtr<IZKPropertyVector> const list =
        description != nullptr ? description->getPropertyVector(kSubControllersToken, nullptr) : nullptr;
    // A description without a list gives an empty map, not null, so a machine without states is
    // still built. Null is returned only when the map itself can't be allocated.
    if (states == nullptr || !list)
    {
        return states;
    }
    ZKBehaviorNode* root = tree.getRoot();
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedPtr<IZKPropertyMap> const stateDescription =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        IJVRBehaviorState* const state =
            stateDescription ? mStates.createController(entity, stateDescription, variableTable) : nullptr;
        if (state == nullptr)
        {
            continue;
        }
        ZKStringToken const name = state->getBehaviorName();
        // A name of exactly kMaxStateNameLength characters is still accepted. A refused state is
        // not in the map yet, so it is deleted on the spot.
        if (name.getStr().length() > kMaxStateNameLength)
        {
            ZKString text;
            text.printf("AI %s: a behaviour state name of %lu characters is refused (at most %lu)", who,
                        name.getStr().length(), kMaxStateNameLength);
            mErrors.report(text.c_str());
            delete state;
            continue;
        }
        // A new name gives a null slot, on which delete does nothing. For a repeated name the
        // earlier state is deleted and the later one takes its place, so the last description in
        // the list wins.
        IJVRBehaviorState*& slot = (*states)[name];
        delete slot;
        slot = state;
        root = extendTree(root, name, who);
    }
    if (root != nullptr)
    {
        // Nodes get raw pointers to the states, so this waits until the list is done: a later
        // duplicate could still delete a state that was already attached. It also lets the list
        // name children before their parents.
        attachStates(*root, *states);
    }
    // The tree had no root before, so this is true once a first node was made. The traversal
    // vectors are built last, when all paths are in the tree, because the state machine walks
    // those vectors and not the child links.
    if (root != tree.getRoot())
    {
        tree.setRoot(root);
        tree.buildPreorderVector();
        tree.buildPostorderVector();
    }
    return states;
}

// Walks one name segment by segment from the root down and returns the root, which it creates if
// there is none. An existing root is returned unchanged, so the caller can pass the result on to
// the next name.
ZKBehaviorNode* JVRBehaviorStateMachineFactory::extendTree(ZKBehaviorNode* root, ZKStringToken const& name,
                                                           char const* who)
{
    ZKString const& text = name.getStr();
    unsigned long start = 0;
    ZKBehaviorNode* current = nullptr;
    // The last segment has no underscore after it, so its end is the text length and start moves
    // one past it, ending the loop. For "Root_Idle", 9 characters long, the segments are 0 to 4
    // and 5 to 9, and start becomes 10.
    while (start <= text.length())
    {
        long const found = text.find('_', start);
        unsigned long const end = found < 0 ? text.length() : static_cast<unsigned long>(found);
        // Leading, doubled or trailing underscores give empty segments, which make no node: "A__B"
        // walks A and then B.
        if (end == start)
        {
            start = end + 1;
            continue;
        }
        ZKStringToken const segment(text.substr(start, end - start));
        if (current == nullptr)
        {
            if (root == nullptr)
            {
                root = new (ZKBehaviorNode::kAllocBucketNodes) ZKBehaviorNode(nullptr, segment);
                if (root == nullptr)
                {
                    return nullptr;
                }
            }
            else if (!(root->getName() == segment))
            {
                // The mismatched first segment is dropped and the walk goes on from the existing
                // root: under the root "Main", the name "Other_Run" adds "Run" as a child of
                // "Main".
                ZKString report;
                report.printf(
                    "AI %s: behaviour state \"%s\" does not begin with the root \"%s\"; it hangs under the "
                    "root and never runs",
                    who, text.c_str(), root->getName().getStr().c_str());
                mErrors.report(report.c_str());
            }
            current = root;
        }
        else
        {
            current = current->createChild(segment);
        }
        start = end + 1;
    }
    return root;
}

void JVRBehaviorStateMachineFactory::attachStates(ZKBehaviorNode& node,
                                                  JVRBehaviorStateMachine::StateMap const& states)
{
    // A node that exists only as part of a longer name may have no state of its own; it is left as
    // it is, and its children are still visited. The map stays the owner of the states.
    auto const found = states.find(node.getFullName());
    if (found != states.end())
    {
        node.setBehaviorState(found->second);
    }
    for (ZKBehaviorNode* const child : node.getChildren())
    {
        attachStates(*child, states);
    }
}
