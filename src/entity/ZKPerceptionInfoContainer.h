#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/ePerceptionInfoTypes.h"

#include <vector>

class ZKPerceptionInfo;

// An animal's perception records by the role each plays now, one slot per ePerceptionInfoTypes.
// It does not own the records, and one record may fill several slots. A slot outside 0..31 (data
// can name one) reads as empty and is never written.
class ZKPerceptionInfoContainer : public ZKURefCounted
{
public:
    static constexpr unsigned int kNumSlots = 32;
    static constexpr eAllocBucket kAllocBucketSlots = static_cast<eAllocBucket>(51);

    ZKPerceptionInfoContainer() : mSlots(kNumSlots, nullptr) {}
    virtual ~ZKPerceptionInfoContainer() = default;

    ZKPerceptionInfo* getPerceptionInfo(ePerceptionInfoTypes slot) const;
    void setPerceptionInfo(ePerceptionInfoTypes slot, ZKPerceptionInfo* record);
    // Empties every slot that holds record.
    void clearPerceptionInfo(ZKPerceptionInfo const* record);

private:
    static bool isSlot(ePerceptionInfoTypes slot) { return static_cast<unsigned int>(slot) < kNumSlots; }

    std::vector<ZKPerceptionInfo*, ZKAllocator<ZKPerceptionInfo*, kAllocBucketSlots>> mSlots;
};
