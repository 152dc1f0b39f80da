/*
 * Asks the members in stored order, so a cheap or likely one placed first spares the rest.
 */
#include "logic/rules/ZKOrGroup.h"

bool ZKOrGroup::compare()
{
    // Without this case an empty group would fall through the loop and be false.
    if (getMembers().empty())
    {
        return true;
    }
    for (IZKComparison* member : getMembers())
    {
        if (member->compare())
        {
            return true;
        }
    }
    return false;
}
