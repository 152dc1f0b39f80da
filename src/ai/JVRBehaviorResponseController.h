#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "logic/IZKPropertyMapOperator.h"

// Applies property-map operators to its entity as the entity's graph reports a behaviour state
// active, inactive or ready ("ActiveBehaviorState", "InactiveBehaviorState", "ReadyBehaviorState",
// targeted at the entity). A report without its operator is ignored.
class JVRBehaviorResponseController final : public ZKController
{
public:
    using Operator = ZKURefCountedPtr<IZKPropertyMapOperator>;

    JVRBehaviorResponseController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                  Operator active, Operator inactive, Operator ready);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    ZKEntityHandle mEntity;
    Operator mActive;
    Operator mInactive;
    Operator mReady;
};
