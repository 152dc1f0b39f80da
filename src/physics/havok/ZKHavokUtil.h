#pragma once
#include "core/math/ZKUVector3.h"
#include "hkbase/hkVector4.h"

class ZKUTransform;
class hkQsTransform;
class hkTransform;
class hkpWorldObject;
struct hkQuaternion;

// Conversions between the engine's math types and the kit's, and the kit properties every physics
// class reads. Engine transforms are row-major with the translation in column 3; the kit's are
// column-major; vectors pass to the kit as (x, y, z, 0).
class ZKHavokUtil
{
public:
    static hkVector4 toKit(ZKUVector3 const& v) { return {v.x, v.y, v.z, 0.0f}; }
    static ZKUVector3 toEngine(hkVector4 const& v) { return {v.x, v.y, v.z}; }
    // Scale is taken out; a rotation part without scale is kept as it is.
    static hkTransform toKit(ZKUTransform const& transform);
    static ZKUTransform toEngine(hkTransform const& transform);
    // The rotation of the transform (trace method); nearly zero quaternions become the identity.
    static hkQuaternion rotationOf(hkTransform const& transform);
    // The owning entity's GUID (property 800), 0 when the object has none.
    static unsigned int ownerGUID(hkpWorldObject const& object);
    // A property's low word as a signed integer, 0 when absent.
    static int intProperty(hkpWorldObject const& object, int key);
};

// The engine transform in the kit's translation-rotation-scale form.
hkQsTransform ZKHWorldToHavok(ZKUTransform const& transform);
