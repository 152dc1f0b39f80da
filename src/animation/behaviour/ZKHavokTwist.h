#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"

class IZKBehaviorComponent;
class IZKPropertyMap;

// Turns an animal toward something on top of its behaviour component: the head toward a target,
// its path away from the animals ahead. Keeps no state in the graph; the caller owns the angles.
class ZKHavokTwist
{
public:
    // Degrees per radian as the twists count them.
    static constexpr float kDegreesPerRadian = 57.3f;

    // forward and up are the model's axes in model space.
    ZKHavokTwist(IZKBehaviorComponent* component, ZKUVector3 const& forward, ZKUVector3 const& up)
        : mpComponent(component), mForward(forward), mUp(up)
    {
    }
    virtual ~ZKHavokTwist() = default;
    ZKHavokTwist(ZKHavokTwist const&) = delete;
    ZKHavokTwist& operator=(ZKHavokTwist const&) = delete;

    virtual ZKStringToken getTypeID() const;
    // A new, empty map: twists have no properties of their own.
    virtual ZKURefCountedPtr<IZKPropertyMap> getPropertyMap() const;

    // -1 for the empty name, without a component or when the skeleton lacks the bone.
    int findBoneIndex(ZKStringToken const& name) const;
    // acos of x clamped to [-1, 1].
    static float safe_acos(float x);
    // c dotted with the normalised a x b: which side of the plane through a and b c lies on.
    static float doSign(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c);

protected:
    IZKBehaviorComponent* getComponent() const { return mpComponent; }
    ZKUVector3 const& getForward() const { return mForward; }
    ZKUVector3 const& getUp() const { return mUp; }

private:
    IZKBehaviorComponent* mpComponent;
    ZKUVector3 mForward;
    ZKUVector3 mUp;
};
