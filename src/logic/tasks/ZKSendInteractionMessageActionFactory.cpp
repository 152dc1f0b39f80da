/*
 * Turns a property-map description into an interaction message action. The two required entries
 * are fetched as pointers, so that an absent one can be told from any valid value, and the
 * optional ones fall back to defaults.
 */
#include "logic/tasks/ZKSendInteractionMessageActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/tasks/ZKSendInteractionMessageAction.h"
#include "property/keys/ZKPropKeys.h"

IZKAction* ZKSendInteractionMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    auto const* const phase =
        description->getCheckedPointer<ZKInteractionMessageType::eInteractionMessageType>(
            kEntityInteractionMessageTypeToken);
    auto const* const interaction = description->getCheckedPointer<ZKEntityInteractionType::eInteractionType>(
        kEntityInteractionTypeToken);
    // Just the first missing entry is named: with both absent, the report speaks of
    // "EntityInteractionMessageType". Null means that both were found.
    char const* const missing = phase == nullptr         ? "\"EntityInteractionMessageType\""
                                : interaction == nullptr ? "\"EntityInteractionType\""
                                                         : nullptr;
    // The dereferences of phase and interaction below rely on this check refusing a description
    // for which missing is set.
    if (!ZKComparisonDescription::canBuild(*description, "SendInteractionMessage", missing, mpErrors))
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(13)) ZKSendInteractionMessageAction(
        mBus, ZKPerceptionInfoSlot(description), *phase, ZKComparisonDescription::readEntity(*description),
        description->getPropertyConst<ePerceptionInfoTypes>(kSecondEntityTypeToken, ePerceptionInfo_None),
        *interaction, description->getBool(kSingleFrameToken, false));
}
