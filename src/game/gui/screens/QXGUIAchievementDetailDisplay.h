#pragma once
#include "core/string/ZKIdentifier.h"
#include "game/gui/screens/IQXGUIAchievementDisplay.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class ZKATaskProgress;
class ZKAUnlockManager;

// The detail page of one task of the shared list: its texts, award, progress, place in the list
// and the unlockables it opens. The movie's arrows page through the list, wrapping at both ends,
// while the layout is open. The task just completed ("TaskID" with "IsNew") is marked new until
// reset.
class QXGUIAchievementDetailDisplay final : public IQXGUIAchievementDisplay
{
public:
    QXGUIAchievementDetailDisplay(IZKGUILayout* layout, ZKAUnlockManager const& unlocks, Tasks const& tasks,
                                  ZKATaskProgress const& progress);

    void initialize(ZKURefCountedConstPtr<IZKPropertyMap> const& arguments) override;
    void display() override { populate(); }
    void reset() override { mNewTask = ZKIdentifier::sInvalidIdentifier; }
    void handlePreviousButtonPressed() override;
    void handleNextButtonPressed() override;

private:
    void populate();
    void sendUnlocks(ZKIdentifier const& task);
    bool canTurnPages() const;

    IZKGUILayout* mpLayout;
    ZKAUnlockManager const& mUnlocks;
    Tasks const& mTasks;
    ZKATaskProgress const& mProgress;
    ZKURefCountedPtr<IZKPropertyVector> mDetail;
    ZKURefCountedPtr<IZKPropertyVector> mUnlock;
    unsigned int mIndex = 0;
    ZKIdentifier mNewTask;
    ZKGameTaskUIData mUIData;
};
