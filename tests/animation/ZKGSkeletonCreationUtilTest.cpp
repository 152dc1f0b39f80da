/*
 * Builds a small scene by hand and checks the skeleton container made for it when the scene brings
 * none. The fixture links nodes, meshes and a camera into a tree; the utility walks that tree and
 * hangs what it finds on a single root bone. The tests then compare names, objects and positions
 * of the attachments in tree order. Containers created here are released with
 * ZKGHKXResource::deleteManuallyCreatedAnimData, while the scene's nodes, meshes and frames belong
 * to the fixture and must outlive the calls that read them.
 */
#include "animation/ZKGSkeletonCreationUtil.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "core/string/ZKUnicodeString.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGHKXResource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A scene of nodes without a skeleton: Rock (a mesh 1 m along x), a group 2 m up holding Pebble
// (a mesh 3 m along z from it) and the camera, and Bush (a mesh without key frames).
class StaticSkeletonScene : public testing::Test
{
protected:
    StaticSkeletonScene()
    {
        place(rock, "Rock", &meshes[0], hkxMeshClass, 1.0f, 0.0f, 0.0f);
        // With a null object the class argument goes unused, so Group only moves its children and
        // yields no attachment.
        place(group, "Group", nullptr, hkxMeshClass, 0.0f, 2.0f, 0.0f);
        place(pebble, "Pebble", &meshes[1], hkxMeshClass, 0.0f, 0.0f, 3.0f);
        place(eye, "Eye", &camera, hkxCameraClass, 0.0f, 0.0f, 0.0f);
        // Bush is set up without place() because it must have no key frames; its transform is then
        // expected to be the identity.
        bush.m_name = "Bush";
        bush.m_object = {&meshes[2], &hkxMeshClass};
        groupChildren[0] = &pebble;
        groupChildren[1] = &eye;
        group.m_children = groupChildren;
        group.m_numChildren = 2;
        rootChildren[0] = &rock;
        rootChildren[1] = &group;
        rootChildren[2] = &bush;
        root.m_children = rootChildren;
        root.m_numChildren = 3;
        scene.m_rootNode = &root;
        // The camera count is kept apart from the tree, so a test can make the two disagree.
        scene.m_numCameras = 1;
    }

    void place(hkxNode& node, char const* name, void* object, hkClass const& klass, float x, float y, float z)
    {
        node.m_name = name;
        if (object != nullptr)
        {
            node.m_object = {object, &klass};
        }
        // The frame index is the node's distance from rock in declaration order: rock 0, group 1,
        // pebble 2, eye 3.
        hkMatrix4& frame = frames[&node - &rock];
        frame.setIdentity();
        // The translation sits in the fourth column, which is also the one where() reads back.
        frame.m_cols[3] = hkVector4{x, y, z, 1.0f};
        node.m_keyFrames = &frame;
        node.m_numKeyFrames = 1;
    }

    static hkVector4 where(hkaBoneAttachment const& attachment)
    {
        return attachment.m_boneFromAttachment.m_cols[3];
    }

    hkxMesh meshes[3];
    hkxCamera camera;
    // place() depends on this order. A node that needs a frame has to stand between rock and eye,
    // and frames must grow with that range.
    hkxNode root, rock, group, pebble, eye, bush;
    hkMatrix4 frames[4];
    hkxNode* rootChildren[3] = {};
    hkxNode* groupChildren[2] = {};
    hkxScene scene;
    ZKUnicodeString const name{u"models/test/rocks"};
};
} // namespace

TEST_F(StaticSkeletonScene, MeshesAndCamerasHangOnOneIdentityRootBoneAtTheirWorldPlaces)
{
    hkaAnimationContainer* container = nullptr;
    // The container goes in as null, which makes the utility build one, hand it back through the
    // reference and return true.
    ASSERT_TRUE(ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(&scene, container, name));
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->m_numSkeletons, 1);
    hkaSkeleton const& skeleton = *container->m_skeletons[0];
    ASSERT_EQ(skeleton.m_numBones, 1);
    EXPECT_EQ(skeleton.m_bones[0]->m_name, nullptr);
    EXPECT_TRUE(skeleton.m_bones[0]->m_lockTranslation);
    EXPECT_EQ(skeleton.m_parentIndices[0], -1);
    ASSERT_EQ(skeleton.m_numReferencePose, 1);
    // The reference pose is the identity, so an attachment's transform relative to the bone is
    // also its place in the world.
    EXPECT_EQ(skeleton.m_referencePose[0].m_rotation.m_vec.w, 1.0f);
    EXPECT_EQ(skeleton.m_referencePose[0].m_scale.x, 1.0f);
    EXPECT_EQ(skeleton.m_referencePose[0].m_translation.x, 0.0f);

    // Tree order: Rock, Pebble, Eye, Bush; the pebble lies 2 m up and 3 m along z.
    ASSERT_EQ(container->m_numAttachments, 4);
    char const* const names[] = {"Rock", "Pebble", "Eye", "Bush"};
    void const* const objects[] = {&meshes[0], &meshes[1], &camera, &meshes[2]};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        hkaBoneAttachment const& attachment = *container->m_attachments[i];
        EXPECT_EQ(std::string(attachment.m_name), names[i]);
        EXPECT_EQ(attachment.m_attachment.m_object, objects[i]);
        EXPECT_EQ(attachment.m_boneIndex, 0);
    }
    EXPECT_EQ(where(*container->m_attachments[0]).x, 1.0f);
    // Parent transforms are included: Pebble's own offset is (0, 0, 3) and Group adds 2 along y,
    // giving (0, 2, 3). Eye has no offset of its own and lands at (0, 2, 0).
    EXPECT_EQ(where(*container->m_attachments[1]).y, 2.0f);
    EXPECT_EQ(where(*container->m_attachments[1]).z, 3.0f);
    EXPECT_EQ(where(*container->m_attachments[2]).y, 2.0f);
    EXPECT_TRUE(
        container->m_attachments[3]->m_boneFromAttachment.isApproximatelyEqual(hkMatrix4::getIdentity()));
    ZKGHKXResource::deleteManuallyCreatedAnimData(container);
}

TEST_F(StaticSkeletonScene, ACameraMissingFromTheScenesListIsNotWrittenPastTheAttachments)
{
    // Eye is still in the tree although the scene now counts no cameras. There is room for three
    // attachments, which go to Rock, Pebble and Eye in tree order; Bush comes last and gets none.
    scene.m_numCameras = 0;
    hkaAnimationContainer* const container =
        ZKGSkeletonCreationUtil::createStaticSkeletonForScene(&scene, name);
    ASSERT_EQ(container->m_numAttachments, 3);
    EXPECT_EQ(std::string(container->m_attachments[2]->m_name), "Eye");
    ZKGHKXResource::deleteManuallyCreatedAnimData(container);
}

TEST_F(StaticSkeletonScene, AFileWithASkeletonKeepsItAndAnEmptySceneGetsABareSkeleton)
{
    hkaAnimationContainer* own = ZKGSkeletonCreationUtil::createStaticSkeletonForScene(&scene, name);
    hkaAnimationContainer* const kept = own;
    // A container that already has a skeleton makes the call return false and leaves the pointer
    // alone, so there is still just one container to release.
    EXPECT_FALSE(ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(&scene, own, name));
    EXPECT_EQ(own, kept);
    ZKGHKXResource::deleteManuallyCreatedAnimData(own);

    // A scene without a root node still gets its one skeleton; the attachment array stays null
    // instead of being allocated with no entries.
    hkxScene empty;
    hkaAnimationContainer* const bare = ZKGSkeletonCreationUtil::createStaticSkeletonForScene(&empty, name);
    EXPECT_EQ(bare->m_numSkeletons, 1);
    EXPECT_EQ(bare->m_numAttachments, 0);
    EXPECT_EQ(bare->m_attachments, nullptr);
    ZKGHKXResource::deleteManuallyCreatedAnimData(bare);
    EXPECT_EQ(ZKGSkeletonCreationUtil::createStaticSkeletonForScene(nullptr, name), nullptr);
}
