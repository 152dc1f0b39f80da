#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/ZKController.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"

#include <vector>

class ZKStringToken;

// Applies its response operator whenever one of its trigger messages is dispatched, for whichever
// entity: to the message's own map when it carries one (unless "UseEntity"), otherwise to its
// entity. Unknown trigger names become type 0, which is never dispatched.
class ZKAMessageResponder final : public ZKController
{
public:
    static constexpr eAllocBucket kAllocBucketTriggers = static_cast<eAllocBucket>(50);

    // description holds a "responseList" operator.
    ZKAMessageResponder(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity,
                        ZKURefCountedPtr<IZKPropertyMap> description);

    void addTriggerType(ZKStringToken const& name);
    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketTriggers>> mTriggerTypes;
    ZKURefCountedPtr<IZKPropertyMapOperator> mResponse;
    ZKEntityHandle mEntity;
    bool mUseEntity;
};
