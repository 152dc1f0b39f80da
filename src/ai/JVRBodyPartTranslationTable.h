#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKBodyRegionEnum.h"

#include <map>
#include <utility>

class IZKErrorHandler;
class IZKPropertyVector;

// Turns the index of a touched body zone into the body part's name and its region. Entries are kept
// by their index range (minimum, maximum, both inclusive), ordered by minimum then maximum; ranges
// may overlap, and the first entry in that order that holds an index answers for it.
class JVRBodyPartTranslationTable : public ZKURefCounted
{
public:
    struct Value
    {
        ZKStringToken bodyPart;
        ZKBodyRegionEnum::eBodyRegion region = ZKBodyRegionEnum::kBodyRegion_None;
    };
    using Range = std::pair<int, int>;
    using Translations = std::map<Range, Value, std::less<Range>,
                                  ZKAllocator<std::pair<Range const, Value>, kAllocBucketGeneral>>;

    virtual ~JVRBodyPartTranslationTable() = default;

    // The entry of exactly this range becomes (bodyPart, region): a later call for a range replaces
    // the earlier one.
    void addTranslation(int const& minIndex, int const& maxIndex, ZKStringToken const& bodyPart,
                        ZKBodyRegionEnum::eBodyRegion const& region);
    // One translation per row of rows, in order, from a map's "MinIndex", "MaxIndex", "BodyPart" and
    // "BodyRegion". A row that is no map is skipped; one that lacks an entry is skipped and reported.
    void addTranslations(IZKPropertyVector const& rows, IZKErrorHandler& errors);

    // The empty name and no region when no range holds the index.
    Value const& getValueFromIndex(int index) const;
    ZKStringToken const& getNameFromIndex(int index) const { return getValueFromIndex(index).bodyPart; }
    ZKBodyRegionEnum::eBodyRegion getBodyRegionFromIndex(int index) const
    {
        return getValueFromIndex(index).region;
    }
    Translations const& getTranslations() const { return mTranslations; }
    // One map of "MinIndex", "MaxIndex", "BodyPart" and "BodyRegion" per translation, in range order,
    // as the table is stored; null when no memory can be had.
    ZKURefCountedPtr<IZKPropertyVector> makeRows(eAllocBucket bucket) const;

private:
    Translations mTranslations;
    Value mDefault;
};
