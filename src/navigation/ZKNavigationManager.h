#pragma once
#include "core/message/ZKUListener.h"
#include "navigation/ZKNavFeelerTerrainCollisionOperator.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavigationPlanner.h"
#include "physics/IZKNavigationManager.h"

#include <memory>

class IZKEntityMgr;
class IZKErrorHandler;
class IZKHavokPhysicsWorld;
class IZKPhysicsShapePool;
class IZKSetting;
class ZKString;

// The navigation service. Entities feed it their circles, culling spheres, feeler edges and trees;
// changes are folded into one regeneration in the next update, which then dispatches
// "NavRepChanged". The animal AI asks it for routes, reachability and nearby shapes.
//
// Its owner (the service layer, then the current setting) calls, in order:
//   initialize(world), setEntityManager(entities), startup()       once, during wiring;
//   setCurrentSetting(setting)                                     when a place loads (null when it goes);
//   update(shape pool)                                             once per frame, after the physics step;
//   shutdown(), then deletes it                                    before the physics world goes.
class ZKNavigationManager final : public IZKNavigationManager, public ZKUListener
{
public:
    ZKNavigationManager(IZKUMessageHandler& handler, IZKErrorHandler& errors);
    ~ZKNavigationManager() override;

    void initialize(IZKHavokPhysicsWorld& world);
    void setEntityManager(IZKEntityMgr& entities) { mEntities = &entities; }
    void startup();
    void shutdown();
    // Null is "no setting": no ray casts (no feeler bridges, nothing reachable), no water.
    void setCurrentSetting(IZKSetting const* setting);
    void update(IZKPhysicsShapePool* shapePool);

    // Sphere data can come from saves: non-finite places and radii outside 0 to
    // ZKNavUtilities::kMaxSphereRadius are refused with a report.
    void addNavShape(ZKUVector3 const& position, float radius, ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                     ZKURefCountedPtr<IZKPropertyVector> const& climbSets, ZKUVector3 const* direction,
                     ZKEntityHandle const& parent, ZKEntityHandle const& entity, bool anchor, bool blocking,
                     eNavShapeType type, bool interactable, eNavSystemShapeCategories category, int teleportID,
                     int climbSetID, int animalSize, int minAnimalSize, float const& bias,
                     bool const& doNotCut) override;
    void addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity, ZKUVector3 const& position,
                         float radius, eNavShapeType type) override;
    void constructNavFeelers(ZKULineSegment const* edge, float const& distance, ZKUTransform const& transform,
                             bool applyTransform) override;
    void removeNavShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity) override;
    // Takes the entity's climbing radius from the bodies of its physics component.
    void addTreeInfo(ZKEntityHandle const& entity) override;
    void purgeNavRep();

    // False when no shape lies under or near either end; see ZKNavigationPlanner.
    bool generateRoute(ZKUVector3 const& from, ZKUVector3 const& to, IZKNavRoute& route, eNavSystemPathCodes& code,
                       eNavShapeType startType, eNavShapeType endType, float terrainPreference, int animalSize,
                       ZKUVector3 const& facing, bool skipFacing);
    // Whether the entity stands over the graph (within 0.6 of a shape's rim); diameter then holds
    // twice that shape's radius.
    bool isReachable(ZKEntityHandle const& entity, float& diameter) const override;
    bool isSphereWithinNavRep(ZKUVector3 const& centre, float radius, eNavShapeType type, float fraction) const;
    bool findClosestNavShapeAndPos(ZKUVector3 const& p, ZKUVector3& position, ZKNavShape** shape,
                                   eNavShapeType type) const;
    ZKNavigationRep::ShapeList const* getNavigatibleRep() const;
    ZKNavigationRep::CullList const* getCullingShapes() const;
    // The representation, for inspection; null after shutdown.
    ZKNavigationRep const* getNavRep() const;
    ZKNavRoute& getDefaultRoute() { return mDefaultRoute; }
    // One line for the program's report: the graph's shapes and bridges by kind.
    ZKString describeNavRep() const;
    unsigned int getRegenerationCount() const { return mRegenerations; }

    void processMessage(ZKUMessage const& message) override;

    static constexpr float kReachableRim = 0.6f;
    static constexpr float kReachableDepth = 1000.0f;

private:
    bool refuseSphere(ZKEntityHandle const& entity, ZKUVector3 const& position, float radius, char const* kind) const;

    IZKUMessageHandler& mHandler;
    IZKErrorHandler& mErrors;
    std::unique_ptr<ZKNavigationPlanner> mPlanner;
    IZKHavokPhysicsWorld* mWorld = nullptr;
    IZKEntityMgr* mEntities = nullptr;
    IZKPhysicsShapePool* mShapePool = nullptr;
    IZKSetting const* mSetting = nullptr;
    std::unique_ptr<ZKNavFeelerTerrainCollisionOperator> mTerrain;
    bool mChanged = true;
    unsigned int mRegenerations = 0;
    ZKNavRoute mDefaultRoute{nullptr, 0.0f, true, false};
};
