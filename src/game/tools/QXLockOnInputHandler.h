#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

class IZKPropertyMap;
class IZKUResourceManager;

// Plays the lock-on sounds of "input/lockon.pmp" when the camera starts tracking: the initiating
// sound when nothing was locked before (or the locked entity has left the world), the switching
// sound when the lock moves on from a living entity.
class QXLockOnInputHandler : public IZKAInputHandler, public ZKUListener
{
public:
    QXLockOnInputHandler(IZKUResourceManager& resources, IZKUMessageHandler& bus);
    ~QXLockOnInputHandler() override;
    QXLockOnInputHandler(QXLockOnInputHandler const&) = delete;
    QXLockOnInputHandler& operator=(QXLockOnInputHandler const&) = delete;

    void activate() override {}
    // Forgets the locked entity.
    void deactivate() override;
    void update() override {}
    void processMessage(ZKUMessage const& message) override;
    void handleTrackingStarted(ZKUMessage const& message);

    // False when the configuration did not load: then no sound is played.
    bool hasConfiguration() const { return static_cast<bool>(mConfig); }
    // The "Entity" of an AutoTrackingStarted (a handle or an entity pointer); none without one.
    static ZKEntityHandle getTrackedEntity(ZKUMessage const& message);

private:
    ZKEntityHandle mLocked;
    ZKURefCountedPtr<IZKPropertyMap> mConfig;
};
