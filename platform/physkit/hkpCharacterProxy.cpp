/*
 * Moves a character by shifting a phantom in short pieces and pushing it back out of whatever it
 * comes too close to. A step gathers the contacts at the start, lets pushBodies trade velocity for
 * impulses on dynamic bodies, advances piece by piece, then strips the velocity that still points
 * into fixed surfaces and reports manifold changes to listeners. The position lives in the
 * phantom, while the velocity is kept here and carries over to the next step. Contact queries find
 * nothing unless the phantom is in a world.
 */
#include "physkit/hkpCharacterProxy.h"

#include "physkit/hkError.h"
#include "physkit/hkpAllCdPointCollector.h"
#include "physkit/hkpCharacterProxyListener.h"
#include "physkit/hkpCollisionInput.h"
#include "physkit/hkpFinite.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShapePhantom.h"
#include "physkit/hkpSurfaceInfo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kProxyReport = 0x6B505258;
// Each move is cut into pieces no longer than this, so thin obstacles are not passed through.
constexpr hkReal kLongestPiece = 0.05f;
// The cap wins over the piece length: a move longer than 64 * 0.05 = 3.2 units is cut into 64
// longer pieces.
constexpr int kMostPieces = 64;

hkReal dot(hkVector4 const& a, hkVector4 const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

hkVector4 add(hkVector4 const& a, hkVector4 const& b, hkReal s = 1.0f)
{
    return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, 0.0f};
}

// A zero vector comes back unchanged instead of being divided by zero.
hkVector4 proxyNormalized(hkVector4 const& v)
{
    hkReal const length = std::sqrt(dot(v, v));
    return length > 0.0f ? hkVector4{v.x / length, v.y / length, v.z / length, 0.0f} : v;
}

// Null stands for anything that cannot be pushed: no collidable, no owner, an owner that is not an
// entity, or a fixed or keyframed body. Callers treat all of these as immovable.
hkpRigidBody* dynamicBodyOf(hkpCollidable const* collidable)
{
    hkpWorldObject* owner = collidable ? collidable->getOwner() : nullptr;
    if (!owner || owner->getObjectType() != hkpWorldObject::OBJECT_ENTITY)
        return nullptr;
    auto* body = static_cast<hkpRigidBody*>(owner);
    return body->isFixedOrKeyframed() ? nullptr : body;
}
} // namespace

hkpCharacterProxy::hkpCharacterProxy(hkpCharacterProxyCinfo const& info)
{
    if (!info.m_shapePhantom)
        hkError::report(kProxyReport, "a character proxy was made without a phantom");
    updateFromCinfo(info);
}

hkpCharacterProxy::~hkpCharacterProxy()
{
    if (m_info.m_shapePhantom)
        m_info.m_shapePhantom->removeReference();
}

void hkpCharacterProxy::updateFromCinfo(hkpCharacterProxyCinfo const& info)
{
    // The new reference is taken before the old one is released, so passing the phantom already
    // held cannot destroy it in between.
    if (info.m_shapePhantom)
        info.m_shapePhantom->addReference();
    if (m_info.m_shapePhantom)
        m_info.m_shapePhantom->removeReference();
    m_info = info;
    // Dot products with up are compared with cosines elsewhere, which holds only for a unit
    // vector.
    m_info.m_up = proxyNormalized(info.m_up);
    setPosition(info.m_position);
    setLinearVelocity(info.m_velocity);
}

void hkpCharacterProxy::getCinfo(hkpCharacterProxyCinfo& info) const
{
    info = m_info;
    // The stored cinfo keeps the position and velocity it was given, so the live values are
    // written over them.
    info.m_position = getPosition();
    info.m_velocity = m_velocity;
}

hkVector4 const& hkpCharacterProxy::getPosition() const
{
    static hkVector4 const origin;
    return m_info.m_shapePhantom ? m_info.m_shapePhantom->getTransform().m_translation : origin;
}

void hkpCharacterProxy::setPosition(hkVector4 const& position)
{
    if (m_info.m_shapePhantom && hkpFinite::check(position, "proxy position"))
        m_info.m_shapePhantom->setPosition(position);
}

void hkpCharacterProxy::setLinearVelocity(hkVector4 const& velocity)
{
    if (hkpFinite::check(velocity, "proxy velocity"))
        m_velocity = {velocity.x, velocity.y, velocity.z, 0.0f};
}

void hkpCharacterProxy::gather(hkpAllCdPointCollector& collector) const
{
    // Cleared before the early return, so a proxy outside any world yields no contacts rather than
    // those of an earlier query.
    collector.reset();
    if (!m_info.m_shapePhantom || !m_info.m_shapePhantom->getWorld())
        return;
    hkpCollisionInput input;
    input.m_tolerance = m_info.m_keepContactTolerance;
    m_info.m_shapePhantom->getClosestPoints(collector, &input);
}

hkVector4 hkpCharacterProxy::blockingNormal(hkVector4 const& normal) const
{
    hkReal const upness = dot(normal, m_info.m_up);
    // Overhangs, upright walls and walkable ground keep their normal. In between, the up part is
    // removed so that running into a steep slope cannot lift the proxy: with the default limit of
    // about 60 degrees (cosine 0.5), (0.954, 0.3, 0) becomes (1, 0, 0).
    if (upness <= 0.0f || upness >= std::cos(m_info.m_maxSlope))
        return normal;
    return proxyNormalized(add(normal, m_info.m_up, -upness));
}

void hkpCharacterProxy::checkSupport(hkVector4 const& direction, hkpSurfaceInfo& surfaceInfo) const
{
    surfaceInfo = hkpSurfaceInfo();
    hkpAllCdPointCollector contacts;
    gather(contacts);
    hkVector4 const against = proxyNormalized({-direction.x, -direction.y, -direction.z, 0.0f});
    hkReal const flattest = std::cos(m_info.m_maxSlope);
    hkVector4 supportNormal;
    hkReal bestUpness = -1.0f;
    for (int i = 0; i < contacts.getNumHits(); ++i)
    {
        hkpRootCdPoint const& hit = contacts.getHit(i);
        hkVector4 const& n = hit.m_contact.getNormal();
        // Only surfaces facing against the direction count. A zero direction matches nothing, so
        // the result stays as it was reset.
        if (dot(n, against) <= 0.01f || hit.m_contact.getDistance() > m_info.m_keepContactTolerance)
            continue;
        hkReal const upness = dot(n, m_info.m_up);
        // Walkable normals are summed and normalized at the end: standing in a groove of (0.6,
        // 0.8, 0) and (-0.6, 0.8, 0) gives straight up.
        if (upness >= flattest)
            supportNormal = add(supportNormal, n);
        if (upness > bestUpness)
        {
            bestUpness = upness;
            surfaceInfo.m_surfaceNormal = n;
            // Zero at the distance the proxy tries to keep, negative when closer: a contact at
            // 0.07 with the default 0.05 gives 0.02.
            surfaceInfo.m_surfaceDistanceExcess = hit.m_contact.getDistance() - m_info.m_keepDistance;
            if (hkpRigidBody* body = dynamicBodyOf(hit.m_rootCollidableB))
            {
                surfaceInfo.m_surfaceIsDynamic = true;
                body->getPointVelocity(hit.m_contact.getPosition(), surfaceInfo.m_surfaceVelocity);
            }
        }
    }
    // Still -1 when no contact counted, which leaves the state as reset.
    if (bestUpness < -0.5f)
        return;
    // Some surface was found, so sliding is the least result; a single walkable contact is enough
    // to raise it to supported.
    surfaceInfo.m_supportedState = hkpSurfaceInfo::SLIDING;
    if (dot(supportNormal, supportNormal) > 0.0f)
    {
        surfaceInfo.m_supportedState = hkpSurfaceInfo::SUPPORTED;
        surfaceInfo.m_surfaceNormal = proxyNormalized(supportNormal);
    }
}

void hkpCharacterProxy::integrate(hkStepInfo const& stepInfo, hkVector4 const& gravity)
{
    hkpAllCdPointCollector cast;
    hkpAllCdPointCollector start;
    integrateWithCollectors(stepInfo, gravity, cast, start);
}

void hkpCharacterProxy::integrateWithCollectors(hkStepInfo const& stepInfo, hkVector4 const& gravity,
                                                hkpAllCdPointCollector& castCollector,
                                                hkpAllCdPointCollector& startPointCollector)
{
    hkReal const dt = stepInfo.m_deltaTime;
    // Written as a negation so that a NaN time step is refused along with zero and negative ones.
    if (!m_info.m_shapePhantom || !(dt > 0.0f) || !hkpFinite::check(gravity, "gravity"))
        return;
    gather(startPointCollector);
    std::vector<hkpRootCdPoint> starting = std::move(m_scratchPoints);
    starting.clear();
    for (int i = 0; i < startPointCollector.getNumHits(); ++i)
        starting.push_back(startPointCollector.getHit(i));
    // Listeners are handed a copy of the points; the movement below reads the collectors.
    forEachListener([&](hkpCharacterProxyListener& listener) { listener.processConstraintsCallback(this, starting); });
    m_scratchPoints = std::move(starting);
    hkVector4 velocity = pushBodies(startPointCollector, m_velocity, dt, gravity);

    hkVector4 const move = add({}, velocity, dt);
    hkReal const length = std::sqrt(dot(move, move));
    // At speed 5 and a step of 1/60 the move is 0.083, so two pieces. A proxy at rest still gets
    // one piece, which lets it be pushed out of things that moved into it.
    int const pieces = std::clamp(static_cast<int>(std::ceil(length / kLongestPiece)), 1, kMostPieces);
    bool pushedOut = false;
    for (int i = 0; i < pieces; ++i)
    {
        // Each piece starts from where the last push left the proxy. The move itself is not bent;
        // sliding comes from the push cancelling the part that goes into the surface.
        m_info.m_shapePhantom->setPosition(add(getPosition(), move, 1.0f / static_cast<hkReal>(pieces)));
        gather(castCollector);
        pushedOut = resolvePenetrations(castCollector);
    }
    // Where the last piece pushed nothing out, the proxy stands where those points were gathered.
    if (pushedOut)
        gather(castCollector);
    for (int i = 0; i < castCollector.getNumHits(); ++i)
    {
        hkpRootCdPoint const& hit = castCollector.getHit(i);
        // The small slack keeps a surface counted when the proxy has just been pushed to exactly
        // the kept distance from it.
        if (hit.m_contact.getDistance() > m_info.m_keepDistance + 0.01f)
            continue;
        hkVector4 const n = blockingNormal(hit.m_contact.getNormal());
        hkReal const into = dot(velocity, n);
        // Removes only the part going in: velocity (3, 0, 1) against normal (-1, 0, 0) becomes (0,
        // 0, 1). Dynamic bodies are left out because pushBodies has already charged for them.
        if (into < 0.0f && !dynamicBodyOf(hit.m_rootCollidableB))
            velocity = add(velocity, n, -into);
    }
    m_velocity = velocity;
    updateManifold(castCollector);
}

// Bodies in the way take an impulse of at most the character's strength over the step; the part
// of the velocity they cannot take is lost, as against a fixed surface. Bodies underfoot carry
// the character's weight.
hkVector4 hkpCharacterProxy::pushBodies(hkpAllCdPointCollector const& contacts, hkVector4 velocity, hkReal deltaTime,
                                        hkVector4 const& gravity)
{
    for (int i = 0; i < contacts.getNumHits(); ++i)
    {
        hkpRootCdPoint const& hit = contacts.getHit(i);
        if (hit.m_contact.getDistance() > m_info.m_keepContactTolerance)
            continue;
        hkVector4 const n = blockingNormal(hit.m_contact.getNormal());
        hkReal const into = dot(velocity, n);
        hkpRigidBody* body = dynamicBodyOf(hit.m_rootCollidableB);
        // The weight is applied before the test on approach speed, so a body underfoot is pressed
        // even when the proxy is at rest on it. With the default mass of 0 the impulse is zero.
        if (body && dot(n, m_info.m_up) > 0.5f)
            body->applyPointImpulse(add({}, gravity, m_info.m_characterMass * deltaTime), hit.m_contact.getPosition());
        if (into >= 0.0f)
            continue;
        hkReal taken = 0.0f;
        if (body && body->getMassInv() > 0.0f)
        {
            // The impulse that would give the body the proxy's approach speed. At speed 2 a mass
            // of 100 needs 200, but strength 5000 over 1/60 allows 83.3; the share taken is 0.417,
            // and the proxy keeps about 0.83 of its speed.
            hkReal const needed = -into / body->getMassInv();
            hkpCharacterObjectInteractionEvent event{hit.m_contact.getPosition(), n, std::min(needed, m_info.m_characterStrength * deltaTime),
                                                     deltaTime, into, body->getMassInv(), body};
            // The normal points from the body to the proxy, so the push on the body is along its
            // negative.
            hkpCharacterObjectInteractionResult result{add({}, n, -event.m_objectImpulse), hit.m_contact.getPosition()};
            forEachListener([&](hkpCharacterProxyListener& listener) {
                listener.objectInteractionCallback(this, event, result);
            });
            // Applied after the listeners have run, from the result as it then stands. The proxy's
            // own loss is worked out from the event instead.
            body->applyPointImpulse(result.m_objectImpulse, result.m_impulsePosition);
            taken = event.m_objectImpulse / needed;
        }
        velocity = add(velocity, n, -into * (1.0f - taken));
    }
    return velocity;
}

bool hkpCharacterProxy::resolvePenetrations(hkpAllCdPointCollector const& contacts)
{
    hkVector4 position = getPosition();
    bool pushed = false;
    for (int i = 0; i < contacts.getNumHits(); ++i)
    {
        hkContactPoint const& contact = contacts.getHit(i).m_contact;
        // Measured from the kept gap, not from touching: a contact at -0.02 with a gap of 0.05
        // needs 0.07.
        hkReal const depth = m_info.m_keepDistance - contact.getDistance();
        if (depth <= 0.0f)
            continue;
        hkVector4 const n = blockingNormal(contact.getNormal());
        // A flattened normal is not the direction the gap was measured in, so the push is
        // lengthened to open the full depth along the real one. The floor of 0.1 limits that to
        // ten times the depth.
        hkReal const along = std::max(dot(n, contact.getNormal()), 0.1f);
        position = add(position, n, depth / along);
        pushed = true;
    }
    // Unpushed, the phantom stays put: its overlaps were brought up to date where it stands.
    if (pushed)
        m_info.m_shapePhantom->setPosition(position);
    return pushed;
}

void hkpCharacterProxy::updateManifold(hkpAllCdPointCollector const& contacts)
{
    std::vector<hkpRootCdPoint> now = std::move(m_scratchPoints);
    now.clear();
    for (int i = 0; i < contacts.getNumHits(); ++i)
    {
        hkpRootCdPoint const& hit = contacts.getHit(i);
        bool const listed = std::any_of(now.begin(), now.end(), [&](hkpRootCdPoint const& p) {
            return p.m_rootCollidableB == hit.m_rootCollidableB;
        });
        // One point stands for each touched collidable, the first one gathered, so listeners hear
        // of a collidable once however many points it has.
        if (!listed)
            now.push_back(hit);
    }
    auto has = [](std::vector<hkpRootCdPoint> const& list, hkpRootCdPoint const& point) {
        return std::any_of(list.begin(), list.end(),
                           [&](hkpRootCdPoint const& p) { return p.m_rootCollidableB == point.m_rootCollidableB; });
    };
    // Removals are told before additions, and m_manifold still holds the previous step's contacts
    // during both; it is replaced only afterwards.
    for (hkpRootCdPoint const& point : m_manifold)
        if (!has(now, point))
            forEachListener(
                [&](hkpCharacterProxyListener& listener) { listener.contactPointRemovedCallback(this, point); });
    for (hkpRootCdPoint const& point : now)
        if (!has(m_manifold, point))
            forEachListener([&](hkpCharacterProxyListener& listener) { listener.contactPointAddedCallback(this, point); });
    // The old manifold's room serves the next step's points.
    m_manifold.swap(now);
    m_scratchPoints = std::move(now);
}

// The listeners registered when the call begins, each called once, even when one of them adds or
// removes listeners; the list is copied into kept room, so a warm call allocates nothing.
template <typename Call>
void hkpCharacterProxy::forEachListener(Call const& call)
{
    std::vector<hkpCharacterProxyListener*> listeners = std::move(m_scratchListeners);
    listeners.assign(m_listeners.begin(), m_listeners.end());
    // A listener removed by an earlier callback is still called in this pass, so it must stay
    // alive until the pass ends.
    for (hkpCharacterProxyListener* listener : listeners)
        call(*listener);
    m_scratchListeners = std::move(listeners);
}

void hkpCharacterProxy::addCharacterProxyListener(hkpCharacterProxyListener* listener)
{
    // Null and repeated listeners are ignored. The proxy does not own them, so each must be
    // removed before it is destroyed.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void hkpCharacterProxy::removeCharacterProxyListener(hkpCharacterProxyListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}
