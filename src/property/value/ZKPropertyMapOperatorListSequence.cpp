#include "property/value/ZKPropertyMapOperatorListSequence.h"

void ZKPropertyMapOperatorListSequence::operate(IZKPropertyMap& map)
{
    Operators const& operators = getOperators();
    for (unsigned long i = 0; i < operators.size(); ++i)
    {
        // A copy held for the call: the operator may change the list.
        ZKURefCountedPtr<IZKPropertyMapOperator> const op = operators[i];
        if (op)
        {
            op->operate(map);
        }
    }
}
