/*
 * Runs the owned actions in order and deletes them with the group.
 */
#include "logic/rules/ZKActionGroup.h"

ZKActionGroup::~ZKActionGroup()
{
    for (IZKAction* member : mMembers)
    {
        delete member;
    }
}

void ZKActionGroup::execute()
{
    // Members are not checked for null, so the list must hold none.
    for (IZKAction* member : mMembers)
    {
        member->execute();
    }
}
