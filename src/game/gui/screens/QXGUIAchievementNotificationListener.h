#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/setting/QXStoryStarter.h"
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "property/value/IZKPropertyVector.h"

#include <vector>

class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class IZKPropertyMap;
class IZKSettingManager;
class IZKTaskSource;
class QXGUIStateMachine;

// Announces completed achievements: each "AchievementCompleted" earns the task's stars and tokens
// and shows its banner in the always-open "AchievementPopups" layout, or, for a task that promotes
// the exhibit's rank ("ExhibitRank"), opens the keeper promotion dialog. Completions during a magic
// moment wait, with the pause menu held off, and play in arrival order when it finishes. It also
// routes the requests that open the achievement browser and carries out the browser's way back.
class QXGUIAchievementNotificationListener final : public ZKUListener
{
public:
    QXGUIAchievementNotificationListener(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                         IZKTaskSource const& tasks, IZKGUIManager& gui,
                                         QXGUIStateMachine& flow, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;

private:
    using Queue = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, kAllocBucketGeneral>>;

    void completed(IZKPropertyMap const& request);
    void queue(ZKIdentifier const& task);
    void playQueue();
    void handleCompletion(ZKIdentifier const& task);
    bool hasTag(IZKAGameTask& task, IZKAGameTask::Tags const& tag);
    void showPopup(ZKIdentifier const& task, bool global);
    void showExhibitAchievements(ZKURefCountedPtr<IZKPropertyMap> const& request);
    void setPopupVisible(bool visible);
    void leaveBrowser();
    // The "AnimalFamily" of the current setting; empty outside a family setting.
    ZKStringToken currentFamily() const;

    IZKSettingManager const& mSettings;
    bool mShowAllEnabled = true;
    IZKTaskSource const& mTasks;
    IZKGUILayout* mpPopups;
    QXGUIStateMachine& mFlow;
    ZKURefCountedPtr<IZKPropertyVector> mPopup;
    bool mMagicMomentRunning = false;
    Queue mQueue;
    QXStoryStarter mStories;
    IZKErrorHandler& mErrors;
    // Written by each task's display data in place, so a warm pop-up takes no memory.
    ZKGameTaskUIData mUIData;
    IZKAGameTask::Tasks mMatched;
};
