/*
 * Holds one task's fixed description together with a completion flag that changes at run time.
 * Activation, completion and reset are separate steps: setting or clearing the flag neither starts
 * nor stops an activation. Progress is worked out on request from the variable, its type, its
 * source and the target kept here.
 */
#pragma once
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/ZKGameTaskScoreData.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/ZKPropertyType.h"

class IZKATaskActivation;

// The game's task: a record read from a task description, with its activations (owned).
class ZKABasicGameTask final : public IZKAGameTask
{
public:
    using Activations =
        std::vector<IZKATaskActivation*, ZKAllocator<IZKATaskActivation*, kAllocBucketGeneral>>;

    // Takes ownership of the activations; null ones are left out.
    ZKABasicGameTask(ZKIdentifier const& id, ZKGameTaskUIData const& uiData,
                     ZKGameTaskScoreData const& scoreData, Tags const& tags, Activations const& activations,
                     ZKPropertyKey const& variableKey, int targetValue, ZKDataSourceType dataSource,
                     ZKPropertyType variableType);
    // The destructor deletes the activations, so a copy sharing the same pointers would delete
    // them twice.
    ZKABasicGameTask(ZKABasicGameTask const&) = delete;
    ZKABasicGameTask& operator=(ZKABasicGameTask const&) = delete;
    ~ZKABasicGameTask() override;

    void activate() override;
    void deactivate() override;
    bool isComplete() const override { return mComplete; }
    // Running activations carry on until deactivate() is called.
    void setComplete() override { mComplete = true; }
    // Lets activate() work again, but starts nothing by itself.
    void reset() override { mComplete = false; }
    ZKIdentifier const& getID() const override { return mId; }
    bool hasTags(Tags const& tags, Tasks& out) override;
    void getUIData(ZKGameTaskUIData& out) const override { out = mUIData; }
    void getScoreData(ZKGameTaskScoreData& out) const override { out = mScoreData; }
    float calculateProgress(IZKDataSourceContainer const& dataSources) const override;

    // Takes ownership; it runs after the activations given at construction. Null is left out.
    void addActivation(IZKATaskActivation* activation);

private:
    ZKIdentifier mId;
    ZKGameTaskUIData mUIData;
    bool mComplete = false;
    Tags mTags;
    ZKGameTaskScoreData mScoreData;
    // Run in this order by both activate() and deactivate(); holds no null.
    Activations mActivations;
    ZKPropertyKey mVariableKey;
    // Chooses between the unsigned and the signed read in calculateProgress(); every type but
    // unsigned int is read as int.
    ZKPropertyType mVariableType;
    int mTargetValue;
    ZKDataSourceType mDataSource;
};
