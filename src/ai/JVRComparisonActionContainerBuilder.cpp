/*
 * Gathers tests and actions into pairs inside one container, which the caller finally takes away.
 * The container is made on first use, and mCurrentPair marks the pair that addComparison() and
 * addAction() fill until addComparisonActionPair() opens the next one. A null description is
 * ignored, and one that yields no object is reported while the rest of the pair stays as it was.
 */
#include "ai/JVRComparisonActionContainerBuilder.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRComparisonActionContainer.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyValue.h"

JVRComparisonActionContainerBuilder::JVRComparisonActionContainerBuilder(
    IZKComparisonFactoryManager& comparisons, IZKActionFactoryManager& actions, IZKErrorHandler& errors)
    : mActions(actions), mComparisons(comparisons), mErrors(errors)
{
}

JVRComparisonActionContainerBuilder::~JVRComparisonActionContainerBuilder()
{
    // Null once the container has been handed over, so only an unclaimed one is deleted here.
    delete mpContainer;
}

void JVRComparisonActionContainerBuilder::allocateContainer(bool firstPair)
{
    if (mpContainer != nullptr)
    {
        return;
    }
    mpContainer = new (JVRAllocBuckets::kAI) JVRComparisonActionContainer();
    // addComparison() and addAction() index mCurrentPair straight away, so a container made for
    // them needs pair 0 at once. addComparisonActionPair() passes false because it pushes its own
    // pair.
    if (mpContainer != nullptr && firstPair)
    {
        mpContainer->push_back({});
        mCurrentPair = 0;
    }
}

void JVRComparisonActionContainerBuilder::stamp(IZKPropertyMap const& description,
                                                ZKEntityHandle const& entity, IZKPropertyMap& variableTable)
{
    ZKComparisonDescription::writeEntity(description, entity);
    ZKVariableTableRef::write(description, &variableTable);
}

void JVRComparisonActionContainerBuilder::reportNotBuilt(char const* what, ZKPropertyKey const& typeKey,
                                                         IZKPropertyMap const& description) const
{
    ZKPropertyValue const& type = description[typeKey];
    ZKString text;
    text.printf("AI: a %s that no factory builds is left out (\"%s\" %s)", what,
                typeKey.getToken().getStr().c_str(),
                type.getBaseValue() != nullptr ? "of no known kind" : "missing");
    mErrors.report(text.c_str());
}

void JVRComparisonActionContainerBuilder::addComparisonActionPair(unsigned long expectedPairCount)
{
    // On a new builder the push gives size 1 and current pair 0, and the next call gives size 2
    // and pair 1. If a test or action came first, pair 0 already exists and this call opens pair
    // 1.
    allocateContainer(false);
    if (mpContainer == nullptr)
    {
        return;
    }
    mpContainer->reserve(expectedPairCount);
    mpContainer->push_back({});
    mCurrentPair = static_cast<unsigned int>(mpContainer->size() - 1);
}

void JVRComparisonActionContainerBuilder::addComparison(ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description,
                                                        IZKPropertyMap& variableTable)
{
    if (!description)
    {
        return;
    }
    stamp(*description, entity, variableTable);
    IZKComparison* const comparison = mComparisons.create(description);
    allocateContainer(true);
    // Either pointer may be null here. Deleting a null comparison does nothing, while one made
    // without a container to hold it would otherwise leak.
    if (comparison == nullptr || mpContainer == nullptr)
    {
        delete comparison;
        reportNotBuilt("test", kComparisonTypeToken, *description);
        return;
    }
    using ZKComparisonFactoryTypes::eFactoryTypes;
    eFactoryTypes const* const type =
        description->getPropertyPointerConst<eFactoryTypes>(kComparisonTypeToken);
    // These two kinds are registered twice under the same pointer: with addResetComparison() and,
    // like every other test, in the current pair.
    if (type != nullptr && (*type == ZKComparisonFactoryTypes::kRandomCountDownComparison ||
                            *type == ZKComparisonFactoryTypes::kPerceptionInfoTimeSinceReachableComparison))
    {
        mpContainer->addResetComparison(comparison);
    }
    mpContainer->at(mCurrentPair).comparisons.push_back(comparison);
}

void JVRComparisonActionContainerBuilder::addAction(ZKEntityHandle& entity,
                                                    ZKURefCountedPtr<IZKPropertyMap> description,
                                                    IZKPropertyMap& variableTable)
{
    if (!description)
    {
        return;
    }
    allocateContainer(true);
    stamp(*description, entity, variableTable);
    IZKAction* const action = mActions.create(description);
    if (action == nullptr || mpContainer == nullptr)
    {
        delete action;
        reportNotBuilt("action", kActionTypeToken, *description);
        return;
    }
    mpContainer->at(mCurrentPair).actions.push_back(action);
}

IZKResettableAction* JVRComparisonActionContainerBuilder::getContainerAndEjectOwnership()
{
    // The member is cleared so that the destructor can't delete what the caller now owns. A later
    // add would start a new container.
    JVRComparisonActionContainer* const container = mpContainer;
    mpContainer = nullptr;
    return container;
}
