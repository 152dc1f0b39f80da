#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"

#include <vector>

// Updates its entries in the order they were inserted; it only grows. Entries are not owned and
// must outlive the composite. One inserted by an entry's update is first updated in the next walk.
class ZKUpdateableComposite final : public IZKUpdateable
{
public:
    // A null pointer is ignored.
    void insert(IZKUpdateable* updateable);
    void update() override;

private:
    std::vector<IZKUpdateable*, ZKAllocator<IZKUpdateable*, kAllocBucketGeneral>> mEntries;
};
