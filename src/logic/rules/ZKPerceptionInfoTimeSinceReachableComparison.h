#pragma once
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"

class IZKUTimekeeper;

// Tests how long the object in its slot has been unreachable, counted by the test itself: 0 while
// the record is reachable, growing by the frame time at each check while it is not. The count only
// grows while the test is checked, and only reset() clears it. An empty slot fails.
class ZKPerceptionInfoTimeSinceReachableComparison final
    : public ZKPerceptionInfoValueComparison<ZKFloatComparison>
{
public:
    ZKPerceptionInfoTimeSinceReachableComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                                 ZKFloatComparison* test, IZKUTimekeeper const& timekeeper)
        : ZKPerceptionInfoValueComparison(std::move(description), test), mTimekeeper(timekeeper)
    {
    }

    void reset() override { mUnreachableTime = 0.0f; }

private:
    bool read(ZKPerceptionInfo const* record, float& value) override;

    IZKUTimekeeper const& mTimekeeper;
    float mUnreachableTime = 0.0f;
};
