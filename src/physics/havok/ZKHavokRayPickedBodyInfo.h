#pragma once

class ZKUVector3;
class hkpRigidBody;
class hkpShape;

// The body and shape a pick ray hit, for callers that measure what they picked.
class ZKHavokRayPickedBodyInfo
{
public:
    ZKHavokRayPickedBodyInfo(hkpShape const* shape, hkpRigidBody const* body) : mpShape(shape), mpBody(body)
    {
    }
    virtual ~ZKHavokRayPickedBodyInfo() = default;

    // The body's position.
    virtual void calculatePosition(ZKUVector3& out) const;
    // For a capsule (also inside one convex translate): 2 x radius plus the height between its end
    // points; -1 for any other shape.
    virtual float calculateHeight() const;

    hkpShape const* getShape() const { return mpShape; }
    hkpRigidBody const* getRigidBody() const { return mpBody; }

private:
    hkpShape const* mpShape;
    hkpRigidBody const* mpBody;
};
