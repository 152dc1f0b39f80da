#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"
#include "navigation/ZKNavRouteSnapShot.h"

class IZKBehaviorComponent;
class IZKPropertyMap;
class ZKNavigationManager;

// One animal's route over the navigation graph: it asks the navigation manager for a route when
// the old one no longer fits, hands back the route's steering point, and answers the movement's
// geometric questions (room to turn, a walkable straight line, a walkable docking spline).
class JVRAIPlanner final : public ZKUListener
{
public:
    // Which side a blocked turn may go: toward (dir.z, 0, -dir.x), the other way, or neither.
    enum eClearDirection : int
    {
        kClearSide = 0,
        kClearOtherSide = 1,
        kClearNeither = 2,
    };
    static constexpr float kStraightPathStep = 0.5f;
    static constexpr float kStraightPathStopDistSqr = 0.275f;
    static constexpr float kWalkableFraction = 0.8f;
    // A docking spline's turn bias of at most this size is not worth mirroring.
    static constexpr float kEpsilon = 0.0055f;

    JVRAIPlanner(ZKNavigationManager& navigation, IZKBehaviorComponent* behaviour, IZKPropertyMap const& variableTable,
                 IZKUMessageHandler& handler, ZKEntityHandle const& entity, float standRadius, bool targetedJumping);

    void processMessage(ZKUMessage const& message) override;

    // Follows the route from position; steeringTarget is the destination on the way in and the
    // route's current target on the way out (unless the route holds nothing).
    eNavSystemRouteAction update(ZKUVector3 const& position, float turnRadius, ZKUVector3 const& facing,
                                 ZKUVector3& steeringTarget, eNavShapeType type, int terrainBias,
                                 float terrainBiasAmount, int animalSize);
    void moveTo(ZKUVector3 const& from, ZKUVector3 const& to, eNavShapeType type, int terrainBias,
                float terrainBiasAmount, int animalSize, ZKUVector3 const& facing);
    void terminateRoute() { mRoute.setRouteState(kNavRouteFinished); }
    bool getNextTransitionInfo(ZKUVector3& point, ZKUVector3& direction, eNavSegmentTransitionType& kind) const
    {
        return mRoute.getNextTransitionInfo(point, direction, kind);
    }
    bool isTurnAreaClear(float turnRadius, ZKUVector3 const& facing, ZKUVector3 const& position, eNavShapeType type,
                         eClearDirection& side) const;
    bool checkStraightPath(ZKUVector3 const& from, ZKUVector3 const& to, float radius, eNavShapeType type) const;
    // Checks the docking spline the behaviour component holds, its points raised evenly by heightChange.
    bool testPathFromModifier(float radius, eNavShapeType type, float heightChange) const;
    bool isViableDockingPath(ZKUVector3 const& position, ZKUVector3 const& facing, ZKUVector3 const& dockPoint,
                             ZKUVector3 const& dockFacing, float scale, float& turnBias, float radius,
                             eNavShapeType type) const;
    static eNavShapeType remapTerrainBias(int bias);

    ZKNavRouteSnapShot& getRoute() { return mRoute; }
    ZKNavRouteSnapShot const& getRoute() const { return mRoute; }

private:
    ZKNavigationManager& mNavigation;
    IZKUMessageHandler& mHandler;
    ZKNavRouteSnapShot mRoute;
    IZKBehaviorComponent* mpBehaviour;
    ZKEntityHandle mEntity;
    bool mFacingThrottleDisabled = false;
};
