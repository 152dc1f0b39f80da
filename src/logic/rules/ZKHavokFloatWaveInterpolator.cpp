/*
 * Writes a sine wave into a variable of the behaviour graph, one sample per execution. Each act
 * moves the elapsed time on and then computes the sample from the table's present values.
 */
#include "logic/rules/ZKHavokFloatWaveInterpolator.h"

#include "core/math/ZKUTimekeeper.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

ZKHavokFloatWaveInterpolator::ZKHavokFloatWaveInterpolator(ZKUTimekeeper const& time, IZKPropertyMap* table,
                                                           ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                                           ZKStringToken const& name,
                                                           ZKPropertyKey const& amplitude,
                                                           ZKPropertyKey const& frequency,
                                                           ZKPropertyKey const& offset)
    : ZKBehaviorGraphAction(std::move(graph), name), mTime(time), mTable(table), mAmplitude(amplitude),
      mFrequency(frequency), mOffset(offset)
{
}

void ZKHavokFloatWaveInterpolator::act(IZKBehaviorComponent& graph, ZKStringToken const& name)
{
    // Added before the sample is taken, so the first execution is already one frame into the wave.
    mElapsed += mTime.getFrameDeltaInSeconds();
    // Amplitude 2, frequency pi, offset 1 and 0.5 seconds elapsed give 2 * sin(pi / 2) + 1 = 3.
    graph.setVariableValue(name, read(mAmplitude) * std::sin(read(mFrequency) * mElapsed) + read(mOffset));
}

float ZKHavokFloatWaveInterpolator::read(ZKPropertyKey const& key) const
{
    IZKPropertyMap const* const table = mTable.get();
    // With a frequency of 0 the sine is 0 and the variable rests at the offset.
    return table != nullptr ? table->getFloat(key, 0.0f) : 0.0f;
}
