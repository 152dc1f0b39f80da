/*
 * Turns a task description into a task with its activations attached. createTask() reads the plain
 * values, collects the state machine and optional operator activations, and passes them to the new
 * task, which then owns them. The progress notifier follows afterwards because it needs a
 * reference to the finished task. Awards and progress steps are not stored as numbers in the
 * description: it names keys, whose values come from the token constants.
 */
#include "logic/tasks/ZKAGameTaskFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/tasks/IZKATaskActivation.h"
#include "logic/tasks/ZKATaskProgressNotifierActivation.h"
#include "logic/tasks/ZKATaskStateMachineActivation.h"
#include "logic/tasks/ZKATaskStateOperatorActivation.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/ZKATokenConstants.h"

namespace
{
// Elements that hold no identifier are skipped. Without a list the task has no tags, and only a
// search with an empty tag list finds it.
IZKAGameTask::Tags readTags(IZKPropertyMap const& description)
{
    IZKAGameTask::Tags tags;
    ZKURefCountedPtr<IZKPropertyVector> const list =
        description.getPropertyVector(kTaskSearchTagsToken, nullptr);
    if (!list)
    {
        return tags;
    }
    for (PropertyTypeValuePair const& element : *list)
    {
        if (auto const* const tag =
                element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr)
        {
            tags.push_back(*tag);
        }
    }
    return tags;
}

ZKUResourceName readResourceName(IZKPropertyMap const& description, ZKPropertyKey const& key)
{
    return description.getPropertyConst<ZKUResourceName>(key, ZKUResourceName::sInvalidResourceName);
}

// Hides whether the source was given or defaulted to Global; code that must know checks for the
// key itself.
ZKDataSourceType readDataSource(IZKPropertyMap const& description)
{
    return description.getPropertyConst<ZKDataSourceType>(kDataSourceToken, kDataSourceTypeGlobal);
}
} // namespace

ZKABasicGameTask* ZKAGameTaskFactory::createTask(IZKPropertyMap const& description) const
{
    ZKGameTaskUIData uiData;
    uiData.titleLocID = description.getStringToken(kTitleLocIDToken, ZKStringToken());
    uiData.descriptionLocID = description.getStringToken(kDescriptionLocIDToken, ZKStringToken());
    uiData.starsTotal = description.getUnsignedInt(kStarsTotalToken, 0u);
    // The description holds the name of a constant here, not the award itself.
    uiData.tokenAward = static_cast<unsigned int>(tokenValue(description, kTokenAwardKeyToken));
    uiData.iconName = description.getString(kIconNameToken, ZKString());
    ZKGameTaskScoreData scoreData;
    scoreData.bronze = description.getInt(kChallengeBronzeScoreToken, 0);
    scoreData.silver = description.getInt(kChallengeSilverScoreToken, 0);
    scoreData.gold = description.getInt(kChallengeGoldScoreToken, 0);

    ZKABasicGameTask::Activations activations;
    // Added for every task; without a state machine in the description it gets the invalid
    // resource name.
    activations.push_back(new (kAllocBucketGeneral) ZKATaskStateMachineActivation(
        mResources, mStateMachines, readResourceName(description, kTaskStateMachineToken)));
    addOptionalStrategy(description, activations);

    // A missing target value becomes 0, for which the task reports no progress until it is
    // complete.
    auto* const task = new (kAllocBucketGeneral) ZKABasicGameTask(
        description.getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier::sInvalidIdentifier), uiData,
        scoreData, readTags(description), activations,
        description.getPropertyKey(kTaskVariableKeyToken, ZKPropertyKey::getNullPropertyKey()),
        description.getInt(kTaskVariableValueToken, 0), readDataSource(description),
        description.getPropertyConst<ZKPropertyType>(kPropertyTypeToken, kPropertyType_int));
    // Ownership passes only to a constructed task, so without one the activations must be deleted
    // here. Deleting a null entry does nothing.
    if (task == nullptr)
    {
        for (IZKATaskActivation* activation : activations)
        {
            delete activation;
        }
        return nullptr;
    }
    // Comes last so that the notifier is activated after the state machine and the operators.
    addProgressActivation(description, *task);
    return task;
}

void ZKAGameTaskFactory::addOptionalStrategy(IZKPropertyMap const& description,
                                             ZKABasicGameTask::Activations& activations) const
{
    // The pointer look-up tells a missing entry from a present one, which a look-up with a default
    // could not.
    ZKUResourceName const* const operators =
        description.getPropertyPointerConst<ZKUResourceName>(kTaskGameStateOperatorsToken);
    // The source must be given explicitly: readDataSource() would answer Global for a missing one
    // and attach the operators there.
    if (operators == nullptr ||
        description.getPropertyPointerConst<ZKDataSourceType>(kDataSourceToken) == nullptr)
    {
        return;
    }
    activations.push_back(new (kAllocBucketGeneral) ZKATaskStateOperatorActivation(
        mResources, mTracking, readDataSource(description), *operators));
}

void ZKAGameTaskFactory::addProgressActivation(IZKPropertyMap const& description,
                                               ZKABasicGameTask& task) const
{
    ZKPropertyKey const& thresholdKey =
        description.getPropertyKey(kProgressThresholdKeyToken, ZKPropertyKey::getNullPropertyKey());
    // An empty token is how the null key shows that no threshold was named.
    if (thresholdKey.getToken().empty())
    {
        return;
    }
    // Without an increment of its own, the notifier uses the threshold for both: a threshold
    // constant of 10 gives 10 and 10.
    ZKPropertyKey const& incrementKey = description.getPropertyKey(kIncrementKeyToken, thresholdKey);
    task.addActivation(new (kAllocBucketGeneral) ZKATaskProgressNotifierActivation(
        mNotifiers, task, static_cast<unsigned int>(mTokenConstants.getTokenValue(thresholdKey)),
        static_cast<unsigned int>(mTokenConstants.getTokenValue(incrementKey)), mChangeManager,
        readDataSource(description),
        description.getPropertyKey(kTaskVariableKeyToken, ZKPropertyKey::getNullPropertyKey())));
}

// Two look-ups follow each other: the description gives a second key, and that key gives the
// number in the token constants.
int ZKAGameTaskFactory::tokenValue(IZKPropertyMap const& description, ZKPropertyKey const& key) const
{
    ZKPropertyKey const& named = description.getPropertyKey(key, ZKPropertyKey::getNullPropertyKey());
    return named.getToken().empty() ? 0 : mTokenConstants.getTokenValue(named);
}
