#pragma once
#include "core/math/ZKUVector3.h"
#include "navigation/ZKNavTypes.h"
#include "navigation/ZKNavigationRep.h"
#include "navigation/ZKPathingNodePool.h"

class IZKNavRoute;
class IZKSetting;
class ZKNavShape;

// Turns a request between two positions into a route: finds the shapes under both (or the nearest),
// searches between them and marks the route partial when the goal cannot be reached. Owns the
// representation and the search's node pool.
class ZKNavigationPlanner
{
public:
    // What buildShapes found.
    enum eShapesResult : int
    {
        kShapesDifferent = 1,
        kShapesSame = 5,
        kShapesMissing = 7,
    };

    explicit ZKNavigationPlanner(IZKUMessageHandler& handler);

    bool generateRoute(ZKUVector3 const& from, ZKUVector3 const& to, IZKNavRoute& route, eNavSystemPathCodes& code,
                       eNavShapeType startType, eNavShapeType endType, float terrainPreference, int animalSize,
                       ZKUVector3 const& facing, bool skipFacing);
    // Null is no setting: no water, and routes reserve their shapes.
    void setCurrentSetting(IZKSetting const* setting);
    ZKNavigationRep& getNavRepObject() { return mRep; }
    ZKNavigationRep const& getNavRepObject() const { return mRep; }
    ZKPathingNodePool const& getNodePool() const { return mPool; }
    bool getReserveShapes() const { return mReserveShapes; }
    // 1 when the setting's water holds the point, else 0; 0 also in shallows, where a land shape and no
    // water shape holds it.
    eNavShapeType getTerrainType(ZKUVector3 const& p) const;

private:
    eShapesResult buildShapes(ZKUVector3 const& from, ZKUVector3 const& to, IZKNavRoute& route,
                              eNavShapeType startType, eNavShapeType& goalType);
    eShapesResult validateAndSetNavShapes(IZKNavRoute& route, eNavShapeType startType, eNavShapeType goalType);
    ZKNavShape* findNearest(ZKUVector3 const& p, ZKUVector3& position, eNavShapeType type) const;
    void changeEndPositionOfRoute(IZKNavRoute& route) const;

    IZKSetting const* mSetting = nullptr;
    ZKPathingNodePool mPool{ZKPathingNodePool::kPlannerNodeCount};
    ZKNavigationRep mRep;
    ZKNavShape* mStart = nullptr;
    ZKNavShape* mEnd = nullptr;
    ZKUVector3 mFrom;
    ZKUVector3 mTo;
    bool mReserveShapes = true;
};
