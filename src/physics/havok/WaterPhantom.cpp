/*
 * Turns a box of the physics world into water. After each simulation step it walks the objects
 * overlapping the box: rigid bodies that are not fixed get buoyancy and drag as forces, while
 * phantoms only get their water state written into their properties. Both paths rest on the same
 * water level and submerged fraction, measured along the up axis that is chosen when the box joins
 * the world. Objects found in the water are also announced on the message bus.
 */
#include "physics/havok/WaterPhantom.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/math/IZKErrorHandler.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
float waterPhantomAxis(hkVector4 const& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float waterPhantomLengthSquared(hkVector4 const& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The fourth component is set to zero, not scaled.
hkVector4 waterPhantomScaled(hkVector4 const& v, float f)
{
    return {v.x * f, v.y * f, v.z * f, 0.0f};
}
} // namespace

WaterPhantom::WaterPhantom(hkAabb const& volume, eZKCollisionLayer layer, float surfaceLevel, float density,
                           IZKUMessageHandler& bus, IZKErrorHandler& errors, float timeStep)
    : hkpAabbPhantom(volume, static_cast<hkUint32>(layer)), mSurfaceLevel(surfaceLevel), mDensity(density),
      mBus(bus), mErrors(errors), mLayer(layer), mTimeStep(timeStep)
{
    // Without this registration the added and removed callbacks below would not arrive.
    addPhantomOverlapListener(this);
}

void WaterPhantom::addToWorld(hkpWorld& world)
{
    mpWorld = &world;
    world.addPhantom(this);
    world.addWorldPostSimulationListener(this);
    hkVector4 const& g = world.getGravity();
    float const ax = std::fabs(g.x);
    float const ay = std::fabs(g.y);
    float const az = std::fabs(g.z);
    // Up is the axis on which gravity is strongest, whatever its sign: (0, -10, 0) gives 1, the y
    // axis. It is worked out only here, so a later turn of gravity does not change it.
    mUpAxis = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
}

void WaterPhantom::removeFromWorld()
{
    // A second call, or one before addToWorld, does nothing.
    if (mpWorld == nullptr)
    {
        return;
    }
    mpWorld->removeWorldPostSimulationListener(this);
    mpWorld->removePhantom(this);
    mpWorld = nullptr;
}

float WaterPhantom::getWaterLevel() const
{
    hkAabb const& box = getAabb();
    // Blends between the bottom and top of the box: from 2 to 10 with a surface level of 0.75, the
    // water stands at 0.25 * 2 + 0.75 * 10 = 8.
    return (1.0f - mSurfaceLevel) * waterPhantomAxis(box.m_min, mUpAxis) +
           mSurfaceLevel * waterPhantomAxis(box.m_max, mUpAxis);
}

float WaterPhantom::submersionOf(hkAabb const& box) const
{
    float const low = waterPhantomAxis(box.m_min, mUpAxis);
    float const height = waterPhantomAxis(box.m_max, mUpAxis) - low;
    // A flat box has no height to divide by, so it counts as wholly under or wholly out.
    if (height <= 0.0f)
    {
        return getWaterLevel() > low ? 1.0f : 0.0f;
    }
    // With water at 8, a box from 6 to 10 gives (8 - 6) / 4 = 0.5.
    return std::clamp((getWaterLevel() - low) / height, 0.0f, 1.0f);
}

void WaterPhantom::postSimulationCallback(hkpWorld*)
{
    // A copy: a message handler may change the world's objects.
    mOverlapping.assign(getOverlappingCollidables().begin(), getOverlappingCollidables().end());
    for (hkpCollidable* const collidable : mOverlapping)
    {
        hkpWorldObject* const owner = collidable->getOwner();
        auto* const body = dynamic_cast<hkpRigidBody*>(owner);
        if (body != nullptr)
        {
            if (body->getMotionType() != hkpMotion::MOTION_FIXED)
            {
                applyBuoyancy(*body, mTimeStep);
            }
        }
        else if (auto* const phantom = dynamic_cast<hkpPhantom*>(owner))
        {
            updateProxyPhantom(*phantom);
        }
    }
}

void WaterPhantom::collidableAddedCallback(hkpCollidableAddedEvent const& event)
{
    // Only phantoms are brought up to date on entry; rigid bodies wait for the post-simulation
    // callback.
    if (auto* const phantom = dynamic_cast<hkpPhantom*>(event.m_collidable->getOwner()))
    {
        updateProxyPhantom(*phantom);
    }
}

void WaterPhantom::collidableRemovedCallback(hkpCollidableRemovedEvent const& event)
{
    auto* const phantom = dynamic_cast<hkpPhantom*>(event.m_collidable->getOwner());
    if (phantom != nullptr && phantom->hasProperty(kInWaterProperty))
    {
        // Only the flag is cleared. Submersion, height and buoyancy keep their last values, so the
        // flag alone tells that the phantom left.
        phantom->editProperty(kInWaterProperty, hkpPropertyValue(0));
    }
}

void WaterPhantom::updateProxyPhantom(hkpPhantom& phantom)
{
    // Carrying this property is how a phantom opts in; others are left untouched.
    if (!phantom.hasProperty(kInWaterProperty))
    {
        return;
    }
    hkAabb box;
    phantom.calcAabb(box);
    float const s = submersionOf(box);
    hkpPropertyValue value;
    value.setReal(s);
    phantom.editProperty(kSubmersionProperty, value);
    // Measured from the bottom of the phantom's box and not capped at its height: a box from 2 to
    // 4 in water at 12 gets 10.
    value.setReal(std::max(getWaterLevel() - waterPhantomAxis(box.m_min, mUpAxis), 0.0f));
    phantom.editProperty(kSubmergedHeightProperty, value);
    bool const inWater = s > kInWaterThreshold;
    phantom.editProperty(kInWaterProperty, hkpPropertyValue(inWater ? 1 : 0));
    if (phantom.hasProperty(kSwimmerProperty) && mpWorld != nullptr)
    {
        float const floatDepth = phantom.getProperty(kFloatDepthProperty).getReal();
        if (floatDepth != 0.0f && std::isfinite(floatDepth))
        {
            // Buoyancy cancels gravity exactly when the submerged fraction equals the float depth.
            // With gravity y at -10 and a float depth of 0.5, a fraction of 0.5 gives 10 and 0.25
            // gives 5.
            value.setReal(-(s / floatDepth) * mpWorld->getGravity().y);
            phantom.editProperty(kBuoyancyProperty, value);
        }
    }
    if (inWater)
    {
        // Repeated at each update while in the water, not just on entry.
        announce(phantom);
    }
}

void WaterPhantom::applyBuoyancy(hkpRigidBody& body, float dt)
{
    float const volume = body.getProperty(kVolumeProperty).getReal();
    // The negated comparison also turns away a NaN volume.
    if (!body.hasProperty(kVolumeProperty) || !(volume > 0.0f) || !std::isfinite(volume))
    {
        reportUnfloatable(body, "it has no volume");
        return;
    }
    float const m = body.getMass();
    hkAabb box;
    body.getShape()->getAabb(body.getTransform(), 0.0f, box);
    float const s = submersionOf(box);
    // The low five bits of the filter info hold the collision layer. Bodies on this one are
    // neither announced nor given torque, but still get drag and buoyancy.
    bool const ragdoll =
        (body.getCollisionFilterInfo() & 0x1f) == static_cast<hkUint32>(kCollisionLayerNoCollisionsExceptTerrain);
    hkVector4 drag;
    hkVector4 torque;
    if (s > kInWaterThreshold)
    {
        if (!ragdoll)
        {
            announce(body);
        }
        hkVector4 const v = body.getLinearVelocity();
        float const v2 = waterPhantomLengthSquared(v);
        if (v2 > kVelocityBound)
        {
            // Drag opposes the motion and grows with the square of the speed. Mass is a factor, so
            // the slowing does not depend on it: at speed 3 and mass 2 the force is 18, a
            // deceleration of 9.
            drag = waterPhantomScaled(v, -m * std::sqrt(v2));
        }
        hkVector4 const w = body.getAngularVelocity();
        float const w2 = waterPhantomLengthSquared(w);
        if (w2 > kVelocityBound)
        {
            hkMatrix3 inverse;
            body.getInertiaInvLocal(inverse);
            auto const inertia = [&](int i) {
                float const inv = waterPhantomAxis(inverse.getColumn(i), i);
                // An inverse inertia of zero means the body cannot turn about that axis, so it
                // gets no torque there.
                return inv != 0.0f ? 1.0f / inv : 0.0f;
            };
            float const len = -std::sqrt(w2);
            torque = {len * inertia(0) * w.x, len * inertia(1) * w.y, len * inertia(2) * w.z, 0.0f};
        }
    }
    float const density = m / volume;
    // As density is mass over volume, this is the weight of the displaced water, turned against
    // gravity. Mass 500 in volume 1, half under in water of density 1000 with gravity 10, gets
    // 5000, just its own weight. The floor limits the lift of very light bodies.
    hkVector4 const buoyant =
        waterPhantomScaled(mpWorld != nullptr ? mpWorld->getGravity() : hkVector4{},
                           -(mDensity * m * s / std::max(density, kDensityFloor)));
    hkVector4 const force{drag.x + buoyant.x, drag.y + buoyant.y, drag.z + buoyant.z, 0.0f};
    // A force within the bound is dropped and does not wake the body.
    if (waterPhantomLengthSquared(force) > kForceBound)
    {
        body.activate();
        body.applyForce(dt, force);
    }
    if (!ragdoll && waterPhantomLengthSquared(torque) > kForceBound)
    {
        body.activate();
        body.applyTorque(dt, torque);
    }
}

void WaterPhantom::announce(hkpWorldObject const& object) const
{
    if (mLayer != kCollisionLayerWater || !object.hasProperty(kOwningEntityProperty))
    {
        return;
    }
    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::EntityCollidesWithWaterVolume, ZKHavokUtil::ownerGUID(object)));
}

void WaterPhantom::reportUnfloatable(hkpRigidBody const& body, char const* why)
{
    // Bodies are remembered by address, so one that stays in the water is reported once and not
    // after every step.
    if (std::ranges::find(mReported, &body) != mReported.end())
    {
        return;
    }
    mReported.push_back(&body);
    mErrors.report((std::string("The water does not float the body \"") + body.getName() + "\": " + why + ".")
                       .c_str());
}
