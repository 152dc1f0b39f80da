/*
 * Runs its operators on an entity in the order added; an empty list gives false.
 */
#include "entity/ZKEntityOperatorList.h"

#include <utility>

void ZKEntityOperatorList::addOperator(ZKURefCountedPtr<IZKEntityOperator> op)
{
    mOperators.push_back(std::move(op));
}

bool ZKEntityOperatorList::operateOnEnt(IZKEntity& entity)
{
    bool any = false;
    for (ZKURefCountedPtr<IZKEntityOperator> const& op : mOperators)
    {
        // The call stands left of the "or", so an earlier true cannot skip it.
        any = (op && op->operateOnEnt(entity)) || any;
    }
    return any;
}
