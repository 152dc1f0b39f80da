#include "render/scene/ZKGModelMeshSkinned.h"
#include "ModelMeshTestSupport.h"
#include "animation/ZKGSkeleton.h"
#include "animkit/hkaAnimationContainer.h"
#include "core/math/ZKULineSegment.h"
#include "render/ZKRCollisionResult.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/scene/ZKGModel.h"
#include "render/scene/ZKRSkinnerProcessList.h"

#include <gtest/gtest.h>

namespace
{
// An animal: a chain of bones, its model and a skeleton whose one controller holds the pose.
struct Animal
{
    explicit Animal(int bones) : kit(bones), model(container, &kit.skeleton, eControllerType{})
    {
        skeleton.getAnimationControllers().push_back(new ZKGAnimationController(&model));
    }
    hkaPose& pose() { return skeleton.getFirstController()->getPose(); }
    // Moves a bone of the pose along y.
    void lift(int bone, float y)
    {
        hkQsTransform moved = pose().getBoneLocalSpace(bone);
        moved.m_translation.y = y;
        pose().setBoneLocalSpace(bone, moved);
    }

    TestSkeleton kit;
    hkaAnimationContainer container;
    ZKGModel model;
    ZKGSkeleton skeleton;
};

class ZKGModelMeshSkinnedTest : public ModelMeshTest
{
protected:
    ZKGModelMeshSkinnedTest()
    {
        map.SetList(2, &lists[2], false);
        map.SetList(3, &lists[3], false);
        map.SetList(4, &skinner, true);
    }
    ~ZKGModelMeshSkinnedTest() override
    {
        meshes.clear();
        ZKGModelMeshSkinned::sSkinnerType = 5;
    }

    ZKGModelMeshSkinned& makeMesh(FastMesh& fast, Animal& animal)
    {
        meshes.emplace_back(new ZKGModelMeshSkinned(nullptr, fast.source(), &animal.kit.binding,
                                                    &animal.kit.skeleton, nullptr));
        meshes.back()->setMaterial(material);
        return *meshes.back();
    }
    // Collects and prepares the mesh for a frame, as the frame driver and a render list do.
    bool draw(ZKGModelMeshSkinned& mesh, int frame, Animal& animal)
    {
        mesh.collectGeometry(frame, map, ZKUTransform::identity(), &animal.skeleton);
        return mesh.prepare(device);
    }

    ZKRSkinnerProcessList skinner{device};
    std::vector<ZKURefCountedPtr<ZKGModelMeshSkinned>> meshes;
};
} // namespace

// Drawn in two passes of a frame, the mesh adds itself once to the skinning list and is skinned
// once; the next frame value skins it again. In the bind pose the vertices are where the file has
// them, then they follow their bone.
TEST_F(ZKGModelMeshSkinnedTest, SkinnedOncePerFrameValue)
{
    Animal animal(3);
    FastMesh fast(quadVertices(2), kQuadIndices, true);
    ZKGModelMeshSkinned& mesh = makeMesh(fast, animal);
    EXPECT_EQ(skinner.GetCamera(), nullptr);
    // Drawn in no pass: not skinned either.
    mesh.enablePass(0, false);
    mesh.enablePass(1, false);
    mesh.collectGeometry(1, map, ZKUTransform::identity(), &animal.skeleton);
    EXPECT_TRUE(skinner.IsEmpty());
    mesh.enablePass(0, true);
    mesh.enablePass(1, true);
    mesh.collectGeometry(1, map, ZKUTransform::identity(), &animal.skeleton);
    EXPECT_EQ(lists[0].entries.size(), 1u);
    EXPECT_EQ(lists[1].entries.size(), 1u);
    ASSERT_EQ(skinner.getMeshes().size(), 1u);
    EXPECT_EQ(skinner.getMeshes()[0], &mesh);

    ASSERT_TRUE(mesh.prepare(device));
    ASSERT_TRUE(mesh.prepare(device));
    EXPECT_EQ(std::count(device.log.begin(), device.log.end(), "lock"), 1);
    float const* v = device.last->floats();
    EXPECT_FLOAT_EQ(v[0], -1.0f);
    EXPECT_FLOAT_EQ(v[1], -1.0f);
    EXPECT_FLOAT_EQ(v[5], 1.0f) << "normal z";
    EXPECT_FLOAT_EQ(v[6], 0.0f) << "texture u";

    animal.lift(2, 3.0f);
    ASSERT_TRUE(draw(mesh, 2, animal));
    EXPECT_EQ(std::count(device.log.begin(), device.log.end(), "lock"), 2);
    EXPECT_FLOAT_EQ(v[1], 2.0f);
    EXPECT_FLOAT_EQ(v[8 + 1], 2.0f) << "the next vertex too";
    EXPECT_FLOAT_EQ(v[8 + 6], 1.0f) << "texture u of the second vertex, rewritten";

    skinner.Reset();
    EXPECT_TRUE(skinner.IsEmpty());
}

// Two meshes of one animal in one frame fetch the pose's model space once: the second skins with
// what the first fetched, even when the pose changed between them. A mesh of another animal
// fetches its own.
TEST_F(ZKGModelMeshSkinnedTest, MeshesOfOneAnimalFetchThePoseOncePerFrame)
{
    Animal first(2), second(2);
    FastMesh fast(quadVertices(1), kQuadIndices, true);
    ZKGModelMeshSkinned& a = makeMesh(fast, first);
    ZKGModelMeshSkinned& b = makeMesh(fast, first);
    ZKGModelMeshSkinned& c = makeMesh(fast, second);
    ASSERT_TRUE(draw(a, 1, first));
    first.lift(1, 5.0f);
    ASSERT_TRUE(draw(b, 1, first));
    EXPECT_FLOAT_EQ(device.last->floats()[1], -1.0f) << "the pose fetched for the first mesh";
    second.lift(1, 7.0f);
    ASSERT_TRUE(draw(c, 1, second));
    EXPECT_FLOAT_EQ(device.last->floats()[1], 6.0f);
    ASSERT_TRUE(draw(b, 2, first));
    EXPECT_FLOAT_EQ(device.made.at(1)->floats()[1], 4.0f) << "a new frame fetches again";
}

// A lost device takes the device mesh away; the next prepare makes a new one and fills it whole,
// indices and texture coordinates too.
TEST_F(ZKGModelMeshSkinnedTest, ALostDeviceMeshIsMadeAndFilledAgain)
{
    Animal animal(1);
    FastMesh fast(quadVertices(0), kQuadIndices, true);
    ZKGModelMeshSkinned& mesh = makeMesh(fast, animal);
    ASSERT_TRUE(draw(mesh, 1, animal));
    bus.dispatchMessage(RALDeviceLostOrResetMessage(device, true));
    EXPECT_TRUE(mesh.hasDeviceMesh()) << "a reset keeps it";
    bus.dispatchMessage(RALDeviceLostOrResetMessage(device, false));
    EXPECT_FALSE(mesh.hasDeviceMesh());
    ASSERT_TRUE(draw(mesh, 2, animal));
    EXPECT_EQ(device.meshesMade, 2);
    EXPECT_EQ(device.last->indices(), std::vector<unsigned short>(kQuadIndices.begin(), kQuadIndices.end()));
    EXPECT_FLOAT_EQ(device.last->floats()[8 * 2 + 6], 1.0f) << "texture u of vertex 2";
    EXPECT_FLOAT_EQ(device.last->floats()[8 * 2 + 7], 1.0f) << "texture v of vertex 2";
}

// A mesh never skinned has nothing to pick; once drawn, picks hit its skinned triangles in world
// space.
TEST_F(ZKGModelMeshSkinnedTest, RayPicksHitTheLastSkinnedVertices)
{
    Animal animal(1);
    FastMesh fast(quadVertices(0), kQuadIndices, true);
    ZKGModelMeshSkinned& mesh = makeMesh(fast, animal);
    ZKUTransform world;
    world.setTranslation(ZKUVector3(0, 10, 0));
    ZKULineSegment const segment(ZKUVector3(0.5f, 10.5f, 5), ZKUVector3(0, 0, -10));
    ZKUVector3 position;
    ZKRCollisionResult result;
    result.mpPosition = &position;
    EXPECT_FALSE(mesh.rayPick(world, nullptr, segment, &result));
    ASSERT_TRUE(draw(mesh, 1, animal));
    ASSERT_TRUE(mesh.rayPick(world, nullptr, segment, &result));
    EXPECT_NEAR(position.y, 10.5f, 1e-5f);
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
    bus.dispatchMessage(RALDeviceLostOrResetMessage(device, false));
    EXPECT_FALSE(mesh.rayPick(world, nullptr, segment, &result)) << "no device mesh, no pick";
}

// Joints the bone buffer or the binding cannot serve: the mesh is refused with one report and is
// neither skinned nor collected again.
TEST_F(ZKGModelMeshSkinnedTest, MeshesWhoseJointsOverflowTheBuffersAreRefused)
{
    struct Case
    {
        int bones;
        std::uint32_t joint;
    };
    for (Case const c : {Case{3, 3}, Case{3, 0xFFFFFFFFu}, Case{102, 101}})
    {
        reports().clear();
        Animal animal(c.bones);
        FastMesh fast(quadVertices(c.joint), kQuadIndices, true);
        ZKGModelMeshSkinned& mesh = makeMesh(fast, animal);
        EXPECT_FALSE(draw(mesh, 1, animal));
        EXPECT_FALSE(draw(mesh, 2, animal));
        EXPECT_TRUE(mesh.isRefused());
        ASSERT_EQ(reports().size(), 1u) << c.bones << " bones, joint " << c.joint;
        EXPECT_NE(reports()[0].find("is not drawn"), std::string::npos) << reports()[0];
        lists[0].Reset();
        mesh.collectGeometry(3, map, ZKUTransform::identity(), &animal.skeleton);
        EXPECT_TRUE(lists[0].entries.empty());
    }
    EXPECT_EQ(device.meshesMade, 0);
}

// A pose of fewer bones than the mesh's joints refuses the mesh too, when it is first skinned.
TEST_F(ZKGModelMeshSkinnedTest, APoseShorterThanTheJointsIsRefused)
{
    Animal small(1), large(3);
    FastMesh fast(quadVertices(2), kQuadIndices, true);
    ZKGModelMeshSkinned& mesh = makeMesh(fast, large);
    EXPECT_FALSE(draw(mesh, 1, small));
    EXPECT_TRUE(mesh.isRefused());
    EXPECT_EQ(reports().size(), 1u);
}

// An unknown kernel is reported and leaves the vertices as the last frame left them.
TEST_F(ZKGModelMeshSkinnedTest, AnInvalidSkinnerLeavesTheVertices)
{
    Animal animal(1);
    FastMesh fast(quadVertices(0), kQuadIndices, true);
    ZKGModelMeshSkinned& mesh = makeMesh(fast, animal);
    ASSERT_TRUE(draw(mesh, 1, animal));
    ZKGModelMeshSkinned::sSkinnerType = 9;
    animal.lift(0, 4.0f);
    ASSERT_TRUE(draw(mesh, 2, animal));
    EXPECT_FLOAT_EQ(device.last->floats()[1], -1.0f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0], "ERROR: Invalid Skinner!\n");
}
