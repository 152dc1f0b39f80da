#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "physics/IZKNavigationManager.h"

class IZKEntityMgr;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKTopologyComponent;
class ZKEntityHandle;
class ZKUTransform;
class ZKUVector3;

// Registers an entity's share of the navigation graph, read from its "NavRep" map: the nav shapes
// of its "NavigationSpheres" in order, then its culling spheres, then a feeler line set for every
// boundary edge of its topology. Shapes go under the parent's handle (from parentGUID; null for a
// top-level entity) and the entity's. A sphere without a finite "Position" or whose "Radius" is
// not from 0 to ZKNavUtilities::kMaxSphereRadius is left out with a report; the others are still
// registered. Made on the stack for one entity.
class QXNavRepLoader
{
public:
    // Feeler length of an edge whose topology gives none.
    static constexpr float kDefaultFeelerDistance = 1.0f;
    // A "NavShapeDirection" gives the shape a direction only when its squared length exceeds this.
    static constexpr float kMinDirectionLengthSquared = 0.0055f;

    explicit QXNavRepLoader(IZKErrorHandler& errors) : mErrors(errors) {}

    // False when the entity is gone or has no "NavRep" or no "NavigationSpheres". Positions and
    // directions are moved into the world by worldTransform when applyTransform is set.
    bool loadNavRepLoaderFromPropertyMap(IZKNavigationManager& nav, ZKEntityHandle const& entity,
                                         ZKUTransform const& worldTransform, bool applyTransform,
                                         ZKURefCountedConstPtr<IZKTopologyComponent>& topology,
                                         unsigned int parentGUID, IZKEntityMgr& entityMgr);
    // Reads one sphere's placement, flags, shape type and size classes; false, leaving the sphere
    // out, without a finite "Position" or with a "Radius" (default -1) outside 0 to the largest.
    static bool extractNavShapeParams(IZKPropertyMap const& sphere, ZKUVector3& position, float& radius, bool& anchor,
                                      bool& blocking, eNavShapeType& shapeType, int& animalSize, int& minAnimalSize,
                                      ZKUTransform const& worldTransform, bool applyTransform);

private:
    // False when the sphere's parameters do not extract.
    static bool addNavShape(IZKNavigationManager& nav, IZKPropertyMap const& sphere, ZKEntityHandle const& parent,
                            ZKEntityHandle const& entity, ZKUTransform const& worldTransform, bool applyTransform);
    static bool addCullingShape(IZKNavigationManager& nav, IZKPropertyMap const& sphere,
                                ZKEntityHandle const& parent, ZKEntityHandle const& entity,
                                ZKUTransform const& worldTransform, bool applyTransform);
    void reportSkippedSphere(IZKPropertyMap const& entity, unsigned long index) const;

    IZKErrorHandler& mErrors;
};
