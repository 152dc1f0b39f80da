/*
 * Builds a tree of named nodes from a behaviour graph in one recursive walk started by the
 * constructor. copy fills the node it is given, resolves references on the way and hands each
 * child subtree to append, which either hangs it below as a node or dissolves it into its parent;
 * whether the subtree has a name decides. The tree is not updated afterwards, so a reference shows
 * the state that was current during construction.
 */
#include "animation/behaviour/ZKHavokBehaviorGraph.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbStateMachine.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

ZKHavokBehaviorGraph::ZKHavokBehaviorGraph(hkbBehaviorGraph const* graph) : mpGraph(graph)
{
    if (graph != nullptr)
    {
        copy(graph->getRootGenerator(), "", mRoot, 0);
    }
}

ZKHavokBehaviorGraph::~ZKHavokBehaviorGraph() = default;

bool ZKHavokBehaviorGraph::isSupportedNodeType(hkbGenerator const* node)
{
    // dynamic_cast of a null pointer gives null, so a null child counts as unsupported and copy
    // skips it.
    return dynamic_cast<hkbStateMachine const*>(node) != nullptr ||
           dynamic_cast<hkbModifierGenerator const*>(node) != nullptr ||
           dynamic_cast<hkbBlenderGenerator const*>(node) != nullptr ||
           dynamic_cast<hkbBehaviorReferenceGenerator const*>(node) != nullptr;
}

hkbGenerator* ZKHavokBehaviorGraph::getCurrentStateGenerator(hkbStateMachine const* machine)
{
    hkbStateMachine::StateInfo const* const state =
        machine != nullptr ? machine->findState(machine->getCurrentStateId()) : nullptr;
    return state != nullptr ? state->m_generator : nullptr;
}

hkbGenerator* ZKHavokBehaviorGraph::getReferencedGenerator(hkbGenerator const* reference)
{
    auto const* const node = dynamic_cast<hkbBehaviorReferenceGenerator const*>(reference);
    hkbBehaviorGraph const* const graph = node != nullptr ? node->getBehavior() : nullptr;
    return graph != nullptr
               ? getCurrentStateGenerator(dynamic_cast<hkbStateMachine const*>(graph->getRootGenerator()))
               : nullptr;
}

void ZKHavokBehaviorGraph::copy(hkbGenerator const* node, char const* prefix, BehaviorNode& into, int depth)
{
    // Graphs that refer to each other would lead the copy round for ever.
    if (node == nullptr || depth > kMaxDepth)
    {
        return;
    }
    if (dynamic_cast<hkbBehaviorReferenceGenerator const*>(node) != nullptr)
    {
        // A reference leaves no node of its own: its target is copied into the same node with the
        // same prefix. The added depth is what ends a ring of references.
        copy(getReferencedGenerator(node), prefix, into, depth + 1);
        return;
    }
    hkbGenerator::ChildrenInfo children;
    node->getChildren(0, children);
    std::string childPrefix = prefix;
    if (dynamic_cast<hkbModifierGenerator const*>(node) == nullptr &&
        dynamic_cast<hkbBlenderGenerator const*>(node) == nullptr)
    {
        // Under a machine "Root", a machine "Move" gets the prefix "Root_" and becomes
        // "Root_Move"; a blender between them skips this block and passes "Root_" on unchanged. A
        // name is cut to 511 characters, so the prefix made from it has at most 512.
        std::string name = std::string(prefix) + node->getName();
        name.resize(std::min<std::size_t>(name.size(), kNameCapacity - 1));
        into.name = ZKStringToken(name.c_str());
        childPrefix = name + "_";
        childPrefix.resize(std::min<std::size_t>(childPrefix.size(), kPrefixCapacity - 1));
    }
    for (int i = 0; i < children.getSize(); ++i)
    {
        hkbGenerator const* const child = children.getGenerator(i);
        if (isSupportedNodeType(child))
        {
            BehaviorNode fresh;
            copy(child, childPrefix.c_str(), fresh, depth + 1);
            append(into, std::move(fresh));
        }
    }
}

void ZKHavokBehaviorGraph::append(BehaviorNode& into, BehaviorNode&& child)
{
    if (into.children.capacity() < kReservedChildren)
    {
        into.children.reserve(kReservedChildren);
    }
    // A child stays unnamed when it is a blender or modifier generator, or a reference that led to
    // nothing; its children move up in their order and the empty shell is dropped.
    if (!child.name.empty())
    {
        into.children.push_back(std::move(child));
        return;
    }
    into.children.insert(into.children.end(), std::make_move_iterator(child.children.begin()),
                         std::make_move_iterator(child.children.end()));
}
