#pragma once
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"

// A place an animal is moved to when a build item is placed over it, with the behaviour event it
// plays there (empty: none of its own).
struct QXEscapePoint
{
    int id = 0;
    ZKUTransform transform;
    ZKStringToken eventName;

    ZKUVector3 getPosition() const { return transform.getTranslation(); }
};
