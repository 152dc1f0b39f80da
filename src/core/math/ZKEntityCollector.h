#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityCollector.h"

#include <vector>

// Gathers entity pointers in the order given, as the attachment components hand them over.
class ZKEntityCollector : public IZKEntityCollector
{
public:
    static constexpr eAllocBucket kAllocBucketEntityCollector = static_cast<eAllocBucket>(50);
    using Entities = std::vector<IZKEntity*, ZKAllocator<IZKEntity*, kAllocBucketEntityCollector>>;

    void add(IZKEntity* entity) override { mEntities.push_back(entity); }

    Entities::const_iterator begin() const { return mEntities.begin(); }
    Entities::const_iterator end() const { return mEntities.end(); }

private:
    Entities mEntities;
};
