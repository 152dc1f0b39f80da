#pragma once
#include "core/message/ZKUListener.h"

class IZKEntity;
class IZKSettingManager;
class ZKUVector3;
struct ZKRayPickOutput;

// Pushes an entity into the surface under the player's pointer on "ApplyPointerForceToObject"
// {"GUID", "ForceMagnitude"}: the impulse runs against the picked surface's normal. Nothing happens
// while the pointer is on no live entity or for an entity without physics.
class QXEntityApplyForceFromCameraController : public ZKUListener
{
public:
    // The pick is the player's, filled each frame by the input root; it is only read.
    QXEntityApplyForceFromCameraController(IZKUMessageHandler& handler, IZKSettingManager const& settings,
                                           ZKRayPickOutput const& pick);

    void processMessage(ZKUMessage const& message) override;
    void activate() {}
    void deactivate() {}
    void applyForce(IZKEntity& entity, ZKUVector3 const& force);

private:
    IZKSettingManager const& mSettings;
    ZKRayPickOutput const& mPick;
};
