#pragma once
#include "physics/IZKPhysicsEntityAction.h"

class ZKHavokUnaryActionWrapper;
class hkpEntity;

// An entity action over the kit: the bodies it holds are worked on every step while they are held.
// The holder (its physics component) hands bodies in and takes them out before they leave the world.
class ZKHavokEntityAction final : public IZKPhysicsEntityAction
{
public:
    // Takes over the wrapper's reference.
    explicit ZKHavokEntityAction(ZKHavokUnaryActionWrapper* wrapper) : mpWrapper(wrapper) {}
    ~ZKHavokEntityAction() override;
    ZKHavokEntityAction(ZKHavokEntityAction const&) = delete;
    ZKHavokEntityAction& operator=(ZKHavokEntityAction const&) = delete;

    void addEntity(hkpEntity* entity);
    void removeEntity(hkpEntity* entity);
    ZKHavokUnaryActionWrapper const& getWrapper() const { return *mpWrapper; }

private:
    ZKHavokUnaryActionWrapper* mpWrapper;
};
