#pragma once
#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRInterestEvaluatorContainer.h"
#include "ai/JVRInterestEvaluatorFactoryManager.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "property/keys/ePerceptionInfoTypes.h"

#include <vector>

class IZKHeadlookInfo;
class IZKInteractionManager;
class IZKPropertyMap;
class ISALReportWriter;
class IZKUTimekeeper;
class JVRPerformancePointManager;
class ZKPerceptionInfo;

// What an animal attends to. Each frame it scores about one of the 23 evaluated slots in full (a
// pass takes 20 frames; slots above 8 only when their records were refreshed), writes each slot's
// winner into the perception container with 1 % hysteresis, and picks the attention target (slot
// 26) from the Ambient winner or the player, held while the animal interacts with it and changed
// after a random delay; every new target gets a random span. It also chooses the head-look target.
class JVRAttentionModel final : public ZKUListener
{
public:
    static constexpr unsigned int kNumSlots = JVRInterestEvaluatorContainer::kNumSlots;
    static constexpr unsigned int kFramesPerPass = 20;
    static constexpr float kDefaultMeanAttentionTime = 5.0f;
    static constexpr float kDefaultAttentionTimeDelta = 2.0f;
    static constexpr float kDefaultChangeDelay = 1.0f;
    static constexpr float kDefaultDistanceScale = 20.0f;

    using Records = std::vector<ZKPerceptionInfo*, ZKAllocator<ZKPerceptionInfo*, kAllocBucketGeneral>>;
    using UpdateBits = std::vector<bool, ZKAllocator<bool, kAllocBucketGeneral>>;

    // reports (may be null) gets one line per change of an evaluated slot.
    JVRAttentionModel(IZKUMessageHandler& bus, ZKEntityHandle const& entity, IZKUTimekeeper const& time,
                      ZKURefCountedPtr<ZKPerceptionInfoContainer> container,
                      ZKURefCountedPtr<IZKBehaviorComponent> behaviour,
                      ZKURefCountedPtr<IZKHeadlookInfo> headlook, IZKPropertyMap& variableTable,
                      IZKInteractionManager& interactions,
                      JVRPerformancePointManager const& performancePoints, ISALReportWriter* reports);
    ~JVRAttentionModel() override;
    JVRAttentionModel(JVRAttentionModel const&) = delete;
    JVRAttentionModel& operator=(JVRAttentionModel const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    // Scores and chooses, unless disabled. updateBits: one per perception type, set for the types
    // whose records were refreshed in full.
    void update(Records const& records, UpdateBits const& updateBits);
    // The record is about to be destroyed: no best record keeps it.
    void forgetRecord(ZKPerceptionInfo const* record);

    // Points the context at the animal's "TopNeed", "HasPartialRoute", "InWater" and
    // "CurrentHighLevelBehavior", which the table keeps in place; absent ones read as none, false,
    // false and no behaviour.
    static void bindVariables(EvaluatorInfo& context, IZKPropertyMap const& variableTable);
    // The evaluator kinds by slot; slot 17 (SitPoint) has none.
    static int evaluatorKindOf(unsigned int slot);
    JVRInterestEvaluatorFactoryManager& getFactoryManager() { return mFactories; }
    JVRInterestEvaluatorContainer& getEvaluators() { return mEvaluators; }
    ZKPerceptionInfo* getBestRecord(unsigned int slot) const { return mBestRecords[slot]; }
    EvaluatorInfo const& getEvaluatorContext() const { return mContext; }
    float getDistanceScale() const { return mDistanceScale; }

private:
    using Types = std::vector<ePerceptionInfoTypes, ZKAllocator<ePerceptionInfoTypes, kAllocBucketGeneral>>;

    void subscribeToMessages();
    void setupEvaluators();
    void run(Records const& records, UpdateBits const& updateBits);
    void finalize();
    void checkSlotUpdate(unsigned int slot, Records const& records);
    bool checkObjectValidityForSlot(ZKPerceptionInfo const& record, unsigned int slot) const;
    bool checkAttentionFilter(ZKPerceptionInfo const& record) const;
    ZKPerceptionInfo* findAttentionTarget();
    void setAttentionTarget(ZKPerceptionInfo* target);
    void decideHeadlookTarget(ZKPerceptionInfo const* target);
    void parseAttentionFilterMessage(ZKUMessage const& message, bool add, Types& list);
    void forcePerceptionSlot(ZKUMessage const& message);
    void releaseEntity(ZKPerceptionInfo& record);
    void sendInteractionEvent(unsigned int messageType, ZKEntityHandle const& entity, int interactionType);
    void reportSlotChange(unsigned int slot, ZKPerceptionInfo const* record) const;

    IZKUMessageHandler& mBus;
    JVRInterestEvaluatorFactoryManager mFactories;
    JVRInterestEvaluatorContainer mEvaluators;
    std::vector<float, ZKAllocator<float, kAllocBucketGeneral>> mOccupantScores;
    std::vector<float, ZKAllocator<float, kAllocBucketGeneral>> mBestScores;
    Records mBestRecords;
    Types mRequiredTypes;
    Types mExcludedTypes;
    Types mPreferredHeadlookStack;
    ePerceptionInfoTypes mPreferredHeadlookType = ePerceptionInfo_None;
    ZKEntityHandle mEntity;
    IZKUTimekeeper const& mTime;
    IZKPropertyMap& mVariableTable;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ZKURefCountedPtr<IZKBehaviorComponent> mBehaviour;
    ZKURefCountedPtr<IZKHeadlookInfo> mHeadlook;
    ZKURefCountedPtr<IZKPropertyMap> mInteractionEventMap;
    EvaluatorInfo mContext;
    ISALReportWriter* mpReports;
    float mChangeDelay = -1.0f;
    float mDistanceScale = kDefaultDistanceScale;
    float mTrackingCosine = -1.0f;
    unsigned int mPassFrame = 0;
    bool mTrackingEnabled = true;
    bool mEnabled = true;
    bool mWorldChanged = false;
};
