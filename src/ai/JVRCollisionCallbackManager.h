#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "physics/IZKCollisionCallbackHandler.h"

#include <utility>
#include <vector>

class IZKPropertyMap;

// Re-broadcasts every collision of its animal under each message type data chose, in ascending
// type order. Types are counted: each add needs a remove before the type stops. While any type is
// held the manager is registered with the animal's physics component. It stands on the animal
// under "CollisionCallbackManagerPtr", where the collision actions find it, and starts holding
// "ObjectCollision" once. Going away, it unregisters and clears that entry while it still names it.
class JVRCollisionCallbackManager final : public ZKController, public IZKCollisionCallbackHandler
{
public:
    JVRCollisionCallbackManager(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity);
    // As the controller factories make it; it reads no keys.
    JVRCollisionCallbackManager(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                ZKURefCountedPtr<IZKPropertyMap> const&)
        : JVRCollisionCallbackManager(bus, id, entity)
    {
    }
    ~JVRCollisionCallbackManager() override;

    void update() override {}
    void handleCollision(ZKUMsgCollision const& collision) override;

    void addCallback(unsigned int messageType);
    // A type not held is ignored.
    void removeCallback(unsigned int messageType);

    // The count of the type; 0 when not held.
    int getCount(unsigned int messageType) const;
    unsigned int getTotal() const { return mTotal; }

    // The manager the entity names, or null.
    static JVRCollisionCallbackManager* of(IZKPropertyMap const& entity);

private:
    using Entry = std::pair<unsigned int, int>;

    void registerWithPhysics(bool on);

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    // Sorted by message type.
    std::vector<Entry> mCallbacks;
    unsigned int mTotal = 0;
};
