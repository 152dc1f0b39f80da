/*
 * Keeps a setting's water as axis-aligned boxes in world space and answers point queries by
 * testing those boxes. registerWaterShape turns a body's shape into a box and a phantom in the
 * physics world; the queries then walk mBodies in order, and the first volume that fits wins. An
 * index given out by a query is a place in mBodies, so it names the same volume only until
 * removeWaterEntity erases something. The water meshes are a separate list that collectGeometry
 * draws, and no query looks at them.
 */
#include "physics/havok/ZKWater.h"

#include "core/math/ZKUPlane.h"
#include "entity/IZKEntity.h"
#include "entity/render/IZKViewRenderer.h"
#include "physics/havok/WaterPhantom.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKWaterBody.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "render/model/ZKRModelMesh.h"

#include <algorithm>

namespace
{
bool zkWaterInside(hkAabb const& box, ZKUVector3 const& p)
{
    // The borders count as inside, so a point exactly on a face of the box passes.
    return p.x >= box.m_min.x && p.x <= box.m_max.x && p.y >= box.m_min.y && p.y <= box.m_max.y &&
           p.z >= box.m_min.z && p.z <= box.m_max.z;
}
} // namespace

// The mesh list is copied, so the extractor can be emptied afterwards without touching the water.
// The world, the bus and the error handler are held by reference and have to outlive this object.
ZKWater::ZKWater(hkpWorld& world, IZKUMessageHandler& bus, IZKErrorHandler& errors,
                 ZKWaterMeshExtractor::Instances const& meshes, bool occlusion)
    : mWorld(world), mBus(bus), mErrors(errors), mMeshes(meshes), mOcclusion(occlusion)
{}

// Defined here because the header only declares ZKWaterBody, and destroying the unique pointers
// needs the full type.
ZKWater::~ZKWater() = default;

void ZKWater::addWaterMesh(ZKWaterMeshInstance const& mesh)
{
    mMeshes.push_back(mesh);
}

void ZKWater::registerWaterShape(hkpRigidBody const& body, eZKCollisionLayer layer, ZKUTransform const& transform,
                                 unsigned int entity)
{
    hkAabb local;
    body.getShape()->getAabb(body.getTransform(), 0.0f, local);
    // The bounds start inverted, so the first corner replaces them.
    ZKUVector3 low(1e30f, 1e30f, 1e30f);
    ZKUVector3 high(-1e30f, -1e30f, -1e30f);
    // Each bit of corner picks the low or high side of one axis: corner 5 (binary 101) takes high
    // x, low y, high z. All eight are needed because a rotation can make any of them the
    // outermost, and the result is the upright box around the turned one.
    for (int corner = 0; corner < 8; ++corner)
    {
        ZKUVector3 const p = transform.transformPosition(
            ZKUVector3((corner & 1) != 0 ? local.m_max.x : local.m_min.x,
                       (corner & 2) != 0 ? local.m_max.y : local.m_min.y,
                       (corner & 4) != 0 ? local.m_max.z : local.m_min.z));
        low = ZKUVector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = ZKUVector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    hkAabb const volume{ZKHavokUtil::toKit(low), ZKHavokUtil::toKit(high)};
    auto* const phantom = new WaterPhantom(volume, layer, kSurfaceLevel, kWaterDensity, mBus, mErrors,
                                           ZKHavokPhysicsWorld::kFixedStep);
    phantom->setName(body.getName());
    phantom->addToWorld(mWorld);
    // The reference that came with new passes to the ZKWaterBody, which drops it on release, so
    // nothing is released here.
    mBodies.push_back(std::make_unique<ZKWaterBody>(phantom, layer, entity));
}

bool ZKWater::isWaterVolume(unsigned int index) const
{
    // Volumes on other layers still have a phantom in the world, but the point queries skip them.
    return mBodies[index]->getLayer() == kCollisionLayerWater && mBodies[index]->getPhantom() != nullptr;
}

bool ZKWater::isPointInWater(ZKUVector3 const& point) const
{
    for (unsigned int i = 0; i < mBodies.size(); ++i)
    {
        if (isWaterVolume(i) && zkWaterInside(mBodies[i]->getPhantom()->getAabb(), point))
        {
            return true;
        }
    }
    return false;
}

bool ZKWater::isPointOnWaterSurface(ZKUVector3 const& point, float thickness, int& index) const
{
    index = -1;
    for (unsigned int i = 0; i < mBodies.size(); ++i)
    {
        if (!isWaterVolume(i))
        {
            continue;
        }
        hkAabb slab = mBodies[i]->getPhantom()->getAabb();
        // The lower side is taken from the old top, so it must be set before the top is raised.
        // With a top at 5 and a thickness of 1 the slab runs from 4.5 to 5.5.
        slab.m_min.y = slab.m_max.y - thickness * 0.5f;
        slab.m_max.y += thickness * 0.5f;
        if (zkWaterInside(slab, point))
        {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool ZKWater::isPointNearSurface(ZKUVector3 const& point) const
{
    int index = -1;
    return isPointOnWaterSurface(point, kNearSurfaceThickness, index);
}

void ZKWater::updatePointsOnWaterSurface(SurfaceIndices& surfaceIndex, int first, int count,
                                         ZKRParticleChannel<ZKUVector3> const& positions) const
{
    for (int i = first; i < first + count; ++i)
    {
        int index = -1;
        // The result can be ignored: index is -1 whenever no volume matches.
        isPointOnWaterSurface(positions[i], kNearSurfaceThickness, index);
        // The slot is the particle's own number, not its offset from first, so surfaceIndex must
        // reach to first + count.
        surfaceIndex[static_cast<std::size_t>(i)] = index;
    }
}

bool ZKWater::getWaterSurface(ZKUPlane& out, int index) const
{
    // The sign is tested before the cast, so the -1 stored for a particle away from water gives
    // false here.
    if (index < 0 || static_cast<unsigned int>(index) >= mBodies.size() || !isWaterVolume(index))
    {
        return false;
    }
    out = ZKUPlane(ZKUVector3(0.0f, mBodies[index]->getPhantom()->getAabb().m_max.y, 0.0f),
                   ZKUVector3(0.0f, 1.0f, 0.0f));
    return true;
}

bool ZKWater::projectOnto(unsigned int index, ZKUVector3 const& point, ZKUVector3& out) const
{
    if (!isWaterVolume(index))
    {
        return false;
    }
    hkAabb const& box = mBodies[index]->getPhantom()->getAabb();
    // The box's middle height stands in for the point's own, so only x and z decide. For a box
    // from 0 to 4 the test uses y = 2, and a point at y = 50 still projects down to 4.
    if (!zkWaterInside(box, ZKUVector3(point.x, (box.m_min.y + box.m_max.y) * 0.5f, point.z)))
    {
        return false;
    }
    out = ZKUVector3(point.x, box.m_max.y, point.z);
    return true;
}

bool ZKWater::projectOnWaterSurface(ZKUVector3 const& point, ZKUVector3& out) const
{
    for (unsigned int i = 0; i < mBodies.size(); ++i)
    {
        if (projectOnto(i, point, out))
        {
            return true;
        }
    }
    return false;
}

bool ZKWater::projectOnWaterSurface(ZKUVector3 const& point, ZKUVector3& out, int index) const
{
    return index >= 0 && static_cast<unsigned int>(index) < mBodies.size() && projectOnto(index, point, out);
}

void ZKWater::collectGeometry(int frameId, ZKRProcessMap& map, IZKViewRenderer& view)
{
    for (ZKWaterMeshInstance& instance : mMeshes)
    {
        // An owner not found yet is looked up again on every call, and until one turns up the mesh
        // is not drawn.
        if (instance.owner.get() == nullptr)
        {
            instance.owner = view.getMeshOwner(*instance.mesh);
        }
        IZKEntity* const owner = instance.owner.get();
        if (owner == nullptr)
        {
            continue;
        }
        instance.world = owner->getWorldTransform();
        instance.mesh->collectGeometry(frameId, map, instance.world, nullptr);
    }
}

// Only the bodies of that entity go: one registered without an entity stays until the water goes.
void ZKWater::removeWaterEntity(unsigned int guid)
{
    // 0 means no entity, so matching it would remove each volume registered without one.
    if (guid == 0)
    {
        return;
    }
    std::erase_if(mBodies, [guid](std::unique_ptr<ZKWaterBody> const& body) { return body->getEntityId() == guid; });
}
