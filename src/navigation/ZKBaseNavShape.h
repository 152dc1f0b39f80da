#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "physics/IZKNavigationManager.h"

// A circle of the navigation graph, tested in three dimensions as a sphere. A shape is usable when
// it is active and not disabled.
class ZKBaseNavShape
{
public:
    ZKBaseNavShape() = default;
    ZKBaseNavShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent, ZKEntityHandle const& owner,
                   eNavSystemShapeCategories category, int maxAnimalSize, int minAnimalSize);
    virtual ~ZKBaseNavShape() = default;

    virtual void setActive(bool active) { mActive = active; }
    bool pointWithin(ZKUVector3 const& p) const;
    bool bufferedPointWithin(ZKUVector3 const& p, float buffer) const;
    // Whether the line from origin along direction meets the sphere; with forwardOnly, only ahead.
    bool rayIntersect(ZKUVector3 const& origin, ZKUVector3 const& direction, bool forwardOnly) const;
    bool isUsable() const { return mActive && !mDisabled; }
    // Same place within the engine's tolerance and the same radius.
    bool operator==(ZKBaseNavShape const& other) const;
    // GUID 0 is no entity: shapes placed by nobody belong to no one together.
    bool ownedBy(ZKEntityHandle const& owner) const
    {
        return owner.getGUID() != 0 && mOwner.getGUID() == owner.getGUID();
    }

    ZKUVector3 mCentre;
    float mRadius = 0.0f;
    eNavSystemShapeCategories mCategory = kNavShapeCategoryDefault;
    ZKEntityHandle mOwner;
    ZKEntityHandle mParent;
    int mMaxAnimalSize = 2;
    int mMinAnimalSize = 0;
    bool mRouteMark = false;
    // Simplification must keep the shape.
    bool mNotCuttable = false;
    bool mActive = true;
    bool mDisabled = false;
};
