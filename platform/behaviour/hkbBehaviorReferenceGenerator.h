#pragma once
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGenerator.h"

#include <string>

class hkbBehaviorGraph;

// Runs another behaviour graph (named by behaviorName, given by setBehavior) as one generator.
// Events go in and come out through the graphs' linked ids (by name when either graph is unlinked);
// each update the graph's linked variables take the values of the graph running this node.
class hkbBehaviorReferenceGenerator : public hkbGenerator
{
public:
    hkbBehaviorReferenceGenerator() = default;
    ~hkbBehaviorReferenceGenerator() override;

    std::string m_behaviorName;

    // Takes a reference to the graph and drops the one it held.
    void setBehavior(hkbBehaviorGraph* behavior);
    hkbBehaviorGraph* getBehavior() const { return m_behavior; }

    // A clone refers to the same graph when the map shares referenced graphs, else to none yet.
    hkbBehaviorReferenceGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void deactivate(hkbContext const& context) override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    static hkInt32 mapEventId(hkbBehaviorGraph const& from, hkInt32 id, hkbBehaviorGraph const& to);
    void copyLinkedVariables(hkbBehaviorGraph const& from);

    hkbBehaviorGraph* m_behavior = nullptr;
    // The events the graph raises, before they go out in the outer graph's ids.
    hkbEventQueue m_raised{hkbEventQueue::kTemporaryCapacity};
};
