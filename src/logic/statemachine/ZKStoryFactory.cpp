/*
 * Turns a story's property map into a ZKStory: it checks the two required keys first, then builds
 * a state per usable entry and hands them all to the story, which owns them.
 */
#include "logic/statemachine/ZKStoryFactory.h"

#include "logic/statemachine/ZKStory.h"
#include "logic/statemachine/ZKStoryState.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

IZKStory* ZKStoryFactory::createStoryFromData(ZKURefCountedConstPtr<IZKPropertyMap> map)
{
    ZKStringToken const* const id =
        map ? map->getPropertyPointerConst<ZKStringToken>(kStoryIDToken) : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const stateData =
        map ? map->getPropertyVector(kStoryStateDataToken, nullptr) : nullptr;
    if (id == nullptr || !stateData)
    {
        return nullptr;
    }
    ZKStory::States states;
    for (PropertyTypeValuePair const& element : *stateData)
    {
        auto const* const stateMap =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // An entry that holds no map is skipped, so the story may have fewer states than the list
        // has entries.
        if (stateMap != nullptr && *stateMap)
        {
            states.push_back(new ZKStoryState(mHandler, mMessageFactory, *stateMap));
        }
    }
    return new ZKStory(states, *id);
}
