#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"
#include "property/value/IZKPropertyVector.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKAEntityGroupIDMapper;
class ZKEntityHandle;
class ZKUnicodeString;

// Whether an object is one of the animal's favourites: the animal's "FavoritesList" names entity
// groups ("FavoriteObject"), and every description in such a group counts. Finding a favourite
// marks its entries "FavoriteDiscovered" and tells the game once per entry.
class JVRFavoriteEvaluator
{
public:
    // Takes the animal's list as it stands now (none when the animal has none or is gone).
    JVRFavoriteEvaluator(ZKEntityHandle const& animal, ZKAEntityGroupIDMapper const* groups, IZKUMessageHandler& bus);
    virtual ~JVRFavoriteEvaluator() = default;

    bool isFavorite(ZKUnicodeString const& descriptionName) const;
    // Each entry whose group holds the name and that was not yet discovered becomes discovered and
    // sends one "FavoriteDiscovered".
    void setFavoriteDiscovered(ZKUnicodeString const& descriptionName);

private:
    static constexpr eAllocBucket kAllocBucketDiscovered = static_cast<eAllocBucket>(4);

    bool groupHolds(IZKPropertyMap const& entry, ZKUnicodeString const& descriptionName) const;

    ZKURefCountedPtr<IZKPropertyVector> mList;
    ZKAEntityGroupIDMapper const* mpGroups;
    IZKUMessageHandler& mBus;
};
