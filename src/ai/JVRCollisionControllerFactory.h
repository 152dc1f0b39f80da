#pragma once
#include "ai/JVRAllocBuckets.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactory.h"

// Makes one kind of collision controller, each with a fresh id, from the animal and its description.
template <class Controller> class JVRCollisionControllerFactory final : public IZKControllerFactory
{
public:
    explicit JVRCollisionControllerFactory(IZKUGUIDGenerator& guids) : mGUIDs(guids) {}

    IZKController* createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override
    {
        return new (JVRAllocBuckets::kControllers) Controller(bus, mGUIDs.generateID(), entity, description);
    }

private:
    IZKUGUIDGenerator& mGUIDs;
};
