/*
 * Resolves the table, lets the subclass compute, then stores the result.
 */
#include "logic/rules/ZKPropertyUpdater.h"

#include "property/value/IZKPropertyMap.h"

void ZKPropertyUpdater::execute()
{
    IZKPropertyMap* const table = mTable.get();
    if (table == nullptr)
    {
        return;
    }
    float const value = compute(*table);
    // Looked up only after compute, so no pointer is held across the virtual call.
    if (float* const target = table->getPropertyPointer<float>(mTarget))
    {
        *target = value;
    }
}
