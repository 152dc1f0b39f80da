/*
 * Walks the picker's hits, which come nearest first, and returns the first live entity that passes
 * all operators; testing a hit stops at the first operator that refuses it.
 */
#include "game/tools/QXClosestEntityUnderCursorFinder.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"
#include "game/tools/QXCursorRayPicker.h"

#include <algorithm>

IZKEntity* QXClosestEntityUnderCursorFinder::getClosest(Operators const& operators) const
{
    for (ZKRayPickOutput const& output : mPicker.getOutputs())
    {
        auto* const entity = const_cast<IZKEntity*>(output.entity.getConst());
        if (entity != nullptr &&
            std::ranges::all_of(operators, [&](IZKEntityOperator* op) { return op->operateOnEnt(*entity); }))
        {
            return entity;
        }
    }
    return nullptr;
}
