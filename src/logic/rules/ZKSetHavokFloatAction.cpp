/*
 * Writes a float to the graph through the value object, which also gets the old value when it
 * works per second.
 */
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
    float current = 0.0f;
    // A plain set needs no old value, so the read is skipped and 0 is passed.
    if (mValue.isPerSecond())
    {
        graph.getVariableValue(name, current);
    }
    // The add flag is fixed at false, so accumulation happens only per second.
    graph.setVariableValue(name, mValue.apply(current, false, mTime.getFrameDeltaInSeconds(), mTable.get()));
}
