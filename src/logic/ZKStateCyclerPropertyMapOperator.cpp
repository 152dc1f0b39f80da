#include "logic/ZKStateCyclerPropertyMapOperator.h"

void ZKStateCyclerPropertyMapOperator::operate(IZKPropertyMap& map)
{
    Operators const& operators = getOperators();
    if (operators.empty())
    {
        return;
    }
    int& position = mPosition.getStoredValue(map);
    unsigned long const index = static_cast<unsigned int>(position) % operators.size();
    // Stepped before the run: the operator may reach this cycler again through the same map.
    position = static_cast<int>((index + 1) % operators.size());
    ZKURefCountedPtr<IZKPropertyMapOperator> const op = operators[index];
    if (op)
    {
        op->operate(map);
    }
}
