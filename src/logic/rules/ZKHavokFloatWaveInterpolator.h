#pragma once
#include "logic/rules/ZKBehaviorGraphAction.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"

class ZKUTimekeeper;

// Drives a float variable of the graph along a sine wave over the time since the action was built:
// amplitude * sin(frequency * elapsed) + offset, the three read from variables of the table at
// every execution (0 when absent, frequency in radians per second).
class ZKHavokFloatWaveInterpolator final : public ZKBehaviorGraphAction
{
public:
    ZKHavokFloatWaveInterpolator(ZKUTimekeeper const& time, IZKPropertyMap* table,
                                 ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& name,
                                 ZKPropertyKey const& amplitude, ZKPropertyKey const& frequency,
                                 ZKPropertyKey const& offset);

private:
    void act(IZKBehaviorComponent& graph, ZKStringToken const& name) override;
    float read(ZKPropertyKey const& key) const;

    ZKUTimekeeper const& mTime;
    ZKVariableTableRef mTable;
    ZKPropertyKey mAmplitude;
    ZKPropertyKey mFrequency;
    ZKPropertyKey mOffset;
    float mElapsed = 0.0f;
};
