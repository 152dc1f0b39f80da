#include "ai/JVRPerceptionController.h"

#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoFactory.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>

// Makes every perceivable entity of the setting but the animal a known entity.
class JVRPerceptionController::KnownEntityFinder final : public IZKEntityOperator
{
public:
    KnownEntityFinder(JVRPerceptionController& owner, IZKEntityMgr const& entities)
        : mOwner(owner), mEntities(entities)
    {
    }
    bool operateOnEnt(IZKEntity& entity) override
    {
        if (entity.getId() == mOwner.mEntity.getGUID())
        {
            return false;
        }
        mOwner.addKnownEntity(ZKEntityHandle(&entity, &mEntities));
        return true;
    }

private:
    JVRPerceptionController& mOwner;
    IZKEntityMgr const& mEntities;
};

namespace JVRPerceptionControllerProxies
{
struct Proxy
{
    char const* description;
    char const* name;
};
constexpr Proxy kProxies[3] = {
    {"Objects/LocationProxy/Data/PointOfInterestProxy.dsc", "PointOfInterestProxy"},
    {"Objects/LocationProxy/Data/LocomotionStartPointProxy.dsc", "LocomotionStartPointProxy"},
    {"Objects/LocationProxy/Data/ActiveCameraProxy.dsc", "ActiveCameraProxy"},
};
constexpr unsigned int kActiveCamera = 2;
} // namespace JVRPerceptionControllerProxies

JVRPerceptionController::JVRPerceptionController(Services const& services, unsigned int id,
                                                 ZKEntityHandle const& entity,
                                                 ZKURefCountedPtr<ZKPerceptionInfoContainer> container,
                                                 ZKURefCountedPtr<IZKMovementInfo> movement,
                                                 IZKBehaviorComponent* behaviour,
                                                 IZKPropertyMap& variableTable, JVRAttentionModel* attention)
    : ZKController(services.bus, id), mServices(services), mpAttention(attention),
      mFiller(services.navigation, *services.settings.getSetting()->getEntityManager(), services.errors),
      mContainer(container), mEntity(entity), mMovement(movement), mpBehaviour(behaviour),
      mVariableTable(variableTable), mUpdateFlags(kNumTypes, false),
      mCleanAmount(variableTable.getInt(kcleanAmountWhileInWaterToken, 5)),
      mFallThreshold(variableTable.getFloat(kdistanceYRequiredForFallToken, 1.0f))
{
    unsigned int const guid = mEntity.getGUID();
    for (unsigned int const type :
         {ZKAMsg::EntityAddedToWorld, ZKAMsg::EntityRemovedFromWorld, ZKAMsg::SettingActivated,
          ZKAMsg::NavRepChanged})
    {
        services.bus.subscribeToMessage(type, &getListener());
    }
    for (unsigned int const type :
         {JVRMsg::AddPerceptionInfoUpdateTypes, JVRMsg::RemovePerceptionInfoUpdateTypes, ZKUMsg::StartFall})
    {
        services.bus.subscribeToTargetedMessage(guid, type, &getListener());
    }
    mRecords.reserve(kReservedRecords);
    mLastRefreshed.reserve(kReservedRecords);
    mPendingRemovals.reserve(16);
    for (ePerceptionInfoTypes const type :
         {ePerceptionInfo_Cursor, ePerceptionInfo_Camera, ePerceptionInfo_Player, ePerceptionInfo_Food,
          ePerceptionInfo_Toy, ePerceptionInfo_ScaryToy, ePerceptionInfo_Animal,
          ePerceptionInfo_NearestPerformancePoint})
    {
        mUpdateFlags[type] = true;
    }
    IZKEntityMgr& entities = *services.settings.getSetting()->getEntityManager();
    KnownEntityFinder finder(*this, entities);
    entities.operateOnEntities(finder);
    placeProxies();
}

JVRPerceptionController::~JVRPerceptionController()
{
    delete mpAttention;
    for (ZKPerceptionInfo* const record : mRecords)
    {
        mServices.records.destroy(record);
    }
}

void JVRPerceptionController::placeProxies()
{
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKEntityMgr& entities = *setting->getEntityManager();
    for (unsigned int i = 0; i < 3; ++i)
    {
        JVRPerceptionControllerProxies::Proxy const& proxy = JVRPerceptionControllerProxies::kProxies[i];
        ZKURefCountedPtr<IZKPropertyMap> const creation =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        creation->setProperty(kDescriptionToken, ZKStringToken(proxy.description), kAllocBucketGeneral);
        creation->setProperty(kNameToken, ZKStringToken(proxy.name), kAllocBucketGeneral);
        mProxies[i] = entities.createEntity(creation, setting->getInstanceID(), 0u);
        if (!mProxies[i].isValid())
        {
            ZKString text;
            text.printf("AI: the location proxy \"%s\" could not be made", proxy.description);
            mServices.errors.report(text.c_str());
            continue;
        }
        // The world reported it as it was added; a proxy that is not perceivable has no record.
        mProxyRecords[i] = findKnownEntityInfo(mProxies[i].getGUID());
    }
}

bool JVRPerceptionController::checkType(int type, IZKEntity const& entity) const
{
    if (type >= 0 && static_cast<unsigned int>(type) < kNumTypes)
    {
        return true;
    }
    ZKString text;
    text.printf("AI: %s has perception type %d (0-31); it is not perceived by it",
                entity.getName().getStr().c_str(), type);
    mServices.errors.report(text.c_str());
    return false;
}

void JVRPerceptionController::addKnownEntity(ZKEntityHandle const& entity)
{
    IZKEntity const* const object = entity.getConst();
    if (!entity.isValid() || object == nullptr || findKnownEntityInfo(entity.getGUID()) != nullptr ||
        !object->getBool(kPerceivableToken, false))
    {
        return;
    }
    ZKPerceptionInfo* const record = findPerceptionSlotForObject(entity);
    if (record != nullptr && record->type == ePerceptionInfo_Animal && entity.getGUID() != mEntity.getGUID())
    {
        mMovement->addAnimalInfo(record);
    }
}

ZKPerceptionInfo* JVRPerceptionController::findPerceptionSlotForObject(ZKEntityHandle const& entity)
{
    IZKEntity const& object = *entity.getConst();
    ZKPerceptionInfo* record = nullptr;
    if (int const* const type = object.getPropertyPointerConst<int>(kPerceptionInfoTypeToken);
        type != nullptr)
    {
        if (!checkType(*type, object))
        {
            return nullptr;
        }
        record = createPerceptionInfo(entity, static_cast<ePerceptionInfoTypes>(*type));
        if (record != nullptr && *type == ePerceptionInfo_Player)
        {
            mContainer->setPerceptionInfo(ePerceptionInfo_Player, record);
            mpPlayerRecord = record;
        }
        if (record != nullptr && entity.getGUID() == mEntity.getGUID())
        {
            mContainer->setPerceptionInfo(ePerceptionInfo_Self, record);
        }
    }
    else if (ZKURefCountedPtr<IZKPropertyVector> const list =
                 object.getPropertyVector(kPerceptionInfoTypeListToken, nullptr))
    {
        for (unsigned long i = 0; i < list->size(); ++i)
        {
            ZKPropertyValue const* const element = (*list)[i];
            ZKURefCountedPtr<IZKPropertyMap> const* const map =
                element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            if (map == nullptr || !*map)
            {
                continue;
            }
            ZKURefCountedPtr<IZKPropertyMap> const parameters =
                (*map)->getPropertyMap(kObjectParametersToken, nullptr);
            int const type = (*map)->getPropertyConst<int>(kPerceptionInfoTypeToken, ePerceptionInfo_None);
            if ((parameters && !matchSize(*parameters)) || !checkType(type, object))
            {
                continue;
            }
            record = createPerceptionInfo(entity, static_cast<ePerceptionInfoTypes>(type));
            if (record != nullptr)
            {
                record->objectParameters = parameters;
            }
        }
    }
    else
    {
        record = createPerceptionInfo(entity, ePerceptionInfo_None);
    }
    if (record == nullptr)
    {
        return nullptr;
    }
    mFiller.initPerceptionInfo(*record, mEntity);
    if (mSettingActivated)
    {
        mFiller.finalizePerceptionInfo(*record, mServices.performancePoints);
    }
    return record;
}

ZKPerceptionInfo* JVRPerceptionController::createPerceptionInfo(ZKEntityHandle const& entity,
                                                                ePerceptionInfoTypes type)
{
    ZKPerceptionInfo* const record = mServices.records.create(entity, mVariableTable);
    if (record == nullptr)
    {
        mServices.errors.report("AI: no storage for a perception record");
        return nullptr;
    }
    record->type = type;
    mRecords.push_back(record);
    return record;
}

bool JVRPerceptionController::matchSize(IZKPropertyMap const& objectParameters) const
{
    switch (mVariableTable.getInt(kAnimalSizeToken, 1))
    {
    case 0:
        return objectParameters.getBool(kSmallToken, true);
    case 1:
        return objectParameters.getBool(kMediumToken, true);
    case 2:
        return objectParameters.getBool(kLargeToken, true);
    default:
        return false;
    }
}

ZKPerceptionInfo* JVRPerceptionController::findKnownEntityInfo(unsigned int guid) const
{
    if (guid == 0)
    {
        return nullptr;
    }
    auto const found =
        std::ranges::find_if(mRecords, [&](ZKPerceptionInfo const* record)
                             { return record != nullptr && record->object.getGUID() == guid; });
    return found == mRecords.end() ? nullptr : *found;
}

void JVRPerceptionController::clearKnownEntity(ZKEntityHandle const& entity)
{
    unsigned int const guid = entity.getGUID();
    if (mWalking)
    {
        // Records stay in place while they are walked; they go once the walk ends.
        mPendingRemovals.push_back(guid);
        return;
    }
    for (std::size_t i = 0; i < mRecords.size();)
    {
        ZKPerceptionInfo* const record = mRecords[i];
        if (record->object.getGUID() != guid)
        {
            ++i;
            continue;
        }
        mRecords.erase(mRecords.begin() + static_cast<std::ptrdiff_t>(i));
        destroyRecord(record);
    }
}

void JVRPerceptionController::destroyRecord(ZKPerceptionInfo* record)
{
    if (record->type == ePerceptionInfo_Animal && record->object.getGUID() != mEntity.getGUID())
    {
        mMovement->removeAnimalInfo(record);
    }
    mContainer->clearPerceptionInfo(record);
    if (mpAttention != nullptr)
    {
        mpAttention->forgetRecord(record);
    }
    if (mpPlayerRecord == record)
    {
        mpPlayerRecord = nullptr;
    }
    for (ZKPerceptionInfo*& proxy : mProxyRecords)
    {
        proxy = proxy == record ? nullptr : proxy;
    }
    mServices.records.destroy(record);
}

void JVRPerceptionController::removePending()
{
    while (!mPendingRemovals.empty())
    {
        unsigned int const guid = mPendingRemovals.back();
        mPendingRemovals.pop_back();
        clearKnownEntity(ZKEntityHandle(guid, nullptr));
    }
}

void JVRPerceptionController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::EntityAddedToWorld)
    {
        ZKEntityHandle const& added = static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
        if (added.getGUID() != mEntity.getGUID())
        {
            addKnownEntity(added);
        }
    }
    else if (type == ZKAMsg::EntityRemovedFromWorld)
    {
        clearKnownEntity(static_cast<ZKUEntityHandleMessage const&>(message).getEntity());
    }
    else if (type == ZKAMsg::NavRepChanged)
    {
        // Every record's reachability is found again at the next refresh.
        mNavigationChanged = true;
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        mSettingActivated = true;
        finalizePerceptionInfo();
    }
    else if (type == JVRMsg::AddPerceptionInfoUpdateTypes || type == JVRMsg::RemovePerceptionInfoUpdateTypes)
    {
        changeUpdateTypes(message, type == JVRMsg::AddPerceptionInfoUpdateTypes);
    }
    else if (type == ZKUMsg::StartFall)
    {
        startFall();
    }
}

void JVRPerceptionController::changeUpdateTypes(ZKUMessage const& message, bool set)
{
    ZKURefCountedPtr<IZKPropertyMap> const map =
        message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal() : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const types =
        map ? map->getPropertyVector(kPerceptionInfoTypeListToken, nullptr) : nullptr;
    if (!types)
    {
        return;
    }
    for (unsigned long i = 0; i < types->size(); ++i)
    {
        ZKPropertyValue const* const element = (*types)[i];
        int const* const value = element != nullptr ? element->tryGet<int>() : nullptr;
        ePerceptionInfoTypes const* const typed =
            element != nullptr ? element->tryGet<ePerceptionInfoTypes>() : nullptr;
        int const type = value != nullptr ? *value : typed != nullptr ? static_cast<int>(*typed) : -1;
        if (type < 0 || static_cast<unsigned int>(type) >= kNumTypes)
        {
            ZKString text;
            text.printf("AI: an update-type message names perception type %d (0-31); it is ignored", type);
            mServices.errors.report(text.c_str());
            continue;
        }
        mUpdateFlags[static_cast<unsigned int>(type)] = set;
    }
}

void JVRPerceptionController::finalizePerceptionInfo()
{
    unsigned int last = 0;
    for (std::size_t i = 0; i < mRecords.size(); ++i)
    {
        ZKPerceptionInfo& record = *mRecords[i];
        if (record.object.getConst() == nullptr || (i > 0 && record.object.getGUID() == last))
        {
            continue;
        }
        last = record.object.getGUID();
        mFiller.finalizePerceptionInfo(record, mServices.performancePoints);
    }
}

void JVRPerceptionController::startFall()
{
    IZKEntity const* const animal = mEntity.getConst();
    mFalling = true;
    mFallStart = animal != nullptr ? animal->getWorldTranslation() : ZKUVector3();
}

void JVRPerceptionController::update()
{
    float const dt = mServices.time.getFrameDeltaInSeconds();
    if (!mReported)
    {
        mReported = true;
        reportKnown();
    }
    updateThingsThatNeedAnotherHome(dt);
    updatePerceptionInfo(dt);
    updateInWater(dt);
    if (mpAttention != nullptr)
    {
        mpAttention->update(mRecords, mUpdateFlags);
    }
    updateFallingState();
    updateCamera();
}

void JVRPerceptionController::reportKnown()
{
    if (mServices.reports == nullptr)
    {
        return;
    }
    ZKString names;
    for (ZKPerceptionInfo const* const record : mRecords)
    {
        IZKEntity const* const object = record->object.getConst();
        names.append(names.empty() ? "" : ", ");
        names.append(object != nullptr ? object->getName().getStr().c_str() : "?");
    }
    IZKEntity const* const animal = mEntity.getConst();
    ZKString line;
    line.printf("AI %s: knows %lu entities [%s]",
                animal != nullptr ? animal->getName().getStr().c_str() : "?",
                static_cast<unsigned long>(mRecords.size()), names.c_str());
    mServices.reports->addReportLine(line.c_str());
}

void JVRPerceptionController::updateThingsThatNeedAnotherHome(float dt)
{
    IZKEntity const* const animal = mEntity.getConst();
    float const* const dirt =
        animal != nullptr ? animal->getPropertyPointerConst<float>(kPctDirtyToken) : nullptr;
    if (dirt != nullptr)
    {
        static ZKStringToken const dirtLevel("DirtLevel");
        bool const wasDirty = mLastDirt > kDirtThreshold;
        bool const isDirty = *dirt > kDirtThreshold;
        if (wasDirty != isDirty && mpBehaviour != nullptr)
        {
            mpBehaviour->setVariableValueInt(dirtLevel, isDirty ? 1 : 0);
        }
        mLastDirt = *dirt;
    }
    if (float* const countdown = mVariableTable.getPropertyPointer<float>(kPartialPathCountdownToken);
        countdown != nullptr && *countdown > 0.0f)
    {
        *countdown -= dt;
    }
}

void JVRPerceptionController::updatePerceptionInfo(float dt)
{
    std::size_t const n = mRecords.size();
    std::size_t const share = n / kRefreshFrames;
    std::size_t const first = mRefreshFrame * share;
    std::size_t const end = mRefreshFrame == kRefreshFrames - 1 ? n : std::min(first + share, n);
    IZKEntity const* const animal = mEntity.getConst();
    ZKUTransform const base = animal != nullptr ? animal->getWorldTransform() : ZKUTransform();
    ZKUTransform const head = mpBehaviour != nullptr ? mpBehaviour->getHeadBoneTransform() : base;
    ZKUTransform inverseBase = base;
    inverseBase.invert();
    ZKUTransform const headModel = head * inverseBase;
    mContainer->setPerceptionInfo(static_cast<ePerceptionInfoTypes>(30), nullptr);
    mLastRefreshed.clear();
    mWalking = true;
    unsigned int lastFilled = 0;
    // An index walk: receivers of what a refresh sends may add records.
    for (std::size_t i = 0; i < mRecords.size(); ++i)
    {
        ZKPerceptionInfo& record = *mRecords[i];
        unsigned int const guid = record.object.getGUID();
        if (guid == mEntity.getGUID() || guid == lastFilled || guid == 0)
        {
            continue;
        }
        if (mNavigationChanged)
        {
            record.reachabilityDirty = true;
        }
        bool const due =
            i >= first && i < end &&
            (mUpdateFlags[record.type % kNumTypes] || (record.type == ePerceptionInfo_PerformancePoint &&
                                                       mUpdateFlags[ePerceptionInfo_NeedSatisfyingAmbient]));
        bool const active =
            !due && (record.activationCount > 0.0f || record.timePerceived == 0.0f || record.incoming ||
                     record.attachedToMe || record.isAttentionTarget || record.playerInteracting ||
                     record.heldByPlayer || record.interacting || record.isEngagedByMe());
        mFiller.fillPerceptionInfoEveryFrame(record, dt);
        if (due || active)
        {
            fillPerceptionInfo(record, base, head, headModel);
            lastFilled = guid;
            mLastRefreshed.push_back(static_cast<unsigned int>(i));
        }
    }
    mWalking = false;
    removePending();
    mRefreshFrame = (mRefreshFrame + 1) % kRefreshFrames;
    mNavigationChanged = false;
}

void JVRPerceptionController::fillPerceptionInfo(ZKPerceptionInfo& record, ZKUTransform const& base,
                                                 ZKUTransform const& head, ZKUTransform const& headModel)
{
    IZKEntity const* const player = mpPlayerRecord != nullptr ? mpPlayerRecord->object.getConst() : nullptr;
    if (record.attachedToMe)
    {
        mContainer->setPerceptionInfo(static_cast<ePerceptionInfoTypes>(30), &record);
    }
    if (record.heldByPlayer)
    {
        if (ZKPerceptionInfo const* const cursor = mContainer->getPerceptionInfo(ePerceptionInfo_Cursor))
        {
            record.speed = std::min(record.speed, cursor->speed);
        }
    }
    mFiller.fillPerceptionInfo(record, mEntity, player, base, head, headModel);
}

void JVRPerceptionController::updateInWater(float dt)
{
    bool const* const inWater = mVariableTable.getPropertyPointerConst<bool>(kInWaterToken);
    if (inWater == nullptr || !*inWater)
    {
        mInWaterTimer = kInWaterTick;
        return;
    }
    mInWaterTimer -= dt;
    if (mInWaterTimer > 0.0f)
    {
        return;
    }
    unsigned int const type =
        mCleanAmount >= 0 ? ZKAMsg::SubtractFromEntityDirtLevel : ZKAMsg::AddToEntityDirtLevel;
    mServices.bus.dispatchTargetedMessage(
        mEntity.getGUID(), ZKUIntMessage(type, mCleanAmount >= 0 ? mCleanAmount : -mCleanAmount));
    mInWaterTimer = kInWaterTick;
}

void JVRPerceptionController::updateFallingState()
{
    bool* const falling = mVariableTable.getPropertyPointer<bool>(kFallingToken);
    IZKEntity const* const animal = mEntity.getConst();
    if (!mFalling || falling == nullptr || *falling || animal == nullptr ||
        mVariableTable.getBool(kInTransitionToken, false) || mVariableTable.getBool(kInWaterToken, false))
    {
        return;
    }
    float const drop = mFallStart.y - animal->getWorldTranslation().y;
    if (mVariableTable.getBool(kSlidingToken, false) || drop > mFallThreshold)
    {
        *falling = true;
        ZKURefCountedPtr<IZKPropertyMap> const event =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        event->setProperty(kAttentionEventTypeToken, 43, kAllocBucketGeneral);
        event->setProperty(kInitiatorToken, mEntity, kAllocBucketGeneral);
        mServices.bus.dispatchTargetedMessage(mEntity.getGUID(),
                                              ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, event));
    }
}

void JVRPerceptionController::updateCamera()
{
    constexpr unsigned int camera = JVRPerceptionControllerProxies::kActiveCamera;
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKBackdropCameraManager* const cameras = setting != nullptr ? setting->getCameraManager() : nullptr;
    ZKCameraBase const* const active = cameras != nullptr ? cameras->getActiveCamera() : nullptr;
    IZKEntity* const proxy = mProxies[camera].isValid() ? mProxies[camera].operator->() : nullptr;
    if (active != nullptr && proxy != nullptr)
    {
        proxy->setWorldTranslation(active->getPosition());
    }
    mContainer->setPerceptionInfo(ePerceptionInfo_Camera, mProxyRecords[camera]);
}
