#pragma once
#include "core/math/ZKURefCounted.h"
#include "physics/IZKGScenePhysics.h"
#include "render/scene/IZKGSceneAnimation.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/IZKGSceneModel.h"

class IZKGSceneTopology;

// Everything one scene file gives an entity: models, animation controllers, physics, cameras and
// helper locators, and, when the file has edge chains, a topology. It forwards each operation to
// the part that owns it; it owns the parts. Shared through ZKURefCountedPtr<ZKGScene>.
class ZKGScene : public ZKURefCounted,
                 public IZKGScenePhysics,
                 public IZKGSceneAnimation,
                 public IZKGSceneCameras,
                 public IZKGSceneModel
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(48);
    // The bucket of each part.
    static constexpr eAllocBucket kPartAllocBucket = static_cast<eAllocBucket>(13);

    // Takes ownership of the five parts; topology may be null.
    ZKGScene(IZKGScenePhysics& physics, IZKGSceneAnimation& animation, IZKGSceneModel& models,
             IZKGSceneCameras& cameras, IZKGSceneTopology* topology);
    // Deletes the cameras, animation, models and physics parts, then the topology.
    ~ZKGScene() override;
    ZKGScene(ZKGScene const&) = delete;
    ZKGScene& operator=(ZKGScene const&) = delete;

    // Null when the scene file has no edge chains.
    IZKGSceneTopology* getTopology() const { return mpTopology; }

    // Drops the models, then the physics data; cameras and topology stay.
    void unload() override;

    void loadPhysicsData(hkRootLevelContainer const& root) override { mPhysics.loadPhysicsData(root); }
    hkpRigidBody* findRigidBody(ZKStringToken const& name) const override
    {
        return mPhysics.findRigidBody(name);
    }
    hkpRigidBody* getRigidBody(unsigned int index) const override { return mPhysics.getRigidBody(index); }
    unsigned int getRigidBodyCount() const override { return mPhysics.getRigidBodyCount(); }
    bool getZKCustomShapeList(BodyList& out, ZKCustomShapeProperties property) const override
    {
        return mPhysics.getZKCustomShapeList(out, property);
    }
    bool getShapeList(ShapeMap& out, eZKCollisionLayer layer) const override
    {
        return mPhysics.getShapeList(out, layer);
    }
    unsigned int getConstraintCount() const override { return mPhysics.getConstraintCount(); }
    hkpConstraintInstance* getConstraintInstance(unsigned int index) const override
    {
        return mPhysics.getConstraintInstance(index);
    }
    float getVolume() const override { return mPhysics.getVolume(); }
    ZKUVector3 getAABBHalfExtents() const override { return mPhysics.getAABBHalfExtents(); }
    hkaRagdollInstance* getRagdollInstance() const override { return mPhysics.getRagdollInstance(); }

    void createAnimationControllers(ZKRSkeleton::Controllers& out) override
    {
        mAnimation.createAnimationControllers(out);
    }
    hkaPose* getBasePose() override { return mAnimation.getBasePose(); }
    hkaPose const* getBasePose() const override
    {
        return static_cast<IZKGSceneAnimation const&>(mAnimation).getBasePose();
    }

    ZKGSceneCameraList const& getCameraList() const override { return mCameras.getCameraList(); }
    ZKGSceneHelperList const& getHelperList() const override { return mCameras.getHelperList(); }
    void readIntListAttributeForObj(void* object, char const* attribute,
                                    ZKGHKXFlagFieldAttributeLoader::Field& out) const override
    {
        mCameras.readIntListAttributeForObj(object, attribute, out);
    }

    bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const override
    {
        return mModels.findBoneByName(name, bone);
    }
    unsigned int getNumModels() const override { return mModels.getNumModels(); }
    ZKGModel* getModel(unsigned int index) override { return mModels.getModel(index); }
    ZKGModel const* getModel(unsigned int index) const override
    {
        return static_cast<IZKGSceneModel const&>(mModels).getModel(index);
    }

private:
    IZKGScenePhysics& mPhysics;
    IZKGSceneAnimation& mAnimation;
    IZKGSceneModel& mModels;
    IZKGSceneCameras& mCameras;
    IZKGSceneTopology* mpTopology;
};
