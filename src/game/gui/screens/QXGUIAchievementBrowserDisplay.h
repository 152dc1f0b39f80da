#pragma once
#include "game/gui/screens/IQXGUIAchievementDisplay.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class ZKATaskProgress;

// The list page: one "addAchievementItem" per task of the shared list, in list order.
class QXGUIAchievementBrowserDisplay final : public IQXGUIAchievementDisplay
{
public:
    QXGUIAchievementBrowserDisplay(IZKGUILayout* layout, Tasks const& tasks, ZKATaskProgress const& progress);

    void display() override;

private:
    IZKGUILayout* mpLayout;
    Tasks const& mTasks;
    ZKATaskProgress const& mProgress;
    ZKURefCountedPtr<IZKPropertyVector> mItem;
    ZKGameTaskUIData mUIData;
};
