#include "property/value/ZKPropertyMapOperatorListRandom.h"

#include "core/math/IZKURandom.h"

void ZKPropertyMapOperatorListRandom::operate(IZKPropertyMap& map)
{
    // The chooser gives 0 for an empty list, and no operator is there.
    Operators const& operators = getOperators();
    int const index = mRandom.chooseIndex(operators.size());
    if (index < 0 || static_cast<unsigned long>(index) >= operators.size())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMapOperator> const op = operators[index];
    if (op)
    {
        op->operate(map);
    }
}
