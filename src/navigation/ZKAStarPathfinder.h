#pragma once
#include "core/math/ZKUVector3.h"
#include "navigation/ZKNavTypes.h"
#include "navigation/ZKPathingOpenList.h"

class IZKNavRoute;
class ZKNavShape;
class ZKPathingNodePool;
struct ZKNavRepBridge;
struct ZKPathingBias;
struct ZKPathingNode;

// A* over the shapes' connections, strongly goal-directed (the estimate weighs twenty times the
// cost travelled). Nodes come from the pool; when the goal cannot be reached, or the pool runs out,
// the route ends at the reached shape whose rim is nearest the goal's and the code is partial.
class ZKAStarPathfinder
{
public:
    static constexpr float kHeuristicWeight = 20.0f;
    static constexpr float kAvoidedShapeCost = 100.0f;
    static constexpr float kFacingDegrees = 25.0f;
    static constexpr float kFacingFactor = 0.1f;
    static constexpr float kOtherTypeFactor = 0.25f;
    static constexpr float kTerrainBiasFloor = 0.001f;
    static constexpr float kNoGap = 10000.0f;

    ZKAStarPathfinder(ZKNavList<ZKNavShape*> const& shapes, ZKPathingNodePool* pool);

    void prime(ZKPathingBias const& bias);
    void getShortestRoute(ZKNavShape* start, ZKNavShape* end, ZKPathingBias const& bias,
                          ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes& code, IZKNavRoute& route);

    float getTerrainBias() const { return mTerrainBias; }
    float heuristicDistanceWithBias(ZKNavShape const& a, ZKNavShape const& b, ZKPathingBias const& bias) const;
    static float heuristicDistanceAndFacingWithBias(ZKUVector3 const& p, ZKUVector3 const& q,
                                                    ZKPathingBias const& bias);

private:
    bool buildPath(ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes& code, ZKPathingBias const& bias);
    void buildNavigableShapeList(ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes code,
                                 IZKNavRoute& route, ZKPathingBias const& bias);
    // False when the pool is used up.
    bool addNewNode(ZKPathingNode* parent, ZKNavShape* shape, ZKPathingBias const& bias);
    // The node this search made for shape, open or vetted; null when it has none.
    ZKPathingNode* knownNode(ZKNavShape const& shape) const;
    void remember(ZKNavShape const& shape, ZKPathingNode* node);
    void beginVisits();
    int getClosestShapeToTarget() const;
    static ZKNavRepBridge* findConnectingBridge(ZKNavList<ZKNavRepBridge*> const& bridges, ZKNavShape const* a,
                                                ZKNavShape const* b);

    ZKNavList<ZKNavShape*> const& mShapes;
    // A shape's node, found through the shape's index; stamped with the search that made it, so
    // that a new search needs no clearing.
    struct Visit
    {
        unsigned search = 0;
        ZKPathingNode* node = nullptr;
    };

    ZKPathingOpenList mOpen;
    ZKNavList<ZKPathingNode*> mVetted;
    ZKNavList<Visit> mVisits;
    unsigned mSearch = 0;
    ZKNavShape* mStart = nullptr;
    ZKNavShape* mEnd = nullptr;
    ZKPathingNodePool* mPool;
    // The shapes of the result, start first.
    ZKNavList<ZKNavShape*> mResult;
    int mStartType = 0;
    float mTerrainBias = 1.0f;
    bool mPlainCosts = false;
    bool mPoolExhausted = false;
};
