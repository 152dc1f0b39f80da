/*
 * Swaps a list variable for a fresh empty one and tells the tracker about it. The work sits in a
 * static function that needs only a tracker and a key, so it can be used without an instance.
 */
#include "logic/gamestate/ZKAClearListOperatorComponent.h"

#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"

ZKAClearListOperatorComponent::ZKAClearListOperatorComponent(IZKPropertyMap const& description,
                                                             IZKAGameStateOperatorLogger& logger,
                                                             ZKAOperatorComponentServices const&)
    : mLogger(logger), mListKey(description.getPropertyKey(kListKeyToken))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKAClearListOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                       IZKGameStateTracker& tracker)
{
    storeNewList(tracker, mListKey);
    mLogger.appendClearListMessage(mListKey);
    return map;
}

bool ZKAClearListOperatorComponent::storeNewList(IZKGameStateTracker& tracker, ZKPropertyKey const& key)
{
    ZKURefCountedPtr<IZKPropertyMap> const variables = tracker.getNonConstGameStateVariables();
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    // Checked before anything is written, so a failure leaves the old list in place and reports no
    // change.
    if (!variables || !list)
    {
        return false;
    }
    // The new list replaces the old object instead of emptying it, so code still holding the old
    // list keeps its elements.
    variables->addProperty(key,
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, list));
    tracker.variableUpdated(key);
    return true;
}
