#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "navigation/ZKBaseNavShape.h"
#include "navigation/ZKNavTypes.h"

#include <memory>

class IZKPropertyVector;
class ZKCullShape;
struct ZKNavFeeler;

// A walkable (or swimmable) circle of the graph: its neighbours, the culling shapes that cut it,
// the fillers standing in for it, its feelers and the teleport and climb links it names.
class ZKNavShape : public ZKBaseNavShape
{
public:
    static constexpr unsigned int kReservedConnections = 16;
    static constexpr unsigned int kReservedDisablingCulls = 32;

    ZKNavShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent, ZKEntityHandle const& owner,
               eNavShapeType type, int index);

    // Deactivating also drops the cuts and feelers and clears disabled.
    void setActive(bool active) override;

    bool dupConnection(int index) const;
    void addConnection(int index, float weight);
    void setDestinationList(ZKURefCountedPtr<IZKPropertyVector> const& ids);
    void setClimbDestinationList(ZKURefCountedPtr<IZKPropertyVector> const& ids);
    void setTreeInfo(ZKUVector3 const& position, float radius);
    void pushDisabled(ZKCullShape* cull);
    // Looks among the first count entries (all when negative); the entry at count - 1 fills the gap.
    bool popDisabled(ZKCullShape const* cull, int count);
    // Deactivates every usable filler of this shape and forgets them.
    void clearChildren();

    ZKNavList<NodeConnection> mConnections;
    bool mAnchor = false;
    bool mBlocking = false;
    bool mFiller = false;
    eNavShapeType mType = kNavShapeLand;
    bool mHasFeelers = false;
    bool mInteractable = false;
    ZKNavList<ZKNavShape*> mChildren;
    ZKNavList<ZKCullShape*> mDisablingCulls;
    ZKNavList<ZKNavFeeler*> mFeelers;
    ZKNavList<int> mDestinations;
    int mTeleportID = -1;
    ZKNavList<int> mClimbDestinations;
    int mClimbSetID = -1;
    float mTreeRadius = 0.0f;
    bool mHasTree = false;
    ZKUVector3 mTreePosition;
    std::unique_ptr<ZKUVector3> mTeleportDirection;
    float mPathfindingBias = 0.0f;
    int mIndex = 0;

private:
    static void readIds(ZKURefCountedPtr<IZKPropertyVector> const& ids, ZKNavList<int>& out);
};
