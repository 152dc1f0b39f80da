/*
 * Passes each moment on to the members in list order. Exit is not reversed, so the member added
 * first is also the first to leave.
 */
#include "logic/statemachine/ZKStateActionList.h"

ZKStateActionList::~ZKStateActionList()
{
    for (IZKStateAction* member : mMembers)
    {
        delete member;
    }
}

void ZKStateActionList::executeOnEnter()
{
    for (IZKStateAction* member : mMembers)
    {
        member->executeOnEnter();
    }
}

void ZKStateActionList::executeOnUpdate()
{
    for (IZKStateAction* member : mMembers)
    {
        member->executeOnUpdate();
    }
}

void ZKStateActionList::executeOnExit()
{
    for (IZKStateAction* member : mMembers)
    {
        member->executeOnExit();
    }
}
