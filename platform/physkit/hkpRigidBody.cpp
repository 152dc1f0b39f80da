/*
 * Wraps a Bullet rigid body and keeps beside it the values that Bullet needs in another form, such
 * as mass, inertia and damping rates. Numeric setters ignore non-finite input, and the apply
 * methods recompute Bullet's settings from the stored fields. Changes of place go through
 * setTransform, and forces become impulses unless the world is applying its actions. In the other
 * direction, syncFromSimulation copies the simulated transform into m_transform and caps the
 * speeds.
 */
#include "physkit/hkpRigidBody.h"

#include "physkit/hkError.h"
#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kBodyReport = 0x6B424F44;

// Scales the rotation to unit length first, so (0, 0, 0, 2) becomes (0, 0, 0, 1); the length test
// avoids dividing by zero.
hkTransform transformOf(hkVector4 const& position, hkQuaternion const& rotation)
{
    hkTransform t;
    hkQuaternion unit = rotation;
    hkReal const length = std::sqrt(rotation.m_vec.x * rotation.m_vec.x + rotation.m_vec.y * rotation.m_vec.y +
                                    rotation.m_vec.z * rotation.m_vec.z + rotation.m_vec.w * rotation.m_vec.w);
    if (length > 0.0f)
        unit.m_vec = {rotation.m_vec.x / length, rotation.m_vec.y / length, rotation.m_vec.z / length,
                      rotation.m_vec.w / length};
    t.setRotation(unit);
    t.m_translation = {position.x, position.y, position.z, 0.0f};
    return t;
}

// Used for construction values: a negative or non-finite one becomes zero, whereas the setters
// leave the old value in place for non-finite input.
hkReal nonNegative(hkReal value, char const* what)
{
    return hkpFinite::check(value, what) && value >= 0.0f ? value : 0.0f;
}

// A body made without a shape is reported and meets nothing.
btCollisionShape* shapeOf(hkpRigidBodyCinfo const& info)
{
    if (info.m_shape)
        return info.m_shape->getBulletShape();
    hkError::report(kBodyReport, "a body was made without a shape");
    // Shared by the bodies made without a shape; it is static because Bullet keeps a pointer to
    // the shape and does not own it.
    static btEmptyShape empty;
    return &empty;
}

btRigidBody* makeBody(hkpRigidBodyCinfo const& info)
{
    // The body starts with zero mass and no motion state; the constructor's applyMotion call sets
    // the real mass once the motion type is known.
    btRigidBody::btRigidBodyConstructionInfo construction(0.0f, nullptr, shapeOf(info));
    return new btRigidBody(construction);
}
} // namespace

hkpRigidBody::hkpRigidBody(hkpRigidBodyCinfo const& info)
    : hkpEntity(info.m_shape), m_mass(nonNegative(info.m_mass, "mass")), m_inertia(info.m_inertiaTensor),
      m_centerOfMass(info.m_centerOfMass), m_maxLinearVelocity(info.m_maxLinearVelocity),
      m_maxAngularVelocity(info.m_maxAngularVelocity),
      m_linearDamping(nonNegative(info.m_linearDamping, "damping")),
      m_angularDamping(nonNegative(info.m_angularDamping, "damping")), m_motionType(info.m_motionType),
      m_qualityType(info.m_qualityType)
{
    // The Bullet object has to exist before the calls below, as they all work through it.
    setBulletObject(makeBody(info));
    setCollisionFilterInfo(info.m_collisionFilterInfo);
    btRigidBody* body = getBulletBody();
    applyDamping();
    body->setFriction(nonNegative(info.m_friction, "friction"));
    body->setRestitution(nonNegative(info.m_restitution, "restitution"));
    bool const placed = hkpFinite::check(info.m_position, "body position") &&
                        hkpFinite::check(info.m_rotation, "body rotation");
    // A bad position or rotation discards both, leaving the default transform. Placement comes
    // before applyMotion because the world-space inertia computed there depends on the body's
    // orientation.
    setTransform(placed ? transformOf(info.m_position, info.m_rotation) : hkTransform());
    applyMotion();
    // Velocities come after applyMotion, which sets the collision flags and clears a fixed body's
    // speeds; the setters then ignore fixed bodies.
    setLinearVelocity(info.m_linearVelocity);
    setAngularVelocity(info.m_angularVelocity);
}

hkpRigidBody* hkpRigidBody::clone() const
{
    hkpRigidBodyCinfo info;
    getCinfo(info);
    auto* copy = new hkpRigidBody(info);
    // The construction info does not carry the name, properties, deactivator type or local frame,
    // so these are copied one by one.
    copy->setName(getName());
    for (hkpProperty const& p : getProperties())
        copy->addProperty(p.m_key, p.m_value);
    copy->setDeactivator(m_deactivator);
    copy->setLocalFrame(getLocalFrame());
    return copy;
}

void hkpRigidBody::getCinfo(hkpRigidBodyCinfo& info) const
{
    info.m_shape = getShape();
    info.m_position = getPosition();
    info.m_rotation = getRotation();
    info.m_linearVelocity = getLinearVelocity();
    info.m_angularVelocity = getAngularVelocity();
    info.m_inertiaTensor = m_inertia;
    info.m_centerOfMass = m_centerOfMass;
    info.m_mass = m_mass;
    info.m_linearDamping = getLinearDamping();
    info.m_angularDamping = getAngularDamping();
    info.m_friction = getFriction();
    info.m_restitution = getRestitution();
    info.m_maxLinearVelocity = m_maxLinearVelocity;
    info.m_maxAngularVelocity = m_maxAngularVelocity;
    info.m_motionType = m_motionType;
    info.m_qualityType = m_qualityType;
    info.m_collisionFilterInfo = getCollisionFilterInfo();
}

btRigidBody* hkpRigidBody::getBulletBody() const
{
    return static_cast<btRigidBody*>(getBulletObject());
}

void hkpRigidBody::setTransform(hkTransform const& transform)
{
    if (!hkpFinite::check(transform, "body transform"))
        return;
    m_transform = transform;
    btTransform const t = hkpToBullet(transform);
    getBulletBody()->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. Moving both keeps a teleport from being read as a very fast motion.
    getBulletBody()->setInterpolationWorldTransform(t);
    // A body in a world needs its bounds refreshed at once, or they would still describe the old
    // place.
    if (getWorld())
        getWorld()->updateAabb(this);
    activate();
}

void hkpRigidBody::setPosition(hkVector4 const& position)
{
    if (!hkpFinite::check(position, "body position"))
        return;
    hkTransform t = m_transform;
    t.m_translation = {position.x, position.y, position.z, 0.0f};
    setTransform(t);
}

hkQuaternion hkpRigidBody::getRotation() const
{
    // Read from Bullet rather than from m_transform, so it is current even before
    // syncFromSimulation has run.
    btQuaternion const q = getBulletBody()->getWorldTransform().getRotation();
    hkQuaternion out;
    out.m_vec = {q.x(), q.y(), q.z(), q.w()};
    return out;
}

void hkpRigidBody::setRotation(hkQuaternion const& rotation)
{
    if (!hkpFinite::check(rotation, "body rotation"))
        return;
    setTransform(transformOf(m_transform.m_translation, rotation));
}

void hkpRigidBody::setPositionAndRotation(hkVector4 const& position, hkQuaternion const& rotation)
{
    // Both parts are checked before either is applied, so one bad value cannot leave the body half
    // moved.
    if (hkpFinite::check(position, "body position") && hkpFinite::check(rotation, "body rotation"))
        setTransform(transformOf(position, rotation));
}

hkVector4 hkpRigidBody::getLinearVelocity() const
{
    return hkpFromBullet(getBulletBody()->getLinearVelocity());
}

void hkpRigidBody::setLinearVelocity(hkVector4 const& velocity)
{
    // Keyframed bodies do accept a velocity: it is what integrateKeyframed moves them by.
    if (isFixed() || !hkpFinite::check(velocity, "linear velocity"))
        return;
    getBulletBody()->setLinearVelocity(hkpToBullet(velocity));
    activate();
}

hkVector4 hkpRigidBody::getAngularVelocity() const
{
    return hkpFromBullet(getBulletBody()->getAngularVelocity());
}

void hkpRigidBody::setAngularVelocity(hkVector4 const& velocity)
{
    if (isFixed() || !hkpFinite::check(velocity, "angular velocity"))
        return;
    getBulletBody()->setAngularVelocity(hkpToBullet(velocity));
    activate();
}

void hkpRigidBody::getPointVelocity(hkVector4 const& point, hkVector4& velocityOut) const
{
    // Despite its name, Bullet's call wants the offset from the body's origin in world axes, and
    // returns the linear velocity plus spin cross offset. A spin of (0, 0, 2) and an offset of (1,
    // 0, 0) add (0, 2, 0).
    btVector3 const offset = hkpToBullet(point) - getBulletBody()->getWorldTransform().getOrigin();
    velocityOut = hkpFromBullet(getBulletBody()->getVelocityInLocalPoint(offset));
}

void hkpRigidBody::applyLinearImpulse(hkVector4 const& impulse)
{
    if (!isFixedOrKeyframed() && hkpFinite::check(impulse, "impulse"))
    {
        getBulletBody()->applyCentralImpulse(hkpToBullet(impulse));
        activate();
    }
}

void hkpRigidBody::applyAngularImpulse(hkVector4 const& impulse)
{
    if (!isFixedOrKeyframed() && hkpFinite::check(impulse, "impulse"))
    {
        getBulletBody()->applyTorqueImpulse(hkpToBullet(impulse));
        activate();
    }
}

void hkpRigidBody::applyPointImpulse(hkVector4 const& impulse, hkVector4 const& point)
{
    if (isFixedOrKeyframed() || !hkpFinite::check(impulse, "impulse") || !hkpFinite::check(point, "impulse point"))
        return;
    // The offset gives the impulse its lever arm, so a point away from the origin also spins the
    // body.
    btVector3 const offset = hkpToBullet(point) - getBulletBody()->getWorldTransform().getOrigin();
    getBulletBody()->applyImpulse(hkpToBullet(impulse), offset);
    activate();
}

// A force applied during the step is damped as gravity is, so one that cancels the weight leaves a
// damped body weightless; an impulse made before the step would be damped once more than gravity.
bool hkpRigidBody::inSteppingWorld() const
{
    return getWorld() != nullptr && getWorld()->isApplyingActions();
}

void hkpRigidBody::applyForce(hkReal deltaTime, hkVector4 const& force)
{
    if (!hkpFinite::check(deltaTime, "force time"))
        return;
    // Outside the action phase the force is turned into an immediate impulse: 10 over 0.5 seconds
    // gives 5. During it, the raw force is handed to Bullet, which multiplies by its own step
    // time, so deltaTime is checked but not used.
    if (!inSteppingWorld())
    {
        applyLinearImpulse({force.x * deltaTime, force.y * deltaTime, force.z * deltaTime, 0.0f});
        return;
    }
    if (!isFixedOrKeyframed() && hkpFinite::check(force, "force"))
    {
        getBulletBody()->applyCentralForce(hkpToBullet(force));
        activate();
    }
}

void hkpRigidBody::applyForce(hkReal deltaTime, hkVector4 const& force, hkVector4 const& point)
{
    if (!hkpFinite::check(deltaTime, "force time"))
        return;
    // Same split as the central force, with the point passed along on both paths so the turning
    // effect is kept.
    if (!inSteppingWorld())
    {
        applyPointImpulse({force.x * deltaTime, force.y * deltaTime, force.z * deltaTime, 0.0f}, point);
        return;
    }
    if (!isFixedOrKeyframed() && hkpFinite::check(force, "force") && hkpFinite::check(point, "force point"))
    {
        btVector3 const offset = hkpToBullet(point) - getBulletBody()->getWorldTransform().getOrigin();
        getBulletBody()->applyForce(hkpToBullet(force), offset);
        activate();
    }
}

void hkpRigidBody::applyTorque(hkReal deltaTime, hkVector4 const& torque)
{
    if (!hkpFinite::check(deltaTime, "torque time"))
        return;
    if (!inSteppingWorld())
    {
        applyAngularImpulse({torque.x * deltaTime, torque.y * deltaTime, torque.z * deltaTime, 0.0f});
        return;
    }
    if (!isFixedOrKeyframed() && hkpFinite::check(torque, "torque"))
    {
        getBulletBody()->applyTorque(hkpToBullet(torque));
        activate();
    }
}

bool hkpRigidBody::isActive() const
{
    return !isFixed() && getBulletBody()->isActive();
}

void hkpRigidBody::activate()
{
    // The true argument forces the wake-up, since Bullet otherwise skips kinematic bodies and
    // keyframed ones would stay asleep.
    if (!isFixed())
        getBulletBody()->activate(true);
}

void hkpRigidBody::requestDeactivation()
{
    if (m_deactivator != hkpRigidBodyDeactivator::DEACTIVATOR_NEVER && !isFixed())
        getBulletBody()->setActivationState(ISLAND_SLEEPING);
}

void hkpRigidBody::setDeactivator(hkpRigidBodyDeactivator::DeactivatorType type)
{
    // Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION, so both directions
    // need the forcing call. Other states are left alone, so changing between types that allow
    // sleep does not wake a sleeping body.
    m_deactivator = type;
    if (type == hkpRigidBodyDeactivator::DEACTIVATOR_NEVER)
        getBulletBody()->forceActivationState(DISABLE_DEACTIVATION);
    else if (getBulletBody()->getActivationState() == DISABLE_DEACTIVATION)
        getBulletBody()->forceActivationState(ACTIVE_TAG);
}

void hkpRigidBody::setMass(hkReal mass)
{
    if (!hkpFinite::check(mass, "mass") || mass < 0.0f)
        return;
    m_mass = mass;
    applyMassProperties();
}

void hkpRigidBody::getInertiaInvLocal(hkMatrix3& inertiaInv) const
{
    inertiaInv = m_inertia;
    // A tensor that cannot be inverted, such as an all-zero one, yields a zero inverse, which
    // means no turning response.
    if (!inertiaInv.invert())
        inertiaInv = hkMatrix3{{}, {}, {}};
}

void hkpRigidBody::setInertiaLocal(hkMatrix3 const& inertia)
{
    // All three columns must pass before the tensor is stored, so a bad one leaves the old inertia
    // whole.
    if (!hkpFinite::check(inertia.m_col0, "inertia") || !hkpFinite::check(inertia.m_col1, "inertia") ||
        !hkpFinite::check(inertia.m_col2, "inertia"))
        return;
    m_inertia = inertia;
    applyMassProperties();
}

void hkpRigidBody::setLinearDamping(hkReal damping)
{
    if (!hkpFinite::check(damping, "damping"))
        return;
    m_linearDamping = std::max(damping, 0.0f);
    applyDamping();
}

void hkpRigidBody::setAngularDamping(hkReal damping)
{
    if (!hkpFinite::check(damping, "damping"))
        return;
    m_angularDamping = std::max(damping, 0.0f);
    applyDamping();
}

// The simulation keeps (1 - f)^dt of a speed over a step of dt seconds; f = 1 - exp(-d) makes that
// exp(-d * dt), the damping's rate per second.
void hkpRigidBody::applyDamping()
{
    // A damping of 0.5 gives a factor of about 0.393, so after one second about 0.607 of the speed
    // is left, whatever the step length.
    getBulletBody()->setDamping(1.0f - std::exp(-m_linearDamping), 1.0f - std::exp(-m_angularDamping));
}

hkReal hkpRigidBody::getFriction() const
{
    return getBulletBody()->getFriction();
}

void hkpRigidBody::setFriction(hkReal friction)
{
    if (hkpFinite::check(friction, "friction"))
        getBulletBody()->setFriction(friction);
}

hkReal hkpRigidBody::getRestitution() const
{
    return getBulletBody()->getRestitution();
}

void hkpRigidBody::setRestitution(hkReal restitution)
{
    if (hkpFinite::check(restitution, "restitution"))
        getBulletBody()->setRestitution(restitution);
}

void hkpRigidBody::setMaxLinearVelocity(hkReal velocity)
{
    // Setting a limit does not slow the body now; the cap is applied by the next
    // syncFromSimulation. The same holds for the angular limit.
    if (hkpFinite::check(velocity, "maximum velocity"))
        m_maxLinearVelocity = velocity;
}

void hkpRigidBody::setMaxAngularVelocity(hkReal velocity)
{
    if (hkpFinite::check(velocity, "maximum velocity"))
        m_maxAngularVelocity = velocity;
}

void hkpRigidBody::setQualityType(hkpCollidableQualityType type)
{
    m_qualityType = type;
    applyContinuousCollision();
}

void hkpRigidBody::setMotionType(hkpMotion::MotionType type, hkpEntityActivation activation,
                                 hkpUpdateCollisionFilterOnEntityMode mode)
{
    // Asking for the current type ends here, so neither the filter update nor the requested
    // activation happens.
    if (type == m_motionType)
        return;
    m_motionType = type;
    applyMotion();
    if (getWorld())
        getWorld()->updateCollisionFilterOnEntity(this, mode, HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
    if (activation == HK_ENTITY_ACTIVATION_DO_ACTIVATE)
        activate();
}

void hkpRigidBody::applyMotion()
{
    btRigidBody* body = getBulletBody();
    // Both flags are cleared first, so a body going from fixed to keyframed does not keep the
    // static flag from its old type.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m_motionType == hkpMotion::MOTION_FIXED)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else if (m_motionType == hkpMotion::MOTION_KEYFRAMED)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // The speeds are cleared directly on the Bullet body because this class's own velocity setters
    // ignore fixed bodies.
    if (isFixed())
    {
        body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // Mass and continuous collision both depend on the motion type, so they are worked out again
    // after it changes.
    applyMassProperties();
    applyContinuousCollision();
}

// A step that moves the body further than the radius of the largest sphere its box holds is swept
// with a sphere a little smaller than that, so the sweep misses the ground the body rests on.
void hkpRigidBody::applyContinuousCollision()
{
    btRigidBody* body = getBulletBody();
    hkReal inner = 0.0f;
    if (getShape() && !isFixedOrKeyframed() && m_qualityType != HK_COLLIDABLE_QUALITY_DEBRIS)
    {
        hkAabb box;
        getShape()->getAabb(hkTransform::getIdentity(), 0.0f, box);
        // Half the shortest side of the box: a 2 by 1 by 4 box gives 0.5, and a swept sphere of
        // radius 0.45 below.
        inner = 0.5f *
                std::min({box.m_max.x - box.m_min.x, box.m_max.y - box.m_min.y, box.m_max.z - box.m_min.z});
        // A shape with unbounded or inverted extents has no usable inner sphere and is treated
        // like the excluded bodies.
        if (!std::isfinite(inner) || inner < 0.0f)
            inner = 0.0f;
    }
    // A threshold of zero switches Bullet's sweep off, which is how fixed, keyframed, debris and
    // shapeless bodies go without it.
    body->setCcdMotionThreshold(inner);
    body->setCcdSweptSphereRadius(0.9f * inner);
}

void hkpRigidBody::applyMassProperties()
{
    btRigidBody* body = getBulletBody();
    // Bullet takes zero mass as immovable. The stored m_mass is not touched, so returning to a
    // dynamic motion type brings the real mass back.
    if (isFixedOrKeyframed() || m_mass <= 0.0f)
    {
        body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        return;
    }
    // The simulation turns the body about its origin, not about its centre of mass: it is given the
    // inertia about the origin, so a body whose mass lies off it (a leg hung from its hip) resists
    // turning about it as its whole mass there does.
    hkVector4 const& c = m_centerOfMass;
    // Each diagonal term grows by the mass times the squared distance of the centre of mass from
    // that axis. With mass 2 and a centre at (0, -0.5, 0), x and z each gain 0.5 and y gains
    // nothing.
    body->setMassProps(m_mass, btVector3(m_inertia.m_col0.x + m_mass * (c.y * c.y + c.z * c.z),
                                         m_inertia.m_col1.y + m_mass * (c.x * c.x + c.z * c.z),
                                         m_inertia.m_col2.z + m_mass * (c.x * c.x + c.y * c.y)));
    // setMassProps stores the inverse inertia in body space; this call refreshes the world-space
    // tensor that the solver uses.
    body->updateInertiaTensor();
}

// Moves the body by its own velocities, so 3 along x over 0.5 seconds shifts it 1.5. The result
// goes to Bullet alone; m_transform follows at the next syncFromSimulation.
void hkpRigidBody::integrateKeyframed(hkReal deltaTime)
{
    btRigidBody* body = getBulletBody();
    btTransform moved;
    btTransformUtil::integrateTransform(body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(),
                                        deltaTime, moved);
    body->setWorldTransform(moved);
}

// Needs a non-null shape. It is referenced before the old one is released, so passing the current
// shape again is harmless. Mass and inertia keep their values, while the sweep radius and the
// bounds are derived from the new shape.
void hkpRigidBody::replaceShape(hkpShape const* shape)
{
    shape->addReference();
    getShape()->removeReference();
    setShapeOfCollidable(shape);
    getBulletBody()->setCollisionShape(shape->getBulletShape());
    applyContinuousCollision();
    if (getWorld())
        getWorld()->updateAabb(this);
}

void hkpRigidBody::syncFromSimulation()
{
    btRigidBody* body = getBulletBody();
    m_transform = hkpFromBullet(body->getWorldTransform());
    btVector3 const v = body->getLinearVelocity();
    // Comparing squares avoids a square root for bodies under the limit. Scaling the whole vector
    // keeps its direction: with a limit of 200, (300, 400, 0) has length 500 and becomes (120,
    // 160, 0).
    if (v.length2() > m_maxLinearVelocity * m_maxLinearVelocity)
        body->setLinearVelocity(v * (m_maxLinearVelocity / v.length()));
    btVector3 const w = body->getAngularVelocity();
    if (w.length2() > m_maxAngularVelocity * m_maxAngularVelocity)
        body->setAngularVelocity(w * (m_maxAngularVelocity / w.length()));
}
