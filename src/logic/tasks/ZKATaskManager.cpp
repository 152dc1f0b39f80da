/*
 * Creates tasks from property maps, finds them by id or tags, and turns messages and saved data
 * into changes of their state. Completion messages act at once, while challenge messages that
 * arrive between beginDelivery and endDelivery are queued and run in order afterwards. Tasks live
 * until the destructor, so the current challenge and the pointers given out last as long as the
 * manager. Loading matches saved ids against the tasks that exist at that moment, so
 * createGameTasks has to run first for completions to take effect.
 */
#include "logic/tasks/ZKATaskManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/gamestate/ZKAGameStateTrackingSystem.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

namespace
{
constexpr eAllocBucket kAllocBucketSaved = kAllocBucketLoading;

// The payload's identifier under key; the invalid identifier when absent.
ZKIdentifier readIdentifier(ZKUMessage const& message, ZKPropertyKey const& key)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const payload = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    return payload ? payload->getPropertyConst<ZKIdentifier>(key, ZKIdentifier::sInvalidIdentifier)
                   : ZKIdentifier::sInvalidIdentifier;
}
} // namespace

// mFactory is handed mNotifiers, so the header must keep mNotifiers declared before mFactory.
ZKATaskManager::ZKATaskManager(IZKUMessageHandler& messageHandler, IZKUResourceManager const& resources,
                               ZKObserverStateMachineFactory& stateMachines,
                               ZKAGameStateTrackingSystem& tracking, ZKATokenConstants const& tokenConstants,
                               IZKChangeManager& changeManager, IZKErrorHandler& errors)
    : ZKUListener(messageHandler), mErrors(errors), mNotifiers(messageHandler, tracking.getDataSources()),
      mFactory(resources, stateMachines, tracking, tokenConstants, changeManager, mNotifiers)
{
    // processMessage takes a type that is neither a completion nor StartChallengeTask for the end
    // of the challenge. A further type subscribed here needs its own branch there.
    for (unsigned int const type :
         {ZKAMsg::StartChallengeTask, ZKAMsg::EndChallengeTask, ZKAMsg::QuitChallengeTask,
          ZKAMsg::AchievementCompleted, ZKAMsg::TaskCompleted})
    {
        messageHandler.subscribeToMessage(type, this);
    }
}

ZKATaskManager::~ZKATaskManager()
{
    // The tasks go while mFactory and mNotifiers still exist, since members are destroyed after
    // this body.
    for (IZKAGameTask* task : mTasks)
    {
        delete task;
    }
}

void ZKATaskManager::createGameTasks(ZKURefCountedPtr<IZKPropertyMap> const& taskData)
{
    if (!taskData)
    {
        return;
    }
    IZKPropertyMap::PropertyValueList lists;
    taskData->getProperties(kTaskDataListToken, lists);
    for (ZKPropertyValue const* value : lists)
    {
        auto const* const list = value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
        if (list == nullptr || !*list)
        {
            continue;
        }
        for (PropertyTypeValuePair const& element : **list)
        {
            auto const* const description = element.value != nullptr
                                                ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>()
                                                : nullptr;
            // An element that is no property map, or one the factory makes no task from, is passed
            // over without stopping the rest.
            IZKAGameTask* const task =
                description != nullptr && *description ? mFactory.createTask(**description) : nullptr;
            if (task != nullptr)
            {
                mTasks.push_back(task);
            }
        }
    }
}

void ZKATaskManager::activateTasks(IZKAGameTask::Tags const& tags)
{
    IZKAGameTask::Tasks matching;
    // All matches are collected before the first activation, so what a task does on activating
    // cannot change the selection.
    getTasksWithMatchingTags(tags, matching);
    for (IZKAGameTask* task : matching)
    {
        task->activate();
    }
}

void ZKATaskManager::deactivateTasks(IZKAGameTask::Tags const& tags)
{
    IZKAGameTask::Tasks matching;
    getTasksWithMatchingTags(tags, matching);
    for (IZKAGameTask* task : matching)
    {
        task->deactivate();
    }
}

IZKAGameTask* ZKATaskManager::findTaskByID(ZKIdentifier const& id) const
{
    // If two tasks share an id, the one created first is found.
    for (IZKAGameTask* task : mTasks)
    {
        if (task->getID() == id)
        {
            return task;
        }
    }
    return nullptr;
}

void ZKATaskManager::getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const
{
    for (IZKAGameTask* task : mTasks)
    {
        // hasTags itself adds the task to out when it matches, so its answer is not needed. What
        // out already held stays.
        task->hasTags(tags, out);
    }
}

void ZKATaskManager::getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const
{
    getTasksWithMatchingTags(IZKAGameTask::Tags{tag}, out);
}

void ZKATaskManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Completions are not held back during a delivery, because they leave activations alone.
    if (type == ZKAMsg::TaskCompleted || type == ZKAMsg::AchievementCompleted)
    {
        completeTask(readIdentifier(message, kTaskIDToken));
        return;
    }
    // Only a start names its task. An end or quit applies to whatever challenge is current when
    // the request is handled.
    ChallengeRequest const request{type, type == ZKAMsg::StartChallengeTask
                                             ? readIdentifier(message, kStateIDToken)
                                             : ZKIdentifier::sInvalidIdentifier};
    if (mDelivering)
    {
        // The request holds the type and id by value, so the message need not outlive this call.
        mPendingChallengeRequests.push_back(request);
        return;
    }
    handleChallenge(request);
}

void ZKATaskManager::endDelivery()
{
    // The flag is cleared before the loop so that a challenge message raised by a request is
    // handled at once. Queued instead, it would grow the vector being walked and could invalidate
    // the iteration.
    mDelivering = false;
    for (ChallengeRequest const& request : mPendingChallengeRequests)
    {
        handleChallenge(request);
    }
    mPendingChallengeRequests.clear();
}

void ZKATaskManager::handleChallenge(ChallengeRequest const& request)
{
    if (request.type == ZKAMsg::StartChallengeTask)
    {
        // A start whose id no task has leaves the current challenge as it was.
        if (IZKAGameTask* const challenge = findTaskByID(request.id))
        {
            mCurrentChallenge = challenge;
            challenge->activate();
        }
    }
    else if (mCurrentChallenge != nullptr)
    {
        // The task stays the current challenge: ending it again is harmless.
        mCurrentChallenge->deactivate();
    }
}

void ZKATaskManager::completeTask(ZKIdentifier const& id)
{
    // Completion leaves the task's activations running.
    if (IZKAGameTask* const task = findTaskByID(id))
    {
        task->setComplete();
    }
}

void ZKATaskManager::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const list =
        ZKAPropertyMapList::setNewList(map, kTaskCompletedListToken, kAllocBucketSaved);
    if (!list)
    {
        mErrors.report("The completed tasks could not be saved: out of memory.");
        return;
    }
    auto const append = [&list](ZKIdentifier const& id)
    { ZKAPropertyMapList::appendIdentifier(*list, id, kAllocBucketSaved); };
    for (IZKAGameTask const* task : mTasks)
    {
        if (task->isComplete())
        {
            append(task->getID());
        }
    }
    // Ids without a task go back into the save. If A and B were saved and the data now defines
    // only A, B is written again and can complete its task once the data defines it.
    for (ZKIdentifier const& id : mUnmatchedCompletedIDs)
    {
        append(id);
    }
}

void ZKATaskManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Ids left from an earlier load would otherwise be written into this game's next save.
    mUnmatchedCompletedIDs.clear();
    // The reset comes before the early return, so version 0 or a missing list leaves every task
    // incomplete.
    for (IZKAGameTask* task : mTasks)
    {
        task->reset();
    }
    ZKURefCountedPtr<IZKPropertyVector> const list =
        version >= 1 ? map.getPropertyVector(kTaskCompletedListToken, nullptr) : nullptr;
    if (!list)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *list)
    {
        auto const* const id = element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr;
        if (id == nullptr)
        {
            continue;
        }
        if (IZKAGameTask* const task = findTaskByID(*id))
        {
            task->setComplete();
        }
        else
        {
            mUnmatchedCompletedIDs.push_back(*id);
        }
    }
}
