#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/IQXGUIAchievementDisplay.h"
#include "game/gui/screens/QXGUIAchievementBrowserDisplay.h"
#include "game/gui/screens/QXGUIAchievementCategoriesDisplay.h"
#include "game/gui/screens/QXGUIAchievementDetailDisplay.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/setting/economy/QXAchievementFilters.h"
#include "game/setting/economy/QXTaskCategoryCompletion.h"
#include "game/setting/economy/QXTaskCategoryTitle.h"
#include "logic/tasks/ZKATaskProgress.h"
#include "property/value/IZKPropertyVector.h"

class IQXSaveGameSlots;
class IZKDataSourceContainer;
class IZKGUILayout;
class IZKGUIManager;
class IZKTaskSource;
class IZKUResourceManager;
class QXAnimalGameData;
class QXGUIRankUpdater;
class QXGUIStateMachine;
class ZKARecentTasks;
class ZKAUnlockManager;

// The awards screen, "AchievementBrowserScreen": one layout showing the category list
// ("ActivateAchievementCategoryScreen"), a category's achievements ("ActivateAchievementBrowserScreen")
// or one achievement's detail ("ActivateAchievementDetailScreen"). A page's "CategoryTag" or
// "GUIListboxContentFilterID" chooses the list its pages share; without either the previous list
// stays. "ExitAchievementBrowserScreen" closes it and forgets the list.
class QXGUIAchievementBrowserListener final : public QXGUIListenerBase
{
public:
    // The task layer's parts the pages read: its tasks, recent completions and data sources.
    struct Services
    {
        IZKGUIManager& gui;
        IZKTaskSource const& tasks;
        ZKARecentTasks& recentTasks;
        IZKDataSourceContainer const& dataSources;
        ZKAUnlockManager const& unlocks;
        IZKUResourceManager& resources;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
        IQXSaveGameSlots const& slots;
        QXAnimalGameData const& animals;
    };

    QXGUIAchievementBrowserListener(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const& message) override;

private:
    void exit();
    void showPage(ZKUMessage const& message, IQXGUIAchievementDisplay& display, int context);
    void buildTaskList(IZKPropertyMap const* arguments);
    void sendBrowserData(ZKIdentifier const& category);
    void setOpen(bool open);

    Services mServices;
    IZKGUILayout* mpLayout;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
    ZKURefCountedPtr<IZKPropertyVector> mBrowserData;
    ZKURefCountedPtr<IZKPropertyVector> mBackground;
    ZKURefCountedPtr<IZKPropertyVector> mZooIndex;
    IQXGUIAchievementDisplay::Tasks mTasks;
    QXAchievementFilters mFilters;
    ZKATaskProgress mProgress;
    QXTaskCategoryCompletion mCompletion;
    QXTaskCategoryTitle mTitle;
    QXGUIAchievementBrowserDisplay mBrowserDisplay;
    QXGUIAchievementDetailDisplay mDetailDisplay;
    QXGUIAchievementCategoriesDisplay mCategoriesDisplay;
    IQXGUIAchievementDisplay* mpCurrent;
};
