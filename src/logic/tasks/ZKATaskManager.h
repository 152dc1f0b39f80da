#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "logic/tasks/IZKTaskSource.h"
#include "logic/tasks/ZKAGameTaskFactory.h"
#include "logic/tasks/ZKATaskProgressNotifierFactory.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKErrorHandler;

// Owns every task: creates them from task data, activates and deactivates them by tag, runs the
// current challenge ("StartChallengeTask", "EndChallengeTask", "QuitChallengeTask"), completes
// them on "TaskCompleted" and "AchievementCompleted", and saves which are complete.
class ZKATaskManager final : public ZKUListener, public IZKPropertyMapSerializable, public IZKTaskSource
{
public:
    ZKATaskManager(IZKUMessageHandler& messageHandler, IZKUResourceManager const& resources,
                   ZKObserverStateMachineFactory& stateMachines, ZKAGameStateTrackingSystem& tracking,
                   ZKATokenConstants const& tokenConstants, IZKChangeManager& changeManager,
                   IZKErrorHandler& errors);
    ~ZKATaskManager() override;

    // One task per element of every "TaskDataList" vector in the map.
    void createGameTasks(ZKURefCountedPtr<IZKPropertyMap> const& taskData);
    void activateTasks(IZKAGameTask::Tags const& tags);
    void deactivateTasks(IZKAGameTask::Tags const& tags);
    IZKAGameTask* findTaskByID(ZKIdentifier const& id) const override;
    void getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const override;
    void getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const override;
    void processMessage(ZKUMessage const& message) override;
    // Every task becomes incomplete, then the saved completed list (version 1 on) completes them;
    // ids no task has are kept and saved again.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

    // While the task layer delivers game-state changes, challenge starts and ends wait until it is
    // done: the state machine that asks for them may be the challenge's own, which must not go in
    // the middle of its step.
    void beginDelivery() { mDelivering = true; }
    void endDelivery();
    // Null until a challenge starts.
    IZKAGameTask* getCurrentChallenge() const { return mCurrentChallenge; }
    unsigned long getTaskCount() const { return mTasks.size(); }

private:
    struct ChallengeRequest
    {
        unsigned int type;
        ZKIdentifier id;
    };

    void handleChallenge(ChallengeRequest const& request);
    void completeTask(ZKIdentifier const& id);

    IZKErrorHandler& mErrors;
    IZKAGameTask::Tasks mTasks;
    IZKAGameTask::Tags mUnmatchedCompletedIDs;
    ZKATaskProgressNotifierFactory mNotifiers;
    ZKAGameTaskFactory mFactory;
    IZKAGameTask* mCurrentChallenge = nullptr;
    bool mDelivering = false;
    std::vector<ChallengeRequest, ZKAllocator<ChallengeRequest, kAllocBucketGeneral>>
        mPendingChallengeRequests;
};
