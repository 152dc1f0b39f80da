#pragma once
#include "animation/IZKBehaviorComponent.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

// Raises the behaviour event that the object in its slot offers (a sleep or performance point) on
// the animal's behaviour graph. Nothing without a record, an event or a graph.
class ZKPerceptionInfoSendPerformanceEventAction final : public IZKAction
{
public:
    explicit ZKPerceptionInfoSendPerformanceEventAction(ZKURefCountedConstPtr<IZKPropertyMap> description);

    void execute() override;

private:
    ZKPerceptionInfoSlot mSlot;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
};
