/*
 * Runs the scene tool as a separate process on XML scenes and checks the objects that the kit
 * loads from its output. The fixture class bakes one large scene for the whole suite, keeps its
 * bytes, and loads them into a new loader for each test, so that a test can change its objects
 * without touching the next. The plain tests at the end bake small scenes of their own: some must
 * be refused without leaving a file, and one follows single grid vertices into the collision mesh.
 */
#include "SceneFileTestSupport.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkClass.h"
#include "physkit/hkLocalFrame.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpListShape.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpPointToPointConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxMaterial.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxMeshUserChannelInfo.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "physkit/hkxSkinBinding.h"
#include "physkit/hkxSparselyAnimatedBool.h"
#include "physkit/hkxSparselyAnimatedInt.h"
#include "physkit/hkxTextureInplace.h"
#include "physkit/zkFastMeshBuffer.h"
#include "physkit/zkSubMaterialIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
std::string className(hkVariant const& v)
{
    // A variant without a class gives an empty name, so a comparison fails with a readable message
    // where a null pointer would crash.
    return v.m_class ? v.m_class->getName() : "";
}

std::uint32_t be32(std::int8_t const* p)
{
    // The bytes are read as unsigned first, because a signed byte of 0x80 or more would spread its
    // sign over the higher bits. The result does not depend on the host's byte order: 00 00 00 18
    // gives 24.
    auto const* b = reinterpret_cast<std::uint8_t const*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The fixture written by the scene tool (once for all tests) and loaded by the kit.
class SceneToolRoundTripTest : public ::testing::Test
{
protected:
    // Runs before the first test of the suite. An assertion here would not name the test that
    // suffers, so a failed tool run just leaves sFile empty and SetUp reports it in each test.
    // ZK_TEST_FIXTURES must be set to the fixtures folder.
    static void SetUpTestSuite()
    {
        std::string const fixtures = std::getenv("ZK_TEST_FIXTURES");
        std::string const out = ::testing::TempDir() + "roundtrip.hkx";
        std::string const command =
            std::string(ZK_SCENETOOL) + " " + fixtures + "/scenetool/roundtrip.xml " + out;
        if (std::system(command.c_str()) == 0)
            sFile = readFileBytes(out);
    }

    // A fatal failure here makes gtest skip the test's body, so the tests use root, scene and
    // animation without checking them again.
    void SetUp() override
    {
        ASSERT_FALSE(sFile.empty()) << "the scene tool wrote no file";
        // sFile is passed by value and therefore copied; the bytes stay whole for the next test.
        root = loadBytes(loader, sFile);
        ASSERT_NE(root, nullptr);
        // The static_cast is not checked at run time. It rests on the lookup by class name, so the
        // name and the type must be changed together.
        scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene"));
        animation = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(animation, nullptr);
    }

    static inline std::vector<std::uint8_t> sFile;
    // Owns what it loads, so the three pointers below are good only as long as this member lives.
    hkLoader loader;
    hkRootLevelContainer* root = nullptr;
    hkxScene* scene = nullptr;
    hkaAnimationContainer* animation = nullptr;
};
} // namespace

TEST_F(SceneToolRoundTripTest, NodesKeepTheirTreeTransformsAndAttributes)
{
    EXPECT_STREQ(scene->m_modeller, "fixture");
    ASSERT_STREQ(scene->m_rootNode->m_name, "top");
    ASSERT_EQ(scene->m_rootNode->m_numChildren, 2);
    hkxNode* body = scene->findNodeByName("Body");
    hkxNode* prop = scene->findNodeByName("Prop");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(prop, nullptr);
    // Names are matched with their case: "Body" is found above and "body" is not.
    EXPECT_EQ(scene->findNodeByName("body"), nullptr);
    ASSERT_EQ(body->m_numKeyFrames, 1);
    // Column 3 of a key frame holds the translation, and columns 0 to 2 hold the turned axes.
    hkVector4 const& t = body->m_keyFrames[0].m_cols[3];
    EXPECT_FLOAT_EQ(t.x, 1.0f);
    EXPECT_FLOAT_EQ(t.y, 2.0f);
    EXPECT_FLOAT_EQ(t.z, 3.0f);
    EXPECT_NEAR(body->m_keyFrames[0].m_cols[0].z, -1.0f, 1e-6f); // yaw of 90 degrees turns x to -z

    hkVariant const* hide = body->findAttributeVariantByName("hkHideId");
    ASSERT_NE(hide, nullptr);
    // The class name is compared before each cast, since the variant's object pointer does not
    // tell its own type. The three attributes cover a whole number, a float and a flag, each with
    // its own class.
    EXPECT_EQ(className(*hide), "hkxSparselyAnimatedInt");
    EXPECT_EQ(static_cast<hkxSparselyAnimatedInt*>(hide->m_object)->m_ints[0], 31);
    hkVariant const* radius = body->findAttributeVariantByName("hkClimbingRadius");
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(className(*radius), "hkxAnimatedFloat");
    EXPECT_FLOAT_EQ(static_cast<hkxAnimatedFloat*>(radius->m_object)->m_floats[0], 2.5f);
    hkVariant const* slide = body->findAttributeVariantByName("hkSlide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(className(*slide), "hkxSparselyAnimatedBool");
    EXPECT_TRUE(static_cast<hkxSparselyAnimatedBool*>(slide->m_object)->m_bools[0]);
    // A name that the node does not carry gives null, not an empty variant.
    EXPECT_EQ(body->findAttributeVariantByName("hkTriggerId"), nullptr);

    hkxAttributeGroup const* edge = body->findAttributeGroupByName("EdgeVectorInfo");
    ASSERT_NE(edge, nullptr);
    ASSERT_EQ(edge->m_numAttributes, 1);
    EXPECT_EQ(className(edge->m_attributes[0].m_value), "hkxAnimatedVector");
    auto const* points = static_cast<hkxAnimatedVector*>(edge->m_attributes[0].m_value.m_object);
    // The size is asserted because the next line reads the third vector; a shorter array would be
    // read past its end.
    ASSERT_EQ(points->m_numVectors, 3);
    EXPECT_FLOAT_EQ(points->m_vectors[2].z, 1.0f);

    std::vector<hkxNode const*> path;
    ASSERT_TRUE(scene->m_rootNode->getPathToNode(prop, path));
    // The path holds both ends: top, Body, Prop. Body in the middle shows that Prop hangs below
    // Body and not beside it.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1], body);
    // The search goes down the tree only, so there is no way from Prop to its own ancestor. The
    // failed call must also empty the vector, which still holds the three nodes of the search
    // before.
    EXPECT_FALSE(prop->getPathToNode(body, path));
    EXPECT_TRUE(path.empty());
}

TEST_F(SceneToolRoundTripTest, MaterialsKeepSubMaterialsStagesAndParameters)
{
    ASSERT_EQ(scene->m_numMaterials, 1);
    hkxMaterial const* multi = scene->m_materials[0];
    EXPECT_STREQ(multi->m_name, "Multi");
    ASSERT_EQ(multi->m_numSubMaterials, 2);
    EXPECT_STREQ(multi->m_subMaterials[0]->m_name, "first");
    EXPECT_STREQ(multi->m_subMaterials[1]->m_name, "second");
    ASSERT_EQ(multi->m_numStages, 2);
    EXPECT_EQ(className(multi->m_stages[0].m_texture), "hkxTextureInplace");
    EXPECT_STREQ(static_cast<hkxTextureInplace*>(multi->m_stages[0].m_texture.m_object)->m_name, "bark");
    // A stage without a texture keeps its place with a null object, so the stage indices stay as
    // authored.
    EXPECT_EQ(multi->m_stages[1].m_texture.m_object, nullptr);
    hkVariant const* shadow = multi->findAttributeVariantByName("ShadowCaster");
    hkVariant const* billboard = multi->findAttributeVariantByName("IsBillboarding");
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(billboard, nullptr);
    EXPECT_TRUE(static_cast<hkxSparselyAnimatedBool*>(shadow->m_object)->m_bools[0]);
    // A flag that is false is still written as an attribute. Finding it with the value false
    // differs from not finding it at all.
    EXPECT_FALSE(static_cast<hkxSparselyAnimatedBool*>(billboard->m_object)->m_bools[0]);
}

TEST_F(SceneToolRoundTripTest, MeshesCarryTheEngineChannelsAndBounds)
{
    ASSERT_EQ(scene->m_numMeshes, 2);
    hkxNode const* body = scene->findNodeByName("Body");
    // A skinned node points to a skin binding, which in turn holds the mesh; Prop, which has no
    // skin, points to its mesh directly. Code that wants a node's mesh must tell the two apart by
    // class name.
    ASSERT_EQ(className(body->m_object), "hkxSkinBinding");
    hkxMesh const* skinned = static_cast<hkxSkinBinding*>(body->m_object.m_object)->m_mesh;
    ASSERT_EQ(skinned->m_numSections, 1);
    hkxMeshSection const* section = skinned->m_sections[0];
    // Compares addresses: the section must refer to the scene's own material object, not to an
    // equal copy. Here it is the parent material, and the choice of sub-material travels apart, as
    // index 1 in the second user channel.
    EXPECT_EQ(section->m_material, scene->m_materials[0]);
    ASSERT_EQ(section->m_numUserChannels, 2);
    ASSERT_EQ(className(section->m_userChannels[0]), "zkFastMeshBuffer");
    EXPECT_EQ(className(section->m_userChannels[1]), "zkSubMaterialIndex");
    EXPECT_EQ(static_cast<zkSubMaterialIndex*>(section->m_userChannels[1].m_object)->m_subMaterialIndex, 1);
    auto const* buffer = static_cast<zkFastMeshBuffer*>(section->m_userChannels[0].m_object);
    // The blob has to start on a 32-byte boundary in the loaded memory, so both the alignment in
    // the file and that of the loader count.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer->m_vertexBuffer) % 32, 0u);
    EXPECT_EQ(buffer->m_numIndexBuffer, 36);          // a box: 6 faces of 2 triangles
    // The blob is big-endian whatever the host is, hence be32. A box has 24 vertices here because
    // each of the 6 faces has 4 corners of its own.
    EXPECT_EQ(be32(buffer->m_vertexBuffer + 8), 24u); // the blob's vertex count

    ASSERT_EQ(skinned->m_numUserChannelInfos, 1);
    hkxMeshUserChannelInfo const* info = skinned->m_userChannelInfos[0];
    EXPECT_STREQ(info->m_name, "ZKBoundingVolumes");
    hkxAttributeGroup const* volumes = info->findAttributeGroupByName("ZKBoundingVolumes");
    ASSERT_NE(volumes, nullptr);
    ASSERT_EQ(volumes->m_numAttributes, 2);
    // The attribute's name carries both a running number and the kind of volume. The kind decides
    // how many floats follow: 4 for the sphere, 6 for the box.
    EXPECT_STREQ(volumes->m_attributes[0].m_name, "0,Sphere");
    EXPECT_STREQ(volumes->m_attributes[1].m_name, "1,AABox");
    auto const* sphere = static_cast<hkxAnimatedFloat*>(volumes->m_attributes[0].m_value.m_object);
    ASSERT_EQ(sphere->m_numFloats, 4);
    EXPECT_FLOAT_EQ(sphere->m_floats[3], 1.5f);
    EXPECT_EQ(static_cast<hkxAnimatedFloat*>(volumes->m_attributes[1].m_value.m_object)->m_numFloats, 6);

    hkxNode const* prop = scene->findNodeByName("Prop");
    EXPECT_EQ(className(prop->m_object), "hkxMesh");
    // Prop's section points straight at the first sub-material, where the skinned mesh points at
    // the parent and adds an index.
    EXPECT_EQ(static_cast<hkxMesh*>(prop->m_object.m_object)->m_sections[0]->m_material,
              scene->m_materials[0]->m_subMaterials[0]);
}

TEST_F(SceneToolRoundTripTest, SkeletonBindingAndCameraAttachmentComeBack)
{
    ASSERT_EQ(animation->m_numSkeletons, 1);
    hkaSkeleton const* legs = animation->m_skeletons[0];
    EXPECT_STREQ(legs->m_name, "Legs");
    ASSERT_EQ(legs->m_numBones, 2);
    EXPECT_STREQ(legs->m_bones[1]->m_name, "Knee");
    // A bone without a parent has index -1; the other indices refer to places in the same bone
    // array, so Knee hangs on bone 0.
    EXPECT_EQ(legs->m_parentIndices[0], -1);
    EXPECT_EQ(legs->m_parentIndices[1], 0);
    EXPECT_FLOAT_EQ(legs->m_referencePose[1].m_translation.y, -0.5f);
    // A rotation's w is the cosine of half its angle, and 0.7071068 is the cosine of 45 degrees,
    // so the knee is turned by 90 degrees.
    EXPECT_FLOAT_EQ(legs->m_referencePose[1].m_rotation.m_vec.w, 0.7071068f);

    ASSERT_EQ(animation->m_numSkins, 1);
    hkaMeshBinding const* skin = animation->m_skins[0];
    // The binding must share the skeleton and the mesh with the rest of the file. Addresses are
    // compared, because an equal copy would pass a comparison of contents.
    EXPECT_EQ(skin->m_skeleton, legs);
    EXPECT_EQ(skin->m_mesh,
              static_cast<hkxSkinBinding*>(scene->findNodeByName("Body")->m_object.m_object)->m_mesh);
    // One transform for each of the two bones of Legs, in bone order.
    ASSERT_EQ(skin->m_numBoneFromSkinMeshTransforms, 2);
    EXPECT_FLOAT_EQ(skin->m_boneFromSkinMeshTransforms[0].m_cols[3].y,
                    -1.0f); // the inverse of the hip at y 1

    ASSERT_EQ(animation->m_numAttachments, 1);
    hkaBoneAttachment const* eye = animation->m_attachments[0];
    EXPECT_STREQ(eye->m_name, "Eye");
    EXPECT_EQ(eye->m_boneIndex, 1);
    EXPECT_FLOAT_EQ(eye->m_boneFromAttachment.m_cols[3].y, 0.5f);
    ASSERT_EQ(className(eye->m_attachment), "hkxCamera");
    auto const* camera = static_cast<hkxCamera*>(eye->m_attachment.m_object);
    EXPECT_EQ(scene->m_numCameras, 1);
    // The attachment and the scene's camera list must lead to one and the same object; the count
    // of 1 above rules out a second copy in the list.
    EXPECT_EQ(scene->m_cameras[0], camera);
    EXPECT_FLOAT_EQ(camera->m_from.z, -10.0f);
    EXPECT_FLOAT_EQ(camera->m_focus.y, 1.0f);
    EXPECT_FLOAT_EQ(camera->m_fov, 0.9f);
    EXPECT_FLOAT_EQ(camera->m_near, 0.25f);
    EXPECT_FLOAT_EQ(camera->m_far, 300.0f);
    hkVariant const* cut = scene->findNodeByName("Eye")->findAttributeVariantByName("topCutOff");
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(static_cast<hkxAnimatedFloat*>(cut->m_object)->m_floats[0], 0.125f);
}

TEST_F(SceneToolRoundTripTest, RootObjectsAreFoundByClassInOrder)
{
    // Passing an earlier result goes on with the search behind it. The file has one scene, so
    // nothing more is found.
    EXPECT_EQ(root->findObjectByType("hkxScene", scene), nullptr);
    // The scene does hold meshes, but they hang below it. The search looks at the root's own
    // objects and does not go into them.
    EXPECT_EQ(root->findObjectByType("hkxMesh"), nullptr);
    EXPECT_EQ(root->findObjectByType("hkxscene"), nullptr);
}

TEST_F(SceneToolRoundTripTest, PhysicsDataKeepsBodiesShapesFramesAndConstraints)
{
    auto* data = static_cast<hkpPhysicsData*>(root->findObjectByType("hkpPhysicsData"));
    ASSERT_NE(data, nullptr);
    // The exact comparison works because -5 and 250 have exact float values.
    EXPECT_EQ(data->getWorldCinfo()->m_gravity.y, -5.0f);
    EXPECT_EQ(data->getWorldCinfo()->m_broadPhaseWorldAabb.m_max.x, 250.0f);
    ASSERT_EQ(data->getPhysicsSystems().size(), 2u);
    hkpPhysicsSystem const& props = *data->getPhysicsSystems()[0];
    EXPECT_STREQ(props.getName(), "Props");
    // A system switched off is still written, with its flag, and takes its place in the list.
    EXPECT_FALSE(data->getPhysicsSystems()[1]->isActive());
    ASSERT_EQ(props.getRigidBodies().size(), 5u);
    ASSERT_EQ(props.getConstraints().size(), 3u);

    // The floor is the prop's own box mesh, in model space (under the parent's yaw of 90 degrees).
    hkpRigidBody const* floor = data->findRigidBodyByName("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->isFixed());
    EXPECT_EQ(floor->getCollisionFilterInfo(), 15u);
    auto const* mesh = static_cast<hkpSimpleMeshShape const*>(floor->getShape());
    // The cast above proves nothing yet. This check must stay ahead of the first use of the
    // shape's triangles.
    ASSERT_EQ(mesh->getType(), HK_SHAPE_TRIANGLE_MESH);
    // The box again: 6 faces of 2 triangles.
    EXPECT_EQ(mesh->getTriangles().size(), 12u);
    hkAabb box;
    // The identity transform and a tolerance of 0 give the bounds of the triangles themselves,
    // with no margin added and in the body's own space.
    mesh->getAabb(hkTransform::getIdentity(), 0.0f, box);
    EXPECT_NEAR(box.m_min.x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.m_max.y, 3.0f, 1e-4f);

    hkpRigidBody const* post = data->findRigidBodyByName("Post");
    auto const* list = static_cast<hkpListShape const*>(post->getShape());
    ASSERT_EQ(list->getType(), HK_SHAPE_LIST);
    ASSERT_EQ(list->getNumChildShapes(), 2);
    // A translate wrapper holds just an offset, while a transform wrapper holds a rotation as
    // well, so the two children cover both ways of placing a convex shape in a list.
    EXPECT_EQ(list->getChildShape(0)->getType(), HK_SHAPE_CONVEX_TRANSLATE);
    EXPECT_EQ(list->getChildShape(1)->getType(), HK_SHAPE_CONVEX_TRANSFORM);
    // A property is read back with the kind it was authored with: a whole number under key 666, a
    // real under 673.
    EXPECT_EQ(post->getProperty(666).getInt(), -3);
    EXPECT_EQ(post->getProperty(673).getReal(), 1.5f);
    ASSERT_NE(post->getLocalFrame(), nullptr);
    EXPECT_STREQ(post->getLocalFrame()->getName(), "Base");
    EXPECT_EQ(post->getLocalFrame()->getNumChildFrames(), 2);
    hkLocalFrame const* top = post->getLocalFrame()->getDescendantByName("Top");
    ASSERT_NE(top, nullptr);
    hkTransform toRoot;
    top->getTransformToRoot(toRoot);
    // The transform is gathered up the chain of parent frames, so y 2 is Top's place in the space
    // of the root frame.
    EXPECT_EQ(toRoot.m_translation.y, 2.0f);

    hkpRigidBody const* ball = data->findRigidBodyByName("Ball");
    EXPECT_EQ(ball->getMotionType(), hkpMotion::MOTION_DYNAMIC);
    EXPECT_EQ(ball->getCollisionFilterInfo(), 4u);
    EXPECT_FLOAT_EQ(ball->getMass(), 2.0f);
    hkMatrix3 inertia;
    ball->getInertiaLocal(inertia);
    // A solid sphere's inertia is 0.4 times mass times radius squared. With mass 2 and radius 0.25
    // that makes 0.05.
    EXPECT_NEAR(inertia.m_col0.x, 0.4f * 2.0f * 0.25f * 0.25f, 1e-5f);
    EXPECT_EQ(ball->getPosition().y, 5.0f);
    EXPECT_NEAR(ball->getLinearVelocity().x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ball->getLinearDamping(), 0.1f);
    EXPECT_FLOAT_EQ(ball->getAngularDamping(), 0.7f);
    EXPECT_EQ(data->findRigidBodyByName("Pill")->getShape()->getType(), HK_SHAPE_CAPSULE);
    hkpRigidBody const* gem = data->findRigidBodyByName("Gem");
    EXPECT_EQ(gem->getMotionType(), hkpMotion::MOTION_KEYFRAMED);
    std::vector<hkVector4> corners;
    static_cast<hkpConvexVerticesShape const*>(gem->getShape())->getOriginalVertices(corners);
    // Four corners are the fewest that enclose a volume.
    EXPECT_EQ(corners.size(), 4u);

    // Joints authored in the world are kept in each body's space.
    auto const& joints = props.getConstraints();
    auto const* ragdoll = static_cast<hkpRagdollConstraintData const*>(joints[0]->getData());
    // The constraint's type is asserted before its data is read as that type, as with the shapes
    // above.
    ASSERT_EQ(joints[0]->getType(), hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL);
    EXPECT_EQ(joints[0]->getEntityA(), ball);
    EXPECT_FLOAT_EQ(ragdoll->getConeAngularLimit(), 0.8f);
    EXPECT_NEAR(ragdoll->getConstraintFrameA().m_translation.y, -1.0f, 1e-6f);
    // The first column is the frame's first axis, which here points along Ball's y. Together with
    // the offset of -1 it shows that both position and direction were brought into the body's
    // space.
    EXPECT_NEAR(ragdoll->getConstraintFrameA().m_rotation.m_col0.y, 1.0f, 1e-6f);
    auto const* hinge = static_cast<hkpLimitedHingeConstraintData const*>(joints[1]->getData());
    ASSERT_EQ(joints[1]->getType(), hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE);
    // A joint without a second body has a null entity B, so code that walks the constraints must
    // allow for it.
    EXPECT_EQ(joints[1]->getEntityB(), nullptr);
    EXPECT_EQ(hinge->getMaxAngularLimit(), 1.0f);
    auto const* point = static_cast<hkpPointToPointConstraintData const*>(joints[2]->getData());
    EXPECT_NEAR(point->getPivotA().x, 1.0f, 1e-6f);
    EXPECT_NEAR(point->getPivotB().y, 1.0f, 1e-6f);
}

TEST_F(SceneToolRoundTripTest, LoadedBodiesBelongToTheLoaderAndTheirCopiesSimulate)
{
    auto* data = static_cast<hkpPhysicsData*>(root->findObjectByType("hkpPhysicsData"));
    ASSERT_NE(data, nullptr);
    // Set up before the extra releases below, so that a complaint about them is caught. It ends
    // with the test body, before the fixture frees the loader, and so says nothing of that later
    // step.
    KitReports reports;
    // References on loaded objects change nothing: the loader frees them, once.
    hkpRigidBody* ball = data->findRigidBodyByName("Ball");
    ball->removeReference();
    ball->removeReference();
    EXPECT_STREQ(data->findRigidBodyByName("Ball")->getName(), "Ball");

    auto* world = new hkpWorld(*data->getWorldCinfo());
    // The world gets a clone, because the loaded system stays the loader's property. This clone
    // has a reference of its own, which the test must release.
    hkpPhysicsSystem* copy = data->getPhysicsSystems()[0]->clone();
    world->addPhysicsSystem(copy);
    // Thirty steps of a thirtieth make one second of simulation.
    for (int i = 0; i < 30; ++i)
        world->stepDeltaTime(1.0f / 30.0f);
    for (hkpRigidBody* body : copy->getRigidBodies())
        EXPECT_TRUE(std::isfinite(body->getPosition().y)) << body->getName();
    // Ball was loaded at y 5; a body that gravity acts on must have dropped below its start.
    EXPECT_LT(copy->getRigidBodies()[2]->getPosition().y, 5.0f);
    // The system leaves the world first, then the clone is released, and the world goes last.
    world->removePhysicsSystem(copy);
    copy->removeReference();
    world->removeReference();
    EXPECT_TRUE(reports.messages.empty());
}

TEST(SceneToolPhysicsTest, DescriptionsItCannotWriteWholeWriteNothing)
{
    // Each body is put into the same minimal scene, so the cases differ only in the part that what
    // names.
    struct Case
    {
        char const* what;
        char const* body;
    } const cases[] = {
        {"a mesh of no node", R"(<body name="A"><mesh node="Nowhere"/></body>)"},
        {"a body without shape", R"(<body name="A"/>)"},
        {"two bodies of one name", R"(<body name="A"><sphere/></body><body name="A"><sphere/></body>)"},
        {"a joint to a body of no name",
         R"(<body name="A"><sphere/></body><constraint type="point" a="A" b="B"/>)"},
        {"a property without value", R"(<body name="A"><sphere/><property key="666"/></body>)"},
    };
    std::string const out = ::testing::TempDir() + "refused.hkx";
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string const in = ::testing::TempDir() + "refused.xml";
        std::ofstream(in) << "<scene><physics><system name=\"S\">" << c.body << "</system></physics></scene>";
        std::remove(out.c_str());
        EXPECT_NE(std::system((std::string(ZK_SCENETOOL) + " " + in + " " + out + " 2>/dev/null").c_str()),
                  0);
        // A stream on a file that does not exist fails to open, and that is the check for "wrote
        // nothing".
        EXPECT_FALSE(std::ifstream(out).good());
    }
}

// A grid's dips sink exactly the vertices within their rectangles (a negative depth raises them), in
// the drawn mesh's collision triangles as well; a dip that is not five numbers writes nothing.
TEST(SceneToolGridTest, DipsMoveTheVerticesWithinTheirRectanglesAndNoOthers)
{
    std::string const in = ::testing::TempDir() + "dip.xml";
    std::string const out = ::testing::TempDir() + "dip.hkx";
    // Bakes a lawn whose dip attribute is the given text and returns the tool's exit status. The
    // old output is removed first, so a file found afterwards comes from this call.
    auto bake = [&](char const* dip)
    {
        std::ofstream(in)
            << "<scene root=\"r\"><material name=\"grass\"/><node name=\"Lawn\" t=\"10 0 0\"><mesh>"
               "<section material=\"grass\"><grid width=\"4\" depth=\"4\" cells=\"2\" centre=\"0 1 0\" dip=\""
            << dip
            << "\"/></section></mesh></node><physics><system name=\"S\"><body name=\"Lawn\">"
               "<mesh node=\"Lawn\"/></body></system></physics></scene>";
        std::remove(out.c_str());
        return std::system((std::string(ZK_SCENETOOL) + " " + in + " " + out + " 2>/dev/null").c_str());
    };
    // Two dips of five numbers: lowest x and z, highest x and z, depth. They are in the grid's own
    // space, before the node's shift of 10 in x. The first spans x -0.5 to 0.5 and z -3 to 0.5
    // with depth 0.25; the second spans 1.5 to 2.5 both ways with depth -0.5.
    ASSERT_EQ(bake("-0.5 -3 0.5 0.5 0.25 1.5 1.5 2.5 2.5 -0.5"), 0);
    std::vector<std::uint8_t> const file = readFileBytes(out);
    hkLoader loader;
    hkRootLevelContainer* root = loadBytes(loader, file);
    ASSERT_NE(root, nullptr);
    auto* data = static_cast<hkpPhysicsData*>(root->findObjectByType("hkpPhysicsData"));
    ASSERT_NE(data, nullptr);
    hkpRigidBody const* lawn = data->findRigidBodyByName("Lawn");
    ASSERT_NE(lawn, nullptr);
    auto const* mesh = static_cast<hkpSimpleMeshShape const*>(lawn->getShape());
    ASSERT_EQ(mesh->getType(), HK_SHAPE_TRIANGLE_MESH);
    // Corners at x 8, 10, 12 and z -2, 0, 2 (model space); (10, -2) and (10, 0) lie in the first
    // dip, (12, 2) in the second.
    ASSERT_EQ(mesh->getVertices().size(), 9u);
    int moved = 0;
    for (hkVector4 const& v : mesh->getVertices())
    {
        bool const sunk = std::fabs(v.x - 10.0f) < 1e-4f && v.z < 1.0f;
        bool const raised = v.x > 11.0f && v.z > 1.0f;
        // The grid lies at y 1, so a depth of 0.25 gives 0.75 and a depth of -0.5 gives 1.5.
        EXPECT_NEAR(v.y, sunk ? 0.75f : raised ? 1.5f : 1.0f, 1e-5f) << v.x << " " << v.z;
        moved += sunk || raised ? 1 : 0;
    }
    // The loop alone would also pass if no vertex stood inside a dip; the count proves that all
    // three were met.
    EXPECT_EQ(moved, 3);

    // Six numbers are one whole dip and the start of another. The good file of the first bake is
    // gone by then, so its absence below is the work of this call.
    EXPECT_NE(bake("-0.5 -3 0.5 0.5 0.25 1"), 0);
    EXPECT_FALSE(std::ifstream(out).good());
}
