// Scenes of the baked sample disc, loaded by name through the program's resource manager: the
// exhibit's camera and helper, the fence's edge chain, the ground's surface and the water's
// trigger, and the animal with its one controller in the reference pose.
#include "animation/ZKBone.h"
#include "animation/ZKGAnimationController.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "render/scene/IZKGSceneTopology.h"
#include "render/scene/ZKGCollisionNode.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneCollisionNodes.h"
#include "render/scene/ZKGSceneEdgeChainList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class SceneSampleDiscTest : public ::testing::Test
{
protected:
    ZKURefCountedPtr<ZKGScene> load(char16_t const* name) const
    {
        return ZKGSceneLoader().loadScene(ZKUResourceName(name), resources);
    }
    // The file's scene, as the scene's physics reads its collision nodes.
    hkxScene const* sceneFile(char16_t const* name) const
    {
        ZKURefCountedConstPtr<ZKGHKXResource> const file =
            resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(name), true, kResourceTypeHkxContainer);
        return file ? static_cast<hkxScene const*>(file->getRootContainer()->findObjectByType("hkxScene"))
                    : nullptr;
    }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
};
} // namespace

TEST_F(SceneSampleDiscTest, TheExhibitsCameraHelperChainSurfaceAndTrigger)
{
    ZKURefCountedPtr<ZKGScene> const exhibit = load(u"models/exhibit/exhibit");
    ASSERT_NE(exhibit, nullptr);
    EXPECT_EQ(exhibit->getTopology(), nullptr);

    // The stage view's camera looks at the exhibit from behind and above, with its cut-offs and
    // pans; the opening flight's, the two side views' and the magic moment's two cameras are beside it.
    ZKGSceneCameraList const& cameras = exhibit->getCameraList();
    ASSERT_EQ(cameras.getNumCameras(), 6u);
    ZKUHandle handle = ZKGSceneCameraList::kNoCamera;
    hkxCamera const* const camera = cameras.getCamera(ZKStringToken("ExhibitCamera"), handle);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(ZKGSceneCameraList::getCameraFrom(camera), ZKUVector3(0, 12, -24));
    EXPECT_EQ(ZKGSceneCameraList::getCameraFocus(camera), ZKUVector3(0, 0, 0));
    EXPECT_EQ(ZKGSceneCameraList::getCameraUp(camera), ZKUVector3(0, 1, 0));
    float nearDistance = 0, farDistance = 0, fov = 0, top = 0, bottom = 0;
    ASSERT_TRUE(cameras.getCameraPerspective(handle, nearDistance, farDistance, fov, top, bottom));
    EXPECT_EQ(nearDistance, 0.5f);
    EXPECT_EQ(farDistance, 400.0f);
    EXPECT_EQ(fov, 0.8f);
    EXPECT_EQ(top, 0.1f);
    EXPECT_EQ(bottom, 0.05f);
    float left = 0, right = 0, up = 0, down = 0;
    ASSERT_TRUE(cameras.getPanCameraParameters(handle, left, right, up, down));
    EXPECT_EQ(left, -30.0f);
    EXPECT_EQ(right, 30.0f);
    EXPECT_EQ(up, 10.0f);
    EXPECT_EQ(down, -5.0f);

    // The animal stands at its helper; the stage view turns about its own.
    ZKUTransform spot;
    ASSERT_TRUE(exhibit->getHelperList().getHelperLocation(ZKStringToken("AnimalSpot"), spot));
    EXPECT_EQ(spot.getTranslation(), ZKUVector3(2, 0, 1));
    ASSERT_TRUE(exhibit->getHelperList().getHelperLocation(ZKStringToken("RotationPivot"), spot));
    EXPECT_EQ(spot.getTranslation(), ZKUVector3(0, 0, 0.5f));

    // The fence's scene has a topology: its chain round the exhibit with the feeler distance.
    ZKURefCountedPtr<ZKGScene> const fence = load(u"models/exhibit/fence");
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(fence->getTopology(), nullptr);
    ZKGSceneEdgeChainList const& chains = fence->getTopology()->getEdgeChainList();
    ASSERT_EQ(chains.numEdgeChains(), 1u);
    EXPECT_EQ(chains.getType(0), 1);
    std::vector<ZKUVector3> points;
    ASSERT_TRUE(chains.getEdgeChain(ZKStringToken("FenceEdge"), points));
    EXPECT_EQ(points.size(), 5u);
    float feeler = 0;
    ASSERT_TRUE(chains.getFeelerDistance(ZKStringToken("FenceEdge"), feeler));
    EXPECT_EQ(feeler, 1.5f);

    // The collision nodes the scene physics reads: the ground's surface and the water's trigger.
    // The scenes keep their files loaded.
    ZKURefCountedPtr<ZKGScene> const groundScene = load(u"models/exhibit/ground");
    ASSERT_NE(groundScene, nullptr);
    ZKGSceneCollisionNodes const ground(sceneFile(u"models/exhibit/ground"));
    ZKGCollisionNode const* const surface = ground.getSurfaceType(ZKStringToken("Ground"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getValue(), 2);
    ZKGSceneCollisionNodes const water(sceneFile(u"models/exhibit/exhibit"));
    ZKGCollisionNode const* const trigger = water.getTrigger(ZKStringToken("WaterTrigger"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getValue(), 1);

    EXPECT_EQ(load(u"models/exhibit/absent"), nullptr);
}

TEST_F(SceneSampleDiscTest, TheAnimalHasOneModelAndOneControllerInTheReferencePose)
{
    ZKURefCountedPtr<ZKGScene> const animal = load(u"models/animal/animal");
    ASSERT_NE(animal, nullptr);
    ASSERT_EQ(animal->getNumModels(), 1u);
    ZKBone head;
    ASSERT_TRUE(animal->findBoneByName(ZKStringToken("Head"), head));
    EXPECT_EQ(head.mModelIndex, 0);
    EXPECT_EQ(head.mBoneIndex, 5);

    ZKRSkeleton::Controllers controllers;
    animal->createAnimationControllers(controllers);
    ASSERT_EQ(controllers.size(), 1u);
    ASSERT_NE(controllers[0], nullptr);
    hkaPose* const pose = animal->getBasePose();
    ASSERT_EQ(pose, &controllers[0]->getPose());
    ZKGModel const& model = *animal->getModel(0);
    ASSERT_EQ(pose->getSkeleton(), model.getSkeleton());
    for (int bone = 0; bone < model.getSkeleton()->m_numBones; ++bone)
    {
        ZKUTransform reference;
        model.getOrigBoneTransform(static_cast<unsigned int>(bone), reference);
        hkVector4 const& posed = pose->getBoneModelSpace(bone).m_translation;
        ZKUVector3 const at = reference.getTranslation();
        EXPECT_NEAR(posed.x, at.x, 1e-5f) << bone;
        EXPECT_NEAR(posed.y, at.y, 1e-5f) << bone;
        EXPECT_NEAR(posed.z, at.z, 1e-5f) << bone;
    }
    delete controllers[0];

    animal->unload();
    EXPECT_EQ(animal->getNumModels(), 0u);
    EXPECT_EQ(animal->getModel(0), nullptr);
}
