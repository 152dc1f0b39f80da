/*
 * Holds material pairs in a vector sorted by the first one's address and finds them by binary
 * search. Anyone editing the vector through materialMap() must keep that order.
 */
#include "render/material/ZKRMaterialReplacerOp.h"

#include "render/material/IZKRMaterial.h"

#include <algorithm>
#include <functional>

namespace
{
struct ByAddress
{
    template <class Pair> bool operator()(Pair const& pair, IZKRMaterial const* key) const
    {
        // std::less orders unrelated pointers consistently, which a plain < does not promise.
        return std::less<IZKRMaterial const*>()(pair.first.get(), key);
    }
};
} // namespace

ZKRMaterialReplacerOp::MaterialMap::const_iterator
ZKRMaterialReplacerOp::findMapping(IZKRMaterial const* from) const
{
    auto const found = std::lower_bound(mMap.begin(), mMap.end(), from, ByAddress());
    // The lower bound may be the next higher address, hence the equality test.
    return found != mMap.end() && found->first.get() == from ? found : mMap.end();
}

ZKURefCountedPtr<IZKRMaterial> ZKRMaterialReplacerOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    auto const found = findMapping(material.get());
    return found != mMap.end() ? found->second : material;
}

void ZKRMaterialReplacerOp::registerMaterialMapping(ZKURefCountedPtr<IZKRMaterial> from,
                                                    ZKURefCountedPtr<IZKRMaterial> to)
{
    auto found = std::lower_bound(mMap.begin(), mMap.end(), from.get(), ByAddress());
    if (found == mMap.end() || found->first != from)
    {
        // Inserting at the lower bound keeps the order; emplace may reallocate, so the iterator is
        // taken anew.
        found = mMap.emplace(found, from, nullptr);
    }
    found->second = to;
}
