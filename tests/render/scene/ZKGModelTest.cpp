/*
 * Builds models straight from in-memory records, with no scene file, and checks what they derive
 * from a skeleton and a container. The first test asks for bones by name and by index; the second
 * builds two models on one container and changes only its skin count in between. The records are
 * locals joined by raw pointers, so they are declared ahead of the models that read them and
 * outlive them.
 */
#include "render/scene/ZKGModel.h"
#include "ModelMeshTestSupport.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "core/math/ZKUTransform.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "render/scene/ZKGMesh.h"
#include "render/scene/ZKGRigidMesh.h"
#include "render/scene/ZKGSkinnedMesh.h"

#include <gtest/gtest.h>

// Bones are found by their exact name; the reference pose gives each bone's bind transform in
// model space.
TEST(ZKGModelTest, FindsBonesAndTheirBindTransforms)
{
    TestSkeleton kit(3);
    hkaAnimationContainer const container;
    ZKGModel const model(container, &kit.skeleton, eControllerType{});
    // Starts at a value neither lookup gives, so both the 2 and the -1 must have been written by
    // the call.
    unsigned int index = 7;
    EXPECT_TRUE(model.findBoneByName(ZKStringToken("Bone2"), index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(model.findBoneByName(ZKStringToken("bone2"), index));
    EXPECT_EQ(index, static_cast<unsigned int>(-1));
    ZKUTransform bind;
    model.getOrigBoneTransform(2, bind);
    EXPECT_EQ(bind.getTranslation(), ZKUVector3(2, 0, 0));
    ZKUTransform untouched;
    untouched.setTranslation(ZKUVector3(9, 9, 9));
    // Bone 3 is one past the last of three, so the preset 9s have to survive.
    model.getOrigBoneTransform(3, untouched);
    EXPECT_EQ(untouched.getTranslation(), ZKUVector3(9, 9, 9)) << "no such bone";
}

// With skins the model's meshes are the skins on its skeleton, one sub-mesh per section; without,
// the meshes that bones carry.
TEST(ZKGModelTest, MeshesAreTheSkinsOnItsSkeletonOrTheMeshesBonesCarry)
{
    TestSkeleton kit(1), other(1);
    hkxMeshSection sections[2];
    hkxMeshSection* sectionList[2] = {&sections[0], &sections[1]};
    hkxMesh mesh;
    mesh.m_sections = sectionList;
    mesh.m_numSections = 2;
    // Copies of the two bindings; only the first is on the skeleton the models are built with, so
    // one skin of the two is expected.
    hkaMeshBinding skins[2] = {kit.binding, other.binding};
    skins[0].m_mesh = &mesh;
    hkaMeshBinding* skinList[2] = {&skins[0], &skins[1]};
    hkaBoneAttachment carried;
    carried.m_attachment = {&mesh, &hkxMeshClass};
    hkaBoneAttachment camera;
    // The same mesh object under the camera class: the class of the variant decides, not what it
    // points to.
    camera.m_attachment = {&mesh, &hkxCameraClass};
    hkaBoneAttachment* attachments[2] = {&carried, &camera};
    hkaAnimationContainer container;
    container.m_skins = skinList;
    container.m_numSkins = 2;
    container.m_attachments = attachments;
    container.m_numAttachments = 2;
    {
        ZKGModel const skinned(container, &kit.skeleton, eControllerType{});
        ASSERT_EQ(skinned.getMeshes().size(), 1u);
        auto const* const skin = dynamic_cast<ZKGSkinnedMesh const*>(skinned.getMeshes()[0]);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->getBinding(), &skins[0]);
        ASSERT_EQ(skin->getSubMeshes().size(), 2u);
        EXPECT_EQ(skin->getSubMeshes()[1].section, 1);
        EXPECT_EQ(skin->getSubMeshes()[1].mesh, skin);
    }
    // The skin pointers stay in place; the count alone makes the container one without skins.
    container.m_numSkins = 0;
    ZKGModel const rigid(container, &kit.skeleton, eControllerType{});
    ASSERT_EQ(rigid.getMeshes().size(), 1u);
    auto const* const carriedMesh = dynamic_cast<ZKGRigidMesh const*>(rigid.getMeshes()[0]);
    ASSERT_NE(carriedMesh, nullptr);
    EXPECT_EQ(carriedMesh->getAttachment(), &carried);
}
