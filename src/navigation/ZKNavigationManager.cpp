/*
 * Stands between the entities and the planner's graph. Calls that add or remove circles check
 * their input, hand it to the representation and raise mChanged; the next update rebuilds once for
 * all of them and announces the result. Queries are passed on to the planner. The planner is
 * created in the constructor and destroyed by shutdown, so each entry point tests mPlanner first,
 * and late calls do nothing or answer false or null.
 */
#include "navigation/ZKNavigationManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/setting/IZKSetting.h"
#include "navigation/ZKNavClimbInfoOperator.h"
#include "navigation/ZKNavUtilities.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKNavMsg.h"

#include <cmath>

ZKNavigationManager::ZKNavigationManager(IZKUMessageHandler& handler, IZKErrorHandler& errors)
    : ZKUListener(handler), mHandler(handler), mErrors(errors),
      mPlanner(std::make_unique<ZKNavigationPlanner>(handler))
{
    mHandler.subscribeToMessage(ZKNavMsg::DrawNavRepAll, this);
}

ZKNavigationManager::~ZKNavigationManager()
{
    // The handler was given this pointer in the constructor, so it has to be taken back here. The
    // handler is held by reference and must therefore outlive the manager.
    mHandler.unsubscribeToMessage(ZKNavMsg::DrawNavRepAll, this);
    mDefaultRoute.releaseRoute();
}

void ZKNavigationManager::processMessage(ZKUMessage const&)
{
    // Nothing draws the graph.
}

void ZKNavigationManager::initialize(IZKHavokPhysicsWorld& world)
{
    mWorld = &world;
    // A second call changes the world but keeps the existing terrain operator.
    if (!mTerrain)
    {
        mTerrain = std::make_unique<ZKNavFeelerTerrainCollisionOperator>();
    }
}

void ZKNavigationManager::startup()
{
    if (mPlanner)
    {
        mPlanner->getNavRepObject().startup();
    }
}

void ZKNavigationManager::shutdown()
{
    // This is final: initialize and update can create the terrain operator again, but nothing
    // recreates the planner.
    mPlanner.reset();
    mTerrain.reset();
}

void ZKNavigationManager::setCurrentSetting(IZKSetting const* setting)
{
    // Kept here as well as in the planner, because update and isReachable take their ray cast from
    // it. The pointer is not owned, so it must be replaced or set to null before the setting is
    // destroyed. A change of setting does not raise mChanged by itself.
    mSetting = setting;
    if (mPlanner)
    {
        mPlanner->setCurrentSetting(setting);
    }
}

void ZKNavigationManager::update(IZKPhysicsShapePool* shapePool)
{
    // Stored on each call, before the early return, so the pool is current even in frames without
    // a rebuild.
    mShapePool = shapePool;
    // mChanged starts out true, so the first update rebuilds even when no entity has added a
    // circle yet.
    if (!mChanged || !mPlanner)
    {
        return;
    }
    if (!mTerrain)
    {
        mTerrain = std::make_unique<ZKNavFeelerTerrainCollisionOperator>();
    }
    // Fetched anew for each rebuild, since the setting may have changed since the last one.
    // Without a setting the operator is given null.
    mTerrain->setRayCast(mSetting != nullptr ? mSetting->getRayCast() : nullptr);
    ZKNavigationRep& rep = mPlanner->getNavRepObject();
    rep.regenerateNavRep(*mTerrain);
    // Reaching the limit is reported but does not stop the update: the graph is still started,
    // counted and announced.
    if (rep.fillersCapped())
    {
        ZKString text;
        text.printf("Navigation: the cut circles need more than %d fillers; the rest of them stay untiled.",
                    ZKNavigationRep::kMaxFillersPerRegeneration);
        mErrors.report(text.c_str());
    }
    rep.startup();
    // Raised before the dispatch, so a listener reading the count while handling the message finds
    // this rebuild included.
    ++mRegenerations;
    ZKUMessage const changed(ZKAMsg::NavRepChanged);
    mHandler.dispatchMessage(changed);
    mChanged = false;
}

// True means refused, and the report has then already been made; callers just return. kind is only
// the word that names the sphere in that text.
bool ZKNavigationManager::refuseSphere(ZKEntityHandle const& entity, ZKUVector3 const& position, float radius,
                                       char const* kind) const
{
    if (ZKNavUtilities::isPlaceableSphere(position, radius))
    {
        return false;
    }
    ZKString text;
    text.printf("Navigation: %s sphere of entity %u left out: its position must be finite and its radius from 0 "
                "to %g.",
                kind, entity.getGUID(), static_cast<double>(ZKNavUtilities::kMaxSphereRadius));
    mErrors.report(text.c_str());
    return true;
}

void ZKNavigationManager::addNavShape(ZKUVector3 const& position, float radius,
                                      ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                                      ZKURefCountedPtr<IZKPropertyVector> const& climbSets,
                                      ZKUVector3 const* direction, ZKEntityHandle const& parent,
                                      ZKEntityHandle const& entity, bool anchor, bool blocking, eNavShapeType type,
                                      bool interactable, eNavSystemShapeCategories, int teleportID, int climbSetID,
                                      int animalSize, int minAnimalSize, float const& bias, bool const& doNotCut)
{
    // The planner is tested first, so after shutdown a bad sphere is dropped without a report.
    if (!mPlanner || refuseSphere(entity, position, radius, "nav"))
    {
        return;
    }
    // A direction with a component that is not finite is treated as no direction, and a bias that
    // is not finite becomes 0 below. The circle itself is still added, unlike one with a bad
    // centre or radius.
    ZKUVector3 const* const facing =
        direction != nullptr && std::isfinite(direction->x) && std::isfinite(direction->y) &&
                std::isfinite(direction->z)
            ? direction
            : nullptr;
    mPlanner->getNavRepObject().addNavShape(position, radius, destinations, climbSets, facing, parent, entity,
                                            anchor, blocking, type, interactable, teleportID, climbSetID, animalSize,
                                            minAnimalSize, std::isfinite(bias) ? bias : 0.0f, doNotCut);
    // Only a flag is set, so adding fifty circles between two updates costs one rebuild, not
    // fifty.
    mChanged = true;
}

// The shape type is accepted for the interface but has no effect here.
void ZKNavigationManager::addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity,
                                          ZKUVector3 const& position, float radius, eNavShapeType)
{
    if (!mPlanner || refuseSphere(entity, position, radius, "culling"))
    {
        return;
    }
    mPlanner->getNavRepObject().addCullingShape(parent, entity, position, radius);
    mChanged = true;
}

void ZKNavigationManager::constructNavFeelers(ZKULineSegment const* edge, float const& distance,
                                              ZKUTransform const& transform, bool applyTransform)
{
    if (mPlanner && edge != nullptr && std::isfinite(distance))
    {
        // Does not raise mChanged, and neither does addTreeInfo. An edge or tree handed over alone
        // brings about no rebuild; it waits for one that a circle, a culling sphere, a removal or
        // a purge asks for.
        mPlanner->getNavRepObject().constructNavFeelers(*edge, distance, transform, applyTransform);
    }
}

// Removal goes by entity alone; the parent is ignored. A rebuild is requested even if the entity
// had no circles.
void ZKNavigationManager::removeNavShape(ZKEntityHandle const&, ZKEntityHandle const& entity)
{
    if (mPlanner)
    {
        mPlanner->getNavRepObject().removeNavShape(entity);
        mChanged = true;
    }
}

void ZKNavigationManager::addTreeInfo(ZKEntityHandle const& entity)
{
    IZKEntity const* const tree = entity.getConst();
    float radius = -1.0f;
    // The radius is used only when the lookup succeeds, so the starting value of -1 never reaches
    // the graph.
    if (mPlanner && tree != nullptr && ZKNavClimbInfoOperator::getTreeRadius(*tree, radius))
    {
        mPlanner->getNavRepObject().addTreeInfo(tree->getWorldTransform().getTranslation(), radius);
    }
}

void ZKNavigationManager::purgeNavRep()
{
    if (mPlanner)
    {
        mPlanner->getNavRepObject().purgeNavRep();
        mChanged = true;
    }
}

bool ZKNavigationManager::generateRoute(ZKUVector3 const& from, ZKUVector3 const& to, IZKNavRoute& route,
                                        eNavSystemPathCodes& code, eNavShapeType startType, eNavShapeType endType,
                                        float terrainPreference, int animalSize, ZKUVector3 const& facing,
                                        bool skipFacing)
{
    // After shutdown the result is false and neither route nor code is written, so callers should
    // look at the result before reading code.
    return mPlanner && mPlanner->generateRoute(from, to, route, code, startType, endType, terrainPreference,
                                               animalSize, facing, skipFacing);
}

bool ZKNavigationManager::isReachable(ZKEntityHandle const& entity, float& diameter) const
{
    IZKEntity const* const target = entity.getConst();
    IZKWorldRayCast const* const rayCast = mSetting != nullptr ? mSetting->getRayCast() : nullptr;
    // Without a setting there is no ray cast to find the ground with, so the answer is false. On
    // each false return diameter keeps the value the caller gave it.
    if (target == nullptr || rayCast == nullptr || !mPlanner)
    {
        return false;
    }
    ZKUVector3 const p = target->getWorldTransform().getTranslation();
    ZKRayPickOutput hit;
    // Looks straight down for the ground: an entity at height 5 is tested down to -995. The height
    // of the hit, not that of the entity, is passed on to the shape search, together with the rim
    // allowance.
    if (!rayCast->castRay(kCollisionLayerTerrainAndAll, p, p - ZKUVector3(0.0f, kReachableDepth, 0.0f), hit))
    {
        return false;
    }
    ZKNavShape const* const shape =
        mPlanner->getNavRepObject().adjustedPositionWithinNavRep(p, kReachableRim, hit.position.y);
    if (shape == nullptr)
    {
        return false;
    }
    diameter = 2.0f * shape->mRadius;
    return true;
}

bool ZKNavigationManager::isSphereWithinNavRep(ZKUVector3 const& centre, float radius, eNavShapeType type,
                                               float fraction) const
{
    return mPlanner && mPlanner->getNavRepObject().isSphereWithinNavRep(centre, radius, type, fraction);
}

bool ZKNavigationManager::findClosestNavShapeAndPos(ZKUVector3 const& p, ZKUVector3& position, ZKNavShape** shape,
                                                    eNavShapeType type) const
{
    return mPlanner && mPlanner->getNavRepObject().getClosestShape(p, position, shape, type);
}

ZKNavigationRep::ShapeList const* ZKNavigationManager::getNavigatibleRep() const
{
    // Points into data the planner owns, so the pointer must not be kept beyond shutdown. The same
    // holds for the two getters below.
    return mPlanner ? &mPlanner->getNavRepObject().getNavigatibleRep() : nullptr;
}

ZKNavigationRep::CullList const* ZKNavigationManager::getCullingShapes() const
{
    return mPlanner ? &mPlanner->getNavRepObject().getCullingShapes() : nullptr;
}

ZKNavigationRep const* ZKNavigationManager::getNavRep() const
{
    return mPlanner ? &mPlanner->getNavRepObject() : nullptr;
}

ZKString ZKNavigationManager::describeNavRep() const
{
    ZKString text;
    if (!mPlanner)
    {
        text = "Navigation: no graph.";
        return text;
    }
    ZKNavigationRep::Census const c = mPlanner->getNavRepObject().getCensus();
    // The arguments have to stay in the order of the placeholders. All ten are printed as
    // integers, so two swapped counts would go unnoticed.
    text.printf("Navigation: %d ground and %d water circles (%d cut), %d fillers, %d culling shapes, %d blockers; "
                "bridges: %d jump, %d water, %d teleport, %d climb.",
                c.ground, c.water, c.cut, c.fillers, c.culls, c.blockers, c.jumpBridges, c.waterBridges,
                c.teleportBridges, c.climbBridges);
    return text;
}
