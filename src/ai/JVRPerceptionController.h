#pragma once
#include "ai/JVRAttentionModel.h"
#include "ai/JVRCollisionRecords.h"
#include "ai/JVRPerceptionInfoFiller.h"
#include "ai/JVRSpawnList.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "property/value/IZKPropertyMap.h"

#include <array>
#include <span>

class IZKBehaviorComponent;
class IZKBehavioralAttachmentManager;
class IZKErrorHandler;
class IZKMovementInfo;
class IZKSettingManager;
class IZKUResourceManager;
class ISALReportWriter;
class ZKInstanceCappedEntityManager;
class ZKPerceptionInfoContainer;
class ZKPerceptionInfoFactory;
class ZKUMsgCollision;

// An animal's perception: one record per perceivable entity of the setting (per perception type it
// is given), refreshed in full over five frames (records of flagged types in their turn, active
// records every frame), the special slots Player, Self, Camera and the held object, and the
// attention model it runs each frame. It places three location proxies (point of interest,
// locomotion start point, active camera) and follows the world's entities as they come and go.
// The animal's own state becomes graph variables and messages: "DirtLevel", in-water cleaning ticks
// and falls. Perception types outside 0-31 and interest types outside 0-8 are reported and the
// entity is not perceived by that type.
//
// Its messages (57 subscriptions, 17 by type and 40 targeted at the animal) change the records,
// the animal's variables and graph, and raise attention events, sent to the animal as
// "AttentionEventGenerated". Pointer contact, collisions (suppressed for 2 s per entity), water,
// falls, clicks and proxies are handled here, and so are the objects that change hands: what the
// player picks up and puts down, the food the animal eats and the objects it steals, offers and
// drops, chosen by weight from its "EntitiesToSteal", "EntitiesToOffer" and "EntitiesToPoop".
// Outgoing payload maps are made once and reused; a receiver that keeps one clones it. Each
// attention event raised here is reported ("AI <animal>: attention event <name>") when the
// controller has a report writer.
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
        // Null where no behaviour attachments stand: nothing is then known to hold anything.
        IZKBehavioralAttachmentManager const* attachments = nullptr;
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
    // A contact reported by the physics bridge ("CollisionDetected").
    void handleCollision(ZKUMsgCollision const& collision);
    // Chooses an entry of the list by the draw and places it at the bone: the spawn map then holds
    // its "Description" and "Transform". False for an empty list or an unknown bone.
    bool calculateSpawnInfo(JVRSpawnList const& list, ZKStringToken const& bone, long long draw);
    void pickUpEntity(unsigned int guid);
    void putDownEntity(unsigned int guid, bool silent);

    JVRAttentionModel::Records const& getKnownRecords() const { return mRecords; }
    JVRAttentionModel::UpdateBits const& getUpdateFlags() const { return mUpdateFlags; }
    JVRAttentionModel* getAttentionModel() const { return mpAttention; }
    ZKPerceptionInfo* getPlayerRecord() const { return mpPlayerRecord; }
    ZKPerceptionInfo* getProxyRecord(unsigned int index) const { return mProxyRecords[index]; }
    // Which records got a full refresh in the last update, by their index in the known records.
    using Indices = std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>>;
    Indices const& getLastRefreshed() const { return mLastRefreshed; }
    Indices const& getPickedUp() const { return mPickedUp; }
    JVRSpawnList const& getPoopList() const { return mPoopList; }
    IZKPropertyMap const& getSpawnMap() const { return *mSpawnMap; }
    std::size_t getCollisionRecordCount() const { return mCollisions.size(); }

private:
    class KnownEntityFinder;
    class AttachedCollector;
    using Types = JVRAttentionModel::UpdateBits;
    using Handler = void (JVRPerceptionController::*)(ZKUMessage const&);
    // A message type this controller handles: its id, registered at start-up, and its handler.
    struct Route
    {
        unsigned int const* type;
        Handler handler;
        bool targeted; // subscribed for this animal only
    };
    static constexpr unsigned int kMaxRoutes = 64;

    // Every animal's routes: one table for all, broadcast ones first.
    static std::span<Route const> routes();

    // The name of an attention event this controller raises, for the report.
    static char const* attentionEventName(int type);
    void subscribe();
    void buildMaps();
    void readSplash();
    // Attention events, the graph and needs.
    void sendAttentionEventToMe(int type, ZKPerceptionInfo const* record);
    void sendAttentionEventToOther(unsigned int guid, int type, ZKPerceptionInfo const& record);
    void sendCollisionEvent(int type, int direction);
    void adjustNeed(int need, float amount);
    void graphEvent(ZKStringToken const& name);
    void sendToMe(unsigned int type);
    // The container's record in a slot given by a message; out-of-range slots are reported.
    ZKPerceptionInfo* slotRecord(int slot, char const* message) const;
    // The entity of the GUID in the current setting, or null.
    IZKEntity* entityOf(unsigned int guid) const;
    ZKEntityHandle handleOf(IZKEntity* entity) const;
    IZKPropertyMap const* propertyMapOf(ZKUMessage const& message) const;
    void updateCursorOver();
    // The water surface above the point, or the point without one within reach.
    ZKUVector3 waterSurfaceAbove(ZKUVector3 const& point);
    void restoreSavedScale();
    // Handlers, one per subscription.
    void onEntityAdded(ZKUMessage const& message);
    void onEntityRemoved(ZKUMessage const& message);
    void onNavRepChanged(ZKUMessage const& message);
    void onSettingActivated(ZKUMessage const& message);
    void onUpdateTypes(ZKUMessage const& message);
    void onStartFall(ZKUMessage const& message);
    void onEndFall(ZKUMessage const& message);
    void onCollision(ZKUMessage const& message);
    void onWorldWasTouched(ZKUMessage const& message);
    void onAboutToSaveEntities(ZKUMessage const& message);
    void onMagicMoment(ZKUMessage const& message);
    void onBoolVarChange(ZKUMessage const& message);
    void onExitingExhibit(ZKUMessage const& message);
    void onChallenge(ZKUMessage const& message);
    void onSleepThoughtBubble(ZKUMessage const& message);
    void onCursorIsOverEntity(ZKUMessage const& message);
    void onLookingAtMe(ZKUMessage const& message);
    void onIncomingObject(ZKUMessage const& message);
    void onPointOfInterest(ZKUMessage const& message);
    void onLocomotionStartPoint(ZKUMessage const& message);
    void onAttentionActivated(ZKUMessage const& message);
    void onSolicit(ZKUMessage const& message);
    void onPlayerClicked(ZKUMessage const& message);
    void onWater(ZKUMessage const& message);
    void onTouchWorld(ZKUMessage const& message);
    void onEntityBuiltOn(ZKUMessage const& message);
    void onOperateOnMe(ZKUMessage const& message);
    void onTopNeedIsCritical(ZKUMessage const& message);
    void onDockingDistances(ZKUMessage const& message);
    void onPartialRouteComplete(ZKUMessage const& message);
    void onTriggerAnimalScare(ZKUMessage const& message);
    // Objects that change hands.
    void onObjectPickedUp(ZKUMessage const& message);
    void onObjectPutDown(ZKUMessage const& message);
    void onEntityPutInGraveyard(ZKUMessage const& message);
    void onTugOfWar(ZKUMessage const& message);
    void onGrabAttachedObject(ZKUMessage const& message);
    void onCheckAttachFood(ZKUMessage const& message);
    void onFoodAboutToBeEaten(ZKUMessage const& message);
    void onSpawnStolenEntity(ZKUMessage const& message);
    void onSpawnOfferedEntity(ZKUMessage const& message);
    void onSpawnPoopEntity(ZKUMessage const& message);
    void onEnableGrabOffering(ZKUMessage const& message);
    void onEnableGrabPerceptionObject(ZKUMessage const& message);
    void onShowOfferingResults(ZKUMessage const& message);
    void onDeleteAttachedObject(ZKUMessage const& message);
    void onAnimalShakingToy(ZKUMessage const& message);
    void setEntityPickedUp(ZKPerceptionInfo& record, bool on);
    // The entity and those attached to it, by GUID.
    void collectWithAttached(ZKEntityHandle const& entity);
    void dropFoodCluster(ZKPerceptionInfo const& food);
    // The food record of slot Food, when it has an entity.
    ZKPerceptionInfo* foodRecord() const;
    // Whether the entity of the GUID hangs from the animal (its record says it is attached).
    bool isAttachedToMe(unsigned int guid) const;
    ZKEntityHandle spawnEntity(JVRSpawnList const& list, ZKStringToken const& bone);
    void spawnPoop();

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
    // True while this animal adds its own location proxies to the world.
    bool mPlacingProxies = false;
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
    // Indices into routes() in the order of their type ids, for the look-up of every message.
    std::array<unsigned char, kMaxRoutes> mRouteOrder{};
    ZKURefCountedPtr<IZKPropertyMap> mPopUpMap;
    ZKURefCountedPtr<IZKPropertyMap> mInteractionMap;
    ZKURefCountedPtr<IZKPropertyMap> mNeedAdjustMap;
    ZKURefCountedPtr<IZKPropertyMap> mEntityMap;
    ZKURefCountedPtr<IZKPropertyMap> mThrowMap;
    ZKURefCountedPtr<IZKPropertyMap> mAttentionEventMap;
    ZKURefCountedPtr<IZKPropertyMap> mSpawnMap;
    JVRCollisionRecords mCollisions;
    JVRSpawnList mStealList;
    JVRSpawnList mOfferList;
    JVRSpawnList mPoopList;
    ZKStringToken mStealBone;
    ZKStringToken mOfferBone;
    ZKStringToken mPoopBone;
    ZKUResourceName mSplash;
    ZKEntityHandle mOfferedEntity;
    ZKStringToken mOfferedDescriptionId;
    // GUIDs the player holds; one may appear more than once.
    Indices mPickedUp;
    // Scratch list of the entities attached to a picked-up or put-down one.
    Indices mAttached;
    // Scratch list of the operators a shaken toy runs.
    IZKPropertyMap::PropertyValueList mOperators;
    float mInitialBehaviorTimer = -1.0f;
    // The animal's live scale while a save sees it divided by the nursery scale.
    float mLiveScale = 1.0f;
    bool mScaleDividedForSave = false;
    bool mCursorOverMe = false;
    bool mSolicitingWithToy = false;
    bool mSolicitingWithFood = false;
    bool mCursorOverLastFrame = false;
    bool mExitingExhibit = false;
    bool mSettingActivated = false;
    bool mFalling = false;
    bool mNavigationChanged = true;
    bool mWalking = false;
    bool mReported = false;
};
