#pragma once
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"

#include <memory>
#include <vector>

class ZKRagdollController;
class hkaRagdollInstance;
class hkbEventQueue;

// The engine's character for the kit's graphs: it owns the engine's ragdoll controller and holds a
// reference to its setup. Placement and local pose are made on first request (identity placement,
// identity bones) unless memory is handed in; memory handed in as owned is freed with the
// character or when other memory replaces it.
class hkbSimpleCharacter : public hkbCharacter
{
public:
    // World-object property by which a body names the character it belongs to.
    static constexpr unsigned int kCharacterPropertyKey = 5120;
    // How far inside and outside the sphere a nearby body's closest point is looked for.
    static constexpr hkReal kNearbyTolerance = 0.001f;

    hkbSimpleCharacter();
    ~hkbSimpleCharacter() override;

    // Takes a reference to the setup and drops the one it held.
    void setSetup(hkbCharacterSetup* setup);
    hkbCharacterSetup const* getSetup() const override { return m_setup; }
    hkbCharacterSetup* accessSetup() { return m_setup; }
    hkQsTransform& getWorldFromModel() override;
    hkQsTransform* getPoseLocal() override;
    hkbEventQueue* getEventQueue() override;
    hkbRagdollController* getRagdollController() override;
    ZKRagdollController* getZKRagdollController() { return m_ragdollController; }
    void getNearbyRigidBodies(hkVector4 const& position, hkReal radius, hkpWorld* world,
                              std::vector<hkpRigidBody*>& out, bool skipOwnBodies,
                              bool skipBodiesWithoutCharacter) override;
    void getNearbyCharacters(hkReal radius, std::vector<hkbCharacter*>& out) override;

    void setWorldFromModelMemory(hkQsTransform* transform, bool owned);
    void setPoseLocalMemory(hkQsTransform* transforms, bool owned);
    // Hands the ragdoll to the ragdoll controller.
    void setRagdoll(hkaRagdollInstance* ragdoll);

    // Characters getNearbyCharacters considers.
    std::vector<hkbCharacter*> m_otherCharacters;

private:
    int numAnimationBones() const;
    void freeWorldFromModel();
    void freePoseLocal();

    std::unique_ptr<hkbEventQueue> m_eventQueue;
    ZKRagdollController* m_ragdollController = nullptr;
    hkbCharacterSetup* m_setup = nullptr;
    hkQsTransform* m_worldFromModel = nullptr;
    hkQsTransform* m_poseLocal = nullptr;
    bool m_ownsWorldFromModel = false;
    bool m_ownsPoseLocal = false;
};
