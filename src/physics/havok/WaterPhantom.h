#pragma once
#include "physkit/hkpAabbPhantom.h"
#include "physkit/hkpPhantomOverlapListener.h"
#include "physkit/hkpWorldPostSimulationListener.h"
#include "property/keys/eZKCollisionLayer.h"

#include <vector>

class IZKErrorHandler;
class IZKUMessageHandler;
class hkpRigidBody;

// One axis-aligned volume of water. After every step it floats the movable bodies inside it
// (buoyancy and drag) and tells the animals' proxy phantoms how deep they are in it, through their
// world-object properties. Water-layer volumes announce what they hold with
// "EntityCollidesWithWaterVolume" every step. A proxy phantom is measured as soon as it starts to
// overlap the volume, and is out of the water as soon as it stops.
class WaterPhantom : public hkpAabbPhantom, public hkpWorldPostSimulationListener, public hkpPhantomOverlapListener
{
public:
    static constexpr float kInWaterThreshold = 0.05f;
    static constexpr float kDensityFloor = 85.0f;
    static constexpr float kForceBound = 1.1920929e-07f;
    static constexpr float kVelocityBound = 1.42108547e-14f;

    WaterPhantom(hkAabb const& volume, eZKCollisionLayer layer, float surfaceLevel, float density,
                 IZKUMessageHandler& bus, IZKErrorHandler& errors, float timeStep);

    // Into the world as a phantom and a post-step listener; the up axis follows the gravity.
    void addToWorld(hkpWorld& world);
    void removeFromWorld();

    void postSimulationCallback(hkpWorld* world) override;
    void collidableAddedCallback(hkpCollidableAddedEvent const& event) override;
    void collidableRemovedCallback(hkpCollidableRemovedEvent const& event) override;

    int getUpAxis() const { return mUpAxis; }
    // Along the up axis.
    float getWaterLevel() const;
    // How much of the box lies under the water level, 0 to 1.
    float submersionOf(hkAabb const& box) const;
    void applyBuoyancy(hkpRigidBody& body, float dt);
    void updateProxyPhantom(hkpPhantom& phantom);

private:
    void announce(hkpWorldObject const& object) const;
    // Once per body, so a body without a usable volume does not report every step.
    void reportUnfloatable(hkpRigidBody const& body, char const* why);

    float mSurfaceLevel;
    float mDensity;
    int mUpAxis = 1;
    hkpWorld* mpWorld = nullptr;
    IZKUMessageHandler& mBus;
    IZKErrorHandler& mErrors;
    eZKCollisionLayer mLayer;
    float mTimeStep;
    std::vector<hkpRigidBody const*> mReported;
    // What overlapped after the last step, kept so that a step allocates nothing once it has grown.
    std::vector<hkpCollidable*> mOverlapping;
};
