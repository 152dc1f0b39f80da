#pragma once
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <string>
#include <vector>

// A character over a skeleton of a chain: Pelvis at the root, then Spine1 and the ribcage bone
// (named as given) 0.5 forward each, then Neck1, Neck2 and Head 0.2 up each; the pose starts at
// the reference pose and the character at the origin facing +z.
class NodesTestCharacter : public hkbCharacter
{
public:
    explicit NodesTestCharacter(char const* ribcageName = "Ribcage")
        : m_names{"Pelvis", "Spine1", ribcageName, "Neck1", "Neck2", "Head"}
    {
        static constexpr hkReal kForward[] = {0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f};
        static constexpr hkReal kUp[] = {0.0f, 0.0f, 0.0f, 0.2f, 0.2f, 0.2f};
        for (int i = 0; i < kBones; ++i)
        {
            m_bones[i].m_name = m_names[i].c_str();
            m_bonePointers[i] = &m_bones[i];
            m_parents[i] = static_cast<hkInt16>(i - 1);
            m_reference[i].setIdentity();
            m_reference[i].m_translation = {0.0f, kUp[i], kForward[i], 0.0f};
            m_pose[i] = m_reference[i];
        }
        m_skeleton.m_parentIndices = m_parents;
        m_skeleton.m_numParentIndices = kBones;
        m_skeleton.m_bones = m_bonePointers;
        m_skeleton.m_numBones = kBones;
        m_skeleton.m_referencePose = m_reference;
        m_skeleton.m_numReferencePose = kBones;
        m_setup.m_animationSkeleton = &m_skeleton;
        m_worldFromModel.setIdentity();
        m_context.m_character = this;
    }

    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose; }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return nullptr; }
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool,
                              bool) override
    {
    }
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    // An output holding the character's pose and placement, as a clip in place would give.
    hkbGeneratorOutput makeOutput() const
    {
        hkbGeneratorOutput output(kBones);
        for (int i = 0; i < kBones; ++i)
            output.accessPoseLocal()[i] = m_pose[i];
        output.getWorldFromModel() = m_worldFromModel;
        return output;
    }

    static constexpr int kBones = 6;
    std::string m_names[kBones];
    hkaBone m_bones[kBones];
    hkaBone* m_bonePointers[kBones] = {};
    hkInt16 m_parents[kBones] = {};
    hkQsTransform m_reference[kBones];
    hkQsTransform m_pose[kBones];
    hkaSkeleton m_skeleton;
    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    hkbEventQueue m_queue;
    hkbContext m_context;
};
