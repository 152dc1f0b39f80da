#pragma once
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/eAllocBucket.h"
#include "property/value/IZKPropertyMapSerializable.h"

// Counts up from base + 1. Generators with distant bases give disjoint ranges; the next id is
// saved with the game so that ids stay unique across sessions. Nothing guards against wrap-around.
class ZKUGUIDGenerator final : public IZKUGUIDGenerator, public IZKPropertyMapSerializable
{
public:
    // Bucket of the saved value.
    static constexpr eAllocBucket kAllocBucketSavedValue = kAllocBucketQueries;

    explicit ZKUGUIDGenerator(unsigned int base);

    unsigned int generateID() override;
    // Continues from the saved "NextGUID" (the current next id when absent); version 0 starts over.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // Stores "NextGUID" as an unsigned int, replacing any earlier value of the key.
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    unsigned int mNextID;
    unsigned int const mBase;
};
