/*
 * Runs a task's activations, answers tag searches and measures progress against a target value.
 * The completion flag links these: it keeps activate() from starting anything and makes
 * calculateProgress() report 1 without reading game state. The activations are raw pointers that
 * the task owns from construction until its destructor deletes them.
 */
#include "logic/tasks/ZKABasicGameTask.h"

#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/tasks/IZKATaskActivation.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

ZKABasicGameTask::ZKABasicGameTask(ZKIdentifier const& id, ZKGameTaskUIData const& uiData,
                                   ZKGameTaskScoreData const& scoreData, Tags const& tags,
                                   Activations const& activations, ZKPropertyKey const& variableKey,
                                   int targetValue, ZKDataSourceType dataSource, ZKPropertyType variableType)
    : mId(id), mUIData(uiData), mTags(tags), mScoreData(scoreData), mVariableKey(variableKey),
      mVariableType(variableType), mTargetValue(targetValue), mDataSource(dataSource)
{
    // Going through addActivation() drops null entries, so the other loops can call each pointer
    // unchecked.
    for (IZKATaskActivation* activation : activations)
    {
        addActivation(activation);
    }
}

ZKABasicGameTask::~ZKABasicGameTask()
{
    for (IZKATaskActivation* activation : mActivations)
    {
        delete activation;
    }
}

void ZKABasicGameTask::addActivation(IZKATaskActivation* activation)
{
    if (activation != nullptr)
    {
        mActivations.push_back(activation);
    }
}

void ZKABasicGameTask::activate()
{
    if (mComplete)
    {
        return;
    }
    for (IZKATaskActivation* activation : mActivations)
    {
        activation->activate();
    }
}

void ZKABasicGameTask::deactivate()
{
    // Completion is not checked here, so a task completed while active can still be stopped.
    for (IZKATaskActivation* activation : mActivations)
    {
        activation->deactivate();
    }
}

bool ZKABasicGameTask::hasTags(Tags const& tags, Tasks& out)
{
    // An empty tag list matches every task, because all_of is true for an empty range.
    bool const all = std::all_of(tags.begin(), tags.end(),
                                 [this](ZKIdentifier const& tag)
                                 { return std::find(mTags.begin(), mTags.end(), tag) != mTags.end(); });
    if (all)
    {
        out.push_back(this);
    }
    return all;
}

float ZKABasicGameTask::calculateProgress(IZKDataSourceContainer const& dataSources) const
{
    if (mComplete)
    {
        return 1.0f;
    }
    // No variable, or a target below 1, gives no measurable progress; this also keeps the division
    // below from dividing by zero.
    if (mVariableKey.getToken().empty() || mTargetValue < 1)
    {
        return 0.0f;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const data = dataSources.getData(mDataSource);
    if (!data)
    {
        return 0.0f;
    }
    // An unsigned variable is still taken as signed: the progress of a wrapped count is 0.
    int const value = mVariableType == kPropertyType_UnsignedInt
                          ? static_cast<int>(data->getUnsignedInt(mVariableKey, 0u))
                          : data->getInt(mVariableKey, 0);
    float const progress = static_cast<float>(value) / static_cast<float>(mTargetValue);
    // With a target of 4, a value of 3 gives 0.75, 6 is cut from 1.5 to 1, and -2 is raised to 0.
    return std::clamp(progress, 0.0f, 1.0f);
}
