/*
 * Tests a scene from its single parts up to loading it from a file. Test skeletons feed the model
 * and animation parts directly, and logging subclasses then stand in as the parts of a ZKGScene so
 * that forwarding, unloading and deletion order show up in one shared log. The loader tests write
 * scene files in memory, pass them through a resource and inspect the scene that results. The last
 * test goes through a resource manager that serves a sample file and counts the loads that ask for
 * the cache.
 */
#include "render/scene/ZKGScene.h"
#include "ModelMeshTestSupport.h"
#include "SceneFileWriter.h"
#include "animation/ZKBone.h"
#include "animation/ZKGAnimationController.h"
#include "animkit/hkaAnimationContainer.h"
#include "physics/scene/ZKGScenePhysics.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "render/scene/SceneFileTestSupport.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneEdgeChainList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "render/scene/ZKGSceneModel.h"
#include "render/scene/ZKGSceneTopology.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A container over the test skeletons, in order.
struct Skeletons
{
    explicit Skeletons(int count)
    {
        // Skeleton i is made with the argument 2 + i, so they differ in size: the second has a
        // bone at index 2.
        for (int i = 0; i < count; ++i)
            kits.push_back(std::make_unique<TestSkeleton>(2 + i));
        for (auto& kit : kits)
            list.push_back(&kit->skeleton);
        // The container only points into the vector's storage, so list must not grow or be
        // reassigned after this line.
        container.m_skeletons = list.data();
        container.m_numSkeletons = count;
    }
    // Each kit sits in its own heap allocation, so the skeleton addresses stored in list do not
    // depend on where this vector keeps its elements.
    std::vector<std::unique_ptr<TestSkeleton>> kits;
    std::vector<hkaSkeleton*> list;
    hkaAnimationContainer container;
};

// The controllers that a scene creates belong to the caller. Null entries are fine to delete; the
// vector keeps its now dangling pointers, so it must not be used for access afterwards.
void deleteAll(ZKRSkeleton::Controllers& controllers)
{
    for (ZKGAnimationController* controller : controllers)
        delete controller;
}

std::vector<std::uint8_t> finished(SceneFileWriter const& w)
{
    std::vector<std::uint8_t> bytes;
    // EXPECT is used because the fatal ASSERT macros cannot appear in a function that returns a
    // value. After a failure the test goes on with whatever bytes were written.
    EXPECT_TRUE(w.finish(bytes));
    return bytes;
}

ZKURefCountedConstPtr<ZKGHKXResource> resourceOf(std::vector<std::uint8_t> const& bytes)
{
    ZKURefCountedPtr<ZKGHKXResource> resource(new ZKGHKXResource(ZKUResourceName(u"models/test/scene")));
    auto file = fileOf(bytes);
    EXPECT_TRUE(resource->loadFile(*file));
    return resource;
}

ZKURefCountedPtr<ZKGScene> sceneOf(std::vector<std::uint8_t> const& bytes)
{
    // The bytes take the full route, from file to resource to loader, so a null result can come
    // from any refused stage.
    return ZKGSceneLoader().loadFromHKX(ZKUResourceName(u"models/test/scene"), resourceOf(bytes));
}

float const kSceneTestIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

TEST(ZKGSceneModelTest, OneModelPerSkeletonWithBonesFoundInTheHighestModel)
{
    Skeletons none(0);
    EXPECT_EQ(ZKGSceneModel(none.container).getNumModels(), 0u);

    Skeletons two(2);
    // Both skeletons get a "Head", at bone 1 in the first and bone 2 in the second, so the pair
    // found below tells which model won.
    two.kits[0]->bones[1].m_name = "Head";
    two.kits[1]->bones[2].m_name = "Head";
    ZKGSceneModel models(two.container);
    ASSERT_EQ(models.getNumModels(), 2u);
    EXPECT_EQ(models.getModel(1)->getSkeleton(), &two.kits[1]->skeleton);
    EXPECT_EQ(models.getModel(2), nullptr);
    ZKBone bone;
    ASSERT_TRUE(models.findBoneByName(ZKStringToken("Head"), bone));
    EXPECT_EQ(bone.mModelIndex, 1);
    EXPECT_EQ(bone.mBoneIndex, 2);
    // "Bone0" was not renamed here, and the result again comes from model 1, the highest that has
    // it.
    ASSERT_TRUE(models.findBoneByName(ZKStringToken("Bone0"), bone));
    EXPECT_EQ(bone.mModelIndex, 1);
    EXPECT_EQ(bone.mBoneIndex, 0);
    // Both fields start at 7, a value no lookup here could produce, to reveal a write by the
    // failed search.
    ZKBone untouched{7, 7};
    EXPECT_FALSE(models.findBoneByName(ZKStringToken("Tail"), untouched));
    EXPECT_EQ(untouched.mModelIndex, 7);

    // After unloading, index 0 is out of range and gives null just as index 2 did before.
    models.unload();
    EXPECT_EQ(models.getNumModels(), 0u);
    EXPECT_EQ(models.getModel(0), nullptr);
}

TEST(ZKGSceneAnimationTest, OnlyModelZeroGetsAControllerWhosePoseIsTheBasePose)
{
    Skeletons three(3);
    ZKGSceneModel models(three.container);
    ZKGSceneAnimation animation(models);
    EXPECT_EQ(animation.getBasePose(), nullptr) << "no controller made yet";

    ZKRSkeleton::Controllers controllers;
    animation.createAnimationControllers(controllers);
    // The list gets one entry per model, with null for each model after the first, so that an
    // index into it is also a model index.
    ASSERT_EQ(controllers.size(), 3u);
    ASSERT_NE(controllers[0], nullptr);
    EXPECT_EQ(controllers[1], nullptr);
    EXPECT_EQ(controllers[2], nullptr);
    EXPECT_EQ(controllers[0]->getModel(), models.getModel(0));
    // The base pose is the controller's own pose object and not a copy, so the pointer is only
    // good while that controller lives. The comparisons therefore come before deleteAll.
    EXPECT_EQ(animation.getBasePose(), &controllers[0]->getPose());
    EXPECT_EQ(static_cast<ZKGSceneAnimation const&>(animation).getBasePose(), &controllers[0]->getPose());
    deleteAll(controllers);

    // Extra entries are dropped.
    ZKRSkeleton::Controllers longer(5, nullptr);
    animation.createAnimationControllers(longer);
    EXPECT_EQ(longer.size(), 3u);
    deleteAll(longer);
}

TEST(ZKGSceneAnimationTest, ASceneWithoutModelsMakesNoController)
{
    Skeletons none(0);
    ZKGSceneModel models(none.container);
    ZKGSceneAnimation animation(models);
    ZKRSkeleton::Controllers controllers;
    animation.createAnimationControllers(controllers);
    EXPECT_TRUE(controllers.empty());
    EXPECT_EQ(animation.getBasePose(), nullptr);
}

namespace
{
// Parts that log what happens to them.
using Log = std::vector<std::string>;
// Lives at namespace scope and so outlasts each LoggingPhysics that is constructed from it.
hkRootLevelContainer const kNoRoot;

// The log is held by reference, here and in the other logging parts, and the destructors write to
// it. It must therefore outlive the scene that deletes the parts.
class LoggingPhysics : public ZKGScenePhysics
{
public:
    explicit LoggingPhysics(Log& log) : ZKGScenePhysics(kNoRoot), mLog(log) {}
    ~LoggingPhysics() override { mLog.push_back("~physics"); }
    // Only logs and does not call the base class, unlike the models' unload, whose effect the test
    // checks as well.
    void unload() override { mLog.push_back("unload physics"); }
    // A value that float holds exactly, so the forwarded result can be compared with EXPECT_EQ.
    float getVolume() const override { return 3.5f; }

private:
    Log& mLog;
};

class LoggingModels : public ZKGSceneModel
{
public:
    LoggingModels(hkaAnimationContainer const& container, Log& log) : ZKGSceneModel(container), mLog(log) {}
    ~LoggingModels() override { mLog.push_back("~models"); }
    void unload() override
    {
        mLog.push_back("unload models");
        // The base call does the real work: without it the model count would not drop to 0 after
        // the scene's unload.
        ZKGSceneModel::unload();
    }

private:
    Log& mLog;
};

class LoggingAnimation : public ZKGSceneAnimation
{
public:
    LoggingAnimation(IZKGSceneModel& models, Log& log) : ZKGSceneAnimation(models), mLog(log) {}
    ~LoggingAnimation() override { mLog.push_back("~animation"); }

private:
    Log& mLog;
};

// Combines real camera and helper lists with a made-up attribute read, so forwarding can be tested
// without any camera in the scene.
class LoggingCameras : public IZKGSceneCameras
{
public:
    LoggingCameras(hkaAnimationContainer const& container, hkxScene const& scene, Log& log)
        : mCameras(container, scene), mHelpers(scene), mLog(log)
    {
    }
    ~LoggingCameras() override { mLog.push_back("~cameras"); }
    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    void readIntListAttributeForObj(void*, char const* attribute,
                                    ZKGHKXFlagFieldAttributeLoader::Field& out) const override
    {
        // The object is ignored and the length of the attribute's name is returned. "abc" gives 3,
        // which proves that the name reached this part.
        out.push_back(static_cast<int>(std::string(attribute).size()));
    }

private:
    ZKGSceneCameraList mCameras;
    ZKGSceneHelperList mHelpers;
    Log& mLog;
};

class LoggingTopology : public ZKGSceneTopology
{
public:
    LoggingTopology(hkxScene const& scene, Log& log) : ZKGSceneTopology(scene), mLog(log) {}
    ~LoggingTopology() override { mLog.push_back("~topology"); }

private:
    Log& mLog;
};
} // namespace

// The scene forwards to its parts, unloads models before physics and deletes the parts in its order.
TEST(ZKGSceneTest, ForwardsToItsPartsAndDeletesThemInOrder)
{
    Log log;
    Skeletons two(2);
    two.kits[1]->bones[0].m_name = "Head";
    hkxScene const scene;
    {
        // Created ahead of the other parts because the animation and the scene both need the same
        // models object.
        auto* models = new LoggingModels(two.container, log);
        // The scene takes over all five parts, so none is deleted here. Topology is passed as a
        // pointer, since a scene may have none.
        ZKURefCountedPtr<ZKGScene> made(
            new ZKGScene(*new LoggingPhysics(log), *new LoggingAnimation(*models, log), *models,
                         *new LoggingCameras(two.container, scene, log), new LoggingTopology(scene, log)));
        ZKGScene& s = *made;
        EXPECT_EQ(made->getRefCount(), 1);
        EXPECT_NE(s.getTopology(), nullptr);
        EXPECT_EQ(s.getVolume(), 3.5f);
        EXPECT_EQ(s.getRigidBodyCount(), 0u);
        EXPECT_EQ(s.getNumModels(), 2u);
        EXPECT_EQ(s.getModel(1), models->getModel(1));
        ZKBone bone;
        ASSERT_TRUE(s.findBoneByName(ZKStringToken("Head"), bone));
        EXPECT_EQ(bone.mModelIndex, 1);
        ZKGHKXFlagFieldAttributeLoader::Field field;
        s.readIntListAttributeForObj(nullptr, "abc", field);
        EXPECT_EQ(field, ZKGHKXFlagFieldAttributeLoader::Field{3});
        EXPECT_EQ(s.getCameraList().getNumCameras(), 0u);

        ZKRSkeleton::Controllers controllers;
        s.createAnimationControllers(controllers);
        ASSERT_EQ(controllers.size(), 2u);
        EXPECT_EQ(s.getBasePose(), &controllers[0]->getPose());
        // Done while the models are still loaded, before the unload below empties them.
        deleteAll(controllers);

        // Unloading releases the contents but keeps the parts alive: the log must show the two
        // unload entries and no destructor yet.
        s.unload();
        EXPECT_EQ(s.getNumModels(), 0u);
        EXPECT_EQ(log, (Log{"unload models", "unload physics"}));
        // Cleared so that the final comparison sees nothing but the destructors.
        log.clear();
    }
    // Leaving the block dropped the only reference. Animation goes before models, which it was
    // built on, and topology goes last.
    EXPECT_EQ(log, (Log{"~cameras", "~animation", "~models", "~physics", "~topology"}));
}

TEST(ZKGSceneLoaderTest, FilesThatAreNoWholeSceneGiveNoScene)
{
    ZKGSceneLoader const loader;
    ZKUResourceName const name(u"models/test/scene");
    // A null resource must be refused before anything is read from it.
    EXPECT_EQ(loader.loadFromHKX(name, nullptr), nullptr);
    // A resource that never loaded has no root container.
    EXPECT_EQ(loader.loadFromHKX(name, ZKURefCountedConstPtr<ZKGHKXResource>(new ZKGHKXResource(name))),
              nullptr);
    // A file without a scene.
    EXPECT_EQ(sceneOf(emptySceneFile()), nullptr);
    // A scene without a root node.
    SceneFileWriter w;
    // The file is well formed and does hold a scene, but that scene names no root node, which is
    // enough to reject it.
    w.root("Scene Data", w.scene("", SceneFileWriter::kNone, {}, {}, {}, {}));
    EXPECT_EQ(sceneOf(finished(w)), nullptr);
}

// The loader builds a model per skeleton, the camera attachments and the helpers of a file; a file
// without edge chains has no topology.
TEST(ZKGSceneLoaderTest, BuildsTheModelsCamerasAndHelpersOfAFile)
{
    SceneFileWriter w;
    float const from[3] = {0, 1, 2}, focus[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    // This one camera is referred to three times below: by the node "Cam", by the scene's camera
    // list and by the bone attachment.
    auto const camera = w.camera(from, focus, up, 0.7f, 100, 1);
    // The value 5 is 4 + 1, so bits 0 and 2 are set and the field read at the end must be {0, 2}.
    auto const camNode = w.node("Cam", camera, kSceneTestIdentity, {},
                                {w.attributeGroup("Attributes", {{"hide", w.sparselyAnimatedInt(5)}})});
    auto const spot = w.node("Spot", SceneFileWriter::kNone, kSceneTestIdentity, {}, {});
    auto const root = w.node("Root", SceneFileWriter::kNone, kSceneTestIdentity, {camNode, spot}, {});
    w.root("Scene Data", w.scene("", root, {}, {}, {camera}, {}));
    // Each bone is given with its parent's index, -1 for none. "Head" is the second entry, hence
    // bone index 1 below.
    auto const skeleton = w.skeleton("Rig", {{"Base", -1}, {"Head", 0}});
    w.root("Animation Data",
           w.animationContainer({skeleton}, {w.boneAttachment("Cam", camera, 1, kSceneTestIdentity)}, {}));
    ZKURefCountedPtr<ZKGScene> const scene = sceneOf(finished(w));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getNumModels(), 1u);
    ZKBone head;
    EXPECT_TRUE(scene->findBoneByName(ZKStringToken("Head"), head));
    EXPECT_EQ(head.mBoneIndex, 1);
    EXPECT_EQ(scene->getTopology(), nullptr);
    ASSERT_EQ(scene->getCameraList().getNumCameras(), 1u);
    EXPECT_EQ(ZKGSceneCameraList::getCameraFrom(scene->getCameraList().getCamera(ZKStringToken("Cam"))),
              ZKUVector3(0, 1, 2));
    // "Root" takes helper index 0. "Cam" holds an object and is no helper, so "Spot" comes next
    // with index 1.
    EXPECT_EQ(scene->getHelperList().getHelperIndex(ZKStringToken("Spot")), 1);
    // The flags of the node that holds the camera: bits 0 and 2.
    ZKGHKXFlagFieldAttributeLoader::Field hidden;
    // The reader takes a plain void pointer as the object's identity, so the const of the camera
    // has to be cast away.
    scene->readIntListAttributeForObj(
        const_cast<hkxCamera*>(scene->getCameraList().getCamera(ZKStringToken("Cam"))), "hide", hidden);
    EXPECT_EQ(hidden, (ZKGHKXFlagFieldAttributeLoader::Field{0, 2}));
    ZKRSkeleton::Controllers controllers;
    scene->createAnimationControllers(controllers);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_NE(scene->getBasePose(), nullptr);
    deleteAll(controllers);
}

namespace
{
// Serves baked scene files of the sample disc by name as type 19 and counts cached loads.
class DiscScenes : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Counted before the name and type are looked at, so a request that ends in null is
        // counted too.
        cachedLoads += useCache ? 1 : 0;
        std::u16string const path(name.getStr().c_str());
        if (type != ZKGHKXResource::getStaticResourceType() || path != u"models/exhibit/fence")
            return nullptr;
        // Each call builds a new resource. Nothing is cached here; only the wish for the cache is
        // recorded.
        return resourceOf(readSceneBytes("exhibit/00_Retail/fence.hkx"));
    }
    // Mutable because the overridden load is const.
    mutable int cachedLoads = 0;
};
} // namespace

TEST(ZKGSceneLoaderTest, LoadsTheNamedFileThroughTheCacheWithTopologyForItsEdgeChains)
{
    DiscScenes manager;
    ZKGSceneLoader const loader;
    EXPECT_EQ(loader.loadScene(ZKUResourceName(u"models/exhibit/absent"), manager), nullptr);
    ZKURefCountedPtr<ZKGScene> const fence =
        loader.loadScene(ZKUResourceName(u"models/exhibit/fence"), manager);
    // Both requests, the one for the absent file and the one for the fence, must have asked for
    // the cache.
    EXPECT_EQ(manager.cachedLoads, 2);
    ASSERT_NE(fence, nullptr);
    // Checked first because the next line dereferences the topology.
    ASSERT_NE(fence->getTopology(), nullptr);
    ZKGSceneEdgeChainList const& chains = fence->getTopology()->getEdgeChainList();
    ASSERT_EQ(chains.numEdgeChains(), 1u);
    float feeler = 0;
    EXPECT_TRUE(chains.getFeelerDistance(ZKStringToken("FenceEdge"), feeler));
    EXPECT_EQ(feeler, 1.5f);
}
