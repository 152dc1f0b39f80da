/*
 * Checks the description first and then reads the comparison's arguments from it, adding the
 * setting manager the factory was given.
 */
#include "logic/rules/ZKInteractionExistenceComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKInteractionExistenceComparison.h"
#include "property/keys/ZKPropKeys.h"

IZKComparison*
ZKInteractionExistenceComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // The null test must come first because canBuild is given the dereferenced description; a null
    // one returns without a call that could report to mpErrors.
    if (!description ||
        !ZKComparisonDescription::canBuild(*description, "InteractionExistenceComparison", nullptr, mpErrors))
    {
        return nullptr;
    }
    // With the optional keys left out, the comparison expects false for kind kNone, so it passes
    // while no counted interaction involves the object.
    return new (static_cast<eAllocBucket>(13)) ZKInteractionExistenceComparison(
        ZKPerceptionInfoSlot(description), ZKComparisonDescription::readEntity(*description),
        description->getBool(kTestValueBoolToken, false), mSettings,
        description->getBool(kIncludeMyInteractionToken, false),
        description->getPropertyConst<ZKEntityInteractionType::eInteractionType>(
            kEntityInteractionTypeToken, ZKEntityInteractionType::kNone));
}
