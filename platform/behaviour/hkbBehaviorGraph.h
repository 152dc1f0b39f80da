#pragma once
#include "behaviour/hkbBehaviorGraphData.h"
#include "behaviour/hkbNode.h"

#include <memory>
#include <vector>

struct hkbContext;
struct hkbEvent;
class hkbEventQueue;
class hkbGenerator;
class hkbGeneratorOutput;

// A behaviour graph: a root generator and the graph's variables and events. Each update first
// hands the queued events to the active nodes (events raised while doing so wait for the next
// update), then advances the nodes; generate fills an output from the active generators, children
// first.
class hkbBehaviorGraph : public hkbNode
{
public:
    hkbBehaviorGraph() = default;
    ~hkbBehaviorGraph() override;

    // Takes a reference to the generator and drops the one it held.
    void setRootGenerator(hkbGenerator* root);
    hkbGenerator* getRootGenerator() const { return m_root; }
    hkbBehaviorGraphData& getData() { return m_data; }
    hkbBehaviorGraphData const& getData() const { return m_data; }

    void activate(hkbContext const& context);
    void deactivate(hkbContext const& context);
    bool isActive() const { return m_active; }
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    // An event whose id lies outside the event table is ignored.
    void handleEvent(hkbContext const& context, hkbEvent const& event);
    void generate(hkbContext const& context, hkbGeneratorOutput& output);
    // Moves a generator that takes part in the output now to a local time; others are left alone.
    void setActiveGeneratorLocalTime(hkbContext const& context, hkbGenerator* generator, hkReal localTime);

private:
    void generateNode(hkbContext const& context, hkbGenerator const& node, hkbGeneratorOutput& output);
    hkbGeneratorOutput& scratchOutput(int numPoseLocal);

    hkbGenerator* m_root = nullptr;
    hkbBehaviorGraphData m_data;
    bool m_active = false;
    // Children's outputs of one generate, reused from frame to frame.
    std::vector<std::unique_ptr<hkbGeneratorOutput>> m_scratch;
    std::size_t m_scratchUsed = 0;
    std::vector<hkbGeneratorOutput const*> m_childOutputs;
};
