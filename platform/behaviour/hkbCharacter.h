#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkReferencedObject.h"

#include <vector>

class hkbCharacterSetup;
class hkbEventQueue;
class hkbRagdollController;
class hkpRigidBody;
class hkpWorld;
class hkQsTransform;

// A character as its graphs see it; the game implements it.
class hkbCharacter : public hkReferencedObject
{
public:
    virtual hkbCharacterSetup const* getSetup() const = 0;
    // Written in place by whoever moves the character.
    virtual hkQsTransform& getWorldFromModel() = 0;
    // One transform per bone of the setup's animation skeleton.
    virtual hkQsTransform* getPoseLocal() = 0;
    virtual hkbEventQueue* getEventQueue() = 0;
    // Null when the character has no ragdoll controller.
    virtual hkbRagdollController* getRagdollController() = 0;
    // Appends the bodies of the world within radius of the position.
    virtual void getNearbyRigidBodies(hkVector4 const& position, hkReal radius, hkpWorld* world,
                                      std::vector<hkpRigidBody*>& out, bool skipOwnBodies,
                                      bool skipBodiesWithoutCharacter) = 0;
    // Appends the characters this one knows of within radius of it.
    virtual void getNearbyCharacters(hkReal radius, std::vector<hkbCharacter*>& out) = 0;
};
