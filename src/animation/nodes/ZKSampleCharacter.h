#pragma once
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbEventQueue.h"

#include <vector>

// The stand-in character that a node plays its children on offline: another character's setup, the
// reference pose and the identity placement. Lives no longer than the call that samples with it.
class ZKSampleCharacter : public hkbCharacter
{
public:
    explicit ZKSampleCharacter(hkbCharacterSetup const* setup);

    hkbCharacterSetup const* getSetup() const override { return m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose.empty() ? nullptr : m_pose.data(); }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return nullptr; }
    void getNearbyRigidBodies(hkVector4 const& position, hkReal radius, hkpWorld* world,
                              std::vector<hkpRigidBody*>& out, bool skipOwnBodies,
                              bool skipBodiesWithoutCharacter) override;
    void getNearbyCharacters(hkReal radius, std::vector<hkbCharacter*>& out) override;

    // Bones of the setup's animation skeleton (0 without one).
    int getNumBones() const { return static_cast<int>(m_pose.size()); }

private:
    hkbCharacterSetup const* m_setup;
    hkQsTransform m_worldFromModel;
    std::vector<hkQsTransform> m_pose;
    hkbEventQueue m_queue{hkbEventQueue::kTemporaryCapacity};
};
