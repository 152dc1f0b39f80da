#pragma once
#include "navigation/ZKBaseNavShape.h"

// A circle that cuts the walkable circles it overlaps (a rock, a placed object).
class ZKCullShape : public ZKBaseNavShape
{
public:
    using ZKBaseNavShape::ZKBaseNavShape;
};
