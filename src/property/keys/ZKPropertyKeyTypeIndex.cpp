/*
 * Looks a key up among the remembered answers first, then in the ordered map, remembering hits
 * only.
 */
#include "property/keys/ZKPropertyKeyTypeIndex.h"

ZKPropertyType const* ZKPropertyKeyTypeIndex::find(ZKPropertyKey const& key) const
{
    if (auto const remembered = mFound.find(key); remembered != mFound.end())
    {
        return remembered->second;
    }
    auto const declared = mKeyTypes.find(key);
    if (declared == mKeyTypes.end())
    {
        return nullptr;
    }
    // Nodes of a std::map stay put on insertion, so this pointer survives later registrations.
    mFound.emplace(key, &declared->second);
    return &declared->second;
}
