#pragma once
#include "hkbase/hkVector4.h"

class hkaPose;
class hkbSimpleCharacter;
class hkpCapsuleShape;
class hkpShapePhantom;
class hkpWorld;
class hkQsTransform;

// Keeps a climbing animal's guidance phantom a capsule from its head bone to its base bone, turned
// with the animal; a change that would sink the phantom deeper than kPenetrationLimit into the world
// is undone. Holds one kit reference on the phantom, the standing capsule and the pose capsule.
class ZKCapsuleManager
{
public:
    static constexpr float kPenetrationLimit = -0.05f;

    // Without a capsule the standing capsule is made from the character's reference pose.
    ZKCapsuleManager(hkpCapsuleShape const* capsule, hkbSimpleCharacter* character, hkpShapePhantom& phantom,
                     int baseBone, int headBone);
    ~ZKCapsuleManager();
    ZKCapsuleManager(ZKCapsuleManager const&) = delete;
    ZKCapsuleManager& operator=(ZKCapsuleManager const&) = delete;

    // The phantom takes a capsule from the pose (or the standing one), unless that is unsafe.
    void updateCapsuleFromPose(hkaPose& pose, hkpWorld const* world, bool useStanding);
    // The phantom takes worldFromModel's rotation at its own position, unless that is unsafe.
    bool reorientCapsuleTransform(hkQsTransform const& worldFromModel, hkpWorld const* world);
    bool checkIfProxyRotationIsSafe(hkpWorld const* world) const;
    // A new capsule from the head bone to the base bone of the reference pose, as wide as the base
    // bone is far from the model's origin; null without a skeleton or with a bone outside it.
    static hkpCapsuleShape* createCapsuleForCharacter(hkbSimpleCharacter* character, int baseBone, int headBone);

    hkpCapsuleShape const* getStandingCapsule() const { return mpStanding; }
    hkpCapsuleShape const* getPoseCapsule() const { return mpPose; }
    float getRadius() const { return mRadius; }

private:
    float mRadius = 1.0f;
    hkpShapePhantom& mPhantom;
    hkpCapsuleShape* mpStanding = nullptr;
    hkpCapsuleShape* mpPose = nullptr;
    int mBaseBone;
    int mHeadBone;
};
