#pragma once
#include "ai/JVRAttentionModel.h"
#include "ai/JVRPerceptionInfoFiller.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"

class IZKBehaviorComponent;
class IZKErrorHandler;
class IZKMovementInfo;
class IZKSettingManager;
class IZKUResourceManager;
class ISALReportWriter;
class ZKInstanceCappedEntityManager;
class ZKPerceptionInfoContainer;
class ZKPerceptionInfoFactory;

// An animal's perception: one record per perceivable entity of the setting (per perception type it
// is given), refreshed in full over five frames (records of flagged types in their turn, active
// records every frame), the special slots Player, Self, Camera and the held object, and the
// attention model it runs each frame. It places three location proxies (point of interest,
// locomotion start point, active camera) and follows the world's entities as they come and go.
// The animal's own state becomes graph variables and messages: "DirtLevel", in-water cleaning ticks
// and falls. Perception types outside 0-31 and interest types outside 0-8 are reported and the
// entity is not perceived by that type.
class JVRPerceptionController final : public ZKController
{
public:
    static constexpr unsigned int kReservedRecords = 256;
    static constexpr unsigned int kRefreshFrames = 5;
    static constexpr unsigned int kNumTypes = 32;
    static constexpr float kInWaterTick = 2.0f;
    static constexpr float kDirtThreshold = 0.0055f;

    struct Services
    {
        IZKUMessageHandler& bus;
        IZKUTimekeeper const& time;
        IZKSettingManager& settings;
        IZKUResourceManager& resources;
        ZKPerceptionInfoFactory const& records;
        IZKNavigationManager& navigation;
        JVRPerformancePointManager& performancePoints;
        ZKInstanceCappedEntityManager& poop;
        IZKErrorHandler& errors;
        ISALReportWriter* reports;
    };

    JVRPerceptionController(Services const& services, unsigned int id, ZKEntityHandle const& entity,
                            ZKURefCountedPtr<ZKPerceptionInfoContainer> container,
                            ZKURefCountedPtr<IZKMovementInfo> movement, IZKBehaviorComponent* behaviour,
                            IZKPropertyMap& variableTable, JVRAttentionModel* attention);
    ~JVRPerceptionController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    void addKnownEntity(ZKEntityHandle const& entity);
    void clearKnownEntity(ZKEntityHandle const& entity);
    ZKPerceptionInfo* findKnownEntityInfo(unsigned int guid) const;
    // "AnimalSize" 0, 1, 2 takes the parameters' "Small", "Medium", "Large"; other sizes match nothing.
    bool matchSize(IZKPropertyMap const& objectParameters) const;
    // Starts a fall from where the animal stands.
    void startFall();

    JVRAttentionModel::Records const& getKnownRecords() const { return mRecords; }
    JVRAttentionModel::UpdateBits const& getUpdateFlags() const { return mUpdateFlags; }
    JVRAttentionModel* getAttentionModel() const { return mpAttention; }
    ZKPerceptionInfo* getPlayerRecord() const { return mpPlayerRecord; }
    ZKPerceptionInfo* getProxyRecord(unsigned int index) const { return mProxyRecords[index]; }
    // Which records got a full refresh in the last update, by their index in the known records.
    using Indices = std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>>;
    Indices const& getLastRefreshed() const { return mLastRefreshed; }

private:
    class KnownEntityFinder;
    using Types = JVRAttentionModel::UpdateBits;

    // True for a perception type inside 0-31; otherwise reported (naming the entity).
    bool checkType(int type, IZKEntity const& entity) const;
    ZKPerceptionInfo* findPerceptionSlotForObject(ZKEntityHandle const& entity);
    ZKPerceptionInfo* createPerceptionInfo(ZKEntityHandle const& entity, ePerceptionInfoTypes type);
    void destroyRecord(ZKPerceptionInfo* record);
    void placeProxies();
    void updateThingsThatNeedAnotherHome(float dt);
    void updatePerceptionInfo(float dt);
    void fillPerceptionInfo(ZKPerceptionInfo& record, ZKUTransform const& base, ZKUTransform const& head,
                            ZKUTransform const& headModel);
    void updateInWater(float dt);
    void updateFallingState();
    void updateCamera();
    void finalizePerceptionInfo();
    void changeUpdateTypes(ZKUMessage const& message, bool set);
    void reportKnown();
    void removePending();

    Services mServices;
    JVRAttentionModel* mpAttention;
    JVRPerceptionInfoFiller mFiller;
    JVRAttentionModel::Records mRecords;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKMovementInfo> mMovement;
    IZKBehaviorComponent* mpBehaviour;
    IZKPropertyMap& mVariableTable;
    Types mUpdateFlags;
    ZKEntityHandle mProxies[3];
    ZKPerceptionInfo* mProxyRecords[3] = {nullptr, nullptr, nullptr};
    ZKPerceptionInfo* mpPlayerRecord = nullptr;
    ZKUVector3 mFallStart;
    int mCleanAmount;
    float mLastDirt = -1.0f;
    float mFallThreshold;
    float mInWaterTimer = kInWaterTick;
    Indices mLastRefreshed;
    // GUIDs whose entities left the world while the records were being walked.
    Indices mPendingRemovals;
    unsigned int mRefreshFrame = 0;
    bool mSettingActivated = false;
    bool mFalling = false;
    bool mNavigationChanged = true;
    bool mWalking = false;
    bool mReported = false;
};
