#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/tasks/ZKAAchievementEventSender.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKInteractionMessageType.h"

class IZKUMessageHandler;

// Announces the beginning, interruption or end of an interaction between the acting animal and the
// object it perceives in one slot: "BeginEntityInteraction", "InterruptEntityInteraction" or
// "EndEntityInteraction" with "FirstEntity" (the animal), "SecondEntity" (the perceived object, the
// null handle while the slot is empty or its object is gone), "EntityInteractionType" and
// "SingleFrame". A begin marks the record as the animal's own interaction, an interrupt or end
// clears the mark; both also go out as achievement events, except for performance points.
class ZKSendInteractionMessageAction final : public IZKAction
{
public:
    static constexpr eAllocBucket kAllocBucketMessage = static_cast<eAllocBucket>(65);

    // slot is read from its description's entity; the perceived object is in the slot of kind.
    ZKSendInteractionMessageAction(IZKUMessageHandler& bus, ZKPerceptionInfoSlot slot,
                                   ZKInteractionMessageType::eInteractionMessageType phase,
                                   ZKEntityHandle const& actor, ePerceptionInfoTypes kind,
                                   ZKEntityInteractionType::eInteractionType interaction, bool singleFrame);

    void execute() override;

private:
    IZKUMessageHandler& mBus;
    ZKPerceptionInfoSlot mSlot;
    ZKInteractionMessageType::eInteractionMessageType mPhase;
    ePerceptionInfoTypes mKind;
    unsigned int mMessageType;
    ZKURefCountedPtr<IZKPropertyMap> mMessage;
    ZKAAchievementEventSender mAchievements;
};
