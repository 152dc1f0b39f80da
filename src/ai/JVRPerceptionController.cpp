/*
 * Keeps one animal's knowledge of the entities around it: a list of records, each tied to an
 * entity, and a container whose slots name the records of current interest. Entities come in
 * through a walk at construction and through added-to-world messages, and go out through removal
 * messages. A route table leads bus messages to handlers, which change records, slots, the
 * variable table and the graph, and send attention events to the animal. Each update refreshes a
 * share of the records before the attention model reads them; removals that arrive during that
 * walk wait until it ends.
 */
#include "ai/JVRPerceptionController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRInterestMessage.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRWorldTouchMessage.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityCollector.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKGroundFinder.h"
#include "entity/ZKInstanceCappedEntityManager.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoFactory.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <span>

namespace JVRPerceptionControllerEvents
{
// Attention events this controller raises, by their values.
enum : int
{
    kCursorOver = 3,
    kCursorOverWithToy = 4,
    kCursorOverWithFood = 5,
    kCursorNotOver = 6,
    kHitByToy = 7,
    kHitByBigToy = 8,
    kHitByFood = 9,
    kPlayerTouchingMe = 10,
    kPlayerSolicitingMe = 17,
    kPlayerPlayingWithMe = 18,
    kPlayerGroomingMe = 23,
    kPlayerWashingMe = 24,
    kAnimalScaringMe = 30,
    kEnterExhibit = 39,
    kFalling = 43,
    kLanded = 44,
    kPushedByAnimal = 45,
    kPlayerTookMyStuff = 50,
    kPlayerScanningMe = 51,
    kUnableToReachDestination = 52,
    kPlayerTouchingMeWithTool = 54,
};
// Need numbers as adjustNeed() puts them into the AdjustNeed message.
enum : int
{
    kNeedHunger = 1,
    kNeedPlay = 2,
};
// Besides dropping tiny need changes, this is the tolerance for comparing two animals' scales and
// for treating the nursery scale as zero, so a change here reaches collisions and saving too.
constexpr float kNeedEpsilon = 0.0055f;
// Trust above this value keeps onAttentionActivated() from showing the alert particles; exactly
// 0.3 still shows them.
constexpr float kAlertTrust = 0.3f;
// Seconds written to the variable table when a route ends too far from its target;
// updateThingsThatNeedAnotherHome() counts them down.
constexpr float kPartialPathCountdown = 5.0f;
// Lowest record speed at which an announced object is marked as incoming.
constexpr float kIncomingSpeed = 1.0f;
} // namespace JVRPerceptionControllerEvents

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
        // The perceivable test sits in addKnownEntity(), so an entity can be passed on here and
        // still get no record.
        mOwner.addKnownEntity(ZKEntityHandle(&entity, &mEntities));
        return true;
    }

private:
    JVRPerceptionController& mOwner;
    IZKEntityMgr const& mEntities;
};

namespace JVRPerceptionControllerProxies
{
// An entity that stands for a place: the description it is created from and the name it is given,
// by which isLocationProxy() recognises it.
struct Proxy
{
    char const* description;
    char const* name;
};
// The order is a contract with mProxies and mProxyRecords: index 0 is the point of interest, 1 the
// locomotion start point and 2 the camera. Handlers use these indices directly, so a new row
// belongs at the end, and the loop bound in placeProxies() has to grow with it.
constexpr Proxy kProxies[3] = {
    {"Objects/LocationProxy/Data/PointOfInterestProxy.dsc", "PointOfInterestProxy"},
    {"Objects/LocationProxy/Data/LocomotionStartPointProxy.dsc", "LocomotionStartPointProxy"},
    {"Objects/LocationProxy/Data/ActiveCameraProxy.dsc", "ActiveCameraProxy"},
};
constexpr unsigned int kActiveCamera = 2;

// Goes by the name alone, so an ordinary entity that bears one of these names is taken for a proxy
// and refused by addKnownEntity().
bool isLocationProxy(IZKEntity const& entity)
{
    return std::ranges::any_of(kProxies, [&](Proxy const& proxy)
                               { return entity.getName() == ZKStringToken(proxy.name); });
}
} // namespace JVRPerceptionControllerProxies

// The order of steps matters. The bones, message maps and subscriptions are ready before entities
// are walked, and subscribe() has to come before placeProxies(), because a proxy gets its record
// through the added-to-world message that its creation sends. The attention model is taken over as
// a bare pointer and deleted by the destructor.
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
    mStealBone = variableTable.getStringToken(kstolenEntityBoneToken, ZKStringToken());
    mOfferBone = variableTable.getStringToken(kofferedEntityBoneToken, ZKStringToken());
    mPoopBone = variableTable.getStringToken(kpoopEntityBoneToken, ZKStringToken());
    readSplash();
    buildMaps();
    subscribe();
    mRecords.reserve(kReservedRecords);
    mLastRefreshed.reserve(kReservedRecords);
    mPendingRemovals.reserve(16);
    // These types take part in the staggered refresh from the start. Others wait until a message
    // turns their flag on, though updatePerceptionInfo() still refreshes a record of theirs while
    // something is going on with it.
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
    mPickedUp.reserve(8);
    mAttached.reserve(8);
    mOperators.reserve(4);
    // The spawn lists are read from the animal's own properties. An animal that does not resolve
    // here leaves them unfilled, and calculateSpawnInfo() then refuses to spawn from a list whose
    // total is not above zero.
    if (IZKEntity const* const animal = mEntity.getConst())
    {
        mStealList.fill(*animal, kEntitiesToStealToken);
        mOfferList.fill(*animal, kEntitiesToOfferToken);
        mPoopList.fill(*animal, kEntitiesToPoopToken);
    }
}

// The attention model goes first because update() hands it the record list, so it is gone before
// the records are. Records return to the service that created them instead of being deleted
// directly.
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
        // Creation sends the added-to-world message, and addKnownEntity() refuses anything with a
        // proxy's name unless this flag is up. It is raised for this one call only, so that the
        // proxies of other animals stay refused at all other times.
        mPlacingProxies = true;
        mProxies[i] = entities.createEntity(creation, setting->getInstanceID(), 0u);
        mPlacingProxies = false;
        // One failed proxy does not stop the others from being tried. The code that moves a proxy
        // tests its handle first, so the animal goes on without that place.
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

// The type later serves as an index into the update flags and as a slot number, so a number from
// data is tested at both ends before it is cast to the enum. A refused one is reported with the
// entity's name.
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

// The gate for new records: the handle must resolve, the entity must be marked perceivable, and
// its GUID must not be known yet. The last test means that an entity announced twice, once by the
// walk in the constructor and once by message, still adds nothing the second time.
void JVRPerceptionController::addKnownEntity(ZKEntityHandle const& entity)
{
    IZKEntity const* const object = entity.getConst();
    if (!entity.isValid() || object == nullptr || findKnownEntityInfo(entity.getGUID()) != nullptr ||
        !object->getBool(kPerceivableToken, false))
    {
        return;
    }
    // Each animal places its own location proxies; another animal's are none of its concern.
    if (!mPlacingProxies && JVRPerceptionControllerProxies::isLocationProxy(*object))
    {
        return;
    }
    ZKPerceptionInfo* const record = findPerceptionSlotForObject(entity);
    // Other animals are also handed to the movement info as bare record pointers. destroyRecord()
    // takes them back under the same test, so the two conditions have to change together.
    if (record != nullptr && record->type == ePerceptionInfo_Animal && entity.getGUID() != mEntity.getGUID())
    {
        mMovement->addAnimalInfo(record);
    }
}

// A type property gives one record. Without it, a type list gives one record for each element that
// passes the checks, and with neither the entity gets a single record of type None. The result
// comes from the last creation tried and is null when there was none.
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
        // The player's record goes into its slot at once and is remembered in mpPlayerRecord as
        // well, since fillPerceptionInfo() needs the player for every record it refreshes.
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
        // Records made here for one entity stand next to each other in mRecords; the walks that
        // compare a GUID with the previous one count on that.
        for (unsigned long i = 0; i < list->size(); ++i)
        {
            ZKPropertyValue const* const element = (*list)[i];
            ZKURefCountedPtr<IZKPropertyMap> const* const map =
                element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            // An element that holds no property map is passed over and the rest of the list still
            // counts.
            if (map == nullptr || !*map)
            {
                continue;
            }
            ZKURefCountedPtr<IZKPropertyMap> const parameters =
                (*map)->getPropertyMap(kObjectParametersToken, nullptr);
            int const type = (*map)->getPropertyConst<int>(kPerceptionInfoTypeToken, ePerceptionInfo_None);
            // An element without parameters suits animals of any size. The size test comes first,
            // so a bad type in an element meant for another size is not reported for this animal.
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
    // Until the setting is activated, finalizing is left to onSettingActivated(), which goes
    // through all records known by then. An entity that arrives later has missed that pass and is
    // finalized here.
    if (mSettingActivated)
    {
        mFiller.finalizePerceptionInfo(*record, mServices.performancePoints);
    }
    return record;
}

// The record joins mRecords here, which makes the controller responsible for handing it back
// through destroyRecord() or the destructor. When there is no storage, the failure is reported,
// the list stays as it was and the caller gets null.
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

// The animal's size number picks one flag: 0 small, 1 medium (also the default), 2 large. A
// missing flag counts as true, so parameters that say nothing about size suit all three; any other
// size number matches nothing.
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

// Searches from the front, so an entity with several records is represented by its first. GUID 0
// means no entity and is answered at once; otherwise it would match a record whose handle is
// empty.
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

// Takes out all records of the GUID, as a type list can have made several. The handle is used for
// its GUID alone and need not resolve any more, which is what lets removePending() call this with
// a handle built from a bare number.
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
        // Silent, so that a toy leaving the world does not tell the animal that the player is
        // playing with it. The call comes before the erase because it finds the record by its
        // GUID.
        putDownEntity(guid, true);
        // After the erase, index i already stands on the next record and is not advanced. The
        // record leaves the list before it is destroyed, so mRecords holds no pointer to freed
        // memory.
        mRecords.erase(mRecords.begin() + static_cast<std::ptrdiff_t>(i));
        destroyRecord(record);
    }
}

// Each holder of the bare pointer has to let go before the record is freed: the movement info, the
// container's slots, the attention model, the player pointer and the proxy records. New code that
// keeps a record pointer across calls needs a step of its own here.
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

// Must run with mWalking down: while it is up, clearKnownEntity() would put each GUID straight
// back on the list and this loop would not end. Each entry is taken off before it is cleared, so
// removals that add to the list are worked off as well.
void JVRPerceptionController::removePending()
{
    while (!mPendingRemovals.empty())
    {
        unsigned int const guid = mPendingRemovals.back();
        mPendingRemovals.pop_back();
        clearKnownEntity(ZKEntityHandle(guid, nullptr));
    }
}

// Does a binary search over mRouteOrder, which holds the table's row numbers sorted by message
// type, while the table keeps its written order. A type without a row is dropped. One row is run
// for a message, so a type needs a single row of its own.
void JVRPerceptionController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    std::span<Route const> const table = routes();
    auto const order = std::span(mRouteOrder).first(table.size());
    auto const found =
        std::ranges::lower_bound(order, type, {}, [&](unsigned char index) { return *table[index].type; });
    if (found != order.end() && *table[*found].type == type)
    {
        (this->*table[*found].handler)(message);
    }
}

void JVRPerceptionController::changeUpdateTypes(ZKUMessage const& message, bool set)
{
    // The cast rests on the message's own statement that it carries a property map; any other
    // message leaves the map null and changes no flag.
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
        // An element may hold a plain int or the enum type. Anything else becomes -1, which the
        // range test below reports and skips, so one bad element does not stop the rest of the
        // list.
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

// Neighbouring records with the same GUID count once: for GUIDs 5, 5, 8 the first 5 and the 8 are
// passed on. The test for i > 0 keeps the starting value of last from being taken for a real GUID,
// and records whose entity is gone are left out.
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

// Only notes the place from which the drop is measured. Nothing is announced yet, because
// updateFallingState() still has to find the drop deep enough. An animal that does not resolve
// gets a default start position.
void JVRPerceptionController::startFall()
{
    IZKEntity const* const animal = mEntity.getConst();
    mFalling = true;
    mFallStart = animal != nullptr ? animal->getWorldTranslation() : ZKUVector3();
}

// The order counts. The scale divided for a save is put back before other steps can read it, the
// records are refreshed before the attention model looks at them, and the camera proxy is moved
// last, so a refresh sees the camera where it was one frame earlier.
void JVRPerceptionController::update()
{
    float const dt = mServices.time.getFrameDeltaInSeconds();
    // The report waits for the first update, so entities that arrived after construction are
    // listed too.
    if (!mReported)
    {
        mReported = true;
        reportKnown();
    }
    restoreSavedScale();
    updateThingsThatNeedAnotherHome(dt);
    updateCursorOver();
    updatePerceptionInfo(dt);
    updateInWater(dt);
    if (mpAttention != nullptr)
    {
        mpAttention->update(mRecords, mUpdateFlags);
    }
    mCollisions.removeDeadEntries(mServices.time.getTimeSinceStartup());
    updateFallingState();
    updateCamera();
}

// A record whose entity no longer resolves is still counted and shows as a question mark. An
// entity with several records appears once for each.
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
        // mLastDirt holds the value seen at the previous update, so the graph variable is written
        // only when the dirt crosses the threshold, in either direction, and not for each small
        // change. Dirt exactly at the threshold counts as clean.
        bool const wasDirty = mLastDirt > kDirtThreshold;
        bool const isDirty = *dirt > kDirtThreshold;
        if (wasDirty != isDirty && mpBehaviour != nullptr)
        {
            mpBehaviour->setVariableValueInt(dirtLevel, isDirty ? 1 : 0);
        }
        mLastDirt = *dirt;
    }
    // A negative timer is idle. onSettingActivated() arms it, and the step that takes it below
    // zero sends the enter event, after which this block is skipped; the event therefore goes out
    // once for each activation.
    if (mInitialBehaviorTimer >= 0.0f)
    {
        mInitialBehaviorTimer -= dt;
        if (mInitialBehaviorTimer < 0.0f)
        {
            sendAttentionEventToMe(JVRPerceptionControllerEvents::kEnterExhibit, nullptr);
        }
    }
    // The countdown lives in the variable table, where others can read it. It stops at the first
    // value that is not above zero, so it can come to rest slightly below zero, and readers should
    // test for greater than zero.
    if (float* const countdown = mVariableTable.getPropertyPointer<float>(kPartialPathCountdownToken);
        countdown != nullptr && *countdown > 0.0f)
    {
        *countdown -= dt;
    }
}

// Spreads the full refresh over kRefreshFrames updates, while records with something going on are
// refreshed in each of them. The walk skips the animal itself and may meet new records, but
// removals wait until it is over.
void JVRPerceptionController::updatePerceptionInfo(float dt)
{
    std::size_t const n = mRecords.size();
    // The division drops the remainder, which the last frame takes up. With 10 records over 4
    // frames the share is 2, giving 0-1, 2-3, 4-5 and then 6-9. With fewer records than frames the
    // share is 0 and the last frame does them all.
    std::size_t const share = n / kRefreshFrames;
    std::size_t const first = mRefreshFrame * share;
    std::size_t const end = mRefreshFrame == kRefreshFrames - 1 ? n : std::min(first + share, n);
    IZKEntity const* const animal = mEntity.getConst();
    ZKUTransform const base = animal != nullptr ? animal->getWorldTransform() : ZKUTransform();
    ZKUTransform const head = mpBehaviour != nullptr ? mpBehaviour->getHeadBoneTransform() : base;
    ZKUTransform inverseBase = base;
    inverseBase.invert();
    // The head in the animal's own space. Without a behaviour component the head falls back to the
    // animal's transform, and this comes out as the identity.
    ZKUTransform const headModel = head * inverseBase;
    // Slot 30 holds the object attached to the animal. It is emptied on each update and set again
    // by fillPerceptionInfo(); an attached record counts as active below, so it does not have to
    // wait for its turn to get back into the slot.
    mContainer->setPerceptionInfo(static_cast<ePerceptionInfoTypes>(30), nullptr);
    mLastRefreshed.clear();
    // From here on clearKnownEntity() only queues its work. Without that, a receiver that removes
    // an entity would free the record the loop still refers to and shift the indices behind it.
    mWalking = true;
    unsigned int lastFilled = 0;
    // An index walk: receivers of what a refresh sends may add records.
    for (std::size_t i = 0; i < mRecords.size(); ++i)
    {
        ZKPerceptionInfo& record = *mRecords[i];
        unsigned int const guid = record.object.getGUID();
        // Leaves out the animal itself, records without an entity, and a further record of the
        // entity that was refreshed just before.
        if (guid == mEntity.getGUID() || guid == lastFilled || guid == 0)
        {
            continue;
        }
        // Set on all records that get this far, not just on those due now, because
        // mNavigationChanged is cleared at the end of this walk and the others have their turn in
        // later frames.
        if (mNavigationChanged)
        {
            record.reachabilityDirty = true;
        }
        // A record is due when it falls into this frame's share and its type is switched on.
        // Performance points are also switched on by the flag for need-satisfying ambient objects,
        // which onTopNeedIsCritical() controls. The remainder keeps the index inside the flags.
        bool const due =
            i >= first && i < end &&
            (mUpdateFlags[record.type % kNumTypes] || (record.type == ePerceptionInfo_PerformancePoint &&
                                                       mUpdateFlags[ePerceptionInfo_NeedSatisfyingAmbient]));
        // Covers records that are not due but cannot wait: touched, attached, held, incoming,
        // attended to, in use, or with timePerceived still at 0. The update flag of their type is
        // not asked, so such a record is refreshed even when its type is switched off.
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

// Settles what depends on the controller's own slots, the attached object and the cursor, and
// leaves the rest to the filler. The player may be null here, either because no record was made
// for one or because its entity is gone.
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
        // A held object is taken to be no faster than the cursor that carries it: a speed of 3
        // with a cursor speed of 1 becomes 1. Without a cursor record the speed stays as it is.
        if (ZKPerceptionInfo const* const cursor = mContainer->getPerceptionInfo(ePerceptionInfo_Cursor))
        {
            record.speed = std::min(record.speed, cursor->speed);
        }
    }
    mFiller.fillPerceptionInfo(record, mEntity, player, base, head, headModel, mServices.attachments);
}

void JVRPerceptionController::updateInWater(float dt)
{
    bool const* const inWater = mVariableTable.getPropertyPointerConst<bool>(kInWaterToken);
    if (inWater == nullptr || !*inWater)
    {
        // Out of water the timer is held at a full tick, so the first change of dirt comes one
        // whole tick after entering and a dip shorter than that has no effect.
        mInWaterTimer = kInWaterTick;
        return;
    }
    mInWaterTimer -= dt;
    if (mInWaterTimer > 0.0f)
    {
        return;
    }
    // The sign of the amount picks the message and the amount itself is sent without it: 5 takes 5
    // from the dirt level, while -3 adds 3, for animals that get dirty in water.
    unsigned int const type =
        mCleanAmount >= 0 ? ZKAMsg::SubtractFromEntityDirtLevel : ZKAMsg::AddToEntityDirtLevel;
    mServices.bus.dispatchTargetedMessage(
        mEntity.getGUID(), ZKUIntMessage(type, mCleanAmount >= 0 ? mCleanAmount : -mCleanAmount));
    mInWaterTimer = kInWaterTick;
}

// Turns a fall that has started into one that is announced. The table's falling variable keeps
// this from being sent twice, and onEndFall() clears it again. In a transition or in water the
// drop is not judged, but the start position is kept.
void JVRPerceptionController::updateFallingState()
{
    bool* const falling = mVariableTable.getPropertyPointer<bool>(kFallingToken);
    IZKEntity const* const animal = mEntity.getConst();
    if (!mFalling || falling == nullptr || *falling || animal == nullptr ||
        mVariableTable.getBool(kInTransitionToken, false) || mVariableTable.getBool(kInWaterToken, false))
    {
        return;
    }
    // Positive when the animal is lower than at the start. From 5.0 down to 3.5 the drop is 1.5,
    // which passes the default threshold of 1.0. A sliding animal counts as falling without having
    // dropped at all.
    float const drop = mFallStart.y - animal->getWorldTranslation().y;
    if (mVariableTable.getBool(kSlidingToken, false) || drop > mFallThreshold)
    {
        *falling = true;
        sendAttentionEventToMe(JVRPerceptionControllerEvents::kFalling, nullptr);
    }
}

// Gives the animal a camera it can perceive like any other object by moving a proxy entity to the
// active camera's position.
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
    // The slot is set again each time, even without an active camera; the proxy then simply stays
    // where it was last put. The slot becomes empty when the proxy has no record.
    mContainer->setPerceptionInfo(ePerceptionInfo_Camera, mProxyRecords[camera]);
}

// Messages: subscriptions, outgoing maps and attention events.

// Collects the GUIDs of the entities attached to one.
class JVRPerceptionController::AttachedCollector final : public IZKEntityCollector
{
public:
    explicit AttachedCollector(Indices& out) : mOut(out) {}
    void add(IZKEntity* entity) override
    {
        if (entity != nullptr)
        {
            mOut.push_back(entity->getId());
        }
    }

private:
    Indices& mOut;
};

// The one list of messages handled here: where the type's number is stored, its handler, and
// whether it is subscribed to as targeted at this animal. The numbers are read through pointers at
// run time, so the rows can be constant without the numbers being so. A new message needs a
// handler and a row; the order of rows is free.
std::span<JVRPerceptionController::Route const> JVRPerceptionController::routes()
{
    using C = JVRPerceptionController;
    static constexpr Route kRoutes[] = {
        {&ZKUMsg::CollisionDetected, &C::onCollision, false},
        {&ZKAMsg::EntityAddedToWorld, &C::onEntityAdded, false},
        {&ZKAMsg::EntityRemovedFromWorld, &C::onEntityRemoved, false},
        {&ZKAMsg::EntityPutInGraveyard, &C::onEntityPutInGraveyard, false},
        {&ZKUMsg::ObjectPickedUp, &C::onObjectPickedUp, false},
        {&ZKUMsg::ObjectPutDown, &C::onObjectPutDown, false},
        {&JVRMsg::WorldWasTouched, &C::onWorldWasTouched, false},
        {&ZKAMsg::SettingActivated, &C::onSettingActivated, false},
        {&ZKAMsg::AboutToSaveEntities, &C::onAboutToSaveEntities, false},
        {&JVRMsg::EnterTugOfWar, &C::onTugOfWar, false},
        {&JVRMsg::GrabAttachedObject, &C::onGrabAttachedObject, false},
        {&ZKAMsg::MagicMomentStarted, &C::onMagicMoment, false},
        {&ZKAMsg::SwitchToStageViewCamera, &C::onMagicMoment, false},
        {&ZKAMsg::NavRepChanged, &C::onNavRepChanged, false},
        {&ZKAMsg::BroadcastDynamicBoolVarChange, &C::onBoolVarChange, false},
        {&JVRMsg::ExitingExhibit, &C::onExitingExhibit, false},
        {&ZKAMsg::SetupAnimalsForChallenge, &C::onChallenge, false},
        // Targeted at this animal.
        {&JVRMsg::CursorIsOverEntity, &C::onCursorIsOverEntity, true},
        {&ZKAMsg::PlayerClickedSleepThoughtBubble, &C::onSleepThoughtBubble, true},
        {&JVRMsg::EntityLookingAtMe, &C::onLookingAtMe, true},
        {&JVRMsg::EntityNotLookingAtMe, &C::onLookingAtMe, true},
        {&ZKUMsg::IncomingObject, &C::onIncomingObject, true},
        {&JVRMsg::ActivatePointOfInterest, &C::onPointOfInterest, true},
        {&JVRMsg::DeactivatePointOfInterest, &C::onPointOfInterest, true},
        {&JVRMsg::ActivateLocomotionStartPoint, &C::onLocomotionStartPoint, true},
        {&JVRMsg::DeactivateLocomotionStartPoint, &C::onLocomotionStartPoint, true},
        {&JVRMsg::AttentionActivated, &C::onAttentionActivated, true},
        {&ZKAMsg::SolicitGrooming, &C::onSolicit, true},
        {&ZKAMsg::SolicitWashing, &C::onSolicit, true},
        {&ZKAMsg::PlayerClickedGeneral, &C::onPlayerClicked, true},
        {&ZKAMsg::PlayerClickedScanning, &C::onPlayerClicked, true},
        {&ZKAMsg::PlayerClickedWithTool, &C::onPlayerClicked, true},
        {&ZKUMsg::StartFall, &C::onStartFall, true},
        {&ZKUMsg::EndFall, &C::onEndFall, true},
        {&ZKAMsg::EntityInWater, &C::onWater, true},
        {&ZKAMsg::EntityOutOfWater, &C::onWater, true},
        {&JVRMsg::TouchWorld, &C::onTouchWorld, true},
        {&JVRMsg::EntityBuiltOn, &C::onEntityBuiltOn, true},
        {&ZKAMsg::CheckAttachFood, &C::onCheckAttachFood, true},
        {&ZKAMsg::FoodAboutToBeEaten, &C::onFoodAboutToBeEaten, true},
        {&ZKAMsg::SpawnStolenEntity, &C::onSpawnStolenEntity, true},
        {&ZKAMsg::SpawnOfferedEntity, &C::onSpawnOfferedEntity, true},
        {&ZKAMsg::SpawnPoopEntity, &C::onSpawnPoopEntity, true},
        {&JVRMsg::DeleteAttachedObject, &C::onDeleteAttachedObject, true},
        {&JVRMsg::AddPerceptionInfoUpdateTypes, &C::onUpdateTypes, true},
        {&JVRMsg::RemovePerceptionInfoUpdateTypes, &C::onUpdateTypes, true},
        {&JVRMsg::OperateOnMe, &C::onOperateOnMe, true},
        {&JVRMsg::TopNeedIsCritical, &C::onTopNeedIsCritical, true},
        {&ZKAMsg::PlayerAccept, &C::onMagicMoment, true},
        {&ZKAMsg::AnimalShakingToy, &C::onAnimalShakingToy, true},
        {&JVRMsg::SetDockingDistancesFromObject, &C::onDockingDistances, true},
        {&JVRMsg::EnableGrabOffering, &C::onEnableGrabOffering, true},
        {&JVRMsg::EnableGrabPerceptionObject, &C::onEnableGrabPerceptionObject, true},
        {&JVRMsg::ShowOfferingResults, &C::onShowOfferingResults, true},
        {&ZKAMsg::PartialRouteComplete, &C::onPartialRouteComplete, true},
        {&ZKAMsg::TriggerAnimalScare, &C::onTriggerAnimalScare, true},

    };
    // Guards the array of row numbers that subscribe() fills with one entry for each row; the
    // numbers are stored as unsigned char.
    static_assert(std::size(kRoutes) <= kMaxRoutes);
    return kRoutes;
}

// Subscribes to each row of the table in the manner the row asks for, then prepares the sorted
// order for processMessage().
void JVRPerceptionController::subscribe()
{
    IZKUMessageHandler& bus = mServices.bus;
    std::span<Route const> const table = routes();
    for (Route const& route : table)
    {
        if (route.targeted)
        {
            bus.subscribeToTargetedMessage(mEntity.getGUID(), *route.type, &getListener());
        }
        else
        {
            bus.subscribeToMessage(*route.type, &getListener());
        }
    }
    // Collisions also come targeted at the animal (from the other party's proxy).
    bus.subscribeToTargetedMessage(mEntity.getGUID(), ZKUMsg::CollisionDetected, &getListener());
    // Numbers the rows 0, 1, 2 and so on and sorts those numbers by message type. The lookup in
    // processMessage() fails without this step, since its binary search takes the order for
    // granted.
    auto const order = std::span(mRouteOrder).first(table.size());
    std::iota(order.begin(), order.end(), static_cast<unsigned char>(0));
    std::ranges::sort(order, {}, [&](unsigned char index) { return *table[index].type; });
}

// The maps for outgoing messages are made once and used again for each send, with the senders
// overwriting the values that change. What a map carries is therefore good only until the next
// message of its kind, and a sender has to write each value that could be left over from the one
// before.
void JVRPerceptionController::buildMaps()
{
    constexpr eAllocBucket bucket = JVRAllocBuckets::kPerception;
    auto const make = []
    { return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(bucket)); };
    mPopUpMap = make();
    mPopUpMap->setProperty(kDialogTypeToken, ZKStringToken("Offering"), bucket);
    mPopUpMap->setProperty(kGUIDToken, mEntity.getGUID(), bucket);
    mInteractionMap = make();
    mInteractionMap->setProperty(kFirstEntityToken, mEntity, bucket);
    mInteractionMap->setProperty(kSecondEntityToken, ZKEntityHandle(), bucket);
    mInteractionMap->setProperty(kEntityInteractionTypeToken, 0, bucket);
    mNeedAdjustMap = make();
    mNeedAdjustMap->setProperty(kVarValueFloatToken, 0.0f, bucket);
    mNeedAdjustMap->setProperty(kNeedToAdjustToken, 0, bucket);
    mEntityMap = make();
    mEntityMap->setProperty(kEntityHandleToken, ZKEntityHandle(), bucket);
    mThrowMap = make();
    mThrowMap->setProperty(kImpulseToken, ZKUVector3(), bucket);
    mThrowMap->setProperty(kEntityHandleToken, ZKEntityHandle(), bucket);
    mAttentionEventMap = make();
    mAttentionEventMap->setProperty(kAttentionEventTypeToken, 0, bucket);
    mAttentionEventMap->setProperty(kInitiatorToken, ZKEntityHandle(), bucket);
    mAttentionEventMap->setProperty(kSecondEntityToken, ZKEntityHandle(), bucket);
    mSpawnMap = make();
    mSpawnMap->setProperty(kNameToken, ZKStringToken(), bucket);
    mSpawnMap->setProperty(kTransformToken, ZKUTransform(), bucket);
    mSpawnMap->setProperty(kDescriptionToken, ZKStringToken(), bucket);
}

// The name of the splash effect may be stored as a wide or as a narrow token. The wide one is
// preferred and the narrow one is converted. With neither, mSplash keeps its initial state, and
// onWater() asks whether it is valid before using it.
void JVRPerceptionController::readSplash()
{
    if (auto const* const wide =
            mVariableTable.getPropertyPointerConst<ZKUnicodeStringToken>(ksplashParticleSystemNameToken))
    {
        mSplash = ZKUResourceName(*wide);
    }
    else if (auto const* const narrow =
                 mVariableTable.getPropertyPointerConst<ZKStringToken>(ksplashParticleSystemNameToken))
    {
        ZKUnicodeString text;
        text.convert(narrow->getStr().c_str());
        mSplash = ZKUResourceName(text);
    }
}

// Serves the report line alone, so a type without a name here changes nothing but the text, which
// then shows a question mark.
char const* JVRPerceptionController::attentionEventName(int type)
{
    using namespace JVRPerceptionControllerEvents;
    static std::pair<int, char const*> const names[] = {
        {kCursorOver, "CursorOverEvent"},
        {kCursorOverWithToy, "CursorOverWithToyEvent"},
        {kCursorOverWithFood, "CursorOverWithFoodEvent"},
        {kCursorNotOver, "CursorNotOverEvent"},
        {kHitByToy, "HitByToyEvent"},
        {kHitByBigToy, "HitByBigToyEvent"},
        {kHitByFood, "HitByFoodEvent"},
        {kPlayerTouchingMe, "PlayerTouchingMeEvent"},
        {kPlayerSolicitingMe, "PlayerSolicitingMeEvent"},
        {kPlayerPlayingWithMe, "PlayerPlayingWithMeEvent"},
        {kPlayerGroomingMe, "PlayerGroomingMeEvent"},
        {kPlayerWashingMe, "PlayerWashingMeEvent"},
        {kAnimalScaringMe, "AnimalScaringMeEvent"},
        {kEnterExhibit, "EnterExhibitEvent"},
        {kFalling, "Falling"},
        {kLanded, "Landed"},
        {kPushedByAnimal, "PushedByAnimal"},
        {kPlayerTookMyStuff, "PlayerTookMyStuff"},
        {kPlayerScanningMe, "PlayerScanningMe"},
        {kUnableToReachDestination, "UnableToReachDestination"},
        {kPlayerTouchingMeWithTool, "PlayerTouchingMeWithTool"},
    };
    for (auto const& [value, name] : names)
    {
        if (value == type)
        {
            return name;
        }
    }
    return "?";
}

// The animal is both receiver and initiator, and the record's entity, if there is one, goes along
// as the second. All three values are written each time because the map is shared with
// sendAttentionEventToOther(). Receivers may remove entities before this returns, so a caller has
// to look a record up again before using it further.
void JVRPerceptionController::sendAttentionEventToMe(int type, ZKPerceptionInfo const* record)
{
    if (mServices.reports != nullptr)
    {
        ZKString what;
        what.printf("attention event %s", attentionEventName(type));
        jvrReportAI(mServices.reports, mEntity, what.c_str());
    }
    constexpr eAllocBucket bucket = JVRAllocBuckets::kPerception;
    mAttentionEventMap->setProperty(kAttentionEventTypeToken, type, bucket);
    mAttentionEventMap->setProperty(kInitiatorToken, mEntity, bucket);
    mAttentionEventMap->setProperty(kSecondEntityToken, record != nullptr ? record->object : ZKEntityHandle(),
                                    bucket);
    mServices.bus.dispatchTargetedMessage(
        mEntity.getGUID(), ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, mAttentionEventMap));
}

// Uses the same map with the parts exchanged: the record's entity is the initiator and this animal
// the second, so the receiver reads the event as one of its own.
void JVRPerceptionController::sendAttentionEventToOther(unsigned int guid, int type,
                                                        ZKPerceptionInfo const& record)
{
    constexpr eAllocBucket bucket = JVRAllocBuckets::kPerception;
    mAttentionEventMap->setProperty(kAttentionEventTypeToken, type, bucket);
    mAttentionEventMap->setProperty(kInitiatorToken, record.object, bucket);
    mAttentionEventMap->setProperty(kSecondEntityToken, mEntity, bucket);
    mServices.bus.dispatchTargetedMessage(
        guid, ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, mAttentionEventMap));
}

void JVRPerceptionController::sendCollisionEvent(int type, int direction)
{
    static ZKStringToken const bumpDirection("BumpDirection");
    // The direction goes to the graph before the event does, so a reaction to the push already
    // finds it. Other collisions leave the variable as it was.
    if (type == JVRPerceptionControllerEvents::kPushedByAnimal && mpBehaviour != nullptr)
    {
        mpBehaviour->setVariableValueInt(bumpDirection, direction);
    }
    sendAttentionEventToMe(type, nullptr);
}

// The need is not changed here; the change is sent to the animal as a message. Amounts of up to
// 0.0055 in either direction are dropped, so the tenth taken from the other need for an adjustment
// of 0.05, which is -0.005, is not sent.
void JVRPerceptionController::adjustNeed(int need, float amount)
{
    if (std::fabs(amount) <= JVRPerceptionControllerEvents::kNeedEpsilon)
    {
        return;
    }
    mNeedAdjustMap->setProperty(kVarValueFloatToken, amount, JVRAllocBuckets::kPerception);
    mNeedAdjustMap->setProperty(kNeedToAdjustToken, need, JVRAllocBuckets::kPerception);
    mServices.bus.dispatchTargetedMessage(mEntity.getGUID(),
                                          ZKPropertyMapMessage(JVRMsg::AdjustNeed, mNeedAdjustMap));
}

void JVRPerceptionController::graphEvent(ZKStringToken const& name)
{
    if (mpBehaviour != nullptr)
    {
        mpBehaviour->addEvent(name);
    }
}

void JVRPerceptionController::sendToMe(unsigned int type)
{
    mServices.bus.dispatchTargetedMessage(mEntity.getGUID(), ZKUMessage(type));
}

// Slot numbers come from messages and are tested before the cast to the enum. The result is null
// for a bad number, which is reported, and also for an empty slot, which is not; callers treat the
// two alike.
ZKPerceptionInfo* JVRPerceptionController::slotRecord(int slot, char const* message) const
{
    if (slot < 0 || static_cast<unsigned int>(slot) >= kNumTypes)
    {
        ZKString text;
        text.printf("AI: \"%s\" names perception type %d (0-31); it is ignored", message, slot);
        mServices.errors.report(text.c_str());
        return nullptr;
    }
    return mContainer->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(slot));
}

// GUID 0 and a missing setting or entity manager give null, which callers take to mean that there
// is no entity.
IZKEntity* JVRPerceptionController::entityOf(unsigned int guid) const
{
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    return guid != 0 && entities != nullptr ? entities->getEntityByGUID(guid) : nullptr;
}

ZKEntityHandle JVRPerceptionController::handleOf(IZKEntity* entity) const
{
    IZKSetting* const setting = mServices.settings.getSetting();
    return entity != nullptr && setting != nullptr ? ZKEntityHandle(entity, setting->getEntityManager())
                                                   : ZKEntityHandle();
}

// Null stands both for a message of another kind and for one with an empty map, so handlers need a
// single test. The pointer is borrowed from the message and must not be kept after the handler
// returns.
IZKPropertyMap const* JVRPerceptionController::propertyMapOf(ZKUMessage const& message) const
{
    auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    return map != nullptr ? map->getVal().get() : nullptr;
}

void JVRPerceptionController::onEntityAdded(ZKUMessage const& message)
{
    if (auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
        added != nullptr && added->getEntity().getGUID() != mEntity.getGUID())
    {
        addKnownEntity(added->getEntity());
    }
}

void JVRPerceptionController::onEntityRemoved(ZKUMessage const& message)
{
    if (auto const* const removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message))
    {
        clearKnownEntity(removed->getEntity());
    }
}

void JVRPerceptionController::onNavRepChanged(ZKUMessage const&)
{
    // Every record's reachability is found again at the next refresh.
    mNavigationChanged = true;
}

// Sends the initial behaviour, if one is named, and arms the timer for the enter event: 1 s
// without such a behaviour, a random 2 to 5 s with it. Then all records known so far are
// finalized, and the flag makes sure that later ones are finalized as they arrive.
void JVRPerceptionController::onSettingActivated(ZKUMessage const&)
{
    mInitialBehaviorTimer = 1.0f;
    ZKStringToken const initial = mVariableTable.getStringToken(kInitialBehaviorToken, ZKStringToken());
    if (!initial.getStr().empty())
    {
        graphEvent(initial);
        mInitialBehaviorTimer = ZKURandom().getRandomFloat(2.0f, 5.0f);
    }
    finalizePerceptionInfo();
    mSettingActivated = true;
}

void JVRPerceptionController::onUpdateTypes(ZKUMessage const& message)
{
    changeUpdateTypes(message, message.getTypeId() == JVRMsg::AddPerceptionInfoUpdateTypes);
}

void JVRPerceptionController::onStartFall(ZKUMessage const&)
{
    startFall();
}

// The landed event is sent even when the drop was too small to be announced as a fall. Clearing
// mFalling stops updateFallingState() from measuring on from the old start position.
void JVRPerceptionController::onEndFall(ZKUMessage const&)
{
    mVariableTable.setProperty(kFallingToken, false, kAllocBucketGeneral);
    mFalling = false;
    sendAttentionEventToMe(JVRPerceptionControllerEvents::kLanded, nullptr);
}

void JVRPerceptionController::onCollision(ZKUMessage const& message)
{
    if (auto const* const collision = dynamic_cast<ZKUMsgCollision const*>(&message))
    {
        handleCollision(*collision);
    }
}

// Turns a collision of this animal into an attention event, at most one while the contact with the
// same entity counts as recent. The tests run from the quickest to the slowest, as collisions
// arrive as broadcasts.
void JVRPerceptionController::handleCollision(ZKUMsgCollision const& collision)
{
    using namespace JVRPerceptionControllerEvents;
    ZKEntityHandle const& first = collision.getFirstParty().mEntity;
    ZKEntityHandle const& second = collision.getSecondParty().mEntity;
    unsigned int const self = mEntity.getGUID();
    // Most collisions a broadcast brings are other entities'; they are let go before any lookup.
    if ((first.getGUID() != self && second.getGUID() != self) || first.isNull() || second.isNull())
    {
        return;
    }
    ZKEntityHandle const& other = first.getGUID() == self ? second : first;
    float const now = mServices.time.getTimeSinceStartup();
    // A lasting contact would otherwise send its event again with each collision message. update()
    // clears out the old entries, after which the same entity can cause an event again.
    if (mCollisions.hadRecentCollision(other, now))
    {
        return;
    }
    ZKPerceptionInfo* const record = findKnownEntityInfo(other.getGUID());
    if (record != nullptr)
    {
        record->timeSinceMouseOver = 0.0f;
    }
    IZKEntity const& them = *other.getConst();
    int const* const type = them.getPropertyPointerConst<int>(kPerceptionInfoTypeToken);
    // An entity without a single perception type, such as one that has only a type list, raises no
    // event and is not recorded as a recent collision either.
    if (type == nullptr)
    {
        return;
    }
    int event = 0;
    if (*type == ePerceptionInfo_Toy || *type == ePerceptionInfo_ScaryToy)
    {
        // A toy that the animal has no record of counts as an ordinary one, since its size flag is
        // kept in the record.
        event = record != nullptr && record->bigObject ? kHitByBigToy : kHitByToy;
        ZKString name;
        name.convert(them.getDescriptionName().c_str());
        mVariableTable.setProperty(kLastToyDescriptionToken, ZKStringToken(name), kAllocBucketGeneral);
    }
    else if (*type == ePerceptionInfo_Food)
    {
        event = kHitByFood;
    }
    else if (*type == ePerceptionInfo_Animal)
    {
        event = kPushedByAnimal;
    }
    // Recorded for each entity that has a type, also when no event follows: for types that raise
    // none and for pushes that the scale test below discards.
    mCollisions.recordCollision(other, now);
    if (event == kPushedByAnimal)
    {
        // An animal does not react to a push from a smaller one: at its own scale of 1.2 against
        // 1.0 the event becomes 0 and nothing is sent. A missing scale, on either side, counts as
        // 1.
        IZKEntity const* const me = mEntity.getConst();
        float const own = me != nullptr ? me->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
        float const theirs = them.getFloat(kEntityScaleToken, 1.0f);
        // Of two animals of one size only the one with the smaller GUID reacts.
        bool const equal = std::fabs(own - theirs) <= kNeedEpsilon;
        event = own > theirs || (equal && self > other.getGUID()) ? 0 : event;
    }
    if (event != 0)
    {
        sendCollisionEvent(event, collision.getBumpCategory());
    }
}

// The touch's value becomes the record's activation count. Above zero it makes
// updatePerceptionInfo() refresh the record in each frame instead of waiting for its turn.
void JVRPerceptionController::onWorldWasTouched(ZKUMessage const& message)
{
    auto const* const touch = dynamic_cast<JVRWorldTouchMessage const*>(&message);
    if (ZKPerceptionInfo* const record = touch != nullptr ? findKnownEntityInfo(touch->getGUID()) : nullptr)
    {
        record->activationCount = static_cast<float>(touch->getValue());
    }
}

void JVRPerceptionController::onAboutToSaveEntities(ZKUMessage const&)
{
    IZKSetting* const setting = mServices.settings.getSetting();
    ZKURefCountedConstPtr<IZKPropertyMap> const data =
        setting != nullptr ? setting->getSettingData() : nullptr;
    float const scale = mVariableTable.getFloat(kNurseryAnimalScaleToken, 0.0f);
    IZKEntity* const animal = mEntity.isValid() ? mEntity.operator->() : nullptr;
    float* const live = animal != nullptr ? animal->getPropertyPointer<float>(kEntityScaleToken) : nullptr;
    // Applies only where the setting keeps adults out, and a scale near zero is refused because it
    // is the divisor. The last test covers two saves without an update between them: a second pass
    // would divide again and remember the divided size as the live one. With a live size of 0.6
    // and a nursery scale of 0.5, the save sees 1.2.
    if (!data || !data->getBool(kAdultsProhibitedFromExhibitToken, false) ||
        std::fabs(scale) <= JVRPerceptionControllerEvents::kNeedEpsilon || live == nullptr ||
        mScaleDividedForSave)
    {
        return;
    }
    // The save sees the unscaled size; the live animal gets its scale back at its next update.
    mLiveScale = *live;
    mScaleDividedForSave = true;
    *live /= scale;
}

// Puts back the remembered size instead of multiplying, so repeated saves cannot make it drift
// through rounding. The flag goes down even if the animal does not resolve, so the next save
// starts afresh.
void JVRPerceptionController::restoreSavedScale()
{
    IZKEntity* const animal = mEntity.isValid() ? mEntity.operator->() : nullptr;
    float* const live = animal != nullptr ? animal->getPropertyPointer<float>(kEntityScaleToken) : nullptr;
    if (mScaleDividedForSave && live != nullptr)
    {
        *live = mLiveScale;
    }
    mScaleDividedForSave = false;
}

// Serves three messages. The start of a magic moment marks that another animal is in one, unless
// this animal is in it already. The player's acceptance, which is targeted, puts this animal in,
// and the switch to the stage view camera ends both states.
void JVRPerceptionController::onMagicMoment(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::MagicMomentStarted)
    {
        if (!mVariableTable.getBool(kInMagicMomentToken, false))
        {
            mVariableTable.setProperty(kOtherAnimalInMagicMomentToken, true, kAllocBucketGeneral);
        }
        return;
    }
    bool const accepted = type == ZKAMsg::PlayerAccept;
    mVariableTable.setProperty(kInMagicMomentToken, accepted, kAllocBucketGeneral);
    if (!accepted)
    {
        mVariableTable.setProperty(kOtherAnimalInMagicMomentToken, false, kAllocBucketGeneral);
    }
}

// The message carries the key of the variable as a value of its own, so one message type can set
// different variables. A message that leaves out the value sets the variable to true.
void JVRPerceptionController::onBoolVarChange(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    ZKPropertyKey const* const key =
        map != nullptr ? map->getPropertyPointerConst<ZKPropertyKey>(kVarToSetToken) : nullptr;
    // Without a variable to set there is nothing to write.
    if (key == nullptr || *key == ZKPropertyKey())
    {
        return;
    }
    mVariableTable.setProperty(*key, map->getBool(kVarValueBoolToken, true), kAllocBucketGeneral);
}

void JVRPerceptionController::onExitingExhibit(ZKUMessage const&)
{
    // Once this is set, onDeleteAttachedObject() leaves the object the animal carries in place.
    mExitingExhibit = true;
}

void JVRPerceptionController::onChallenge(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    int const* const type =
        map != nullptr ? map->getPropertyPointerConst<int>(kPerformanceTypeToken) : nullptr;
    if (type == nullptr)
    {
        return;
    }
    static ZKStringToken const challenges[] = {ZKStringToken(), ZKStringToken("Grooming"),
                                               ZKStringToken("Healing"), ZKStringToken("ScavengerHunt")};
    // Types 1 to 3 pick Grooming, Healing and ScavengerHunt. Any other number picks the default
    // token at index 0, so a type such as 0 takes the current challenge away; a message without a
    // type was turned away above.
    ZKStringToken const& challenge = *type >= 1 && *type <= 3 ? challenges[*type] : challenges[0];
    mVariableTable.setProperty(kCurrentChallengeToken, challenge, kAllocBucketGeneral);
}

void JVRPerceptionController::onSleepThoughtBubble(ZKUMessage const&)
{
    static ZKStringToken const forceSleep("ForceSleep");
    mServices.bus.dispatchTargetedMessage(mEntity.getGUID(),
                                          ZKUStringTokenMessage(ZKAMsg::TriggerReaction, forceSleep));
}

// Finds out what the player holds, then either ends the hovering or notes it and lets food or a
// toy work on the animal's needs. The attention event for a change of state is not sent from here
// but from updateCursorOver().
void JVRPerceptionController::onCursorIsOverEntity(ZKUMessage const& message)
{
    using namespace JVRPerceptionControllerEvents;
    IZKPropertyMap const* const map = propertyMapOf(message);
    bool const* const over = map != nullptr ? map->getPropertyPointerConst<bool>(kCursorOverToken) : nullptr;
    if (over == nullptr)
    {
        return;
    }
    IZKEntity const* held = nullptr;
    ZKPerceptionInfo* record = nullptr;
    if (unsigned int const* const guid = map->getPropertyPointerConst<unsigned int>(kEntityInHandGUIDToken))
    {
        held = entityOf(*guid);
        record = held != nullptr ? findKnownEntityInfo(*guid) : nullptr;
    }
    // With no GUID in the message, or one that finds no entity, the cursor's own entity takes the
    // place of the held object.
    if (held == nullptr)
    {
        record = mContainer->getPerceptionInfo(ePerceptionInfo_Cursor);
        held = record != nullptr ? record->object.getConst() : nullptr;
    }
    // Hovering counts only while the button is down; a cursor over the animal with the button up
    // is treated as if it had left.
    if (!*over || !map->getBool(kButtonIsDownToken, false))
    {
        if (record != nullptr)
        {
            record->underCursor = false;
        }
        mCursorOverMe = false;
        return;
    }
    static ZKStringToken const plain("CursorOver");
    static ZKStringToken const withFood("CursorOverWithFood");
    static ZKStringToken const withToy("CursorOverWithToy");
    ZKStringToken const* event = &plain;
    if (held != nullptr)
    {
        if (record != nullptr)
        {
            record->timeSinceMouseOver = 0.0f;
            record->underCursor = true;
        }
        // Both are cleared first, so an object that is neither food nor toy does not leave the
        // kind of the one before it standing.
        mSolicitingWithToy = false;
        mSolicitingWithFood = false;
        int const type = held->getInt(kPerceptionInfoTypeToken, ePerceptionInfo_None);
        if (type == ePerceptionInfo_Food)
        {
            event = &withFood;
            // Food works on hunger and a tenth of it, with the opposite sign, on play: an
            // adjustment of 0.2 sends 0.2 for hunger and -0.02 for play. Toys below do the same
            // with the two needs exchanged.
            float const h = mVariableTable.getFloat(ksolicitHungerNeedAdjustmentToken, 0.0f);
            adjustNeed(kNeedHunger, h);
            adjustNeed(kNeedPlay, -0.1f * h);
            // Follows both adjustments, so that the needs are compared with the two changes
            // already made.
            sendToMe(JVRMsg::ReevaluateNeeds);
            mSolicitingWithFood = true;
        }
        else if (type == ePerceptionInfo_Toy)
        {
            event = &withToy;
            // Receivers of this event may remove the held object, so neither held nor record is
            // used after it.
            sendAttentionEventToMe(kPlayerSolicitingMe, record);
            float const p = mVariableTable.getFloat(ksolicitPlayNeedAdjustmentToken, 0.0f);
            adjustNeed(kNeedPlay, p);
            adjustNeed(kNeedHunger, -0.1f * p);
            sendToMe(JVRMsg::ReevaluateNeeds);
            mSolicitingWithToy = true;
        }
    }
    mCursorOverMe = true;
    // The graph gets this event with each such message, while the attention event goes out only
    // when the hovering starts or ends.
    graphEvent(*event);
}

// Compares the state with that of the last update, so a cursor that comes and goes between two
// updates causes no event, and a change from toy to food while it stays over the animal causes
// none either. The table's variable is brought up to date before the event, so its receivers can
// read it.
void JVRPerceptionController::updateCursorOver()
{
    using namespace JVRPerceptionControllerEvents;
    if (mCursorOverMe == mCursorOverLastFrame)
    {
        return;
    }
    if (bool* const variable = mVariableTable.getPropertyPointer<bool>(kCursorOverToken))
    {
        *variable = mCursorOverMe;
    }
    // Leaving is tested first, since the toy and food flags may still be set from the hovering
    // that has just ended.
    int const event = !mCursorOverMe        ? kCursorNotOver
                      : mSolicitingWithToy  ? kCursorOverWithToy
                      : mSolicitingWithFood ? kCursorOverWithFood
                                            : kCursorOver;
    sendAttentionEventToMe(event, nullptr);
    mCursorOverLastFrame = mCursorOverMe;
}

void JVRPerceptionController::onLookingAtMe(ZKUMessage const& message)
{
    auto const* const guid = dynamic_cast<ZKUGUIDMessage const*>(&message);
    if (ZKPerceptionInfo* const record = guid != nullptr ? findKnownEntityInfo(guid->getGUID()) : nullptr)
    {
        record->lookingAtMe = message.getTypeId() == JVRMsg::EntityLookingAtMe;
    }
}

void JVRPerceptionController::onIncomingObject(ZKUMessage const& message)
{
    auto const* const entity = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (ZKPerceptionInfo* const record =
            entity != nullptr ? findKnownEntityInfo(entity->getEntity().getGUID()) : nullptr)
    {
        // Uses the speed from the record's last refresh. An object announced as incoming but
        // slower than the limit is unmarked by the same line, and a marked one is refreshed in
        // each frame.
        record->incoming = record->speed >= JVRPerceptionControllerEvents::kIncomingSpeed;
    }
}

// Places this animal's own proxy where the object of the named slot stands now. The point does not
// follow the object afterwards; it takes another message to move it.
void JVRPerceptionController::onPointOfInterest(ZKUMessage const& message)
{
    ZKPerceptionInfo* const proxy = mProxyRecords[0];
    if (message.getTypeId() == JVRMsg::DeactivatePointOfInterest)
    {
        // The flee point is given up together with the point of interest. The update flag goes
        // down as well, so the unused proxy no longer takes part in the regular refresh.
        mContainer->setPerceptionInfo(ePerceptionInfo_PointOfInterest, nullptr);
        mContainer->setPerceptionInfo(ePerceptionInfo_FleePoint, nullptr);
        mUpdateFlags[ePerceptionInfo_PointOfInterest] = false;
        return;
    }
    auto const* const interest = dynamic_cast<JVRInterestMessage const*>(&message);
    ZKPerceptionInfo* const source =
        interest != nullptr ? slotRecord(interest->getInterestType(), "ActivatePointOfInterest") : nullptr;
    IZKEntity const* const at = source != nullptr ? source->object.getConst() : nullptr;
    // Without a source object or a usable proxy the message has no effect, and an earlier point of
    // interest stays as it was.
    if (at == nullptr || proxy == nullptr || !mProxies[0].isValid())
    {
        return;
    }
    mProxies[0]->setWorldTranslation(at->getWorldTranslation());
    mContainer->setPerceptionInfo(ePerceptionInfo_PointOfInterest, proxy);
    mUpdateFlags[ePerceptionInfo_PointOfInterest] = true;
    // The reachability found so far belongs to the proxy's former place.
    proxy->reachabilityDirty = true;
}

// Works like the point of interest, with a proxy of its own, but marks the place from which the
// animal sets out.
void JVRPerceptionController::onLocomotionStartPoint(ZKUMessage const& message)
{
    ZKPerceptionInfo* const proxy = mProxyRecords[1];
    if (message.getTypeId() == JVRMsg::DeactivateLocomotionStartPoint)
    {
        mContainer->setPerceptionInfo(ePerceptionInfo_LocomotionStartPoint, nullptr);
        mUpdateFlags[ePerceptionInfo_LocomotionStartPoint] = false;
        return;
    }
    auto const* const interest = dynamic_cast<JVRInterestMessage const*>(&message);
    ePerceptionInfoTypes const type =
        interest != nullptr ? interest->getInterestType() : ePerceptionInfo_None;
    ZKPerceptionInfo* const source =
        interest != nullptr ? slotRecord(type, "ActivateLocomotionStartPoint") : nullptr;
    IZKEntity const* const at = source != nullptr ? source->object.getConst() : nullptr;
    if (at == nullptr || proxy == nullptr || !mProxies[1].isValid())
    {
        return;
    }
    // For the animal itself the start is its head when a behaviour component can give it; any
    // other object, or a missing component, gives the entity's own position.
    ZKUVector3 const position = type == ePerceptionInfo_Self && mpBehaviour != nullptr
                                    ? mpBehaviour->getHeadBoneTransform().getTranslation()
                                    : at->getWorldTranslation();
    mProxies[1]->setWorldTranslation(position);
    // Until the proxy's next refresh, which may be some frames away, its record would still hold
    // distances from its former place. Zero makes it read as being right at the animal.
    proxy->distanceSq = 0.0f;
    proxy->headDistanceSq = 0.0f;
    proxy->headDistanceIgnoreYSq = 0.0f;
    proxy->headDistanceProjectedSq = 0.0f;
    mContainer->setPerceptionInfo(ePerceptionInfo_LocomotionStartPoint, proxy);
    mUpdateFlags[ePerceptionInfo_LocomotionStartPoint] = true;
}

// Shows the alert effect for an animal with little trust. With a bone named for it the effect is
// attached and moves with the animal; otherwise it is shown once at the animal's present
// transform.
void JVRPerceptionController::onAttentionActivated(ZKUMessage const&)
{
    static ZKUResourceName const alert(u"Particles/Alert_noloop.psys");
    IZKEntity const* const animal = mEntity.getConst();
    if (animal == nullptr ||
        mVariableTable.getFloat(kTrustToken, 0.0f) > JVRPerceptionControllerEvents::kAlertTrust)
    {
        return;
    }
    if (auto const* const bone =
            animal->getPropertyPointerConst<ZKStringToken>(kAttentionParticleBoneNameToken))
    {
        mServices.bus.dispatchMessage(
            ZKUParticleAttachmentEventMessage(mEntity.getGUID(), *bone, alert, false));
        return;
    }
    mServices.bus.dispatchMessage(
        ZKUParticleAtTransformEventMessage(animal->getWorldTransform(), alert, false));
}

void JVRPerceptionController::onSolicit(ZKUMessage const& message)
{
    using namespace JVRPerceptionControllerEvents;
    sendAttentionEventToMe(
        message.getTypeId() == ZKAMsg::SolicitGrooming ? kPlayerGroomingMe : kPlayerWashingMe, nullptr);
}

void JVRPerceptionController::onPlayerClicked(ZKUMessage const& message)
{
    using namespace JVRPerceptionControllerEvents;
    // While another animal has its magic moment, clicks on this one neither send an event nor
    // change the last player.
    if (mVariableTable.getBool(kOtherAnimalInMagicMomentToken, false))
    {
        return;
    }
    unsigned int const type = message.getTypeId();
    int const event = type == ZKAMsg::PlayerClickedGeneral    ? kPlayerTouchingMe
                      : type == ZKAMsg::PlayerClickedScanning ? kPlayerScanningMe
                                                              : kPlayerTouchingMeWithTool;
    IZKPropertyMap const* const map = propertyMapOf(message);
    if (IZKEntity* const animal = mEntity.isValid() ? mEntity.operator->() : nullptr;
        animal != nullptr && map != nullptr)
    {
        // Written before the event, so that its receivers can ask which player clicked. A message
        // without a player number stores 0.
        animal->setProperty(kLastPlayerClickedToken, map->getInt(kPlayerIDToken, 0), kAllocBucketGeneral);
    }
    sendAttentionEventToMe(event, nullptr);
}

void JVRPerceptionController::onWater(ZKUMessage const& message)
{
    static ZKStringToken const splash("Play_WaterFX_Splash_Medium");
    static ZKStringToken const emerge("Play_WaterFX_Emerge");
    // Read before the variable is changed, because the effects belong to the change: a second
    // message of being in water makes no new splash, and an animal that was not in water makes no
    // sound on coming out.
    bool const inWater = mVariableTable.getBool(kInWaterToken, false);
    unsigned int const self = mEntity.getGUID();
    if (message.getTypeId() == ZKAMsg::EntityOutOfWater)
    {
        if (inWater)
        {
            mServices.bus.dispatchTargetedMessage(self, ZKUMsgPlaySoundFromEntity(emerge, ZKStringToken()));
        }
        mVariableTable.setProperty(kInWaterToken, false, kAllocBucketGeneral);
        return;
    }
    IZKEntity const* const animal = mEntity.getConst();
    // Particles and sound go together, so an animal without a valid splash effect enters the water
    // silently as well. The water state below is set in any case.
    if (!inWater && mSplash.isValid() && mpBehaviour != nullptr && animal != nullptr)
    {
        ZKUTransform at;
        at.setTranslation(waterSurfaceAbove(animal->getWorldTranslation()));
        mServices.bus.dispatchMessage(ZKUParticleAtTransformEventMessage(at, mSplash, false));
        mServices.bus.dispatchTargetedMessage(self, ZKUMsgPlaySoundFromEntity(splash, ZKStringToken()));
    }
    mVariableTable.setProperty(kInWaterToken, true, kAllocBucketGeneral);
}

// Looks straight up from the point for the water surface, at most 10 units away, so that the
// splash appears at the surface and not at the animal's feet. If nothing is hit or no ray cast is
// available, the point itself is returned.
ZKUVector3 JVRPerceptionController::waterSurfaceAbove(ZKUVector3 const& point)
{
    constexpr float searchHeight = 10.0f;
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr;
    ZKRayPickOutput hit;
    if (rays != nullptr &&
        rays->castRay(kCollisionLayerWaterSurface, point, point + ZKUVector3(0.0f, searchHeight, 0.0f), hit))
    {
        return hit.position;
    }
    return point;
}

void JVRPerceptionController::onTouchWorld(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    IZKEntity const* const animal = mEntity.getConst();
    if (map == nullptr || animal == nullptr)
    {
        return;
    }
    // The message's values are copied over the pop-up map first and the animal's position is
    // written after them, so a position in the message does not prevail. The result goes out again
    // as a broadcast.
    ZKPropertyCopierVisitorShallow copier(*mPopUpMap);
    map->acceptPropertyVisitor(copier);
    mPopUpMap->setProperty(kPositionToken, animal->getWorldTranslation(), JVRAllocBuckets::kPerception);
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::TouchWorld, mPopUpMap));
}

// Enables the behaviour events before it sends any. A token in the message names the one event to
// send; without it the animal is brought to stand and then to idle, in that order.
void JVRPerceptionController::onEntityBuiltOn(ZKUMessage const& message)
{
    static ZKStringToken const stand("JVR_TransitionStand");
    static ZKStringToken const idle("Idle");
    if (mpBehaviour == nullptr)
    {
        return;
    }
    sendToMe(ZKAMsg::EnableAllBehaviorEvents);
    auto const* const token = dynamic_cast<ZKUStringTokenMessage const*>(&message);
    if (token == nullptr || token->getValue().getStr().empty())
    {
        graphEvent(stand);
        graphEvent(idle);
        return;
    }
    graphEvent(token->getValue());
}

void JVRPerceptionController::onOperateOnMe(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    IZKEntity* const animal = mEntity.isValid() ? mEntity.operator->() : nullptr;
    auto const* const op =
        map != nullptr
            ? map->getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken)
            : nullptr;
    if (op != nullptr && *op && animal != nullptr)
    {
        (*op)->operate(*animal);
    }
}

// Objects that could satisfy a need are refreshed regularly only while the top need is critical.
// When that ends, the slot is emptied too, so that no earlier choice stays in it. A message that
// carries no bool counts as not critical.
void JVRPerceptionController::onTopNeedIsCritical(ZKUMessage const& message)
{
    auto const* const critical = dynamic_cast<ZKUBoolMessage const*>(&message);
    bool const on = critical != nullptr && critical->getValue();
    mUpdateFlags[ePerceptionInfo_NeedSatisfyingAmbient] = on;
    if (!on)
    {
        mContainer->setPerceptionInfo(ePerceptionInfo_NeedSatisfyingAmbient, nullptr);
    }
}

// Copies the docking distances of the slot's object into the animal's table. An object that has
// none gives a docking distance of 0 and the animal's own default for redocking; that value is
// squared, so the fallback of 4 means a distance of 2.
void JVRPerceptionController::onDockingDistances(ZKUMessage const& message)
{
    auto const* const interest = dynamic_cast<JVRInterestMessage const*>(&message);
    ZKPerceptionInfo* const record =
        interest != nullptr ? slotRecord(interest->getInterestType(), "SetDockingDistancesFromObject")
                            : nullptr;
    IZKEntity const* const object = record != nullptr ? record->object.getConst() : nullptr;
    if (object == nullptr)
    {
        return;
    }
    mVariableTable.setProperty(kObjectDockingDistanceToken,
                               object->getFloat(kObjectDockingDistanceToken, 0.0f), kAllocBucketGeneral);
    float const redock = mVariableTable.getFloat(kdefaultRedockDistanceSqrToken, 4.0f);
    mVariableTable.setProperty(kObjectRedockDistanceSqrToken,
                               object->getFloat(kObjectRedockDistanceSqrToken, redock), kAllocBucketGeneral);
}

void JVRPerceptionController::onPartialRouteComplete(ZKUMessage const&)
{
    ZKPerceptionInfo const* const target = mContainer->getPerceptionInfo(ePerceptionInfo_MoveTarget);
    // Food or a toy within reach makes a partial route good enough. Both sides are squares, which
    // saves the root: with a reachability value of 1.5 the squared head distance may be up to
    // 2.25. Other targets, and no target at all, count as not reached.
    bool const near = target != nullptr &&
                      (target->type == ePerceptionInfo_Food || target->type == ePerceptionInfo_Toy) &&
                      target->headDistanceIgnoreYSq <= target->reachabilityValue * target->reachabilityValue;
    if (near)
    {
        return;
    }
    sendAttentionEventToMe(JVRPerceptionControllerEvents::kUnableToReachDestination, nullptr);
    mVariableTable.setProperty(kPartialPathCountdownToken,
                               JVRPerceptionControllerEvents::kPartialPathCountdown, kAllocBucketGeneral);
}

// The event goes to the animal that is in the slot, not to this one, which appears in it as the
// second entity.
void JVRPerceptionController::onTriggerAnimalScare(ZKUMessage const&)
{
    ZKPerceptionInfo const* const animal = mContainer->getPerceptionInfo(ePerceptionInfo_Animal);
    if (animal != nullptr && animal->object.isValid())
    {
        sendAttentionEventToOther(animal->object.getGUID(), JVRPerceptionControllerEvents::kAnimalScaringMe,
                                  *animal);
    }
}

// Objects that change hands.

void JVRPerceptionController::pickUpEntity(unsigned int guid)
{
    if (guid == 0)
    {
        return;
    }
    // Kept even when the animal has no record of the entity, since the list follows what the
    // player holds and not what is known.
    mPickedUp.push_back(guid);
    if (ZKPerceptionInfo* const record = findKnownEntityInfo(guid))
    {
        setEntityPickedUp(*record, true);
    }
}

// Acts only on a GUID that pickUpEntity() has stored, so a put-down without a pick-up does
// nothing. The silent form leaves out the play event and serves the removal of a record.
void JVRPerceptionController::putDownEntity(unsigned int guid, bool silent)
{
    auto const held = std::ranges::find(mPickedUp, guid);
    if (guid == 0 || held == mPickedUp.end())
    {
        return;
    }
    // Erased before the event is sent: a receiver that puts the same entity down again then finds
    // nothing to do, and the iterator is not used after others may have changed the list.
    mPickedUp.erase(held);
    ZKPerceptionInfo* record = findKnownEntityInfo(guid);
    if (record != nullptr && !silent && record->type == ePerceptionInfo_Toy)
    {
        sendAttentionEventToMe(JVRPerceptionControllerEvents::kPlayerPlayingWithMe, record);
        // The event's receivers may have removed the toy.
        record = findKnownEntityInfo(guid);
    }
    if (record != nullptr)
    {
        setEntityPickedUp(*record, false);
    }
}

// The holding time starts over only when the state changes, so a second pick-up message for an
// object already held lets it run on.
void JVRPerceptionController::setEntityPickedUp(ZKPerceptionInfo& record, bool on)
{
    if (record.heldByPlayer != on)
    {
        record.timeHeldByPlayer = 0.0f;
    }
    record.playerInteracting = on;
    record.heldByPlayer = on;
}

// Puts the entity first and then what is attached to it into mAttached, so that a group changes
// hands as one. The buffer is shared, and each call replaces its contents. It stays empty when the
// handle does not resolve, which onObjectPutDown() uses as its sign to fall back on the GUID.
void JVRPerceptionController::collectWithAttached(ZKEntityHandle const& entity)
{
    mAttached.clear();
    IZKEntity const* const object = entity.getConst();
    if (object == nullptr)
    {
        return;
    }
    mAttached.push_back(entity.getGUID());
    using Component = ZKURefCountedPtr<IZKEntityAttachmentComponent>;
    if (auto const* const component = object->getCheckedPointer<Component>(kAttachmentComponentToken);
        component != nullptr && *component)
    {
        AttachedCollector collector(mAttached);
        (*component)->collectEntitiesAttachedTo(collector);
    }
}

void JVRPerceptionController::onObjectPickedUp(ZKUMessage const& message)
{
    auto const* const entity = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (entity == nullptr)
    {
        return;
    }
    collectWithAttached(entity->getEntity());
    // An index walk: a receiver of what a pick-up sends may pick up more.
    for (std::size_t i = 0; i < mAttached.size(); ++i)
    {
        pickUpEntity(mAttached[i]);
    }
}

void JVRPerceptionController::onObjectPutDown(ZKUMessage const& message)
{
    auto const* const entity = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (entity == nullptr)
    {
        return;
    }
    collectWithAttached(entity->getEntity());
    if (mAttached.empty())
    {
        // A handle that no longer resolves still puts its GUID down.
        putDownEntity(entity->getEntity().getGUID(), false);
        return;
    }
    for (std::size_t i = 0; i < mAttached.size(); ++i)
    {
        putDownEntity(mAttached[i], false);
    }
}

bool JVRPerceptionController::isAttachedToMe(unsigned int guid) const
{
    ZKPerceptionInfo const* const record = findKnownEntityInfo(guid);
    return record != nullptr && record->attachedToMe;
}

void JVRPerceptionController::onEntityPutInGraveyard(ZKUMessage const& message)
{
    static ZKStringToken const disable("AttachmentDisable");
    auto const* const entity = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    ZKPerceptionInfo const* const held = mContainer->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(30));
    // Compares GUIDs, so the entity itself need not resolve any more. GUID 0 is left out, as two
    // empty handles would otherwise match.
    if (entity != nullptr && held != nullptr && held->object.getGUID() != 0 &&
        held->object.getGUID() == entity->getEntity().getGUID())
    {
        graphEvent(disable);
    }
}

// The message is a broadcast, so the GUID is checked first to see whether it concerns an object
// attached to this animal. The event about the lost object is sent in either case after that, the
// grabbing message only in a magic moment.
void JVRPerceptionController::onTugOfWar(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    if (map == nullptr || !isAttachedToMe(map->getUnsignedInt(kGUIDToken, 0u)))
    {
        return;
    }
    if (mVariableTable.getBool(kInMagicMomentToken, false))
    {
        sendToMe(JVRMsg::PlayerGrabbingAttachedObject);
    }
    sendAttentionEventToMe(JVRPerceptionControllerEvents::kPlayerTookMyStuff, nullptr);
}

void JVRPerceptionController::onGrabAttachedObject(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    if (map != nullptr && mVariableTable.getBool(kInMagicMomentToken, false) &&
        isAttachedToMe(map->getUnsignedInt(kGUIDToken, 0u)))
    {
        sendToMe(JVRMsg::PlayerGrabbingAttachedObject);
    }
}

// A record without an entity counts as no food. The pointer is good only until the next message
// goes out, which is why the eating handlers call this again after each throw.
ZKPerceptionInfo* JVRPerceptionController::foodRecord() const
{
    ZKPerceptionInfo* const food = mContainer->getPerceptionInfo(ePerceptionInfo_Food);
    return food != nullptr && food->object.getGUID() != 0 ? food : nullptr;
}

// If the food belongs to a parent that is marked as a food cluster, the parent is sent off with
// the camera's view direction as its impulse. Food without such a parent is left alone. Without an
// active camera the impulse is a default vector.
void JVRPerceptionController::dropFoodCluster(ZKPerceptionInfo const& food)
{
    IZKEntity const* const object = food.object.getConst();
    unsigned int const parentGUID = object != nullptr ? object->getUnsignedInt(kParentGUIDToken, 0u) : 0u;
    IZKEntity* const parent = entityOf(parentGUID);
    if (parent == nullptr || !parent->getBool(kIsFoodClusterToken, false))
    {
        return;
    }
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKBackdropCameraManager* const cameras = setting != nullptr ? setting->getCameraManager() : nullptr;
    ZKCameraBase const* const camera = cameras != nullptr ? cameras->getActiveCamera() : nullptr;
    ZKUVector3 const direction = camera != nullptr ? camera->getViewDir() : ZKUVector3();
    mThrowMap->setProperty(kImpulseToken, direction, JVRAllocBuckets::kPerception);
    mThrowMap->setProperty(kEntityHandleToken, handleOf(parent), JVRAllocBuckets::kPerception);
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::ThrowItem, mThrowMap));
}

void JVRPerceptionController::onCheckAttachFood(ZKUMessage const&)
{
    static ZKStringToken const stop("Stop");
    if (ZKPerceptionInfo* const food = foodRecord())
    {
        dropFoodCluster(*food);
    }
    // The throw's receivers may have removed the food.
    ZKPerceptionInfo const* const food = foodRecord();
    if (food != nullptr && food->attachable && !food->attachedToMe)
    {
        graphEvent(stop);
    }
}

void JVRPerceptionController::onFoodAboutToBeEaten(ZKUMessage const&)
{
    static ZKStringToken const stop("Stop");
    static ZKStringToken const disable("AttachmentDisable");
    if (ZKPerceptionInfo* const thrown = foodRecord())
    {
        dropFoodCluster(*thrown);
    }
    // The throw's receivers may have removed the food.
    ZKPerceptionInfo* const food = foodRecord();
    if (food == nullptr)
    {
        return;
    }
    // Attachable food has to be held by the animal or the player, unless the animal is in water.
    // Food that cannot be attached is eaten where it lies.
    bool const notHeld = food->attachable && !mVariableTable.getBool(kInWaterToken, false) &&
                         !food->heldByPlayer && !food->attachedToMe;
    // Either failure stops the graph before any variable is written or any message about eating is
    // sent.
    if (!food->interacting || notHeld)
    {
        graphEvent(stop);
        return;
    }
    graphEvent(disable);
    // A copy of the handle, because receivers of the messages below may destroy the record it
    // comes from.
    ZKEntityHandle const eatenFood = food->object;
    IZKEntity const* const object = eatenFood.getConst();
    // Kept as the key's declared string token, so that the animal's variables can be saved.
    ZKString description;
    if (object != nullptr)
    {
        description.convert(object->getDescriptionName().c_str());
    }
    // The food's description and the success are written before the first message about eating, so
    // that receivers find them in the table.
    mVariableTable.setProperty(kLastFoodDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
    mVariableTable.setProperty(kBehaviorSucceededToken, true, kAllocBucketGeneral);
    sendToMe(ZKAMsg::FoodBeingEaten);
    mInteractionMap->setProperty(kSecondEntityToken, eatenFood, JVRAllocBuckets::kPerception);
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EatingFood, mInteractionMap));
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EndEntityInteraction, mInteractionMap));
    // The receivers may have removed the food; its record is looked up again.
    if (ZKPerceptionInfo* const eaten = foodRecord();
        eaten != nullptr && eaten->object.getGUID() == eatenFood.getGUID())
    {
        eaten->interacting = false;
    }
}

// Picks an entry and a place and writes both into mSpawnMap; on failure the map keeps its old
// values and must not be used. The draw is brought into the list's range by the remainder: 37 with
// a total of 10 chooses at 7. The total is tested first, since a remainder by zero is not allowed.
bool JVRPerceptionController::calculateSpawnInfo(JVRSpawnList const& list, ZKStringToken const& bone,
                                                 long long draw)
{
    JVRSpawnList::Entry const* const entry =
        list.getTotal() > 0 ? list.choose(draw % list.getTotal()) : nullptr;
    ZKUTransform at;
    if (entry == nullptr || mpBehaviour == nullptr || !mpBehaviour->getBoneTransform(bone, at))
    {
        return false;
    }
    mSpawnMap->setProperty(kTransformToken, at, JVRAllocBuckets::kPerception);
    mSpawnMap->setProperty(kDescriptionToken, entry->description, JVRAllocBuckets::kPerception);
    return true;
}

// Gives an empty handle when there is no entity manager, nothing to choose from or no such bone,
// so callers have to test the result before using it.
ZKEntityHandle JVRPerceptionController::spawnEntity(JVRSpawnList const& list, ZKStringToken const& bone)
{
    IZKSetting* const setting = mServices.settings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr || !calculateSpawnInfo(list, bone, ZKURandom().getRandomInteger()))
    {
        return ZKEntityHandle();
    }
    return entities->createEntity(mSpawnMap, ZKIdentifier(), 0u);
}

void JVRPerceptionController::spawnPoop()
{
    IZKSetting* const setting = mServices.settings.getSetting();
    if (!calculateSpawnInfo(mPoopList, mPoopBone, ZKURandom().getRandomInteger()))
    {
        return;
    }
    if (IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr)
    {
        // A reference into the map, so that moving it to the ground changes the very transform
        // that the creation below reads. Without a ray cast the entity is made at the height of
        // the bone.
        ZKUTransform& at = mSpawnMap->getProperty<ZKUTransform>(kTransformToken);
        ZKGroundFinder(*rays).moveTransformToGround(at);
    }
    mServices.poop.tryCreateEntity(mSpawnMap->getStringToken(kDescriptionToken, ZKStringToken()), mSpawnMap);
}

void JVRPerceptionController::onSpawnStolenEntity(ZKUMessage const&)
{
    spawnEntity(mStealList, mStealBone);
}

void JVRPerceptionController::onSpawnOfferedEntity(ZKUMessage const&)
{
    mOfferedEntity = spawnEntity(mOfferList, mOfferBone);
    if (!mOfferedEntity.isValid())
    {
        return;
    }
    // Kept apart from the handle, because onEnableGrabOffering() gives the handle up while
    // onShowOfferingResults() may still need the text.
    mOfferedDescriptionId =
        mOfferedEntity.getConst()->getStringToken(kDescriptionLocIDToken, ZKStringToken());
    mServices.bus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityOffered, mOfferedEntity));
    // The receivers may have removed it.
    if (mOfferedEntity.isValid())
    {
        // The offered object cannot be grabbed until onEnableGrabOffering() allows it.
        mOfferedEntity->setProperty(kGrabObjectEnabledToken, false, kAllocBucketGeneral);
    }
}

void JVRPerceptionController::onSpawnPoopEntity(ZKUMessage const&)
{
    spawnPoop();
}

void JVRPerceptionController::onEnableGrabOffering(ZKUMessage const& message)
{
    auto const* const enable = dynamic_cast<ZKUBoolMessage const*>(&message);
    if (enable == nullptr || mOfferedEntity.getGUID() == 0)
    {
        return;
    }
    if (mOfferedEntity.isValid())
    {
        mOfferedEntity->setProperty(kGrabObjectEnabledToken, enable->getValue(), kAllocBucketGeneral);
    }
    // Given up whatever the message said, so only the first such message after an offering has an
    // effect on it.
    mOfferedEntity = ZKEntityHandle();
}

void JVRPerceptionController::onEnableGrabPerceptionObject(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = propertyMapOf(message);
    int const type =
        map != nullptr ? map->getInt(kPerceptionInfoTypeToken, ePerceptionInfo_None) : ePerceptionInfo_None;
    ZKPerceptionInfo* const record =
        type != ePerceptionInfo_None ? slotRecord(type, "EnableGrabPerceptionObject") : nullptr;
    // A record here means that the map is not null: without a map the type stays None and no slot
    // is looked up.
    if (record != nullptr && record->object.isValid())
    {
        record->object->setProperty(kGrabObjectEnabledToken, map->getBool(kBoolValueToken, true),
                                    kAllocBucketGeneral);
    }
}

// Needs an earlier offering whose description had a text. The text is not cleared afterwards, so a
// second message shows the same one again.
void JVRPerceptionController::onShowOfferingResults(ZKUMessage const&)
{
    if (mOfferedDescriptionId.getStr().empty())
    {
        return;
    }
    mPopUpMap->setProperty(kDescriptionLocIDToken, mOfferedDescriptionId, JVRAllocBuckets::kPerception);
    mServices.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowTextPopUp, mPopUpMap));
}

void JVRPerceptionController::onDeleteAttachedObject(ZKUMessage const&)
{
    static ZKStringToken const disable("AttachmentDisable");
    ZKPerceptionInfo const* const held = mContainer->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(30));
    if (mExitingExhibit || held == nullptr || held->object.getGUID() == 0)
    {
        return;
    }
    // Read before the graph event, so that the removal does not depend on the record once the
    // attachment has been told to end.
    unsigned int const guid = held->object.getGUID();
    graphEvent(disable);
    mServices.bus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, guid));
}

void JVRPerceptionController::onAnimalShakingToy(ZKUMessage const&)
{
    ZKPerceptionInfo* const held = mContainer->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(30));
    IZKEntity* const toy = held != nullptr && held->object.isValid() ? held->object.operator->() : nullptr;
    if (toy == nullptr)
    {
        return;
    }
    // The member serves as a buffer, so it is emptied before use; getProperties() is then asked
    // for the toy's shake operators, and those that hold one are run on the toy itself.
    mOperators.clear();
    toy->getProperties(kOnAnimalShakeOperatorToken, mOperators);
    for (ZKPropertyValue const* const value : mOperators)
    {
        auto const* const op =
            value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>() : nullptr;
        if (op != nullptr && *op)
        {
            (*op)->operate(*toy);
        }
    }
    // The entries point to values of the toy, which may be gone by the next call, so none are
    // kept.
    mOperators.clear();
}
