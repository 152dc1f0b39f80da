#pragma once
#include "core/message/ZKUListener.h"

class IZKErrorHandler;
class ZKUTransform;
class hkpWorld;

// Pushes the bodies within a radius of a point away from it, on "ApplyRadialForceAtTransform"
// ("Transform" and "Radius" required, "ForceMultiplier" 1.0 and "MaxForce" 100 by default): an
// impulse falling from the full force at the centre (along +x for a body right at it) to nothing at
// the radius. A message without a usable transform or radius, or with a value that is not finite,
// is reported and does nothing.
class ZKHavokRadialForceApplier final : public ZKUListener
{
public:
    static constexpr float kDefaultForceMultiplier = 1.0f;
    static constexpr float kDefaultMaxForce = 100.0f;

    ZKHavokRadialForceApplier(hkpWorld& world, IZKUMessageHandler& bus, IZKErrorHandler& errors);
    ~ZKHavokRadialForceApplier() override;
    ZKHavokRadialForceApplier(ZKHavokRadialForceApplier const&) = delete;
    ZKHavokRadialForceApplier& operator=(ZKHavokRadialForceApplier const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    void applyRadialForceAtTransform(ZKUTransform const& transform, float radius, float maxForce,
                                     float multiplier);

private:
    hkpWorld& mWorld;
    IZKErrorHandler& mErrors;
};
