/*
 * Walks the picker's hits in their given order and stops at the first that passes.
 */
#include "game/tools/QXRayPickOutputFinder.h"

#include "entity/IZKRayPickOutputOperator.h"
#include "game/tools/QXCursorRayPicker.h"

#include <algorithm>

ZKRayPickOutput const* QXRayPickOutputFinder::findRayPickOutput(Operators const& operators) const
{
    for (ZKRayPickOutput const& output : mPicker.getOutputs())
    {
        // With no operators the first hit is taken, as all_of is true for an empty range.
        if (std::ranges::all_of(operators, [&](IZKRayPickOutputOperator const* op) { return (*op)(output); }))
        {
            return &output;
        }
    }
    return nullptr;
}
