#pragma once
#include "hkbase/hkBaseTypes.h"

class hkpShape;
class hkpWorldObject;
class hkTransform;

// A shape at a transform, with the filter info that decides what it meets. Bodies and phantoms
// own one; a query builds one of its own over a shape and a transform it keeps alive.
class hkpCollidable
{
public:
    hkpCollidable(hkpShape const* shape, hkTransform const* transform) : m_shape(shape), m_transform(transform) {}

    hkpShape const* getShape() const { return m_shape; }
    hkTransform const& getTransform() const { return *m_transform; }
    // The body or phantom this collidable belongs to; null for a query's own.
    hkpWorldObject* getOwner() const { return m_owner; }
    hkpCollidable const* getRootCollidable() const { return this; }

    hkUint32 getCollisionFilterInfo() const { return m_filterInfo; }
    void setCollisionFilterInfo(hkUint32 info) { m_filterInfo = info; }

private:
    friend class hkpWorldObject;

    hkpShape const* m_shape;
    hkTransform const* m_transform;
    hkpWorldObject* m_owner = nullptr;
    hkUint32 m_filterInfo = 0;
};
