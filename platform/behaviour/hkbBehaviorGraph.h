#pragma once
#include "behaviour/hkbBehaviorGraphData.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbSymbolIdMap.h"

#include <memory>
#include <vector>

struct hkbContext;
struct hkbEvent;
class hkbEventQueue;

// A behaviour graph: a root generator and the graph's variables and events. The graph keeps the
// list of active nodes (those getChildren(FLAG_ACTIVE_ONLY) reaches from the root) and runs them
// itself: a node is activated before its children when it joins the list and deactivated after
// them when it leaves. Each update hands the queued events to the active nodes, parents first
// (events raised while doing so wait for the next update); refreshes the sync infos, children
// first; then updates the nodes, parents first, a synced child by the step that keeps it at its
// parent's phase. generate fills an output from the active generators, children first. The lists
// of one frame live in storage reused from frame to frame.
class hkbBehaviorGraph : public hkbNode
{
public:
    hkbBehaviorGraph() = default;
    // A graph around one generator with a copy of another graph's data, to run the generator by
    // itself (sampling it offline).
    hkbBehaviorGraph(hkbGenerator* root, hkbBehaviorGraphData const& data);
    ~hkbBehaviorGraph() override;

    // Takes a reference to the generator and drops the one it held.
    void setRootGenerator(hkbGenerator* root);
    hkbGenerator* getRootGenerator() const { return m_root; }
    hkbBehaviorGraphData& getData() { return m_data; }
    hkbBehaviorGraphData const& getData() const { return m_data; }

    // A new, inactive graph with a copy of this one's variables and events. With cloneNodes its
    // nodes are clones (sharing what the nodes refer to, with a state of their own); otherwise it
    // runs this graph's nodes. Null, reported, when a node cannot be cloned.
    hkbBehaviorGraph* clone(bool cloneNodes, bool shareReferencedGraphs) const;
    using hkbNode::clone;

    // The linked ids of the graph's symbols; empty until the graph is linked.
    hkbSymbolIdMap& getEventIdMap() { return m_eventIdMap; }
    hkbSymbolIdMap const& getEventIdMap() const { return m_eventIdMap; }
    hkbSymbolIdMap& getVariableIdMap() { return m_variableIdMap; }
    hkbSymbolIdMap const& getVariableIdMap() const { return m_variableIdMap; }
    hkbSymbolIdMap& getAttributeIdMap() { return m_attributeIdMap; }
    hkbSymbolIdMap const& getAttributeIdMap() const { return m_attributeIdMap; }

    // The first activation under a root precomputes every node below it.
    void activate(hkbContext const& context);
    void deactivate(hkbContext const& context);
    bool isActive() const { return m_active; }
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    // An event whose id lies outside the event table is ignored. A node that joins the active ones
    // through the event sees it too, once activated (a state machine entered on a global event
    // takes its own transition on it).
    void handleEvent(hkbContext const& context, hkbEvent const& event);
    void generate(hkbContext const& context, hkbGeneratorOutput& output);
    // Moves a generator that takes part in the output now to a local time; others are left alone.
    void setActiveGeneratorLocalTime(hkbContext const& context, hkbGenerator* generator, hkReal localTime);

    // The active nodes, each parent before its children.
    std::vector<hkbGenerator*> const& getActiveNodes() const { return m_activeNodes; }
    bool isActiveNode(hkbGenerator const* node) const;
    // Restarts an active generator before the graph next runs its nodes: it and the active nodes
    // below it are deactivated and activated again.
    void requestReset(hkbGenerator* generator);

private:
    hkbContext contextOfThisGraph(hkbContext const& context);
    // False, reported, when the graph is running already (it refers to itself through a node).
    bool enter();
    void handleEventNow(hkbContext const& context, hkbEvent const& event);
    bool visitOnce(hkbGenerator* node);
    void refreshActiveNodes(hkbContext const& context);
    void collectActive(hkbContext const& context, hkbGenerator* node);
    // Runs a step of the node between copying its bound variables in and its outputs out.
    template <class Step> void runBound(hkbContext const& context, hkbGenerator* node, Step step);
    void applyResets(hkbContext const& context);
    void deactivateSubtree(hkbContext const& context, hkbGenerator* node);
    void dispatchEvent(hkbContext const& context, hkbGenerator* node, hkbEvent const& event);
    bool handleOnce(hkbGenerator* node);
    void updateNode(hkbContext const& context, hkbGenerator* node, hkReal timestep, hkbEventQueue& queue);
    void generateNode(hkbContext const& context, hkbGenerator const& node, hkbGeneratorOutput& output);
    hkbGeneratorOutput& scratchOutput(int numPoseLocal);

    hkbGenerator* m_root = nullptr;
    hkbBehaviorGraphData m_data;
    hkbSymbolIdMap m_eventIdMap;
    hkbSymbolIdMap m_variableIdMap;
    hkbSymbolIdMap m_attributeIdMap;
    bool m_active = false;
    bool m_running = false;
    // Whether the nodes under the root were precomputed (on the first activation under it).
    bool m_precomputed = false;
    std::vector<hkbGenerator*> m_activeNodes;
    // The walks' own lists, reused from frame to frame.
    std::vector<hkbGenerator*> m_nextActiveNodes;
    std::vector<hkbGenerator*> m_visited;
    std::vector<hkbGenerator*> m_handled;
    std::vector<hkbGenerator*> m_pendingResets;
    std::vector<hkbGenerator::ChildInfo> m_childStack;
    // Children's outputs of one generate, reused from frame to frame.
    std::vector<std::unique_ptr<hkbGeneratorOutput>> m_scratch;
    std::size_t m_scratchUsed = 0;
    std::vector<hkbGeneratorOutput const*> m_childOutputs;
};
