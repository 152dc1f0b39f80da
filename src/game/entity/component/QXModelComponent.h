#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "render/IZKModelComponent.h"

class IZKGSceneCameras;
class ZKGScene;

// An entity's "ModelComponent": bone and helper look-ups in its scene's models, and scaling of
// their skeletons. Holds a reference on the scene. On "DrawSkeleton" it draws the scene's animated
// base pose in red and each model's own pose in blue with the message's shape drawer.
class QXModelComponent : public IZKModelComponent, public ZKUListener
{
public:
    QXModelComponent(ZKURefCountedPtr<ZKGScene> scene, IZKUMessageHandler& handler);
    ~QXModelComponent() override;

    bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const override;
    // False when the bone's model index names no model.
    bool getBoneTransformOrigPoseModelSpace(ZKBone const& bone, ZKUTransform& out) const override;
    // The scene helper's transform; false when there is no helper of that name.
    bool getDummyTransformModelSpace(ZKStringToken const& name, ZKUTransform& out) const override;
    // Scales the reference pose of each model's skeleton once, however many models share it,
    // and brings the models back to the new reference pose. The skeletons belong to the loaded
    // scene file, so every entity on it is scaled alike.
    void scaleSkeleton(float scale) const override;
    // The cameras and helpers of the entity's scene file.
    IZKGSceneCameras const* getSceneCameras() const;

    void processMessage(ZKUMessage const& message) override;

private:
    ZKURefCountedPtr<ZKGScene> mScene;
};
