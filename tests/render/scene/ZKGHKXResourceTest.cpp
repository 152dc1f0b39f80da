/*
 * Loads scene files into resources and checks what they hold, what they give back when released
 * and how damaged input is refused. loadScene() drives a resource directly, while the damaged-file
 * test goes through the resource loader, whose reports it captures. Memory is checked by
 * snapshots: readings are taken first, resources are created and dropped, and a second reading
 * must equal the first. The last test compares the engine's own class records in the kit's type
 * registry with fixed layouts and follows one of them into a loaded scene.
 */
#include "render/scene/ZKGHKXResource.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaSkeleton.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/platform/SALWii.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxScene.h"
#include "render/scene/SceneFileTestSupport.h"
#include "render/scene/ZKGHKXEngineClasses.h"
#include "render/scene/ZKGHKXResourceLoader.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

namespace
{
// Kit bytes of the loader and of made skeleton records, as they stand.
struct KitUse
{
    // The initialisers read the counters at construction, so each KitUse() is a fresh snapshot,
    // and the defaulted comparison covers all three classes.
    std::size_t loaders = hkThreadMemory::getInstance().getAllocatedBytes(ZKGHKXResource::kLoaderMemoryClass);
    std::size_t containers =
        hkThreadMemory::getInstance().getAllocatedBytes(ZKGHKXResource::kContainerMemoryClass);
    std::size_t skeletons =
        hkThreadMemory::getInstance().getAllocatedBytes(ZKGHKXResource::kSkeletonMemoryClass);

    bool operator==(KitUse const&) const = default;
};

// Gives null when loadFile() refuses the bytes. The file object is local to this call, so what the
// resource serves afterwards cannot depend on it.
ZKURefCountedPtr<ZKGHKXResource> loadScene(std::vector<std::uint8_t> const& bytes)
{
    ZKURefCountedPtr<ZKGHKXResource> resource(new (kAllocBucketGeneral)
                                                  ZKGHKXResource(ZKUResourceName(u"s")));
    auto file = fileOf(bytes);
    return resource->loadFile(*file) ? resource : nullptr;
}
} // namespace

TEST(ZKGHKXResourceTest, AFileWithoutSceneLoadsWithoutAnimationContainer)
{
    ZKURefCountedPtr<ZKGHKXResource> const resource = loadScene(emptySceneFile());
    ASSERT_NE(resource, nullptr);
    EXPECT_NE(resource->getRootContainer(), nullptr);
    EXPECT_EQ(resource->getAnimContainer(), nullptr);
    EXPECT_EQ(resource->getResourceType(), 19);
    EXPECT_EQ(resource->getResourceSize(), 0u);
}

TEST(ZKGHKXResourceTest, AMadeSkeletonIsFreedWithTheResourceAndAFileSkeletonIsNot)
{
    // Both readings have to come before the first load, and the inner block ends before they are
    // compared, so that the two resources have dropped their references by then.
    KitUse const before;
    auto const engineBefore = memoryManagerUse();
    {
        // The ground has no skeleton: one is made for its scene.
        ZKURefCountedPtr<ZKGHKXResource> const ground =
            loadScene(readSceneBytes("exhibit/00_Retail/ground.hkx"));
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(ground->getAnimContainer(), nullptr);
        ASSERT_EQ(ground->getAnimContainer()->m_numSkeletons, 1);
        EXPECT_EQ(ground->getAnimContainer()->m_skeletons[0]->m_numBones, 1);
        EXPECT_EQ(ground->getAnimContainer()->m_numAttachments, 1);
        // Growth in both memory classes shows that the container and the skeleton were allocated
        // for this resource; the file did not supply them.
        EXPECT_GT(KitUse().skeletons, before.skeletons);
        EXPECT_GT(KitUse().containers, before.containers);

        // The exhibit scene carries its own one-bone skeleton: nothing is made.
        ZKURefCountedPtr<ZKGHKXResource> const exhibit =
            loadScene(readSceneBytes("exhibit/00_Retail/exhibit.hkx"));
        ASSERT_NE(exhibit, nullptr);
        ASSERT_NE(exhibit->getAnimContainer(), nullptr);
        EXPECT_EQ(exhibit->getAnimContainer(),
                  exhibit->getRootContainer()->findObjectByType("hkaAnimationContainer"));
    }
    // Every chunk came back with its own size and class (a mismatch keeps the chunk).
    EXPECT_EQ(KitUse(), before);
    EXPECT_EQ(memoryManagerUse(), engineBefore);
}

TEST(ZKGHKXResourceTest, DamagedFilesGiveNullWithAReportNamingTheResource)
{
    std::vector<std::uint8_t> const ground = readSceneBytes("exhibit/00_Retail/ground.hkx");
    // Keeps the edits below in range: they write bytes 0 and 8 and cut one copy down to 12 bytes.
    ASSERT_GT(ground.size(), 100u);
    std::vector<std::uint8_t> badMagic = ground;
    badMagic[0] = 'X';
    std::vector<std::uint8_t> trailing = ground;
    // One byte too many must fail as well: the content has to end exactly where the file does.
    trailing.push_back(0);
    std::vector<std::uint8_t> hugeCount = ground;
    hugeCount[8] = 0xFF; // the object count
    std::vector<std::vector<std::uint8_t>> const damaged = {
        {},
        {ground.begin(), ground.begin() + 12},
        {ground.begin(), ground.begin() + ground.size() / 2},
        {ground.begin(), ground.end() - 1},
        badMagic,
        trailing,
        hugeCount,
    };
    KitUse const before;
    SALWii sal; // names are narrowed for the reports through the system layer
    SAL::setInstance(&sal);
    RecordingErrorHandler errors;
    ZKGHKXResourceLoader const loader(errors);
    ZKUTemplatedResourceFactory<ZKGHKXResource> factory;
    NullResourceManager manager;
    for (std::vector<std::uint8_t> const& bytes : damaged)
    {
        // The index in the list names the failing case, so 3 is the file that lacks its last byte.
        SCOPED_TRACE(&bytes - damaged.data());
        errors.reports.clear();
        auto file = fileOf(bytes);
        EXPECT_EQ(loader.load(ZKUResourceName(u"models/exhibit/ground"), *file, factory, manager,
                              ZKGHKXResourceLoader::kAllocBucket),
                  nullptr);
        // The search is case-sensitive: the closing report begins with "Scene file" and cannot
        // stand in for the earlier one that contains "scene file", hence at least two.
        ASSERT_GE(errors.reports.size(), 2u);
        EXPECT_NE(errors.reports.front().find("scene file"), std::string::npos) << errors.reports.front();
        EXPECT_EQ(errors.reports.back(), "Scene file \"models/exhibit/ground\" could not be loaded.");
    }
    EXPECT_EQ(KitUse(), before);

    // The unchanged bytes load with the same loader, factory and manager, so the nulls above come
    // from the damage alone.
    auto file = fileOf(ground);
    EXPECT_NE(loader.load(ZKUResourceName(u"models/exhibit/ground"), *file, factory, manager,
                          ZKGHKXResourceLoader::kAllocBucket),
              nullptr);
    EXPECT_EQ(loader.getOpenMode(), 1);
    ASSERT_EQ(loader.getSupportedExtensions().size(), 1u);
    EXPECT_TRUE(loader.getSupportedExtensions()[0] == ZKUnicodeString(u"hkx"));
    SAL::setInstance(nullptr);
}

TEST(ZKGHKXResourceTest, TheEngineClassRecordsComeWithTheObjectsOfLoadedFiles)
{
    RecordingErrorHandler errors;
    ZKGHKXResourceLoader const loader(errors);
    // Expected layouts are plain numbers, not sizeof or offsetof, so a host with wider pointers
    // must still give them. In zkFastMeshBuffer two arrays of 8 bytes fill the 16; in
    // zkMappingBuffer the index byte sits at 12, and the size of 16 leaves three bytes behind it.
    struct Member
    {
        char const* klass;
        int size;
        char const* member;
        hkClassMember::Type type;
        int offset;
    } const members[] = {
        {"zkFastMeshBuffer", 16, "vertexBuffer", hkClassMember::TYPE_SIMPLEARRAY, 0},
        {"zkFastMeshBuffer", 16, "indexBuffer", hkClassMember::TYPE_SIMPLEARRAY, 8},
        {"zkMappingBuffer", 16, "mappingData", hkClassMember::TYPE_HOMOGENEOUSARRAY, 0},
        {"zkMappingBuffer", 16, "mappingChannelIndex", hkClassMember::TYPE_UINT8, 12},
        {"zkSubMaterialIndex", 2, "subMaterialIndex", hkClassMember::TYPE_UINT16, 0},
        {"zkVertexColorBuffer", 8, "vertexColorBuffer", hkClassMember::TYPE_SIMPLEARRAY, 0},
    };
    for (Member const& m : members)
    {
        SCOPED_TRACE(m.member);
        hkClass const* const klass = hkBuiltinTypeRegistry::getInstance().getClassByName(m.klass);
        ASSERT_NE(klass, nullptr);
        EXPECT_EQ(klass->getObjectSize(), m.size);
        hkClassMember const* const member = klass->getMemberByName(m.member);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->getType(), m.type);
        EXPECT_EQ(member->getOffset(), m.offset);
        ASSERT_NE(hkBuiltinTypeRegistry::getInstance().getTypeInfoByName(m.klass), nullptr);
    }

    ZKURefCountedPtr<ZKGHKXResource> const sky = loadScene(readSceneBytes("exhibit/00_Retail/sky.hkx"));
    ASSERT_NE(sky, nullptr);
    auto const* scene = static_cast<hkxScene const*>(sky->getRootContainer()->findObjectByType("hkxScene"));
    hkxMeshSection const* const section = scene->m_meshes[0]->m_sections[0];
    ASSERT_GE(section->m_numUserChannels, 1);
    // Compared by address, not by name: the loaded object must point to the engine's own record,
    // not to a copy of it.
    EXPECT_EQ(section->m_userChannels[0].m_class, &ZKGHKXEngineClasses::zkFastMeshBufferClass);
}
