/*
 * Asks members in order, so their order decides which ones get to change their state.
 */
#include "logic/rules/ZKAndGroup.h"

bool ZKAndGroup::compare()
{
    for (IZKComparison* member : getMembers())
    {
        if (!member->compare())
        {
            return false;
        }
    }
    return true;
}
