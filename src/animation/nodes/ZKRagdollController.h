#pragma once
#include "animkit/hkQsTransform.h"
#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbPoweredRagdollControlData.h"
#include "behaviour/hkbRagdollController.h"
#include "physkit/hkpMotion.h"

#include <vector>

class hkaRagdollRigidBodyController;
class hkbCharacter;
class hkbGeneratorOutput;
class hkpConstraintMotor;
struct hkaSkeleton;
struct hkaSkeletonMapper;
struct hkbContext;

// Drives a character's ragdoll from its graph. Each frame preGenerate opens a window (frame lists taken from
// the per-thread scratch memory) in which the graph's ragdoll modifiers give target poses with control data
// for powered joints and keyframed bodies, and motion types; postGenerate then drives the ragdoll and closes
// the window. Without any request the ragdoll is keyframed onto the generated pose. The controller holds one
// reference on its ragdoll, whether enabled or not. Disabled, it drives nothing; enabled again, it drives
// nothing until it is given a ragdoll anew.
class ZKRagdollController : public hkbRagdollController
{
public:
    ZKRagdollController(hkbCharacter* character, bool unused, bool autoAddRemoveRagdollToWorld);
    ~ZKRagdollController() override;
    ZKRagdollController(ZKRagdollController const&) = delete;
    ZKRagdollController& operator=(ZKRagdollController const&) = delete;

    void setRagdoll(hkaRagdollInstance* ragdoll);
    hkaRagdollInstance* getRagdoll() const override { return m_ragdollInstance; }
    void setControllerEnabled(bool enabled) override;
    void setPoweredControllerEnabled(bool enabled) { m_isPoweredControllerEnabled = enabled; }
    void setRigidBodyControllerEnabled(bool enabled) { m_isRigidBodyControllerEnabled = enabled; }

    // Bone weights: one per ragdoll bone; bones weighted over 0 take the targets of their animation bones.
    void setRagdollTargetPose(hkQsTransform const* highResPoseLocal, hkbPoweredRagdollControlData const& data,
                              float const* boneWeights);
    void setRagdollTargetPose(hkQsTransform const* highResPoseLocal,
                              hkaKeyFrameHierarchyUtility::ControlData const& data, float const* boneWeights);
    void setRagdollBoneMotionTypes(std::vector<hkpMotion::MotionType> const& types);
    void setRagdollMotionType(hkpMotion::MotionType type);

    // The ragdoll's pose on the animation skeleton, its unmapped bones taken from poseLocal; null without
    // one.
    hkQsTransform const* getRagdollPose(hkQsTransform const* poseLocal);
    // The root body's placement without its rotation; out is left alone before the ragdoll is placed.
    void getRagdollWorldFromModel(hkQsTransform& out) const;

    void preGenerate(hkReal timestep, hkbContext const& context, hkbGeneratorOutput const& output);
    void postGenerate(hkReal timestep, hkbContext const& context, hkbGeneratorOutput const& output);

    // What the window holds this frame, for the graph's ragdoll nodes and tests.
    std::vector<hkbPoweredRagdollControlData> const& getPoweredControlData() const
    {
        return m_poweredControlData;
    }
    std::vector<hkaKeyFrameHierarchyUtility::ControlData> const& getRigidBodyControlData() const
    {
        return m_rigidBodyControlData;
    }
    hkInt32 const* getPoweredControlDataIndex() const { return m_poweredIndex; }
    hkInt32 const* getRigidBodyControlDataIndex() const { return m_rigidBodyIndex; }
    hkaRagdollRigidBodyController const* getRigidBodyController() const { return m_rigidBodyController; }
    hkQsTransform const* getCurrentPose() const { return m_currentPose; }

private:
    friend struct ZKRagdollControllerReflection;

    bool canDrive() const;
    void deallocate();
    hkaSkeleton const* animationSkeleton() const;
    hkaSkeleton const* ragdollSkeleton() const;
    // The animation bones ragdoll bone belongs to through the ragdoll-to-animation mapper.
    void collectMappedBones(int ragdollBone, std::vector<hkInt16>& bones) const;

    void mapLowResPoseModelToHighResPoseLocal(hkQsTransform const* ragdollModel,
                                              hkQsTransform* highResLocal) const;
    void mapHighResPoseLocalToLowResPoseModel(hkQsTransform const* highResLocal,
                                              hkQsTransform* lowResModel) const;
    void mapHighResPoseLocalToLowResPoseLocal(hkQsTransform const* highResLocal,
                                              hkQsTransform* lowResLocal) const;
    void mapHighResPoseLocalToLowResPoseWorld(hkQsTransform const* highResLocal,
                                              hkQsTransform const& worldFromModel,
                                              hkQsTransform* lowResWorld) const;

    void placeRagdollOnPose(hkbContext const& context, hkbGeneratorOutput const& output);
    void keyframeToPose(hkReal timestep, hkbGeneratorOutput const& output);
    void applyMotionTypesAndConstraints();
    void driveRigidBodies(hkReal timestep);
    int updateJointMotors();
    static void setMotor(hkpConstraintMotor* motor, hkbPoweredRagdollControlData const& control,
                         hkReal weight);
    void releaseFrameLists();

    template <class T> static T* takeScratch(int count);
    template <class T> static void giveScratch(T*& p, int count);

    hkbCharacter* m_character;
    hkaRagdollInstance* m_ragdollInstance = nullptr;
    bool m_firstGenerateAfterRagdollIsAddedToWorld = true;
    bool m_firstGenerateAfterRigidBodyControllerActive = true;
    bool m_autoAddRemoveRagdollToWorld;
    bool m_enabled = true;
    // The controller holds a ragdoll's working data (current pose, kit controller).
    bool m_hasRagdollData = false;
    hkQsTransform* m_currentPose = nullptr;
    bool m_isPoweredControllerEnabled = false;
    bool m_isRigidBodyControllerEnabled = false;
    std::vector<hkbPoweredRagdollControlData> m_poweredControlData;
    // The animation bones a frame's target pose copies, and one mapped chain: kept, so that setting
    // a target pose allocates nothing once they have grown.
    std::vector<hkInt16> m_mappedBones;
    mutable std::vector<hkInt16> m_chainScratch;
    std::vector<hkaKeyFrameHierarchyUtility::ControlData> m_rigidBodyControlData;
    hkaRagdollRigidBodyController* m_rigidBodyController = nullptr;
    // The frame lists, between preGenerate and the end of postGenerate.
    hkInt32* m_poweredIndex = nullptr;
    hkReal* m_poweredWeight = nullptr;
    hkQsTransform* m_poweredTargetPose = nullptr;
    hkInt32* m_rigidBodyIndex = nullptr;
    hkQsTransform* m_rigidBodyTargetPose = nullptr;
    hkpMotion::MotionType* m_motionTypes = nullptr;
    // Sizes of the lists taken this frame.
    int m_frameRagdollBones = 0;
    int m_frameAnimationBones = 0;
};
