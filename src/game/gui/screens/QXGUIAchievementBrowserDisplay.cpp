/*
 * Fills one reusable argument vector per task and sends it to the layout, so the list page is a
 * series of commands, not one block of data. The task list and the progress source are held by
 * reference, so both must outlive this object, and each display() call shows the list as it stands
 * then.
 */
#include "game/gui/screens/QXGUIAchievementBrowserDisplay.h"

#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "logic/tasks/ZKATaskProgress.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

QXGUIAchievementBrowserDisplay::QXGUIAchievementBrowserDisplay(IZKGUILayout* layout, Tasks const& tasks,
                                                               ZKATaskProgress const& progress)
    : mpLayout(layout), mTasks(tasks), mProgress(progress),
      mItem(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_string,
                                     kPropertyType_Identifier, kPropertyType_bool, kPropertyType_float,
                                     kPropertyType_UnsignedInt}))
{
}

void QXGUIAchievementBrowserDisplay::display()
{
    if (mpLayout == nullptr || !mItem)
    {
        return;
    }
    for (IZKAGameTask const* task : mTasks)
    {
        task->getUIData(mUIData);
        ZKUnicodeString& title = mItem->at(0)->get<ZKUnicodeString>();
        // The same vector serves each task, so the previous title is emptied before the next is
        // built; a loc id that yields no text would otherwise show the last task's title.
        title.set(u"");
        ZKUILocIDBuilder::buildUIStringForLocID(mUIData.titleLocID, title);
        mItem->at(1)->get<ZKString>() = mUIData.iconName;
        mItem->at(2)->get<ZKIdentifier>() = task->getID();
        mItem->at(3)->get<bool>() = task->isComplete();
        mItem->at(4)->get<float>() = mProgress.getProgressForTask(*task);
        mItem->at(5)->get<unsigned int>() = mUIData.tokenAward;
        mpLayout->sendCommand("addAchievementItem", &mItem);
    }
}
