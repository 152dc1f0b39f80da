#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class hkbBehaviorGraph;
class hkbGenerator;
class hkbStateMachine;

// A named copy of a behaviour graph's state-machine nesting, made once: each node is a state
// machine, named by the names from the root down joined with "_" (the form of the mirror tree's full
// names). Blenders, modifier generators and references pass their state machines up to the nearest
// state machine above them.
class ZKHavokBehaviorGraph
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(15);
    // Room a node keeps for the children moved up into it.
    static constexpr unsigned long kReservedChildren = 32;
    static constexpr unsigned long kNameCapacity = 512;
    static constexpr unsigned long kPrefixCapacity = 1024;
    // Nesting deeper than this is not followed (graphs referring to each other nest for ever).
    static constexpr int kMaxDepth = 64;

    struct BehaviorNode
    {
        ZKStringToken name;
        std::vector<BehaviorNode, ZKAllocator<BehaviorNode, static_cast<eAllocBucket>(49)>> children;
    };

    // A null graph gives an unnamed root without children.
    explicit ZKHavokBehaviorGraph(hkbBehaviorGraph const* graph);
    virtual ~ZKHavokBehaviorGraph();
    ZKHavokBehaviorGraph(ZKHavokBehaviorGraph const&) = delete;
    ZKHavokBehaviorGraph& operator=(ZKHavokBehaviorGraph const&) = delete;

    virtual BehaviorNode const& getRootNode() const { return mRoot; }
    hkbBehaviorGraph const* getGraph() const { return mpGraph; }

    // State machines, modifier generators, blenders and behaviour references (and their kinds).
    static bool isSupportedNodeType(hkbGenerator const* node);
    // The generator of the machine's current state, or null.
    static hkbGenerator* getCurrentStateGenerator(hkbStateMachine const* machine);
    // The generator of the current state of the referenced graph's root machine, or null.
    static hkbGenerator* getReferencedGenerator(hkbGenerator const* reference);

private:
    static void copy(hkbGenerator const* node, char const* prefix, BehaviorNode& into, int depth);
    static void append(BehaviorNode& into, BehaviorNode&& child);

    hkbBehaviorGraph const* mpGraph;
    BehaviorNode mRoot;
};
