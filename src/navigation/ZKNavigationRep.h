#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "navigation/ZKNavFeeler.h"
#include "navigation/ZKNavFeelerGenerator.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavRepShapeFactory.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavTypes.h"
#include "navigation/ZKRouteShape.h"
#include "property/value/IZKPropertyVector.h"

#include <map>
#include <memory>

class IZKEntityMgr;
class IZKNavRoute;
class IZKUMessageHandler;
class ZKAStarPathfinder;
class ZKCullShape;
class ZKNavFeelerTerrainCollisionOperator;
class ZKPathingNodePool;
class ZKULineSegment;
class ZKUTransform;
struct ZKPathingBias;

// The walkable world as a graph of circles. Additions and removals only mark shapes; the owner
// calls regenerateNavRep once after changes, which re-tiles cut shapes, rebuilds the neighbour lists
// and the bridges of the marked shapes and dispatches "RebuildRoutes". Queries scan the shape list.
class ZKNavigationRep
{
public:
    using ShapeList = ZKNavList<ZKNavShape*>;
    using CullList = ZKNavList<ZKCullShape*>;
    using BridgeList = ZKNavList<ZKNavRepBridge*>;
    using IdMap = std::map<int, ShapeList>;

    // Overlaps of a circle with culling shapes.
    struct IntersectInfo
    {
        bool any = false;
        bool overlapsActive = false;
        bool contained = false;
        CullList overlapping;
    };
    // What the graph holds, by kind: usable and cut walkable circles, fillers, culling shapes,
    // blockers and the bridges in force by type.
    struct Census
    {
        int ground = 0;
        int water = 0;
        int cut = 0;
        int fillers = 0;
        int culls = 0;
        int blockers = 0;
        int jumpBridges = 0;
        int waterBridges = 0;
        int teleportBridges = 0;
        int climbBridges = 0;
    };
    struct TreeRecord
    {
        ZKUVector3 position;
        float radius = 0.0f;
    };

    // Horizontal reach of getClosestShape (squared) and the height band it prefers.
    static constexpr float kClosestReachSqr = 49.0f;
    static constexpr float kClosestHeightBand = 1.0f;
    // Climbing shapes take trees within 4 m horizontally.
    static constexpr float kTreeReachSqr = 16.0f;
    // Cut circles are not split below this radius; quadrant offsets and child sizes.
    static constexpr float kFillerMinHalfRadius = 0.4f;
    static constexpr float kFillerSmallHalfRadius = 0.7f;
    static constexpr float kFillerGrowth = 1.05f;
    static constexpr float kQuadrantDiagonal = 0.70710677f;
    static constexpr float kSmallFillerBias = 1.0f;
    // Fillers one regeneration may place. A floor of circles a few metres wide cut by every object
    // of an exhibit takes a few hundred, a circle of the largest radius cut by a large sphere about
    // two hundred; each filler is looked up among all shapes, so the cap keeps a regeneration short
    // whatever the data.
    static constexpr int kMaxFillersPerRegeneration = 1024;
    static constexpr float kBridgeWeight = 0.1f;

    ZKNavigationRep(ZKPathingNodePool* nodePool, IZKUMessageHandler& handler);
    ~ZKNavigationRep();
    ZKNavigationRep(ZKNavigationRep const&) = delete;
    ZKNavigationRep& operator=(ZKNavigationRep const&) = delete;

    void startup();
    void purgeNavRep();

    // direction may be null: a teleport shape then faces the owner's forward axis.
    void addNavShape(ZKUVector3 const& centre, float radius, ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                     ZKURefCountedPtr<IZKPropertyVector> const& climbDestinations, ZKUVector3 const* direction,
                     ZKEntityHandle const& parent, ZKEntityHandle const& owner, bool anchor, bool blocking,
                     eNavShapeType type, bool interactable, int teleportID, int climbSetID, int maxAnimalSize,
                     int minAnimalSize, float bias, bool notCuttable);
    void addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& owner, ZKUVector3 const& centre,
                         float radius);
    // Withdraws everything the owner placed; its shapes stay, inactive, for a later re-addition.
    void removeNavShape(ZKEntityHandle const& owner);
    void addTreeInfo(ZKUVector3 const& position, float radius);
    void constructNavFeelers(ZKULineSegment const& segment, float distance, ZKUTransform const& transform,
                             bool applyTranslation);

    void regenerateNavRep(ZKNavFeelerTerrainCollisionOperator& terrain);
    // Whether the last regeneration ran out of fillers and left part of a cut shape untiled.
    bool fillersCapped() const { return mFillersCapped; }
    void buildConnectivityGraph();

    // Fills the route from start to end; always true.
    bool getShortestRoute(ZKNavShape* start, ZKNavShape* end, IZKNavRoute& route, eNavSystemPathCodes& code,
                          ZKPathingBias const& bias);
    bool positionWithinNavRep(ZKUVector3 const& p);
    ZKNavShape* adjustedPositionWithinNavRep(ZKUVector3 const& p, float buffer, float height) const;
    void getNavShapesForStartAndEnd(ZKUVector3 const& from, ZKUVector3 const& to, ZKNavShape** start,
                                    ZKNavShape** end, eNavShapeType startType, eNavShapeType endType) const;
    bool getClosestShape(ZKUVector3 const& p, ZKUVector3& position, ZKNavShape** shape, eNavShapeType type) const;
    bool isSphereWithinNavRep(ZKUVector3 const& centre, float radius, eNavShapeType type, float fraction) const;
    // Whether a usable shape of the type holds the point.
    bool holdsPoint(ZKUVector3 const& p, eNavShapeType type) const;
    void getShapesIfPointInNavRep(ZKUVector3 const& p, ShapeList& out) const;

    ShapeList const& getNavigatibleRep() const { return mShapes; }
    CullList const& getCullingShapes() const { return mCullShapes; }
    ShapeList const& getBlockerShapes() const { return mBlockers; }
    BridgeList const& getBridgeSegments() const { return mBridges; }
    Census getCensus() const;
    int getFeelerListSize() const { return static_cast<int>(mFeelers.size()); }
    ZKNavFeeler* getFeelerList(int index) const { return mFeelers[index]; }
    void addNavRepBridge(ZKNavRepBridge* bridge) { mBridges.push_back(bridge); }

    void calculateIntersectInfo(ZKUVector3 const& centre, float radius, CullList const& culls, bool containmentTest,
                                bool collectAll, IntersectInfo& info, ZKEntityHandle const& owner) const;
    bool checkAndFillQuadrant(ZKNavShape& shape, ZKUVector3 const& p, float r);

private:
    ZKNavShape* findShape(ZKUVector3 const& centre, float radius) const;
    static bool inShapeListByPlace(ShapeList const& list, ZKNavShape const& shape);
    void attachTeleportAndClimbLinks(ZKNavShape& shape, ZKUVector3 const* direction,
                                     ZKURefCountedPtr<IZKPropertyVector> const& destinations);
    void cullNewShape(ZKNavShape& shape);
    void processBlockerShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                             ZKEntityHandle const& owner);
    // Whether the culling shape cuts the circle (touching counts). Adding a culling shape and
    // withdrawing it both ask this, so a withdrawn one releases every circle it disabled.
    static bool cuts(ZKCullShape const& cull, ZKNavShape const& shape);
    void withdrawCuts(ZKNavShape& shape);
    void addFiller(ZKNavShape& shape, ZKUVector3 const& q, float half, float bias);

    void addToBridgesDirtyList(ZKNavShape* shape);
    void addToConnectionsToDirtyList(ZKNavShape* shape);
    void tryAddNavFeeler(ShapeList const& list, ZKNavFeeler* feeler, bool isNew);
    ZKNavFeeler* navFeelerAlreadyExist() const;
    void updateSingleNavRepBridge(ZKNavShape& shape, ZKNavFeelerTerrainCollisionOperator& terrain);
    void createTeleportBridgesForShape(ZKNavShape* shape);
    void createClimbingBridgesForShape(ZKNavShape* shape);
    void tryAddTeleportBridge(ZKNavShape* from, ZKNavShape* to);
    void tryAddClimbingBridge(ZKNavShape* from, ZKNavShape* to);
    static bool isTeleportDirected(ZKNavShape const& from, ZKNavShape const& to);
    void getDestinationShapes(ZKNavShape const* shape, ShapeList& out, IdMap& map, ZKNavList<int> const& ids);
    void getOriginShapes(ShapeList& out, ZKNavShape const* shape);
    bool bridgeInForce(ZKNavRepBridge const* bridge) const;
    ZKNavRepBridge* makeOwnedBridge();
    void removeNavRepBridge(int index);
    void addConnectionsForNavRepBridge(ZKNavRepBridge const& bridge);

    IZKUMessageHandler& mHandler;
    ShapeList mShapes;
    CullList mCullShapes;
    ShapeList mBlockers;
    ShapeList mRefill;
    CullList mChangedCulls;
    ShapeList mBridgeDirty;
    ShapeList mFeelerScratchList;
    BridgeList mBridges;
    BridgeList mOwnedBridges;
    ZKNavList<TreeRecord> mTrees;
    ZKPathingNodePool* mNodePool;
    std::unique_ptr<ZKAStarPathfinder> mPathfinder;
    ZKNavList<ZKNavFeeler*> mFeelers;
    ZKNavFeeler mScratchFeeler;
    ZKNavRepShapeFactory mShapeFactory;
    ZKNavFeelerGenerator mFeelerGenerator{*this};
    int mLastHit = -1;
    int mFillerBudget = kMaxFillersPerRegeneration;
    bool mFillersCapped = false;
    IdMap mTeleportSet;
    IdMap mOrigins;
    IdMap mClimbSets;
};
