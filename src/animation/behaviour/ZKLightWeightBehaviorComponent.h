#pragma once
#include "animation/behaviour/ZKBehaviorComponentBase.h"
#include "core/message/ZKUListener.h"

#include <memory>

class hkbGeneratorOutput;

// The behaviour component of animated props and of animals until they get the full one: it plays
// its graph in place (root motion is ignored and the entity's transform left alone) and listens only
// to "SendBehaviorEvent" at its entity. The graph is set up at the entity's placement when made.
class ZKLightWeightBehaviorComponent : public ZKBehaviorComponentBase, public ZKUListener
{
public:
    // The step the ragdoll controller is driven by, a physics step.
    static constexpr float kRagdollStep = 1.0f / 30.0f;

    explicit ZKLightWeightBehaviorComponent(IZKBehaviorKit::ComponentArgs const& args);
    ~ZKLightWeightBehaviorComponent() override;

    void processMessage(ZKUMessage const& message) override;
    // Hands the graph the events queued since the update and writes its pose into the base pose.
    void generate(float deltaSeconds, ZKUTransform& transform) override;

private:
    void resetOutput();

    unsigned int mGUID;
    std::unique_ptr<hkbGeneratorOutput> mOutput;
};
