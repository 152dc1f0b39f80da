#pragma once

class IZKHavokConstrainable;

// One kind of constraint over the kit, applied to one constrainable at a time.
class IZKHavokConstraint
{
public:
    virtual ~IZKHavokConstraint() = default;
    // True when the constrainable's handle body is now held.
    virtual bool applyConstraint(IZKHavokConstrainable& constrainable) = 0;
    virtual void removeConstraint() = 0;
    virtual void update() = 0;
    // A fresh, unapplied copy over the same target transform; the caller owns it.
    virtual IZKHavokConstraint* clone() const = 0;
};
