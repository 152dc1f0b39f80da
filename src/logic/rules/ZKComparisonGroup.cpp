/*
 * Deletes or resets the owned members one after another; reset needs each pointer to be non-null.
 */
#include "logic/rules/ZKComparisonGroup.h"

ZKComparisonGroup::~ZKComparisonGroup()
{
    for (IZKComparison* member : mMembers)
    {
        delete member;
    }
}

void ZKComparisonGroup::reset()
{
    for (IZKComparison* member : mMembers)
    {
        member->reset();
    }
}
