// The sample exhibit on the program's services over the baked disc, loaded as a setting as the
// opening story asks for it: the entities its setting file and instance name are in the view,
// framed by the camera the camera factory made from its backdrop's camera description, current in
// the program's camera manager, and lit by the backdrop's clone of the default rig.
#include "console/VI.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/render/ZKViewRenderer.h"
#include "entity/render/ZKViewRendererModel.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/setting/IZKSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/camera/QXCameraStageView.h"
#include "game/camera/QXCameraStageViewController.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/component/QXAnimationComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRShadowMapMgr.h"
#include "render/scene/ZKGModel.h"
#include "render/scene/ZKGModelMeshSkinned.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

namespace
{
// The exhibit's drawn top-level entities, in the order made.
constexpr char const* kSampleExhibitDrawn[] = {"Sky", "Ground", "Fence", "Rocks", "Water", "Tree", "ToyBall", "Animal"};

// The names of the entities the view renderer draws in a group.
std::vector<std::string> namesInGroup(ZKViewRenderer const& viewRenderer, ZKIdentifier const& group)
{
    std::vector<std::string> names;
    if (ZKViewRendererModel::Models const* models = viewRenderer.getModel().findGroup(group))
    {
        for (ZKEntityRendererModel const* model : *models)
        {
            names.emplace_back(model->getEntity().getName().getStr().c_str());
        }
    }
    return names;
}

void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

TEST(SampleExhibitSampleDiscTest, TheExhibitIsInViewFramedByItsFactoryMadeCameraAndLitByTheDefaultRig)
{
    // The clock stands still, so the opening flight has not started when the camera is read however
    // long loading took on a busy machine.
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    QXSettingManager const& view = services.getSettingManager();
    EXPECT_FALSE(view.hasSetting());
    ASSERT_TRUE(loadSampleExhibitSetting(services));

    EXPECT_TRUE(view.hasSetting());
    ZKIdentifier const exhibit = view.getBackdropName();
    EXPECT_EQ(std::string(exhibit.getToken().getStr().c_str()), "SampleExhibit");
    for (char const* name : kSampleExhibitDrawn)
    {
        EXPECT_NE(sampleExhibitEntity(services, name), nullptr) << name;
    }
    // The fence's boulder is made with it, right after it.
    EXPECT_EQ(namesInGroup(services.getViewRenderer(), exhibit),
              (std::vector<std::string>{"Sky", "Ground", "Fence", "FenceBoulder", "Rocks", "Water", "Tree", "ToyBall",
                                        "ToyBox", "Animal", "Penguin", "Monkey"}));

    // The loaded exhibit ends the memory manager's start-up phase: small blocks now come from the
    // unit heaps.
    auto const& allocator =
        static_cast<MemAllocatorWii const&>(*IZKMemoryManager::getInstance()->getMemoryAllocator());
    unsigned long const unitBytes = allocator.getUnitHeapMemoryInUse();
    void* const small = zkAllocateMemory(8, kAllocBucketGeneral);
    EXPECT_EQ(allocator.getUnitHeapMemoryInUse(), unitBytes + 8);
    zkDeallocateMemory(small);

    // The ground stands where it was modelled, the animal at the exhibit's "AnimalSpot", turned.
    ZKEntity const& ground = *static_cast<ZKEntity*>(sampleExhibitEntity(services, "Ground"));
    ZKEntity const& animal = *static_cast<ZKEntity*>(sampleExhibitEntity(services, "Animal"));
    expectNear(ground.getWorldTranslation(), ZKUVector3(0, 0, 0));
    expectNear(animal.getWorldTranslation(), ZKUVector3(2, 0, 1));
    ZKUTransform const& turned = animal.getWorldTransform();
    expectNear(ZKUVector3(turned(0, 2), turned(1, 2), turned(2, 2)), ZKUVector3(0, 0, -1));
    // Each drawn entity's component holds one controller: the animal's over its own skeleton, in the
    // skeleton's reference pose (the bind pose its skinned mesh is drawn in); the others over the
    // one-bone static skeleton made for a scene that has none.
    for (char const* name : kSampleExhibitDrawn)
    {
        auto const* const entity = static_cast<ZKEntity const*>(sampleExhibitEntity(services, name));
        ASSERT_NE(entity, nullptr) << name;
        auto const& held = static_cast<QXAnimationComponent const&>(*entity->getAnimationComponent());
        ASSERT_EQ(held.getAnimationControllers().size(), 1u) << name;
        EXPECT_EQ(held.getAnimationControllers()[0]->getModel()->getSkeleton()->m_numBones, entity == &animal ? 22 : 1)
            << name;
    }
    auto const& animation = static_cast<QXAnimationComponent const&>(*animal.getAnimationComponent());
    ASSERT_EQ(animation.getAnimationControllers().size(), 1u);
    ZKGModel const& skeletonModel = *animation.getAnimationControllers()[0]->getModel();
    for (int bone = 0; bone < 22; ++bone)
    {
        ZKUTransform posed;
        ZKUTransform bind;
        ASSERT_TRUE(animation.getAnimatedBoneTransformModelSpace(ZKBone{0, bone}, posed));
        skeletonModel.getOrigBoneTransform(static_cast<unsigned int>(bone), bind);
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                EXPECT_NEAR(posed(row, column), bind(row, column), 1e-4f) << bone;
            }
        }
    }
    ZKUTransform untouched;
    EXPECT_FALSE(animation.getAnimatedBoneTransformModelSpace(ZKBone{1, 0}, untouched)) << "no second model";
    EXPECT_FALSE(animation.getAnimatedBoneTransformModelSpace(ZKBone{0, 22}, untouched)) << "no 23rd bone";

    // The camera manager draws through the stage view, the one the backdrop's camera set made active
    // and the only one registered. Its opening flight starts from the higher scene camera, where the
    // stage view stands until time moves, and lands on the scene camera "ExhibitCamera".
    QXCameraMgr const& cameras = services.getCameraMgr();
    ASSERT_TRUE(cameras.hasCurrentCamera());
    ZKCameraBase const* const camera = sampleExhibitCamera(services);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(cameras.getCurrentCamera(), static_cast<ZKRCamera const*>(camera));
    ASSERT_EQ(cameras.getNumCameras(), 1u);
    EXPECT_EQ(cameras.getCamera(0), camera);
    EXPECT_EQ(typeid(*camera), typeid(QXCameraStageView));
    EXPECT_EQ(camera->getCameraType(), 3);
    EXPECT_EQ(std::string(camera->getName().getStr().c_str()), "ExhibitCamera");
    expectNear(camera->getPosition(), ZKUVector3(0, 20, -34));
    ZKUVector3 const fromHigh = ZKUVector3(0, -20, 34) * (1.0f / std::sqrt(20.0f * 20.0f + 34.0f * 34.0f));
    expectNear(camera->getViewDir(), fromHigh);
    auto const* const stage = dynamic_cast<QXCameraStageViewController const*>(camera->getController());
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->getPreRoll().isValid());
    expectNear(stage->getDefaultState()->getCameraPosition(), ZKUVector3(0, 12, -24));
    ZKUVector3 const towardsFocus =
        ZKUVector3(0, -12, 24) * (1.0f / std::sqrt(12.0f * 12.0f + 24.0f * 24.0f));
    expectNear(stage->getDefaultState()->getCameraViewDir(), towardsFocus);
    EXPECT_FLOAT_EQ(camera->getNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera->getFarClip(), 400.0f);
    EXPECT_FLOAT_EQ(camera->getFOVY(), 0.8f);
    // A game camera takes the scene camera's lens without its cut-offs.
    EXPECT_FLOAT_EQ(camera->getTopCrop(), 0.0f);
    EXPECT_FLOAT_EQ(camera->getBottomCrop(), 0.0f);
    // The description's shadow box, not the default one: centre and half of each size.
    expectNear(cameras.getCurrentCameraShadowBox().getPos(), ZKUVector3(0, 1, 0));
    expectNear(cameras.getCurrentCameraShadowBox().getHalfExtents(), ZKUVector3(16, 4, 16));
    expectNear(camera->getShadowFocusBox().getHalfExtents(), ZKUVector3(16, 4, 16));

    // A clone of the default rig of its own, at the rig's first time of day.
    ZKRLightRig* const rig = view.getLightRig();
    ASSERT_NE(rig, nullptr);
    ZKURefCountedConstPtr<ZKRLightRig> const cached =
        services.getResourceSystem().getResourceManager().loadTypedConst<ZKRLightRig>(
            ZKUResourceName(ZKRLightRig::kDefaultLightRigResourceName), true,
            ZKRLightRig::getStaticResourceType());
    EXPECT_NE(rig, cached.get());
    EXPECT_EQ(rig->getCurrentTODIndex(), 0);
    EXPECT_EQ(rig->getNumLights(), 4);
}

// Drawn by the program's frame renderer with the program's shadow manager: the whole exhibit, the
// three animals' skinned meshes skinned for the frame in their bind poses, the fence, rocks and
// animals casting shadows on the ground.
TEST(SampleExhibitSampleDiscTest, TheFrameRendererDrawsTheExhibitWithTheAnimalInItsBindPose)
{
    DrawnFrames const drawn;
    // Nothing pumps, so the clock stands still and the water shows one ripple frame on every run.
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getAppRenderer(), nullptr);
    ASSERT_NE(services.getShadowSystem()->getShadowManager(), nullptr);
    IQXAppRenderer& frames = *services.getAppRenderer();
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    auto draw = [&]
    {
        frames.drawApp(true, view.getLightRig(), nullptr, services.getShadowSystem()->getShadowManager(),
                       nullptr, view.getBackdropName(), view.getSetting()->getWater(), false, false);
    };
    skipSampleExhibitActivationFrames(services, draw);
    // A frame is shown at the start of the next. The shadow casters are gathered against the shadow
    // camera's fit of the frame before, so the second frame is the first with its shadows in place.
    draw();
    draw();
    draw();
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zk-sample-exhibit-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(VIStandInWriteScreenshot(shot.string().c_str()));
    GoldenPicture picture;
    ASSERT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    // The clock stands still, so the stage view stands where its opening flight starts, above its
    // home: only the compilers' floating point may move a few pixels.
    EXPECT_TRUE(matchesGolden("sample_exhibit_frame", picture, 4, 100));

    ZKEntity& animal = *static_cast<ZKEntity*>(sampleExhibitEntity(services, "Animal"));
    IZKEntityRenderer* const renderer = services.getViewRenderer().getRendererForEntity(animal);
    ASSERT_NE(renderer, nullptr);
    IZKRModel const& model = *static_cast<ZKEntityRendererModel*>(renderer)->getModel();
    ASSERT_EQ(model.getNumMeshes(), 3u) << "the coat's and the eyes' sections, and the collar";
    for (unsigned int i = 0; i < 2; ++i)
    {
        auto const* skinned = dynamic_cast<ZKGModelMeshSkinned const*>(model.getMesh(i).get());
        ASSERT_NE(skinned, nullptr);
        EXPECT_EQ(skinned->getLastPreparedFrame(), frames.getCurrentFrameID());
    }
    EXPECT_EQ(model.getMesh(2)->getName(), ZKStringToken("TapirCollar"));
    EXPECT_EQ(dynamic_cast<ZKGModelMeshSkinned const*>(model.getMesh(2).get()), nullptr) << "it rides the neck bone";
}
