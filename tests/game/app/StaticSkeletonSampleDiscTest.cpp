// Scene files of the baked sample disc without a skeleton get a static one through the program's
// resource manager: the rocks hang on its one bone at their places, and the drawn exhibit stays as
// its golden picture shows it.
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGHKXResource.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"

#include <gtest/gtest.h>

#include <string>

// Loads two scene files, one without a skeleton of its own and one with, and compares what the
// resource holds for each. The rocks' container must have exactly one skeleton with one bone, and
// each rock must be an attachment to that bone.
TEST(StaticSkeletonSampleDiscTest, TheRocksHangOnAStaticBoneAndTheCameraSceneKeepsItsSkeleton)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // Taken once the service layer is up, so lines written during start-up do not count; the last
    // check then demands that neither load wrote one.
    std::size_t const reportsBefore = start.writer.lines.size();
    auto const load = [&](char16_t const* name) {
        return resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(name), true,
                                                        kResourceTypeHkxContainer);
    };

    ZKURefCountedConstPtr<ZKGHKXResource> const rocks = load(u"models/exhibit/rocks");
    ASSERT_NE(rocks, nullptr);
    EXPECT_TRUE(rocks->hasMadeSkeleton());
    hkaAnimationContainer const* const container = rocks->getAnimContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->m_numSkeletons, 1);
    EXPECT_EQ(container->m_skeletons[0]->m_numBones, 1);
    // The cast is unchecked: it is right only because the object is looked up by the same type
    // name.
    auto const* const scene = static_cast<hkxScene*>(rocks->getRootContainer()->findObjectByType("hkxScene"));
    ASSERT_NE(scene, nullptr);
    struct Rock
    {
        char const* name;
        float x;
        float z;
    };
    // The order matters: entry i is compared with attachment i and with mesh i of the scene.
    Rock const expected[] = {{"Rock01", -8.0f, -6.0f}, {"Rock02", 9.0f, -4.0f}, {"Rock03", 5.0f, 9.0f}};
    // Stops the test on another count, since the loop reads three attachments by index.
    ASSERT_EQ(container->m_numAttachments, 3);
    for (int i = 0; i < 3; ++i)
    {
        hkaBoneAttachment const& attachment = *container->m_attachments[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(std::string(attachment.m_name), expected[i].name);
        EXPECT_EQ(attachment.m_boneIndex, 0);
        // Compares pointers: the attachment has to refer to the scene's own mesh, not to a copy of
        // it.
        EXPECT_EQ(attachment.m_attachment.m_object, scene->m_meshes[i]);
        // The fourth column of the transform is its translation, so for Rock02 it holds x 9 and z
        // -4.
        EXPECT_FLOAT_EQ(attachment.m_boneFromAttachment.m_cols[3].x, expected[i].x);
        EXPECT_FLOAT_EQ(attachment.m_boneFromAttachment.m_cols[3].z, expected[i].z);
    }

    // The exhibit's camera scene brings its own skeleton.
    ZKURefCountedConstPtr<ZKGHKXResource> const cameras = load(u"models/exhibit/exhibit");
    ASSERT_NE(cameras, nullptr);
    EXPECT_FALSE(cameras->hasMadeSkeleton());
    EXPECT_EQ(start.writer.lines.size(), reportsBefore);
}
