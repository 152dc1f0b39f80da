#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/IZKControllerFactory.h"

#include <utility>
#include <vector>

class IZKPhysicsEntityAction;
class IZKPhysicsEntityActionFactory;
class IZKUGUIDGenerator;

// Makes anti-gravity controllers. Amounts ("AntiGravityAmount", 1 by default) within 0.1 of one
// seen before share that one's action; the factory owns the actions.
class ZKAntiGravityControllerFactory final : public IZKControllerFactory
{
public:
    // Equal within 0.1; otherwise ordered by value.
    struct FloatKey
    {
        float value;
        bool operator==(FloatKey const& other) const;
        bool operator<(FloatKey const& other) const { return !(*this == other) && value < other.value; }
    };

    ZKAntiGravityControllerFactory(IZKUGUIDGenerator& guidGenerator, IZKPhysicsEntityActionFactory& actions)
        : mGUIDGenerator(guidGenerator), mActionFactory(actions)
    {
    }
    ~ZKAntiGravityControllerFactory() override;
    ZKAntiGravityControllerFactory(ZKAntiGravityControllerFactory const&) = delete;
    ZKAntiGravityControllerFactory& operator=(ZKAntiGravityControllerFactory const&) = delete;

    // Null when the physics side makes no action.
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    using Entry = std::pair<FloatKey, IZKPhysicsEntityAction*>;

    IZKPhysicsEntityAction* actionFor(float amount, IZKPropertyMap const& description);

    IZKUGUIDGenerator& mGUIDGenerator;
    IZKPhysicsEntityActionFactory& mActionFactory;
    std::vector<Entry, ZKAllocator<Entry, kAllocBucketGeneral>> mActions;
};
