/*
 * Combines the unlock manager, the new-item markers and the task source into what a screen shows
 * of locked things. A price decides the path in getUnlockData: priced things return early, and
 * free ones get the title of their required task. isLockedViaList applies the same split to a
 * group.
 */
#include "game/setting/economy/QXUnlockDataHelper.h"

#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/tasks/IZKTaskSource.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "ui/ZKUILocIDBuilder.h"

void QXUnlockDataHelper::getUnlockData(ZKIdentifier const& id, QXUnlockDisplayData& data) const
{
    IZKUnlockable const& unlockable = mUnlocks.getUnlockable(id);
    data.locked = !unlockable.isUnlocked();
    data.cost = unlockable.getCost();
    if (data.cost != 0)
    {
        data.isNew = false;
        return;
    }
    getRequirementText(unlockable, data.requirementText);
    data.isNew = mNewItems.isNew(id);
}

void QXUnlockDataHelper::getRequirementText(IZKUnlockable const& unlockable, ZKUnicodeString& text) const
{
    IZKAGameTask const* const task = mTasks.findTaskByID(unlockable.getRequirement());
    if (task == nullptr)
    {
        return;
    }
    ZKGameTaskUIData ui;
    task->getUIData(ui);
    ZKUILocIDBuilder::buildUIStringForLocID(ui.titleLocID, text);
}

bool QXUnlockDataHelper::isLockedViaList(IDs const& ids, ZKUnicodeString* text) const
{
    // Without this return, allLocked would stay true for an empty list and report a lock that no
    // unlockable imposes.
    if (ids.empty())
    {
        return false;
    }
    bool allLocked = true;
    bool anyCost = false;
    IZKUnlockable const* candidate = nullptr;
    for (ZKIdentifier const& id : ids)
    {
        IZKUnlockable const& unlockable = mUnlocks.getUnlockable(id);
        bool const locked = !unlockable.isUnlocked();
        allLocked = allLocked && locked;
        anyCost = anyCost || unlockable.getCost() != 0;
        // With A and B both free and locked, the candidate ends as B, whose task title is used. If
        // B is unlocked, A stays the candidate but allLocked is false, so the text is left alone.
        if (!anyCost && locked)
        {
            candidate = &unlockable;
        }
    }
    if (text != nullptr && !anyCost && allLocked && candidate != nullptr)
    {
        getRequirementText(*candidate, *text);
    }
    return allLocked;
}
