#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkReferencedObject.h"
#include "physkit/hkStepInfo.h"
#include "physkit/hkpCdPoint.h"
#include "physkit/hkpCharacterProxyCinfo.h"

#include <vector>

class hkpAllCdPointCollector;
class hkpCharacterProxyListener;
class hkpShapePhantom;
struct hkpSurfaceInfo;

// A character moved through the world by its velocity: a shape phantom that slides along what it
// touches, keeps the cinfo's distance from surfaces, stops at walls and at slopes steeper than the
// maximum slope, rises over edges low enough to be walked onto, and pushes dynamic bodies with at
// most the character strength. Gravity is the caller's to add to the velocity; the proxy uses it
// only to press on the bodies it stands on. Holds a reference on its phantom.
class hkpCharacterProxy : public hkReferencedObject
{
public:
    explicit hkpCharacterProxy(hkpCharacterProxyCinfo const& info);
    ~hkpCharacterProxy() override;

    void updateFromCinfo(hkpCharacterProxyCinfo const& info);
    void getCinfo(hkpCharacterProxyCinfo& info) const;

    hkVector4 const& getPosition() const;
    // Refused, with a report, when not finite.
    void setPosition(hkVector4 const& position);
    hkVector4 const& getLinearVelocity() const { return m_velocity; }
    void setLinearVelocity(hkVector4 const& velocity);
    hkpShapePhantom* getShapePhantom() const { return m_info.m_shapePhantom; }

    // What lies in the direction (normally down): supported by a surface no steeper than the
    // maximum slope, sliding on a steeper one, or unsupported.
    void checkSupport(hkVector4 const& direction, hkpSurfaceInfo& surfaceInfo) const;

    // One step of movement. The collectors decide which points count: the start collector takes
    // the contacts where the proxy stands, the cast collector those met on the way.
    void integrate(hkStepInfo const& stepInfo, hkVector4 const& gravity);
    void integrateWithCollectors(hkStepInfo const& stepInfo, hkVector4 const& gravity,
                                 hkpAllCdPointCollector& castCollector, hkpAllCdPointCollector& startPointCollector);

    void addCharacterProxyListener(hkpCharacterProxyListener* listener);
    void removeCharacterProxyListener(hkpCharacterProxyListener* listener);
    // The contacts found where the proxy stood after its last step.
    std::vector<hkpRootCdPoint> const& getManifold() const { return m_manifold; }

private:
    void gather(hkpAllCdPointCollector& collector) const;
    // The plane a contact blocks movement with: steep slopes become upright walls.
    hkVector4 blockingNormal(hkVector4 const& normal) const;
    hkVector4 pushBodies(hkpAllCdPointCollector const& contacts, hkVector4 velocity, hkReal deltaTime,
                         hkVector4 const& gravity);
    // Moves the proxy out of what it sinks into; true when it moved.
    bool resolvePenetrations(hkpAllCdPointCollector const& contacts);
    void updateManifold(hkpAllCdPointCollector const& contacts);
    template <typename Call>
    void forEachListener(Call const& call);

    hkpCharacterProxyCinfo m_info;
    hkVector4 m_velocity;
    std::vector<hkpRootCdPoint> m_manifold;
    std::vector<hkpCharacterProxyListener*> m_listeners;
    // Room kept between steps (taken while in use, so a nested call gets room of its own).
    std::vector<hkpRootCdPoint> m_scratchPoints;
    std::vector<hkpCharacterProxyListener*> m_scratchListeners;
};
