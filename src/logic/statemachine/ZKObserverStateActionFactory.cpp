/*
 * Builds a state's ordinary actions through the inner factory and pairs them with an action that
 * attaches an observer to what the state's transitions depend on. For each transition it looks up
 * the condition and walks its tree of nested comparisons once per kind of observable. The
 * observables collect in one list, which the resulting ZKObserverStateAction owns. The observer is
 * read from mObserver while a state is built, so setObserver has to run before that.
 */
#include "logic/statemachine/ZKObserverStateActionFactory.h"

#include "logic/rules/ZKDataSourceReader.h"
#include "logic/statemachine/ZKObserverStateAction.h"
#include "logic/statemachine/ZKStateActionList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

namespace
{
// Gives a borrowed pointer to the map inside an element, or null when the element has no value,
// holds another type or holds a null map. It adds no reference, so the element must outlive the
// use of the result.
IZKPropertyMap const* mapOf(PropertyTypeValuePair const& element)
{
    auto const* const map =
        element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    return map != nullptr ? map->get() : nullptr;
}

// Applies rule to the condition and to every comparison nested in its "ComparisonList", depth first.
template <class Rule> void applyToTree(IZKPropertyMap const& condition, Rule const& rule)
{
    rule(condition);
    ZKURefCountedPtr<IZKPropertyVector> const members =
        condition.getPropertyVector(kComparisonListToken, nullptr);
    // A condition without a comparison list is a leaf, which ends the recursion.
    if (!members)
    {
        return;
    }
    for (PropertyTypeValuePair const& member : *members)
    {
        if (IZKPropertyMap const* const map = mapOf(member))
        {
            applyToTree(*map, rule);
        }
    }
}
} // namespace

ZKObserverStateActionFactory::ZKObserverStateActionFactory(IZKChangeManager& changeManager,
                                                           IZKActionFactoryManager& actions,
                                                           ZKEntityDataSourceRegistry const& registry)
    : mObservables(changeManager), mRegistry(registry), mInner(actions),
      mConditionLookUp(kConditionToken, kConditionReferenceToken)
{
}

IZKStateAction* ZKObserverStateActionFactory::createStateAction(ZKURefCountedPtr<IZKPropertyMap> map,
                                                                ZKURefCountedPtr<IZKPropertyMap> extraData)
{
    IZKStateAction* const own = mInner.createStateAction(map, extraData);
    // The inner factory returns null for a null map, so past this check map can be dereferenced.
    if (own == nullptr)
    {
        return nullptr;
    }
    ZKStateActionList::Members members;
    // The list runs its members in order, so the state's own actions run before the observer is
    // attached on entering, and before it is detached on leaving.
    members.push_back(own);
    members.push_back(createObserverStateAction(*map, extraData));
    return new ZKStateActionList(members);
}

IZKStateAction*
ZKObserverStateActionFactory::createObserverStateAction(IZKPropertyMap const& map,
                                                        ZKURefCountedPtr<IZKPropertyMap> extraData)
{
    ZKObservableVector observables;
    // A state without transitions still gets an observer action, with an empty list.
    if (ZKURefCountedPtr<IZKPropertyVector> const transitions =
            map.getPropertyVector(kTransitionListToken, nullptr))
    {
        buildObservableList(*transitions, observables, extraData);
    }
    return new ZKObserverStateAction(observables, mObserver);
}

void ZKObserverStateActionFactory::buildObservableList(IZKPropertyVector const& transitions,
                                                       ZKObservableVector& observables,
                                                       ZKURefCountedPtr<IZKPropertyMap> extraData)
{
    for (PropertyTypeValuePair const& element : transitions)
    {
        IZKPropertyMap const* const transition = mapOf(element);
        ZKURefCountedPtr<IZKPropertyMap> const condition =
            transition != nullptr
                ? mConditionLookUp.doLookUp(const_cast<IZKPropertyMap*>(transition), extraData)
                : nullptr;
        // An element that is no map, or a transition whose condition is not found, adds nothing;
        // the rest are still processed.
        if (!condition)
        {
            continue;
        }
        // Separate walks group the list by kind. A root with variable A and message type 7 and one
        // nested comparison on variable B gives A, B, 7 rather than A, 7, B.
        applyToTree(*condition, [&](IZKPropertyMap const& node)
                    { addPropertyKeyDataSourceObservable(node, observables); });
        applyToTree(*condition,
                    [&](IZKPropertyMap const& node) { addMessageTypeIDObservable(node, observables); });
        applyToTree(*condition, [&](IZKPropertyMap const& node) { addTimerObservable(node, observables); });
    }
}

void ZKObserverStateActionFactory::addPropertyKeyDataSourceObservable(IZKPropertyMap const& condition,
                                                                      ZKObservableVector& observables)
{
    // Both the key and the data source must be present; a node with just one of them is skipped.
    ZKPropertyKey const* const key = condition.getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    if (key == nullptr || condition.getPropertyPointerConst<ZKDataSourceType>(kDataSourceToken) == nullptr)
    {
        return;
    }
    ZKDataSourceType const source = ZKDataSourceReader::read(condition, kDataSourceToken, mRegistry);
    observables.push_back(mObservables.createObservable(std::make_pair(source, *key)));
}

void ZKObserverStateActionFactory::addMessageTypeIDObservable(IZKPropertyMap const& condition,
                                                              ZKObservableVector& observables)
{
    if (unsigned int const* const type = condition.getPropertyPointerConst<unsigned int>(kMessageTypeIdToken))
    {
        observables.push_back(mObservables.createObservable(*type));
    }
}

void ZKObserverStateActionFactory::addTimerObservable(IZKPropertyMap const& condition,
                                                      ZKObservableVector& observables)
{
    // Either entry is enough, and a node with both still gets a single timer observable.
    if (condition[kTimeInMsToken].isNotEqual(ZKPropertyValue::getNullProperty()) ||
        condition[kComparisonTypeToken].isNotEqual(ZKPropertyValue::getNullProperty()))
    {
        observables.push_back(mObservables.createObservable());
    }
}
