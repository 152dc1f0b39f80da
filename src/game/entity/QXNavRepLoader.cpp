/*
 * Reads an entity's navigation spheres and hands them to the navigation manager, then does the
 * same for the boundary edges of its topology. The sphere list is walked twice, once for each sort
 * of shape, and both sorts share one routine that reads and checks a sphere. A sphere that fails
 * is reported and passed over, so one bad record does not cost the entity its other shapes. The
 * loader keeps no state between calls beyond the error handler.
 */
#include "game/entity/QXNavRepLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "navigation/ZKNavUtilities.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "render/IZKTopologyComponent.h"

bool QXNavRepLoader::loadNavRepLoaderFromPropertyMap(IZKNavigationManager& nav, ZKEntityHandle const& entity,
                                                     ZKUTransform const& worldTransform, bool applyTransform,
                                                     ZKURefCountedConstPtr<IZKTopologyComponent>& topology,
                                                     unsigned int parentGUID, IZKEntityMgr& entityMgr)
{
    IZKEntity const* const target = entity.getConst();
    ZKURefCountedConstPtr<IZKPropertyMap> const navRep =
        target != nullptr ? target->getPropertyMapConst(kNavRepToken, nullptr) : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const spheres =
        navRep ? navRep->getPropertyVector(kNavigationSpheresToken, nullptr) : nullptr;
    // Without a sphere list the topology is not looked at either, so no feelers are made. An empty
    // list is different: it goes on to the feelers and returns true.
    if (!spheres)
    {
        return false;
    }
    ZKEntityHandle const parent(parentGUID, &entityMgr);
    // Nav shapes first, then culling shapes: the graph cuts nav shapes by the culling shapes.
    for (bool const culling : {false, true})
    {
        for (unsigned long i = 0; i < spheres->size(); ++i)
        {
            ZKPropertyValue const* const value = spheres->at(i);
            // An entry may be missing or hold something other than a property map; both end as a
            // null sphere.
            auto const* const held = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            IZKPropertyMap const* const sphere = held != nullptr ? held->get() : nullptr;
            if (sphere == nullptr)
            {
                // Such an entry has no flag to assign it to one pass and turns up in both, so it
                // is reported in the first alone.
                if (!culling)
                {
                    reportSkippedSphere(*target, i);
                }
                continue;
            }
            bool const cullingFalse = false;
            // A sphere without the flag counts as a nav shape. Each sphere gets past this test in
            // just one of the two passes and is therefore added or reported once.
            if (sphere->getBool(kCullingShapeToken, cullingFalse) != culling)
            {
                continue;
            }
            bool const added = culling
                                   ? addCullingShape(nav, *sphere, parent, entity, worldTransform, applyTransform)
                                   : addNavShape(nav, *sphere, parent, entity, worldTransform, applyTransform);
            if (!added)
            {
                reportSkippedSphere(*target, i);
            }
        }
    }
    if (topology)
    {
        for (unsigned long i = 0; i < topology->numBoundaryEdges(); ++i)
        {
            // Edges get their feelers after all shapes are in. An edge without its own distance
            // uses the default of 1.
            nav.constructNavFeelers(topology->getBoundaryEdge(i),
                                    topology->getFeelerDistance(i, kDefaultFeelerDistance), worldTransform,
                                    applyTransform);
        }
    }
    // Means the entity had a sphere list, not that a sphere was accepted: it is true even when
    // each one was left out.
    return true;
}

bool QXNavRepLoader::extractNavShapeParams(IZKPropertyMap const& sphere, ZKUVector3& position, float& radius,
                                           bool& anchor, bool& blocking, eNavShapeType& shapeType, int& animalSize,
                                           int& minAnimalSize, ZKUTransform const& worldTransform,
                                           bool applyTransform)
{
    // A missing radius becomes -1, which the range check below refuses; a radius of 0 passes.
    float const noRadius = -1.0f;
    radius = sphere.getFloat(kRadiusToken, noRadius);
    // Checked before reading, so that a missing position refuses the sphere instead of putting it
    // at some default place.
    if (!sphere[kPositionToken].readsAs<ZKUVector3>())
    {
        return false;
    }
    position = sphere.getVector3(kPositionToken);
    // The move comes before the check, so it is the final world position that is tested. The
    // radius is used as stored, without scaling by the transform.
    if (applyTransform)
    {
        position = worldTransform.transformPosition(position);
    }
    // Records of placed items come from save data: a place that is no number or a radius no exhibit
    // holds is refused.
    if (!ZKNavUtilities::isPlaceableSphere(position, radius))
    {
        // The position and radius have been overwritten by now while the other outputs are
        // untouched, so callers must not use them after false.
        return false;
    }
    bool const no = false;
    anchor = sphere.getBool(kAnchorSphereToken, no);
    blocking = sphere.getBool(kBlockingShapeToken, no);
    int const land = 0;
    // Any terrain type other than 0 counts as water; a missing one is land.
    shapeType = sphere.getInt(kTerrainTypeToken, land) != 0 ? kNavShapeWater : kNavShapeLand;
    int const large = 2;
    int const small = 0;
    // A sphere that names no sizes gets 2 for animalSize and 0 for minAnimalSize.
    animalSize = sphere.getInt(kAnimalSizeToken, large);
    minAnimalSize = sphere.getInt(kMinAnimalSizeToken, small);
    return true;
}

bool QXNavRepLoader::addNavShape(IZKNavigationManager& nav, IZKPropertyMap const& sphere,
                                 ZKEntityHandle const& parent, ZKEntityHandle const& entity,
                                 ZKUTransform const& worldTransform, bool applyTransform)
{
    ZKUVector3 position;
    float radius = 0.0f;
    bool anchor = false;
    bool blocking = false;
    eNavShapeType shapeType = kNavShapeLand;
    int animalSize = 0;
    int minAnimalSize = 0;
    if (!extractNavShapeParams(sphere, position, radius, anchor, blocking, shapeType, animalSize, minAnimalSize,
                               worldTransform, applyTransform))
    {
        return false;
    }
    bool const no = false;
    int const noID = -1;
    float const noBias = 0.0f;
    ZKUVector3 direction;
    bool hasDirection = false;
    // The direction is optional: without a readable one the shape is still added, just with none.
    if (sphere[kNavShapeDirectionToken].readsAs<ZKUVector2>())
    {
        ZKUVector2 const& planar = sphere.getVector2(kNavShapeDirectionToken);
        // Measured on the stored vector, before any transform. The limit is a squared length,
        // about 0.074 in length: (0.05, 0.05) gives 0.005 and no direction, (0.06, 0.05) gives
        // 0.0061 and has one.
        hasDirection = planar.x * planar.x + planar.y * planar.y > kMinDirectionLengthSquared;
        // The stored pair lies in the ground plane, so its second number becomes Z and the height
        // stays 0. The vector is not normalised here.
        direction = ZKUVector3(planar.x, 0.0f, planar.y);
        if (applyTransform)
        {
            direction = worldTransform.transformDirection(direction);
        }
    }
    // A null direction stands for none. The pointer given otherwise is to a local variable, valid
    // just for the length of this call. Missing destinations and climb sets go in as null, missing
    // teleport and climb set IDs as -1.
    nav.addNavShape(position, radius, sphere.getPropertyVector(kDestinationsToken, nullptr),
                    sphere.getPropertyVector(kClimbSetsToken, nullptr), hasDirection ? &direction : nullptr, parent,
                    entity, anchor, blocking, shapeType, sphere.getBool(kInteractableSphereToken, no),
                    kNavShapeCategoryDefault, sphere.getInt(kTeleportIDToken, noID),
                    sphere.getInt(kClimbSetIDToken, noID), animalSize, minAnimalSize,
                    sphere.getFloat(kPathfindingShapeBiasToken, noBias), sphere.getBool(kDoNotCutToken, no));
    return true;
}

bool QXNavRepLoader::addCullingShape(IZKNavigationManager& nav, IZKPropertyMap const& sphere,
                                     ZKEntityHandle const& parent, ZKEntityHandle const& entity,
                                     ZKUTransform const& worldTransform, bool applyTransform)
{
    ZKUVector3 position;
    float radius = 0.0f;
    bool anchor = false;
    bool blocking = false;
    eNavShapeType shapeType = kNavShapeLand;
    int animalSize = 0;
    int minAnimalSize = 0;
    // Runs the same checks as for a nav shape, so both sorts are refused on the same grounds. Of
    // the values read, the position, radius and shape type are passed on; the flags and sizes go
    // unused.
    if (!extractNavShapeParams(sphere, position, radius, anchor, blocking, shapeType, animalSize, minAnimalSize,
                               worldTransform, applyTransform))
    {
        return false;
    }
    nav.addCullingShape(parent, entity, position, radius, shapeType);
    return true;
}

void QXNavRepLoader::reportSkippedSphere(IZKPropertyMap const& entity, unsigned long index) const
{
    // The index counts from 0 in the stored list, nav and culling spheres together, so it leads
    // straight to the record at fault.
    ZKString text;
    text.printf("Entity \"%s\": navigation sphere %lu left out: it needs a finite \"Position\" and a radius from 0 to "
                "%g.",
                entity.getStringToken(kNameToken, ZKStringToken::sEmptyString).getStr().c_str(), index,
                static_cast<double>(ZKNavUtilities::kMaxSphereRadius));
    mErrors.report(text.c_str());
}
