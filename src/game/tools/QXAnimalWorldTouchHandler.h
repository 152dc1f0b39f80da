#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/ZKInteractionSender.h"

class IZKHavokPhysicsWorld;
class IZKPropertyMap;
class IZKSettingManager;

// An animal that touches the world (TouchWorld {"Position", "TouchTypeId", ...}) touches whatever
// lies below that point along gravity: the interaction named by "TouchTypeId" reaches it in the
// general mode, with the message's keys, the surface types and the "ClickTransform" of the hit.
class QXAnimalWorldTouchHandler : public ZKUListener
{
public:
    // The ray is cast in the current setting's world.
    QXAnimalWorldTouchHandler(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                              IZKHavokPhysicsWorld const& physics, ZKSurfaceTypeAttributeMapper const* surfaces);
    ~QXAnimalWorldTouchHandler() override;
    QXAnimalWorldTouchHandler(QXAnimalWorldTouchHandler const&) = delete;
    QXAnimalWorldTouchHandler& operator=(QXAnimalWorldTouchHandler const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    void handleTouchWorld(IZKPropertyMap const& touch);

private:
    IZKSettingManager const& mSettings;
    IZKHavokPhysicsWorld const& mPhysics;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
    ZKInteractionSender mSender;
};
