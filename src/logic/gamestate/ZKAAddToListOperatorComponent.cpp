/*
 * Appends a copy of one property of the flowing map to a list kept among the tracker's variables,
 * creating the list when it is missing. The flowing map is passed on unchanged, so the components
 * that follow see the same data.
 */
#include "logic/gamestate/ZKAAddToListOperatorComponent.h"

#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAClearListOperatorComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

// The element type is looked up from mPropertyKey, so the class must declare that member before
// mElementType: members are initialised in declaration order.
ZKAAddToListOperatorComponent::ZKAAddToListOperatorComponent(IZKPropertyMap const& description,
                                                             IZKAGameStateOperatorLogger& logger,
                                                             ZKAOperatorComponentServices const& services)
    : mLogger(logger), mListKey(description.getPropertyKey(kListKeyToken)),
      mPropertyKey(description.getPropertyKey(kPropertyKeyToken)),
      mElementType(services.declaredType(mPropertyKey))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKAAddToListOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                       IZKGameStateTracker& tracker)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const variables = tracker.getGameStateVariables();
    // The list is created even if there turns out to be no value to append, which leaves it empty.
    if (variables && !variables->getPropertyVector(mListKey))
    {
        ZKAClearListOperatorComponent::storeNewList(tracker, mListKey);
    }
    // Fetched again after the possible creation; it stays null when there are no variables or the
    // list could not be stored.
    ZKURefCountedPtr<IZKPropertyVector> const list =
        variables ? variables->getPropertyVector(mListKey) : nullptr;
    // A null flowing map is treated like one without the property: nothing is appended.
    ZKPropertyValue const& value = map ? (*map)[mPropertyKey] : ZKPropertyValue::getNullProperty();
    if (list && value.getBaseValue() != nullptr)
    {
        if (ZKPropertyValue* const copy =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value))
        {
            // The element is added under the type declared for the key, not one taken from the
            // value.
            list->addProperty(mElementType, copy);
        }
    }
    // Logged on every call, also when nothing was appended.
    mLogger.appendAddToListMessage(mListKey, mPropertyKey);
    return map;
}
