/*
 * Applies one prototype to any number of bodies by cloning it per application, and passes updates
 * and removal on to the clones.
 */
#include "physics/havok/ZKHavokConstraint.h"

#include "physics/havok/IZKHavokConstraint.h"

ZKHavokConstraint::ZKHavokConstraint(IZKHavokConstraint* prototype) : mPrototype(prototype) {}

ZKHavokConstraint::~ZKHavokConstraint()
{
    removeConstraint();
}

bool ZKHavokConstraint::applyToConstrainable(IZKHavokConstrainable& constrainable)
{
    mInstances.emplace_back(mPrototype->clone());
    return mInstances.back()->applyConstraint(constrainable);
}

void ZKHavokConstraint::update()
{
    for (auto const& instance : mInstances)
    {
        instance->update();
    }
}

void ZKHavokConstraint::removeConstraint()
{
    for (auto const& instance : mInstances)
    {
        // Instances let go before the clear destroys them; a repeated call finds an empty list.
        instance->removeConstraint();
    }
    mInstances.clear();
}
