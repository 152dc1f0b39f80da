/*
 * Writes small scene files in memory, loads them through the render-mesh loaders and checks which
 * meshes come out and with what names, materials, hide ids and attachments. A test describes its
 * content through TestScene, which collects references until bytes() writes the roots and finishes
 * the file. The fixture parses those bytes into a resource and hands it to SceneResources, where
 * the loader finds it when it asks for the scene file. Because bytes() finishes the writer, a
 * scene is described completely first and loaded once. What the loaders complain about is read
 * from errorReports.
 */
#include "ModelMeshTestSupport.h"
#include "SceneFileWriter.h"
#include "core/file/ZKUFileFromMem.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "render/model/IZKMeshTransformModifierFactory.h"
#include "render/model/ZKRModelAttachmentsInfo.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/scene/ZKGBoundingVolumesLoader.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGModelMeshRigid.h"
#include "render/scene/ZKGModelMeshSkinned.h"
#include "render/scene/ZKGNullRenderMeshExtractor.h"
#include "render/scene/ZKGRenderModelLoader.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Ref = SceneFileWriter::Ref;
using Refs = SceneFileWriter::Refs;
// A 4x4 identity in sixteen floats, used for nodes, skin bindings and bone matrices alike; the
// attachment test changes element 12 of a copy to get an offset that is no identity.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Builds a scene file: materials, meshes on nodes under one root, skeletons, skins, attachments.
class TestScene
{
public:
    // The material is listed in the scene as well as returned, so it is in the file whether or not
    // a section uses it.
    Ref material(std::string const& name) { return addTo(materials, w.material(name, {}, {}, {})); }
    // A section over the vertices; subMaterial < 0 gives it no "zkSubMaterialIndex".
    Ref section(Ref material, std::vector<SceneVertex> const& vertices, bool skinned, int subMaterial = -1)
    {
        std::vector<std::uint8_t> blob;
        buildFastVertexBlob(vertices, false, skinned, blob);
        std::vector<std::uint16_t> indices;
        // Each run of three vertices becomes a triangle of its own: six vertices give 0, 1, 2 and
        // 3, 4, 5, and one or two left over are not indexed. The 2 is added to i rather than taken
        // from the size, which is unsigned and would wrap for fewer than two vertices.
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        {
            indices.insert(indices.end(), {std::uint16_t(i), std::uint16_t(i + 1), std::uint16_t(i + 2)});
        }
        Refs channels = {w.fastMeshBuffer(blob, indices)};
        // 0 is a sub-material of its own, so only a negative number can stand for "not given".
        if (subMaterial >= 0)
        {
            channels.push_back(w.subMaterialIndex(static_cast<std::uint16_t>(subMaterial)));
        }
        return w.meshSection(material, channels);
    }
    // With no channels at all there is no vertex buffer to find, which is what the test of skipped
    // sections needs.
    Ref bareSection(Ref material) { return w.meshSection(material, {}); }
    // A mesh with a sphere bound of the radius on each listed section.
    Ref mesh(Refs const& sections, std::vector<std::pair<int, float>> const& spheres = {})
    {
        Refs infos;
        // Without spheres the mesh gets no bounding-volume channel, rather than an empty one.
        if (!spheres.empty())
        {
            std::vector<std::pair<std::string, Ref>> attributes;
            for (auto const& [section, radius] : spheres)
            {
                // The attribute's name starts with the section it bounds and its value ends with
                // the radius: {0, 0.2f} becomes "0,Sphere" with 0, 0, 0, 0.2.
                attributes.emplace_back(std::to_string(section) + ",Sphere",
                                        w.animatedFloat({0, 0, 0, radius}));
            }
            Ref const group = w.attributeGroup("ZKBoundingVolumes", attributes);
            infos.push_back(w.meshUserChannelInfo("ZKBoundingVolumes", "ZKBoundingVolumes", {group}));
        }
        return addTo(meshes, w.mesh(sections, infos));
    }
    // A node holding the object; hideId >= 0 gives it "hkHideId".
    Ref node(std::string const& name, Ref object, int hideId = -1)
    {
        Refs groups;
        if (hideId >= 0)
        {
            groups.push_back(w.attributeGroup("Attributes", {{"hkHideId", w.sparselyAnimatedInt(hideId)}}));
        }
        return addTo(nodes, w.node(name, object, kIdentity, {}, groups));
    }
    // The node holds a skin binding that refers to the mesh, not the mesh itself.
    Ref skinNode(std::string const& name, Ref mesh) { return node(name, w.skinBinding(mesh, kIdentity)); }
    Ref skeleton(int bones)
    {
        std::vector<SceneFileWriter::Bone> list(static_cast<std::size_t>(bones));
        for (int i = 0; i < bones; ++i)
        {
            list[i].name = "Bone" + std::to_string(i);
            // The bones form one chain: bone 0 gets parent -1 and is the root, bone 1 hangs from
            // bone 0, and so on.
            list[i].parent = i - 1;
        }
        return addTo(skeletons, w.skeleton("Skeleton", list));
    }
    void skin(Ref mesh, Ref skeleton, int bones)
    {
        // One identity matrix for each bone, so the count passed here should be the one the
        // skeleton was made with.
        skins.push_back(w.meshBinding(
            mesh, skeleton, {},
            std::vector<std::vector<float>>(bones, std::vector<float>(kIdentity, kIdentity + 16))));
    }
    // The offset is taken as a reference to an array of sixteen, so a shorter array does not
    // compile.
    void attach(std::string const& name, Ref object, float const (&offset)[16])
    {
        attachments.push_back(w.boneAttachment(name, object, 0, offset));
    }

    std::vector<std::uint8_t> bytes()
    {
        // The root node is written after the others because it needs their references as its
        // children; it holds no object itself.
        Ref const root = w.node("root", SceneFileWriter::kNone, kIdentity, nodes, {});
        w.root("Scene Data", w.scene("test", root, meshes, materials, {}, {}));
        // Skins are not asked about: skin() needs a skeleton's reference, so a scene with skins
        // already has a skeleton in the list. A scene with neither skeletons nor attachments gets
        // no animation root at all.
        if (!skeletons.empty() || !attachments.empty())
        {
            w.root("Animation Data", w.animationContainer(skeletons, attachments, skins));
        }
        std::vector<std::uint8_t> out;
        w.finish(out);
        return out;
    }

private:
    // Hands the reference back so that a caller can list an object and use it in one expression.
    static Ref addTo(Refs& list, Ref ref)
    {
        list.push_back(ref);
        return ref;
    }

    SceneFileWriter w;
    Refs materials, meshes, nodes, skeletons, skins, attachments;
};

// Lays the vertices out three to a row, so vertex 4 is at (1, 1). The whole weight of 255 goes to
// the first bone slot; the default bone is for sections written without skinning, and skinned ones
// pass a real bone index.
std::vector<SceneVertex> vertices(std::size_t count, std::uint32_t bone = 0xFFFFFFFFu)
{
    std::vector<SceneVertex> list(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        list[i].position[0] = static_cast<float>(i % 3);
        list[i].position[1] = static_cast<float>(i / 3);
        list[i].bones[0] = bone;
        list[i].weights[0] = 255;
    }
    return list;
}

// Answers each request with null, so the meshes load without transform modifiers.
class NoModifiers : public IZKMeshTransformModifierFactory
{
public:
    IZKRMeshTransformModifier* createTransformModifier(ZKMeshTransformModificationEnum, float*) override
    {
        return nullptr;
    }
};

// Serves the scene file as type 19 and the test's materials by name.
class SceneResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // The name is not looked at for scene files: whatever path is asked for gets the one
        // scene, or null while none is set.
        if (type == ZKGHKXResource::getStaticResourceType())
        {
            return hkx;
        }
        // The map is searched by the exact string, so a material is found only under the full path
        // it was added with, folder included.
        auto const found = materials.find(std::u16string(name.getStr().c_str()));
        return type == kResourceTypeMat && found != materials.end() ? found->second : nullptr;
    }
    // The map and the caller share one object, so words set on the returned material after this
    // call are seen by the loader too. Adding a name again replaces the earlier material.
    ZKURefCountedPtr<WordMaterial> addMaterial(std::u16string const& name)
    {
        ZKURefCountedPtr<WordMaterial> material(new WordMaterial());
        materials[name] = material;
        return material;
    }

    ZKURefCountedConstPtr<IZKUResource> hkx;
    std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> materials;
};

class ZKGRenderMeshesLoaderTest : public ModelMeshTest
{
protected:
    ZKURefCountedConstPtr<ZKGHKXResource> loadScene(TestScene& scene)
    {
        std::vector<std::uint8_t> const bytes = scene.bytes();
        ZKUFileFromMem file(static_cast<unsigned int>(bytes.size()), kAllocBucketGeneral, 32);
        file.write(bytes.data(), static_cast<unsigned int>(bytes.size()));
        // Writing leaves the position at the end of the data; the reader has to start from the
        // beginning.
        file.seek(0, IZKUSynchronousFile::kSeekStart);
        ZKURefCountedPtr<ZKGHKXResource> const hkx(new ZKGHKXResource(ZKUResourceName(u"models/test/scene")));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(hkx->loadFile(file));
        resources.hkx = hkx;
        return hkx;
    }
    // The scene's meshes, as the render-model loader gives them for "models/test/scene".
    ZKURefCountedPtr<ZKRModelMeshList> load(TestScene& scene)
    {
        // The returned reference can be dropped, as the resource manager now holds the scene for
        // the loader.
        loadScene(scene);
        ZKUTemplatedResourceFactory<IZKRModel> factory;
        ZKURefCountedConstPtr<IZKUResource> const model = loader.load(
            ZKUResourceName(u"models/test/scene"), ZKUnicodeString(), files, factory, resources, nullptr);
        // The cast gives null when the loader returned nothing or something other than a mesh
        // list, which the caller's checks then catch. The new reference is taken before the local
        // one goes away, so the list stays alive.
        return ZKURefCountedPtr<ZKRModelMeshList>(
            const_cast<ZKRModelMeshList*>(dynamic_cast<ZKRModelMeshList const*>(model.get())));
    }
    static std::string nameOf(ZKRModelMesh const& mesh) { return mesh.getName().getStr().c_str(); }
    // Casts to a reference, so a mesh of another type throws and fails the test instead of giving
    // a null to dereference.
    static ZKGModelMeshHavok& havok(ZKRModelMeshList const& list, unsigned int index)
    {
        return dynamic_cast<ZKGModelMeshHavok&>(*list.getMesh(index));
    }

    // Members are constructed in the order they are declared; the loader comes last because it is
    // given the volumes loader, the modifiers and the extractor.
    SceneResources resources;
    NullFileSystem files;
    ZKGBoundingVolumesLoader bounds{errors};
    NoModifiers modifiers;
    ZKGNullRenderMeshExtractor extractor;
    ZKGRenderModelLoader loader{bounds, modifiers, extractor, errors};
};
} // namespace

// In a file with skins only skinned meshes are drawn; the skin is named by its node.
TEST_F(ZKGRenderMeshesLoaderTest, AFileWithSkinsYieldsOnlyItsSkinnedMeshes)
{
    TestScene scene;
    Ref const material = scene.material("coat");
    Ref const skinned = scene.mesh({scene.section(material, vertices(6, 1), true)});
    Ref const skeleton = scene.skeleton(2);
    scene.skin(skinned, skeleton, 2);
    scene.skinNode("Body", skinned);
    // These two would load in a file without skins, as the same kind of node does in the tests
    // below; here the skin shuts them out.
    scene.node("PlainA", scene.mesh({scene.section(material, vertices(6), false)}));
    scene.node("PlainB", scene.mesh({scene.section(material, vertices(6), false)}));
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getNumMeshes(), 1u);
    EXPECT_EQ(nameOf(*model->getMesh(0)), "Body");
    EXPECT_NE(dynamic_cast<ZKGModelMeshSkinned*>(model->getMesh(0).get()), nullptr);
}

// Names marked hidden are never loaded; "BW_" puts -1 before the node's "hkHideId" bits 0 to 3.
TEST_F(ZKGRenderMeshesLoaderTest, NamesAndHideIdsDecideWhatIsHidden)
{
    TestScene scene;
    Ref const material = scene.material("rock");
    // One name carries the mark in its middle, the other at its start. Both nodes are otherwise
    // drawable, so only three of the five meshes may come back.
    for (char const* hidden : {"Rock_HIDDEN_01", "hkNavSphere2"})
    {
        scene.node(hidden, scene.mesh({scene.section(material, vertices(6), false)}));
    }
    // 5 is binary 101, so bits 0 and 2 give the types 0 and 2, after the -1 from the name.
    scene.node("BW_Rock", scene.mesh({scene.section(material, vertices(6), false)}), 5);
    // 0x3F has bits 0 to 5 set; bits 4 and 5 are ignored, which leaves 0, 1, 2 and 3.
    scene.node("Rock", scene.mesh({scene.section(material, vertices(6), false)}), 0x3F);
    scene.node("Plain", scene.mesh({scene.section(material, vertices(6), false)}));
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_EQ(model->getNumMeshes(), 3u);
    EXPECT_EQ(nameOf(*model->getMesh(0)), "BW_Rock");
    EXPECT_EQ(model->getMesh(0)->getHiddenTypes(), (ZKRModelMesh::HiddenTypes{-1, 0, 2}));
    EXPECT_EQ(model->getMesh(1)->getHiddenTypes(), (ZKRModelMesh::HiddenTypes{0, 1, 2, 3}));
    EXPECT_TRUE(model->getMesh(2)->getHiddenTypes().empty());
}

// A section of three vertices is kept only with a bound of radius 0.1 or more.
TEST_F(ZKGRenderMeshesLoaderTest, TriangleSectionsNeedMeaningfulBounds)
{
    TestScene scene;
    Ref const material = scene.material("rock");
    // Three cases around the limit: no bound, a radius of 0.05 below it and one of 0.2 above it.
    // The other tests use six vertices so that this rule does not touch them.
    scene.node("Bare", scene.mesh({scene.section(material, vertices(3), false)}));
    scene.node("Small", scene.mesh({scene.section(material, vertices(3), false)}, {{0, 0.05f}}));
    scene.node("Marked", scene.mesh({scene.section(material, vertices(3), false)}, {{0, 0.2f}}));
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_EQ(model->getNumMeshes(), 1u);
    EXPECT_EQ(nameOf(*model->getMesh(0)), "Marked");
}

// On the only bone of a one-bone skeleton an identity offset means no attachment at all; any
// other offset keeps it.
TEST_F(ZKGRenderMeshesLoaderTest, AnIdentityAttachmentOnAOneBoneSkeletonIsDropped)
{
    TestScene scene;
    Ref const material = scene.material("rock");
    Ref const still = scene.mesh({scene.section(material, vertices(6), false)});
    Ref const moved = scene.mesh({scene.section(material, vertices(6), false)});
    scene.node("Still", still);
    scene.node("Moved", moved);
    scene.skeleton(1);
    float offset[16];
    std::copy(kIdentity, kIdentity + 16, offset);
    // The only difference between the two attachments, so it alone decides that the second is
    // kept.
    offset[12] = 2.0f;
    scene.attach("Still", still, kIdentity);
    scene.attach("Moved", moved, offset);
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_EQ(model->getNumMeshes(), 2u);
    auto const& first = dynamic_cast<ZKGModelMeshRigid&>(*model->getMesh(0));
    auto const& second = dynamic_cast<ZKGModelMeshRigid&>(*model->getMesh(1));
    // Both meshes are still drawn: dropping the attachment does not drop the mesh.
    EXPECT_EQ(first.getSharedData().mpAttachment, nullptr);
    EXPECT_NE(second.getSharedData().mpAttachment, nullptr);
}

// Attachment loads take exactly the named meshes, letter case counting.
TEST_F(ZKGRenderMeshesLoaderTest, AttachmentLoadsTakeOnlyTheNamedMeshes)
{
    TestScene scene;
    Ref const material = scene.material("rock");
    scene.node("Hat", scene.mesh({scene.section(material, vertices(6), false)}));
    scene.node("Scarf", scene.mesh({scene.section(material, vertices(6), false)}));
    // Only the resource is needed here, since the test calls the meshes loader itself instead of
    // going through the model loader.
    ZKURefCountedConstPtr<ZKGHKXResource> const hkx = loadScene(scene);
    ZKGRenderMeshesLoader meshes(bounds, modifiers, extractor, errors);
    ZKRModelAttachmentsInfo const info(*newMap());
    for (auto const& [wanted, expected] : {std::pair<char const*, unsigned int>{"Hat", 1u}, {"hat", 0u}})
    {
        // A fresh list for each name, so the mesh found for "Hat" is not counted again for "hat".
        ZKURefCountedPtr<ZKRModelMeshList> const list(new ZKRModelMeshList(ZKUResourceName(u"hat"), nullptr));
        ZKGRenderMeshesLoader::Names const names = {ZKStringToken(wanted)};
        meshes.loadAttachments(*list, ZKUResourceName(u"models/test/scene"), hkx, resources, info, names);
        ASSERT_EQ(list->getNumMeshes(), expected) << wanted;
        if (expected == 1)
        {
            EXPECT_EQ(nameOf(*list->getMesh(0)), "Hat");
        }
    }
}

// Sections take the materials at their indices, looked up in the model's folder; they cast
// shadows only when the material's "ShadowCaster" is set; without a "zkSubMaterialIndex" a section
// is of sub-material 1.
TEST_F(ZKGRenderMeshesLoaderTest, SectionsTakeTheirMaterialsAndShadowFlags)
{
    auto const caster = resources.addMaterial(u"models/test/caster");
    caster->setWord("ShadowCaster", 1);
    auto const quiet = resources.addMaterial(u"models/test/quiet");
    quiet->setWord("ShadowCaster", 0);
    // Has no "ShadowCaster" word at all, which must come out the same as one set to 0.
    auto const plain = resources.addMaterial(u"models/test/plain");
    TestScene scene;
    // Sub-material 0 is given explicitly because it differs from the 1 a section has by default.
    // The file says "Caster" while the material was added in lower case, so the letter case of a
    // material's name must not matter.
    Ref const first = scene.section(scene.material("Caster"), vertices(6), false, 0);
    Ref const second = scene.section(scene.material("quiet"), vertices(6), false);
    scene.node("Two", scene.mesh({first, second}));
    scene.node("Plain", scene.mesh({scene.section(scene.material("plain"), vertices(6), false)}));
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_EQ(model->getNumMeshes(), 3u);
    // One row for each section, not for each node: "Two" gives meshes 0 and 1, "Plain" gives mesh
    // 2.
    struct Expected
    {
        IZKRMaterial* material;
        bool casts;
        int subMaterial;
    } const expected[] = {{caster.get(), true, 0}, {quiet.get(), false, 1}, {plain.get(), false, 1}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        ZKGModelMeshHavok const& mesh = havok(*model, i);
        EXPECT_EQ(mesh.getMaterial(), expected[i].material) << i;
        // Pass 1 is the one that follows the shadow flag; pass 0 stays enabled for each section.
        EXPECT_EQ(mesh.isPassEnabled(1), expected[i].casts) << i;
        EXPECT_EQ(mesh.getSubMaterialIndex(), expected[i].subMaterial) << i;
        EXPECT_TRUE(mesh.isPassEnabled(0));
    }
}

// Sections the loader cannot draw are skipped with a report: no vertex buffer, vertex data that
// does not fit its layout, indices past the vertices. The other sections load.
TEST_F(ZKGRenderMeshesLoaderTest, SectionsWithoutUsableVertexDataAreSkippedWithAReport)
{
    TestScene scene;
    Ref const material = scene.material("rock");
    // The unusable section comes first, so the loader has to go on past it to reach the one with
    // six vertices.
    scene.node("Bare",
               scene.mesh({scene.bareSection(material), scene.section(material, vertices(6), false)}));
    ZKURefCountedPtr<ZKRModelMeshList> const model = load(scene);
    ASSERT_EQ(model->getNumMeshes(), 1u);
    EXPECT_EQ(model->getMesh(0)->getNumVertices(), 6u);
    ASSERT_EQ(errorReports.size(), 1u);
    EXPECT_NE(errorReports[0].find("has no \"zkFastMeshBuffer\""), std::string::npos) << errorReports[0];

    // Checked on the source directly, without a scene: with six vertices the last valid index is
    // 5, so 9 is out of range.
    FastMesh broken(vertices(6), {0, 1, 9}, false);
    ZKURefCountedPtr<ZKFastMeshSource> const pastTheEnd = broken.source();
    EXPECT_FALSE(pastTheEnd->isValid());
    broken.buffer.m_numVertexBuffer -= 40;
    EXPECT_FALSE(broken.source()->isValid());
}

// The model's folder must fit the model path's 256 characters; a longer one loads nothing, with a
// report. Without the scene file there is no model.
TEST_F(ZKGRenderMeshesLoaderTest, ModelPathsPastTheirBufferAreRefused)
{
    TestScene scene;
    scene.node("Rock", scene.mesh({scene.section(scene.material("rock"), vertices(6), false)}));
    ZKURefCountedConstPtr<ZKGHKXResource> const hkx = loadScene(scene);
    // The folder is 7 + 260 = 267 characters long, which is past the limit. The scene resource
    // passed below is a good one, so the path is the only reason to load nothing.
    std::u16string const longName = u"models/" + std::u16string(260, u'a') + u"/scene";
    ZKURefCountedPtr<ZKRModelMeshList> const list(new ZKRModelMeshList(ZKUResourceName(u"long"), nullptr));
    ZKGRenderMeshesLoader meshes(bounds, modifiers, extractor, errors);
    meshes.loadMeshes(*list, ZKUResourceName(longName.c_str()), hkx, resources);
    EXPECT_EQ(list->getNumMeshes(), 0u);
    ASSERT_EQ(errorReports.size(), 1u);
    EXPECT_NE(errorReports[0].find("longer than 255"), std::string::npos) << errorReports[0];

    // From here on the resource manager answers null for the scene file, and the loader must
    // return an empty reference.
    resources.hkx = nullptr;
    ZKUTemplatedResourceFactory<IZKRModel> factory;
    EXPECT_FALSE(loader.load(ZKUResourceName(u"models/test/scene"), ZKUnicodeString(), files, factory,
                             resources, nullptr));
}
