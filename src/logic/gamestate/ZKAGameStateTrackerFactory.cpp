/*
 * Creates trackers and fills them with operators described by data. Both create methods differ
 * only in where the variables come from and then share withOperators. For each described operator
 * the path runs from a list element to a description map, through the operator factory, into the
 * tracker, which owns the result. The new tracker itself is handed to the caller.
 */
#include "logic/gamestate/ZKAGameStateTrackerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/IZKGameStateOperatorFactory.h"
#include "logic/gamestate/ZKAGameStateTracker.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

IZKGameStateTracker*
ZKAGameStateTrackerFactory::createGameStateTracker(ZKDataSourceType source,
                                                   ZKURefCountedConstPtr<IZKPropertyMap> const& operators)
{
    return withOperators(new (kAllocBucketGeneral) ZKAGameStateTracker(source, mChangeManager), operators);
}

IZKGameStateTracker*
ZKAGameStateTrackerFactory::createGameStateTracker(ZKDataSourceType source,
                                                   ZKURefCountedConstPtr<IZKPropertyMap> const& operators,
                                                   ZKURefCountedPtr<IZKPropertyMap> const& variables)
{
    return withOperators(new (kAllocBucketGeneral) ZKAGameStateTracker(source, mChangeManager, variables),
                         operators);
}

IZKGameStateTracker*
ZKAGameStateTrackerFactory::withOperators(IZKGameStateTracker* tracker,
                                          ZKURefCountedConstPtr<IZKPropertyMap> const& operators) const
{
    // The allocation may give null; that null is passed on to the caller and no operators are
    // built.
    if (tracker != nullptr)
    {
        addOperators(*tracker, operators);
    }
    return tracker;
}

// Appends to whatever the tracker already has, so calling it twice with the same map gives two
// sets of operators.
void ZKAGameStateTrackerFactory::addOperators(IZKGameStateTracker& tracker,
                                              ZKURefCountedConstPtr<IZKPropertyMap> const& operators) const
{
    if (!operators)
    {
        return;
    }
    IZKPropertyMap::PropertyValueList lists;
    // The map can hold several values under this key, and the lists are taken in turn: vectors of
    // 2 and 3 elements give up to 5 operators.
    operators->getProperties(kGameStateOperatorsToken, lists);
    for (ZKPropertyValue const* list : lists)
    {
        auto const elements = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(*list);
        // A value that does not convert to a vector is skipped, and the remaining lists are still
        // read.
        if (!elements)
        {
            continue;
        }
        for (PropertyTypeValuePair const& element : *std::as_const(elements))
        {
            // An element that is not a map gives a null description; ZKAGameStateOperatorFactory
            // answers that with null and the tracker ignores it.
            auto const description = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
            tracker.addOperator(mOperatorFactory.createOperator(description));
        }
    }
}
