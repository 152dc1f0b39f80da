#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "property/keys/ZKEntityInteractionType.h"

class IZKSettingManager;

// Whether the current setting holds an interaction, never a "Claim", with the object perceived in
// the description's slot, compared with the expected answer. Of one kind: from the acting entity to
// the object. Of kind "None": the object is the target or the initiator of any interaction; unless
// the acting entity's own announced interactions are included, one it announced itself does not
// count. An empty slot, an object that is gone or a setting without interactions have none.
class ZKInteractionExistenceComparison final : public IZKComparison
{
public:
    ZKInteractionExistenceComparison(ZKPerceptionInfoSlot slot, ZKEntityHandle const& actor, bool expected,
                                     IZKSettingManager const& settings, bool includeMyInteraction,
                                     ZKEntityInteractionType::eInteractionType kind)
        : mSlot(std::move(slot)), mActor(actor), mExpected(expected), mSettings(settings),
          mIncludeMyInteraction(includeMyInteraction), mKind(kind)
    {
    }

    bool compare() override { return exists() == mExpected; }

private:
    bool exists();

    ZKPerceptionInfoSlot mSlot;
    ZKEntityHandle mActor;
    bool mExpected;
    IZKSettingManager const& mSettings;
    bool mIncludeMyInteraction;
    ZKEntityInteractionType::eInteractionType mKind;
};
