#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/eZKDirection.h"
#include "property/value/IZKPropertyMap.h"

#include <bitset>
#include <limits>

class IZKUTimekeeper;

// What an animal knows about one perceived object. A plain record: the animal's perception,
// attention and controllers fill its fields directly; only the engaged state goes through methods.
// Times are seconds, distances world units. An animal keeps one record for every object it knows
// of, so the fields are laid out without padding.
class ZKPerceptionInfo
{
public:
    static constexpr float kFar = std::numeric_limits<float>::max();
    static constexpr unsigned int kNumInterests = 9;

    // trust: the perceiver's live "Trust" value, or null (trust then reads 0).
    ZKPerceptionInfo(ZKEntityHandle const& perceived, float const* trustValue, IZKUTimekeeper const& clock);

    // Stamps engagedTime or disengagedTime when the state changes; the same state again does nothing.
    void setEngagedByMe(bool engaged);
    bool isEngagedByMe() const { return engagedByMe; }
    // Seconds since the stamp; -1 when never stamped (a stamp of 0 counts as never).
    float getTimeSinceEngaged() const;
    float getTimeSinceDisengaged() const;
    // The perceiver's trust as it is now.
    float getTrust() const { return *trust; }

    ZKEntityHandle object;
    ZKEntityHandle parent;
    // Where the object stood at the last fill and one fill earlier: only its place and movement are
    // read, and an animal keeps a record for every pair, so the rest of its transform is not kept.
    ZKUVector3 position;
    ZKUVector3 previousPosition;
    ePerceptionInfoTypes type = ePerceptionInfo_None;
    ZKNeedTypeEnum::eNeedTypeEnum needSatisfied = ZKNeedTypeEnum::kNone;
    ZKStringToken behaviorEvent;
    float hungerAdjustment = 0.0f;
    float playAdjustment = 0.0f;
    int heartReward = 0;
    float restAdjustment = 0.0f;
    float trustAdjustment = 0.0f;
    float energyAdjustment = 0.0f;
    float distanceSq = kFar;
    float playerProxyDistanceSq = kFar;
    float headDistanceSq = kFar;
    float headDistanceIgnoreYSq = kFar;
    float headDistanceProjectedSq = kFar;
    float verticalHeadDistance = kFar;
    float verticalDistance = kFar;
    float speed = 0.0f;
    float rawSpeed = 0.0f;
    float inFrontCosine = 0.0f;
    float timePerceived = 0.0f;
    float attentionSpan = 0.0f;
    float timeHeldByPlayer = 0.0f;
    float attentionTime = -1.0f;
    float timeInSlot = -1.0f;
    float timeInMovementState = -1.0f;
    float timeSinceMouseOver = kFar;
    float randomNumber = -1.0f;
    float engagedTime = -1.0f;
    float disengagedTime = -1.0f;
    float hidePointEvalTime = -1.0f;
    float preferenceScore = 1.0f;
    float reachabilityValue = 0.0f;
    float visibilityDelay = -1.0f;
    float activationCount = 0.0f;
    eZKDirection peekDirection = kDirectionNone;
    float const* trust;
    ZKURefCountedConstPtr<IZKPropertyMap> objectParameters;
    std::bitset<kNumInterests> interests;
    // The directions a hide point allows peeking in, one bit per eZKDirection, from which its own
    // peek direction is drawn.
    unsigned int peekChoices = 0;
    bool isAttentionTarget = false;
    bool heldByPlayer = false;
    bool playerInteracting = false;
    bool interacting = false;
    // An interaction with the object that the perceiver announced itself and has not yet ended;
    // written by the interaction-message action only.
    bool ownInteraction = false;
    bool underCursor = false;
    bool lookingAtMe = false;
    bool incoming = false;
    bool attachedToMe = false;
    bool attachedToAnotherAnimal = false;
    bool attachable = false;
    bool bigObject = false;
    bool paceFearful = true;
    bool paceCurious = true;
    bool pacePlayful = true;
    bool reachable = false;
    bool reachabilityDirty = true;
    bool inHandOnly = false;
    bool associateWithParent = false;
    bool usesToy = false;
    bool headlookAtParent = false;

private:
    float since(float stamp) const;

    bool engagedByMe = false;
    IZKUTimekeeper const& mClock;
};
