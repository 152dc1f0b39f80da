#include "logic/rules/ZKSetHavokFloatAction.h"

#include "core/math/ZKUTimekeeper.h"

ZKSetHavokFloatAction::ZKSetHavokFloatAction(ZKUTimekeeper const& time, IZKPropertyMap* table,
                                             ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                             ZKStringToken const& name, ZKFloatActionValue const& value)
    : ZKBehaviorGraphAction(std::move(graph), name), mTime(time), mTable(table), mValue(value)
{
}

void ZKSetHavokFloatAction::act(IZKBehaviorComponent& graph, ZKStringToken const& name)
{
    IZKPropertyMap const* const table = mTable.get();
    float value = mValue.read(table);
    if (mValue.isPerSecond())
    {
        float current = 0.0f;
        graph.getVariableValue(name, current);
        value = mValue.clamp(value * mTime.getFrameDeltaInSeconds() + current, table);
    }
    graph.setVariableValue(name, value);
}
