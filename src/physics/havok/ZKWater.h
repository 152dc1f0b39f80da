#pragma once
#include "physics/IZKWater.h"
#include "physics/havok/ZKWaterMeshExtractor.h"
#include "render/particle/IZKRParticleWaterSurface.h"

#include <memory>
#include <vector>

class IZKErrorHandler;
class IZKUMessageHandler;
class ZKUPlane;
class ZKWaterBody;
class hkpWorld;

// A setting's water: the volumes its entities' fluid bodies make, each an axis-aligned phantom that
// floats the movable bodies in it after every step, and the water meshes its scenes marked, drawn
// where their entities stand. Point queries count only the volumes of the water layer; particles
// lying on the water ask the same volumes, numbered by their place.
class ZKWater : public IZKWater, public IZKRParticleWaterSurface
{
public:
    static constexpr float kSurfaceLevel = 1.0f;
    static constexpr float kWaterDensity = 300.0f;
    static constexpr float kNearSurfaceThickness = 1.0f;

    ZKWater(hkpWorld& world, IZKUMessageHandler& bus, IZKErrorHandler& errors,
            ZKWaterMeshExtractor::Instances const& meshes, bool occlusion);
    ~ZKWater() override;
    ZKWater(ZKWater const&) = delete;
    ZKWater& operator=(ZKWater const&) = delete;

    void registerWaterShape(hkpRigidBody const& body, eZKCollisionLayer layer, ZKUTransform const& transform,
                            unsigned int entity) override;
    bool isPointInWater(ZKUVector3 const& point) const override;
    void collectGeometry(int frameId, ZKRProcessMap& map, IZKViewRenderer& view) override;
    bool waterOcclusionEnabled() const override { return mOcclusion; }
    void setWaterOcclusionEnabled(bool enabled) { mOcclusion = enabled; }
    void removeWaterEntity(unsigned int guid) override;
    // A water mesh of a scene loaded after the water was made.
    void addWaterMesh(ZKWaterMeshInstance const& mesh);

    // Within thickness / 2 of a volume's top, over its extent; index: the volume's place, -1 for none.
    bool isPointOnWaterSurface(ZKUVector3 const& point, float thickness, int& index) const;
    bool isPointNearSurface(ZKUVector3 const& point) const override;
    // For each position, the volume it is near the surface of, or -1.
    void updatePointsOnWaterSurface(SurfaceIndices& surfaceIndex, int first, int count,
                                    ZKRParticleChannel<ZKUVector3> const& positions) const override;
    // The horizontal plane through the top of the volume at index; false for no such volume.
    bool getWaterSurface(ZKUPlane& out, int index) const override;
    // The point straight above or below on the surface of the first volume under or over it.
    bool projectOnWaterSurface(ZKUVector3 const& point, ZKUVector3& out) const override;
    bool projectOnWaterSurface(ZKUVector3 const& point, ZKUVector3& out, int index) const override;

    unsigned int getBodyCount() const { return static_cast<unsigned int>(mBodies.size()); }
    ZKWaterBody const& getBody(unsigned int index) const { return *mBodies[index]; }
    unsigned int getMeshCount() const { return static_cast<unsigned int>(mMeshes.size()); }
    ZKWaterMeshInstance const& getMesh(unsigned int index) const { return mMeshes[index]; }

private:
    bool isWaterVolume(unsigned int index) const;
    bool projectOnto(unsigned int index, ZKUVector3 const& point, ZKUVector3& out) const;

    std::vector<std::unique_ptr<ZKWaterBody>> mBodies;
    hkpWorld& mWorld;
    IZKUMessageHandler& mBus;
    IZKErrorHandler& mErrors;
    ZKWaterMeshExtractor::Instances mMeshes;
    bool mOcclusion;
};
