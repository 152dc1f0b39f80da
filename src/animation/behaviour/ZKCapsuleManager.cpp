/*
 * Fits a phantom with capsules and turns it by trial: a new shape or rotation is put on the
 * phantom first, checkIfProxyRotationIsSafe measures it there, and a failure puts the earlier one
 * back. The constructor settles the standing capsule and takes the radius from it, which later
 * capsules reuse. The capsules and the phantom are reference counted, so the order of setShape and
 * removeReference matters.
 */
#include "animation/behaviour/ZKCapsuleManager.h"

#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacterSetup.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpClosestCdPointCollector.h"
#include "physkit/hkpShapePhantom.h"

#include <cmath>

ZKCapsuleManager::ZKCapsuleManager(hkpCapsuleShape const* capsule, hkbSimpleCharacter* character,
                                   hkpShapePhantom& phantom, int baseBone, int headBone)
    : mPhantom(phantom), mBaseBone(baseBone), mHeadBone(headBone)
{
    mpStanding = capsule != nullptr ? const_cast<hkpCapsuleShape*>(capsule)
                                    : createCapsuleForCharacter(character, baseBone, headBone);
    // A capsule passed in gets a reference of its own here; one made by createCapsuleForCharacter
    // already carries the reference from its creation.
    if (capsule != nullptr)
    {
        mpStanding->addReference();
    }
    if (mpStanding != nullptr)
    {
        mRadius = mpStanding->getRadius();
    }
    mPhantom.addReference();
}

ZKCapsuleManager::~ZKCapsuleManager()
{
    if (mpPose != nullptr && mpPose != mpStanding)
    {
        mpPose->removeReference();
    }
    if (mpStanding != nullptr)
    {
        mpStanding->removeReference();
    }
    mPhantom.removeReference();
}

hkpCapsuleShape* ZKCapsuleManager::createCapsuleForCharacter(hkbSimpleCharacter* character, int baseBone,
                                                             int headBone)
{
    hkaSkeleton const* const skeleton = character != nullptr && character->getSetup() != nullptr
                                            ? character->getSetup()->m_animationSkeleton
                                            : nullptr;
    if (skeleton == nullptr || baseBone < 0 || headBone < 0 || baseBone >= skeleton->m_numBones ||
        headBone >= skeleton->m_numBones)
    {
        return nullptr;
    }
    hkaPose pose(skeleton);
    pose.setToReferencePose();
    hkVector4 const base = pose.getBoneModelSpace(baseBone).m_translation;
    hkVector4 const head = pose.getBoneModelSpace(headBone).m_translation;
    // A base bone at (0, 3, 4) gives a radius of 5; one exactly at the model's origin gives 1, so
    // the radius is never zero.
    float const radius = std::sqrt(base.x * base.x + base.y * base.y + base.z * base.z);
    return new hkpCapsuleShape(head, base, radius > 0.0f ? radius : 1.0f);
}

void ZKCapsuleManager::updateCapsuleFromPose(hkaPose& pose, hkpWorld const* world, bool useStanding)
{
    hkpCapsuleShape* candidate = nullptr;
    if (useStanding && mpStanding != nullptr)
    {
        // A copy rather than mpStanding itself, so mpPose can be released later without touching
        // the standing capsule's reference.
        candidate = new hkpCapsuleShape(mpStanding->getVertex(0), mpStanding->getVertex(1), mRadius);
    }
    else
    {
        if (mBaseBone < 0 || mHeadBone < 0 || mBaseBone >= pose.getNumBones() || mHeadBone >= pose.getNumBones())
        {
            return;
        }
        hkVector4 base = pose.getBoneModelSpace(mBaseBone).m_translation;
        hkVector4 const head = pose.getBoneModelSpace(mHeadBone).m_translation;
        float length = std::sqrt(base.x * base.x + base.y * base.y + base.z * base.z);
        // A base bone this close to the origin has no usable direction, so straight up along y
        // stands in and the division below stays defined.
        if (length < 0.01f)
        {
            base = {0.0f, 1.0f, 0.0f, 0.0f};
            length = 1.0f;
        }
        // Keeps the bone's direction but moves the end to mRadius from the origin: with a radius
        // of 0.5, (0, 0.6, 0.8) becomes (0, 0.3, 0.4).
        base = {base.x / length * mRadius, base.y / length * mRadius, base.z / length * mRadius, 0.0f};
        candidate = new hkpCapsuleShape(head, base, mRadius);
    }
    mPhantom.setShape(candidate);
    if (!checkIfProxyRotationIsSafe(world))
    {
        mPhantom.setShape(mpPose != nullptr ? mpPose : mpStanding);
        // Released only after setShape has put the earlier shape back, so the phantom isn't left
        // with the rejected one.
        candidate->removeReference();
        return;
    }
    if (mpPose != nullptr)
    {
        mpPose->removeReference();
    }
    mpPose = candidate;
}

bool ZKCapsuleManager::reorientCapsuleTransform(hkQsTransform const& worldFromModel, hkpWorld const* world)
{
    hkTransform const old = mPhantom.getTransform();
    hkTransform turned;
    turned.setRotation(worldFromModel.m_rotation);
    turned.m_translation = old.m_translation;
    mPhantom.setTransform(turned);
    if (!checkIfProxyRotationIsSafe(world))
    {
        mPhantom.setTransform(old);
    }
    return true;
}

bool ZKCapsuleManager::checkIfProxyRotationIsSafe(hkpWorld const* world) const
{
    // Outside a world there is nothing to measure against, so the change is accepted. The argument
    // is only tested for null; the query goes through the phantom.
    if (world == nullptr || mPhantom.getWorld() == nullptr)
    {
        return true;
    }
    hkpClosestCdPointCollector collector;
    mPhantom.getClosestPoints(collector);
    // A negative distance is overlap: -0.03 still passes, -0.08 fails.
    return !(collector.hasHit() && collector.getHitContact().getDistance() < kPenetrationLimit);
}
