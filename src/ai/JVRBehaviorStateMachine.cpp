/*
 * Drives the states of a behaviour graph from the active marks on a mirror tree. Each update lets
 * the component mark the nodes, then makes three passes over the tree: leave, enter, and update
 * with the frame's end. The order of the passes matters, because all of them compare a node's
 * present mark with its previous one.
 */
#include "ai/JVRBehaviorStateMachine.h"

#include "ai/IJVRBehaviorState.h"
#include "animation/tree/ZKBehaviorTree.h"
#include "core/platform/ISALReportWriter.h"

#include <utility>

JVRBehaviorStateMachine::JVRBehaviorStateMachine(ZKURefCountedPtr<IZKBehaviorComponent> component,
                                                 StateMap* states, ZKBehaviorTree* tree,
                                                 ISALReportWriter* reports, ZKStringToken who)
    : mpStates(states), mComponent(std::move(component)), mpTree(tree), mpReports(reports), mWho(who)
{
    mLine.reserve(256, false);
}

JVRBehaviorStateMachine::~JVRBehaviorStateMachine()
{
    delete mpTree;
    for (auto const& entry : *mpStates)
    {
        delete entry.second;
    }
    delete mpStates;
}

void JVRBehaviorStateMachine::report(char const* verb, ZKBehaviorNode const& node)
{
    if (mpReports == nullptr)
    {
        return;
    }
    mLine.printf("AI %s: %s %s", mWho.getStr().c_str(), verb, node.getFullName().getStr().c_str());
    mpReports->addReportLine(mLine.c_str());
}

void JVRBehaviorStateMachine::update()
{
    ZKBehaviorNode* const root = mpTree->getRoot();
    if (mComponent)
    {
        mComponent->updateBehaviorTree(root);
    }
    if (root == nullptr)
    {
        return;
    }
    // Postorder visits children before their parents, and this pass finishes before the next
    // begins, so each state being left has exited before a new one is entered.
    for (ZKBehaviorNode* const node : mpTree->getPostorder())
    {
        if (node->wasActive() && !node->isActive())
        {
            report("exited", *node);
            node->getBehaviorState()->onExit();
        }
    }
    for (ZKBehaviorNode* const node : mpTree->getPreorder())
    {
        if (node->isActive() && !node->wasActive())
        {
            report("entered", *node);
            node->getBehaviorState()->onEnter();
        }
    }
    mpActiveLeaf = nullptr;
    for (ZKBehaviorNode* const node : mpTree->getPreorder())
    {
        if (node->isActive())
        {
            // A state entered in this frame gets only onEnter; its first onUpdate comes in the
            // next frame it is still active.
            if (node->wasActive())
            {
                node->getBehaviorState()->onUpdate();
            }
            // Each active node overwrites the last, so the final one in preorder wins: with Root
            // and Root_A active, the result is Root_A. It stays null when no node is active.
            mpActiveLeaf = static_cast<IJVRBehaviorState const*>(node->getBehaviorState());
        }
        // This has to follow the last use of the node's marks, so it can't move into an earlier
        // pass.
        node->endFrame();
    }
}
