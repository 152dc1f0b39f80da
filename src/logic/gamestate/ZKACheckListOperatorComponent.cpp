/*
 * Acts as a filter in a chain of operators: it searches a list variable for the flowing map's
 * value and lets the map through or stops it with null. It only reads the tracker's variables, and
 * it logs only when the map is stopped.
 */
#include "logic/gamestate/ZKACheckListOperatorComponent.h"

#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

ZKACheckListOperatorComponent::ZKACheckListOperatorComponent(IZKPropertyMap const& description,
                                                             IZKAGameStateOperatorLogger& logger,
                                                             ZKAOperatorComponentServices const&)
    : mLogger(logger), mListKey(description.getPropertyKey(kListKeyToken)),
      mPropertyKey(description.getPropertyKey(kPropertyKeyToken))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKACheckListOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                       IZKGameStateTracker& tracker)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const variables = tracker.getGameStateVariables();
    ZKURefCountedPtr<IZKPropertyVector> const list =
        variables ? variables->getPropertyVector(mListKey) : nullptr;
    // A missing variables map, list or flowing map falls through to the logged failure below.
    if (list && map)
    {
        ZKPropertyValue const& value = (*map)[mPropertyKey];
        for (PropertyTypeValuePair const& element : *std::as_const(list))
        {
            // Elements without a value never match. The first equal one ends the search, so
            // duplicates make no difference: for 5 in the list 3, 5, 5 two elements are compared.
            if (element.value != nullptr && !element.value->isNotEqual(value))
            {
                return map;
            }
        }
    }
    mLogger.appendCheckListMessage(mListKey, mPropertyKey);
    return nullptr;
}
