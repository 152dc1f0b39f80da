/*
 * Loads a property map file and turns its list of token pairs into a token-to-token map. Creation
 * loads the file, allocates the map and hands both to the fill step, which can also be called
 * alone to add a file's pairs to an existing map. The fill step checks each level before reading
 * it: file, list, element, pair and the two tokens.
 */
#include "property/convert/ZKStringTokenMapFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/StringTokenMap.h"
#include "property/convert/ZKPayload.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

namespace
{
// The string token a value holds, or null.
ZKStringToken const* tokenOf(ZKPropertyValue const* value)
{
    return value != nullptr ? getPayload<ZKStringToken>(*value) : nullptr;
}
} // namespace

StringTokenMap* ZKStringTokenMapFactory::createStringTokenMap(ZKUnicodeString const& fileName,
                                                              eAllocBucket bucket) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> file = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(fileName), true, IZKPropertyMap::getStaticResourceType());
    // The map is allocated whether or not the file loaded; the fill step tests the file itself.
    auto* const map = new (bucket) StringTokenMap;
    if (map != nullptr)
    {
        fillStringTokenMap(file, *map);
    }
    return map;
}

void ZKStringTokenMapFactory::fillStringTokenMap(ZKURefCountedConstPtr<IZKPropertyMap>& file,
                                                 StringTokenMap& map)
{
    auto const* const list =
        file ? file->getCheckedPointer<ZKURefCountedPtr<IZKPropertyVector>>(kStringTokenVectorToken)
             : nullptr;
    // The first test covers a missing file or list property, the second a property that holds an
    // empty pointer.
    if (list == nullptr || !*list)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : static_cast<IZKPropertyVector const&>(**list))
    {
        auto const* const pair = element.value != nullptr
                                     ? getPayload<ZKURefCountedPtr<IZKPropertyPair>>(*element.value)
                                     : nullptr;
        if (pair == nullptr || !*pair)
        {
            continue;
        }
        ZKStringToken const* const from = tokenOf((*pair)->first());
        ZKStringToken const* const to = tokenOf((*pair)->second());
        // Both tokens are needed for an entry: a pair of tokens A and B adds A to B, while a pair
        // of A and a number adds nothing, and the loop goes on.
        if (from != nullptr && to != nullptr)
        {
            map.addEntry(*from, *to);
        }
    }
}
