#pragma once
#include "property/keys/eZKCollisionLayer.h"

class IZKEntityMgr;
class hkpRigidBody;

// Finds bodies sunk into others and removes their entities, for the controlling physics systems.
// Switched by one flag owned elsewhere (the game's "PenetrationKillEnabled"); without a flag it is
// on.
class ZKPhysicsCollisionUtilities
{
public:
    // Deeper than this a body counts as embedded.
    static constexpr float kPenetrationDepth = 0.1f;

    static void setEnableFlag(bool* flag) { smpEnableFlag = flag; }
    static bool isDisabled() { return smpEnableFlag != nullptr && !*smpEnableFlag; }
    // Whether the body, in a world, sinks deeper than kPenetrationDepth into a body whose filter
    // info is exactly the layer; false while disabled.
    static bool isObjectEmbedded(hkpRigidBody* body, eZKCollisionLayer layer)
    {
        return bodyPenetration(body, layer);
    }
    static bool bodyPenetration(hkpRigidBody* body, eZKCollisionLayer layer);
    // Destroys the body's entity, unless disabled.
    static void removeExistingEmbeddedObject(hkpRigidBody* body, IZKEntityMgr& entities);

private:
    static inline bool* smpEnableFlag = nullptr;
};
