/*
 * Turns a behaviour state's action description into a component wrapped around a container of
 * comparison-action pairs. create asks build for the container; when build has reported a problem
 * and returned null, an empty container takes its place, so a bad description still yields an
 * action. The variable table and the entity are read from the description itself, so both must be
 * written there before create is called.
 */
#include "ai/JVRBehaviorControllerComponentTestToActionFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRBehaviorControllerComponentTestToAction.h"
#include "ai/JVRComparisonActionContainer.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonActionContainerBuilder.h"
#include "logic/rules/IZKComparisonActionContainerBuilderFactory.h"
#include "logic/rules/IZKComparisonActionContainerFactory.h"
#include "logic/rules/IZKResettableAction.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

IZKResettableAction*
JVRBehaviorControllerComponentTestToActionFactory::create(ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    IZKResettableAction* container = build(description);
    if (container == nullptr)
    {
        container = new (JVRAllocBuckets::kAI) JVRComparisonActionContainer();
        if (container == nullptr)
        {
            return nullptr;
        }
    }
    container->setExclusive(description->getBool(kExclusiveToken, false));
    return new (JVRAllocBuckets::kControllers) JVRBehaviorControllerComponentTestToAction(container);
}

IZKResettableAction*
JVRBehaviorControllerComponentTestToActionFactory::build(ZKURefCountedPtr<IZKPropertyMap> const& description)
{
    IZKPropertyMap* const table = ZKVariableTableRef::read(*description);
    ZKURefCountedPtr<IZKPropertyVector> const pairs =
        description->getPropertyVector(kComparisonActionPairsToken, nullptr);
    if (table == nullptr || !pairs || pairs->size() == 0)
    {
        // A missing table is named first: with neither table nor pairs, only the table is
        // reported. An empty pairs vector gets the same text as an absent one.
        mErrors.report(
            table == nullptr
                ? "AI: a behaviour state's action has no variable table; it does nothing"
                : "AI: a behaviour state's action has no \"ComparisonActionPairs\"; it does nothing");
        return nullptr;
    }
    ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
    IZKComparisonActionContainerBuilder* const builder = mBuilders.create();
    if (builder == nullptr)
    {
        mErrors.report("AI: no storage for a test-to-action builder");
        return nullptr;
    }
    IZKResettableAction* const container = mContainers.create(*builder, entity, pairs, *table);
    // The builder goes back to its factory whether or not a container was made, so this stands
    // before the null test. The container can't rely on the builder from here on.
    mBuilders.destroy(*builder);
    if (container == nullptr)
    {
        mErrors.report("AI: a behaviour state's action built no test-to-action pair; it does nothing");
    }
    return container;
}
