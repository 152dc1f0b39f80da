#pragma once
#include "core/math/ZKUSafeHandled.h"

// Base of the objects that other objects keep safe pointers to while they may die first (the
// render layer's textures): their death clears those pointers.
class ZKUDangleAlertSafeHandled : public ZKUSafeHandled
{
public:
    ~ZKUDangleAlertSafeHandled() override = default;
};
