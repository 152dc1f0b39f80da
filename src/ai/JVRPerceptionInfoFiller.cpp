/*
 * Turns an object's properties and the animal's bone transforms into the numbers kept in a
 * perception record. initPerceptionInfo reads the declared data, and finalizePerceptionInfo relies
 * on the parent flag read there. fillPerceptionInfoEveryFrame advances timers and measures raw
 * speed, which fillPerceptionInfo later smooths and combines with distances, facing and
 * reachability. The record carries the state between these passes; the filler itself holds only
 * references to the services it asks. The numeric type of a record decides which steps apply, so
 * the order of the type enumeration matters.
 */
#include "ai/JVRPerceptionInfoFiller.h"

#include "animation/IZKBehavioralAttachmentManager.h"

#include "ai/JVRInterestEvaluator.h"
#include "ai/JVRPerformancePointManager.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKPerceptionInfo.h"
#include "physics/IZKNavigationManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <cmath>

JVRPerceptionInfoFiller::JVRPerceptionInfoFiller(IZKNavigationManager& navigation,
                                                 IZKEntityMgr const& entities, IZKErrorHandler& errors)
    : mNavigation(navigation), mEntities(entities), mErrors(errors)
{
}

// The record's type, object and object parameters must be set before this call, since each step
// below reads them. If the object is gone, the record is left as it was.
void JVRPerceptionInfoFiller::initPerceptionInfo(ZKPerceptionInfo& record, ZKEntityHandle const& animal)
{
    IZKEntity const* const entity = record.object.getConst();
    if (entity == nullptr)
    {
        return;
    }
    record.position = entity->getWorldTransform().getTranslation();
    // Equal positions make the first measured movement zero instead of a jump from wherever the
    // record's fields stood before.
    record.previousPosition = record.position;
    record.attachable = entity->getBool(kAttachableToken, false);
    record.inHandOnly = entity->getBool(kInHandOnlyToken, false);
    record.visibilityDelay = entity->getFloat(kVisibilityDelayToken, -1.0f);
    readInterests(record, *entity);
    readObjectParameters(record);
    // Animals start out as reachable without asking the navigation manager.
    if (record.type == ePerceptionInfo_Animal)
    {
        record.reachable = true;
    }
    record.preferenceScore = calculatePreferenceScore(record, animal);
}

// Entries are applied in order, so when two name the same interest type the later one wins. Types
// that no entry names keep the value already in the record.
void JVRPerceptionInfoFiller::readInterests(ZKPerceptionInfo& record, IZKEntity const& entity)
{
    ZKURefCountedPtr<IZKPropertyVector> const interests =
        entity.getPropertyVector(kInterestVectorToken, nullptr);
    if (!interests)
    {
        return;
    }
    for (unsigned long i = 0; i < interests->size(); ++i)
    {
        ZKPropertyValue const* const element = (*interests)[i];
        ZKURefCountedPtr<IZKPropertyMap> const* const map =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        // Stored as a perception type; read as its number.
        int const bit = (*map)->getPropertyConst<int>(kInterestTypeToken, 0);
        if (bit < 0 || static_cast<unsigned int>(bit) >= ZKPerceptionInfo::kNumInterests)
        {
            ZKString text;
            text.printf("AI: %s names interest type %d (0-%u); it is ignored",
                        entity.getName().getStr().c_str(), bit, ZKPerceptionInfo::kNumInterests - 1);
            mErrors.report(text.c_str());
            continue;
        }
        record.interests[static_cast<unsigned int>(bit)] = (*map)->getBool(kInterestValueToken, false);
    }
}

// Absent keys are treated in two ways: performance point fields fall back to zero, false or empty,
// while pace point flags keep the value the record already had.
void JVRPerceptionInfoFiller::readObjectParameters(ZKPerceptionInfo& record)
{
    // Set before the parameters are looked at, so a sleep point has its event even when it has no
    // object parameters.
    if (record.type == ePerceptionInfo_SleepPoint)
    {
        static ZKStringToken const sleep("Sleep");
        record.behaviorEvent = sleep;
    }
    IZKPropertyMap const* const parameters = record.objectParameters.get();
    if (parameters == nullptr)
    {
        return;
    }
    if (record.type == ePerceptionInfo_Toy)
    {
        record.bigObject = parameters->getBool(kBigObjectToken, false);
    }
    // This is a range test on the enumeration: a type placed between FleePoint and PoopPoint is
    // let through to the parent flag, and one moved outside loses it.
    if (record.type < ePerceptionInfo_FleePoint || record.type > ePerceptionInfo_PoopPoint)
    {
        return;
    }
    record.associateWithParent = parameters->getBool(kAssociateWithParentToken, false);
    if (record.type == ePerceptionInfo_PerformancePoint)
    {
        record.behaviorEvent = parameters->getStringToken(kPerformanceEventToken, ZKStringToken());
        record.usesToy = parameters->getBool(kUsesToyToken, false);
        record.headlookAtParent = parameters->getBool(kHeadlookAtParentToken, false);
        ZKNeedTypeEnum::eNeedTypeEnum const none = ZKNeedTypeEnum::kNone;
        record.needSatisfied =
            parameters->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kNeedSatisfiedToken, none);
        record.hungerAdjustment = parameters->getFloat(kHungerAdjustmentToken, 0.0f);
        record.playAdjustment = parameters->getFloat(kPlayAdjustmentToken, 0.0f);
        record.restAdjustment = parameters->getFloat(kRestAdjustmentToken, 0.0f);
        record.trustAdjustment = parameters->getFloat(kTrustAdjustmentToken, 0.0f);
        record.energyAdjustment = parameters->getFloat(kEnergyAdjustmentToken, 0.0f);
        record.heartReward = parameters->getInt(kHeartRewardToken, 0);
    }
    else if (record.type == ePerceptionInfo_PacePoint)
    {
        record.paceFearful = parameters->getBool(kPaceFearfulToken, record.paceFearful);
        record.paceCurious = parameters->getBool(kPaceCuriousToken, record.paceCurious);
        record.pacePlayful = parameters->getBool(kPacePlayfulToken, record.pacePlayful);
    }
    else if (record.type == ePerceptionInfo_HidePoint)
    {
        // The mask holds one bit per allowed direction, at the position given by the direction's
        // number; a direction numbered 2 would add 4. Clearing it first drops choices from an
        // earlier read.
        record.peekChoices = 0;
        auto const allow = [&](ZKPropertyKey const& key, eZKDirection direction)
        {
            if (parameters->getBool(key, false))
            {
                record.peekChoices |= 1u << direction;
            }
        };
        allow(kPeekRightToken, kDirectionRight);
        allow(kPeekLeftToken, kDirectionLeft);
        allow(kPeekUpToken, kDirectionForward);
        allow(kPeekAheadToken, kDirectionBack);
    }
}

// With two of three listed keys true on the object, the result is 1.2. A key listed twice counts
// twice, and elements that are not property keys add nothing.
float JVRPerceptionInfoFiller::calculatePreferenceScore(ZKPerceptionInfo const& record,
                                                        ZKEntityHandle const& animal)
{
    IZKEntity const* const animalEntity = animal.getConst();
    IZKEntity const* const object = record.object.getConst();
    ZKURefCountedPtr<IZKPropertyVector> const sets =
        animalEntity != nullptr ? animalEntity->getPropertyVector(kPreferencesSetListToken, nullptr)
                                : nullptr;
    if (!sets || object == nullptr)
    {
        return 1.0f;
    }
    ZKURefCountedPtr<IZKPropertyVector> list;
    for (unsigned long i = 0; i < sets->size(); ++i)
    {
        ZKPropertyValue const* const element = (*sets)[i];
        ZKURefCountedPtr<IZKPropertyMap> const* const map =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        ePerceptionInfoTypes const none = ePerceptionInfo_None;
        // There is no break, so a later entry of the same type replaces the list. If that later
        // entry has no list, the earlier one is lost and the score is 1.
        if (map != nullptr && *map &&
            (*map)->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, none) == record.type)
        {
            list = (*map)->getPropertyVector(kPreferenceListToken, nullptr);
        }
    }
    if (!list)
    {
        return 1.0f;
    }
    int held = 0;
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)[i];
        ZKPropertyKey const* const key = element != nullptr ? element->tryGet<ZKPropertyKey>() : nullptr;
        held += key != nullptr && object->getBool(*key, false) ? 1 : 0;
    }
    return 1.0f + 0.1f * static_cast<float>(held);
}

// Must follow initPerceptionInfo, which reads associateWithParent. A parent GUID of 0 means no
// parent, and a performance point without one is not registered with the point manager.
void JVRPerceptionInfoFiller::finalizePerceptionInfo(ZKPerceptionInfo& record,
                                                     JVRPerformancePointManager& points) const
{
    IZKEntity const* const entity = record.object.getConst();
    if (!record.associateWithParent || entity == nullptr)
    {
        return;
    }
    unsigned int const parentGUID = entity->getUnsignedInt(kParentGUIDToken, 0u);
    if (parentGUID == 0)
    {
        return;
    }
    record.parent = ZKEntityHandle(parentGUID, &mEntities);
    if (record.type == ePerceptionInfo_PerformancePoint)
    {
        points.addPerformancePoint(record.object, record.parent);
    }
}

// Sums up time per frame, so it has to run once a frame. Negative values in timeInMovementState
// and timeInSlot mean the clock is stopped, and it stays stopped until other code sets it to 0 or
// more.
void JVRPerceptionInfoFiller::fillPerceptionInfoEveryFrame(ZKPerceptionInfo& record, float dt) const
{
    if (record.object.getGUID() == 0 || record.object.getConst() == nullptr)
    {
        return;
    }
    record.timePerceived += dt;
    if (record.timeInMovementState >= 0.0f)
    {
        record.timeInMovementState += dt;
    }
    // One signed clock serves both states: held for 3 seconds and then released for 5, it reads
    // -2. The floor of -1000000 bounds how far it falls while the object is not held.
    record.timeHeldByPlayer = record.heldByPlayer ? record.timeHeldByPlayer + dt
                                                  : std::max(record.timeHeldByPlayer - dt, -1000000.0f);
    if (!record.underCursor)
    {
        record.timeSinceMouseOver += dt;
    }
    // Below -1 the value climbs back and stops at exactly -1: from -3 with a step of 0.5 it takes
    // four frames. Values of -1 and above are left alone here.
    if (record.attentionTime < -1.0f)
    {
        record.attentionTime = std::min(record.attentionTime + dt, -1.0f);
    }
    if (record.timeInSlot >= 0.0f)
    {
        record.timeInSlot += dt;
    }
    calculateEntitySpeed(record, dt);
}

void JVRPerceptionInfoFiller::calculateEntitySpeed(ZKPerceptionInfo& record, float dt)
{
    // Locations get no position update here; fillPerceptionInfo does that for them at the full
    // refresh.
    if (isLocation(record.type))
    {
        record.rawSpeed = 0.0f;
        return;
    }
    IZKEntity const* const entity = record.object.getConst();
    if (entity == nullptr)
    {
        return;
    }
    record.previousPosition = record.position;
    record.position = entity->getWorldTransform().getTranslation();
    // Moving 0.1 units in 0.02 seconds gives 5 units per second. A zero step, as in a paused
    // frame, gives 0 and avoids the division.
    record.rawSpeed =
        dt > 0.0f
            ? (record.position - record.previousPosition).length() / dt
            : 0.0f;
}

// The result tells whether navigation was asked, not whether the object can be reached; that
// answer goes into record.reachable.
bool JVRPerceptionInfoFiller::checkReachability(ZKPerceptionInfo& record) const
{
    if (!record.reachabilityDirty)
    {
        ZKUVector3 const moved =
            record.position - record.previousPosition;
        // Compared as a square to avoid a root: the limit of 0.5 is a move of about 0.71 units
        // between the two stored positions.
        float const squared = moved.lengthSqr();
        record.reachabilityDirty = squared >= kReachabilityMoveSq ||
                                   (squared > kStillSpeed && moved.x < kStillSpeed && moved.z < kStillSpeed);
    }
    if (!record.reachabilityDirty)
    {
        return false;
    }
    record.reachable = mNavigation.isReachable(record.object, record.reachabilityValue);
    // Cleared after the query, so the stored answer is reused until movement or other code marks
    // the record again.
    record.reachabilityDirty = false;
    return true;
}

// Picks once and keeps the choice: while peekDirection is set, later refreshes leave it, so the
// hiding side does not change from one refresh to the next.
void JVRPerceptionInfoFiller::choosePeekDirection(ZKPerceptionInfo& record) const
{
    if (record.type != ePerceptionInfo_HidePoint || record.peekDirection != kDirectionNone ||
        record.peekChoices == 0)
    {
        return;
    }
    eZKDirection choices[4];
    int count = 0;
    for (eZKDirection const direction : {kDirectionRight, kDirectionLeft, kDirectionForward, kDirectionBack})
    {
        if ((record.peekChoices & (1u << direction)) != 0)
        {
            choices[count++] = direction;
        }
    }
    // readObjectParameters builds the mask from these same four directions, so a nonzero mask
    // gives a count of 1 to 4. That keeps the divisor above zero and the picks inside the array.
    record.peekDirection = choices[JVRInterestEvaluator::sRandomGenerator.getRandomInteger() % count];
}

// The two flags are never both true afterwards: a holder with this animal's GUID sets the first,
// which rules out the second.
void JVRPerceptionInfoFiller::checkAttachment(ZKPerceptionInfo& record, ZKEntityHandle const& animal,
                                              IZKBehavioralAttachmentManager const& attachments)
{
    ZKEntityHandle holder;
    if (!attachments.entityIsAttachee(record.object, holder))
    {
        record.attachedToMe = false;
        record.attachedToAnotherAnimal = false;
        return;
    }
    record.attachedToMe = holder.getGUID() == animal.getGUID();
    // A holder that has gone holds nothing any more.
    record.attachedToAnotherAnimal = !record.attachedToMe && holder.getGUID() != 0 && holder.getConst() != nullptr;
}

// Expects the every-frame pass to have run, as it uses the position and raw speed stored there.
// Nothing is changed if the animal or the object is gone.
void JVRPerceptionInfoFiller::fillPerceptionInfo(ZKPerceptionInfo& record, ZKEntityHandle const& animal,
                                                 IZKEntity const* playerEntity, ZKUTransform const& base,
                                                 ZKUTransform const& head, ZKUTransform const& headModel,
                                                 IZKBehavioralAttachmentManager const* attachments) const
{
    IZKEntity const* const animalEntity = animal.getConst();
    IZKEntity const* const entity = record.object.getConst();
    if (animal.getGUID() == 0 || animalEntity == nullptr || entity == nullptr)
    {
        return;
    }
    if (record.attachable && attachments != nullptr)
    {
        checkAttachment(record, animal, *attachments);
    }
    // Done before reachability and the distances, which both use the position. The other types had
    // theirs updated by calculateEntitySpeed.
    if (isLocation(record.type))
    {
        record.previousPosition = record.position;
        record.position = entity->getWorldTransform().getTranslation();
    }
    ZKUVector3 const p = record.position;
    int const type = record.type;
    // Types 8 to 10 are not queried and keep the reachable value they have. Type 25 is queried
    // although isLocation does not count it as a location.
    if ((type >= 1 && type <= 7) || (type >= 11 && type <= 25))
    {
        checkReachability(record);
    }
    ZKUVector3 const b = base.getTranslation();
    ZKUVector3 const h = head.getTranslation();
    // The point under the head at the height of the model's origin. With the head at 1.5 in the
    // world and 1.2 in the model it lies at 0.3, so an object at 0.8 has a verticalDistance of 0.5
    // and a verticalHeadDistance of -0.7.
    ZKUVector3 const g(h.x, h.y - headModel.getTranslation().y, h.z);
    record.distanceSq = (p - b).lengthSqr();
    record.headDistanceSq = (p - h).lengthSqr();
    record.verticalHeadDistance = p.y - h.y;
    record.headDistanceProjectedSq = (p - g).lengthSqr();
    record.verticalDistance = p.y - g.y;
    record.headDistanceIgnoreYSq = (p - ZKUVector3(h.x, p.y, h.z)).lengthSqr();
    record.playerProxyDistanceSq =
        playerEntity != nullptr ? (p - playerEntity->getWorldTranslation()).lengthSqr() : kNoPlayerDistanceSq;
    ZKUVector3 toObject = p - animalEntity->getWorldTranslation();
    toObject.y = 0.0f;
    ZKUVector3 forward = animalEntity->getWorldTransform().transformDirection(ZKUVector3(0.0f, 0.0f, 1.0f));
    forward.y = 0.0f;
    // Both vectors are flattened, so height plays no part: 1 is straight ahead, 0 is to the side
    // and -1 is behind. An object exactly above or below has no horizontal direction and counts as
    // in front, which also avoids normalizing a zero vector.
    record.inFrontCosine = toObject.lengthSqr() == 0.0f || forward.lengthSqr() == 0.0f
                               ? 1.0f
                               : toObject.normalized().dot(forward.normalized());
    // Each refresh moves the speed halfway to the raw speed. After a stop from 1.0 it halves to
    // 0.0078 on the seventh refresh; the eighth gives 0.0039, below kStillSpeed, and is set to 0.
    float averaged = 0.5f * (record.speed + record.rawSpeed);
    // Must be read before record.speed is overwritten below, since the movement clock restarts
    // only when the smoothed speed crosses the threshold.
    bool const wasMoving = std::fabs(record.speed) > kStillSpeed;
    bool const moving = std::fabs(averaged) > kStillSpeed;
    if (moving != wasMoving)
    {
        record.timeInMovementState = 0.0f;
    }
    if (std::fabs(averaged) < kStillSpeed)
    {
        averaged = 0.0f;
    }
    record.speed = averaged;
    choosePeekDirection(record);
}
