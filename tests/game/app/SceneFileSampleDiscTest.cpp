// The baked sample disc's scene files, loaded by name as type 19 through the program's resource
// manager, with the materials and bounds the program's services find for their meshes.
#include "core/platform/SALWii.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "physkit/hkLoader.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "render/ZKRMeshBounds.h"
#include "render/material/IZKRMaterial.h"
#include "render/scene/IZKGBoundingVolumesLoader.h"
#include "render/scene/KitRecords.h"
#include "render/scene/ZKGCollisionNode.h"
#include "render/scene/ZKGHKXMaterialLoader.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGSceneCollisionNodes.h"
#include "render/scene/ZKGSceneEdgeChainList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Checks scene files by loading them through a running service layer and comparing what they hold
// with hand-written tables. Each test builds its own SampleDiscServices and QXServiceLayer, takes
// the resource manager from them and loads files by name as ZKGHKXResource. A file's root
// container is then searched by type string for its hkxScene or hkpPhysicsData, and those raw
// pointers are read while a counted pointer holds the file. Two tests gather the files in table
// order and later pick them by position, so reordering a table means changing those indices too.
struct Expected
{
    char16_t const* name;
    // Folder handed to the material loader with the mesh, ending in a slash; the names expected in
    // materials lie under it.
    char16_t const* modelPath;
    // Nodes that must be present. Further nodes in the file do not fail the test, whereas the mesh
    // count below must match exactly.
    std::vector<char const*> nodes;
    int meshes;
    // Per section of every mesh, in order.
    std::vector<char16_t const*> materials;
    // Sphere and box counts are totals over all sections of all meshes in the file: the three
    // rocks together give 3 spheres, not 3 each.
    int spheres;
    int boxes;
};

// Gives a running total for the loader memory class, so a single reading says little; the test
// compares readings taken before and after its loads.
std::size_t kitLoaderBytes()
{
    return hkThreadMemory::getInstance().getAllocatedBytes(ZKGHKXResource::kLoaderMemoryClass);
}
} // namespace

// Goes through the table twice. The first round loads each file and checks nodes, meshes,
// materials and bounds; the second loads the same names again and expects the same objects with no
// more loader memory. Single nodes, skeletons and the reports are checked last.
TEST(SceneFileSampleDiscTest, EveryExhibitSceneLoadsOnceWithItsMaterialsFoundByName)
{
    // Declared before the service layer built from its parts, so it is destroyed after it.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // Taken once the services are up, so lines written during their start do not count as reports
    // of the loads.
    std::size_t const reportsBefore = start.writer.lines.size();
    std::size_t const loadersBefore = kitLoaderBytes();

    // Positions matter: held[0] is read below as the ground and held[5] as the exhibit. The animal
    // lists four materials for three meshes because the list goes by section, not by mesh.
    Expected const expected[] = {
        {u"models/exhibit/ground", u"models/exhibit/", {"Ground"}, 1, {u"models/exhibit/grass"}, 0, 1},
        {u"models/exhibit/fence",
         u"models/exhibit/",
         {"Fence", "FenceEdge"},
         1,
         {u"models/exhibit/fence"},
         0,
         1},
        {u"models/exhibit/rocks",
         u"models/exhibit/",
         {"Rock01", "Rock02", "Rock03"},
         3,
         {u"models/exhibit/rock", u"models/exhibit/rock", u"models/exhibit/rock"},
         3,
         0},
        {u"models/exhibit/water", u"models/exhibit/", {"Water"}, 1, {u"models/exhibit/water"}, 0, 1},
        {u"models/exhibit/sky", u"models/exhibit/", {"Sky"}, 1, {u"models/exhibit/sky"}, 0, 0},
        {u"models/exhibit/exhibit",
         u"models/exhibit/",
         {"ExhibitCamera", "AnimalSpot", "WaterTrigger"},
         0,
         {},
         0,
         0},
        {u"models/animal/animal",
         u"models/animal/",
         {"Animal", "HIDDEN_Reach", "TapirCollar"},
         3,
         {u"models/animal/coat", u"models/animal/eyes", u"models/animal/collar", u"models/animal/coat"},
         3,
         0},
    };
    RecordingErrorHandler materialErrors;
    ZKGHKXMaterialLoader const materialLoader(materialErrors);
    // Keeps the loaded files referenced until the end of the test; the scene pointers taken from
    // them further down, and the identity check of the second round, depend on that.
    std::vector<ZKURefCountedConstPtr<ZKGHKXResource>> held;
    for (Expected const& e : expected)
    {
        // Narrows the name one character at a time for the trace message, which works because the
        // table's names are plain ASCII.
        std::string const what(e.name, e.name + std::u16string(e.name).size());
        SCOPED_TRACE(what);
        ZKURefCountedConstPtr<ZKGHKXResource> const file = resources.loadTypedConst<ZKGHKXResource>(
            ZKUResourceName(e.name), true, kResourceTypeHkxContainer);
        ASSERT_NE(file, nullptr);
        // Reached only with a loaded file, as the assertion above leaves the test otherwise. That
        // keeps held[i] in step with expected[i].
        held.push_back(file);
        // The lookup goes by type string and the cast trusts it, so the string and the cast type
        // have to be changed together.
        auto* const scene = static_cast<hkxScene*>(file->getRootContainer()->findObjectByType("hkxScene"));
        ASSERT_NE(scene, nullptr);
        for (char const* node : e.nodes)
            EXPECT_NE(scene->findNodeByName(node), nullptr) << node;
        ASSERT_EQ(scene->m_numMeshes, e.meshes);

        std::vector<std::u16string> materials;
        int spheres = 0;
        int boxes = 0;
        for (hkInt32 m = 0; m < scene->m_numMeshes; ++m)
        {
            // Fresh for each mesh; the names are appended to the list for the whole file, which
            // keeps them in mesh order and then section order.
            ZKGHKXMaterialLoader::Materials found;
            materialLoader.loadMaterialsForHavokMesh(scene->m_meshes[m], ZKUnicodeString(e.modelPath),
                                                     resources, found);
            for (auto const& material : found)
                materials.emplace_back(material->getResourceName().getStr().c_str());
            for (hkInt32 s = 0; s < scene->m_meshes[m]->m_numSections; ++s)
            {
                // The loader hands over ownership of the bounds, so they are freed at the end of
                // each section's turn.
                std::unique_ptr<IZKRMeshBounds> const bounds(
                    services.getBoundingVolumesLoader().loadBoundingVolumes(*scene->m_meshes[m], s));
                // The cast gives null both for a missing result and for bounds of another type.
                // Such a section adds nothing to either total, and the test goes on.
                if (auto const* b = dynamic_cast<ZKRMeshBounds const*>(bounds.get()))
                {
                    spheres += static_cast<int>(b->getSpheres().size());
                    boxes += static_cast<int>(b->getBoxes().size());
                }
            }
        }
        // The expected pointers are turned into strings first, so the comparison is of text and
        // order, not of addresses.
        EXPECT_EQ(materials, std::vector<std::u16string>(e.materials.begin(), e.materials.end()));
        EXPECT_EQ(spheres, e.spheres);
        EXPECT_EQ(boxes, e.boxes);
    }
    // Every file was read once at most: the second round comes from the cache, with no further kit
    // loader.
    std::size_t const loadersAfter = kitLoaderBytes();
    // An upper limit, since a file that was already loaded needs no new loader. With seven entries
    // the total may grow by at most seven times sizeof(hkLoader).
    EXPECT_LE(loadersAfter, loadersBefore + std::size(expected) * sizeof(hkLoader));
    // The entry's index comes from its address within the array, 1 for the fence, so the loop
    // variable must stay a reference. Equality here means the same object, not equal contents.
    for (Expected const& e : expected)
        EXPECT_EQ(resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(e.name), true,
                                                           kResourceTypeHkxContainer),
                  held[&e - expected]);
    EXPECT_EQ(kitLoaderBytes(), loadersAfter);

    // The ground's surface and the water's trigger, as the scene code pairs them with their nodes.
    auto* const exhibit = static_cast<hkxScene*>(held[5]->getRootContainer()->findObjectByType("hkxScene"));
    ZKGCollisionNode* const trigger =
        ZKGCollisionNode::create(exhibit->findNodeByName("WaterTrigger"), "hkTriggerId");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getValue(), 1);
    // The node came from create and is released through its own deleteThis, after its last use.
    trigger->deleteThis();
    auto* const ground = static_cast<hkxScene*>(held[0]->getRootContainer()->findObjectByType("hkxScene"));
    // Starts at 0 so that the 2 expected below can only have been written by the call.
    int surface = 0;
    ZKGCollisionNode* const surfaceNode =
        ZKGCollisionNode::createAttributeNodeInt(ground->findNodeByName("Ground"), "hkSurfaceType", surface);
    ASSERT_NE(surfaceNode, nullptr);
    EXPECT_EQ(surface, 2);
    surfaceNode->deleteThis();

    // The exhibit keeps its own skeleton; the ground, which has none, is given a static one.
    EXPECT_NE(held[5]->getAnimContainer(), nullptr);
    EXPECT_NE(held[0]->getAnimContainer(), nullptr);
    EXPECT_FALSE(held[5]->hasMadeSkeleton());
    EXPECT_TRUE(held[0]->hasMadeSkeleton());

    EXPECT_TRUE(materialErrors.reports.empty());
    // Compares the new lines themselves with an empty list, so a failure prints the unexpected
    // reports and not just their number.
    EXPECT_EQ(std::vector<std::string>(start.writer.lines.begin() + reportsBefore, start.writer.lines.end()),
              std::vector<std::string>{});
}

// Builds the helper, collision and edge chain lists straight from the files' scenes and looks
// entries up by name, without loading a whole ZKGScene.
TEST(SceneFileSampleDiscTest, TheExhibitsHelperTriggerAndFenceChainAreFoundByName)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // Returns the file along with its scene, because the raw scene pointer is only good while the
    // file is held. The check inside is an EXPECT, since a fatal assertion cannot return from a
    // lambda that yields a value.
    auto const sceneOf = [&](char16_t const* name)
    {
        ZKURefCountedConstPtr<ZKGHKXResource> const file =
            resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(name), true, kResourceTypeHkxContainer);
        EXPECT_NE(file, nullptr);
        return std::make_pair(
            file, file != nullptr
                      ? static_cast<hkxScene*>(file->getRootContainer()->findObjectByType("hkxScene"))
                      : nullptr);
    };
    auto const [exhibitFile, exhibit] = sceneOf(u"models/exhibit/exhibit");
    auto const [fenceFile, fence] = sceneOf(u"models/exhibit/fence");
    // Both scenes are dereferenced below, so a failed load has to end the test here.
    ASSERT_NE(exhibit, nullptr);
    ASSERT_NE(fence, nullptr);

    // The animal stands at its helper; the camera's node carries a camera and is none.
    ZKGSceneHelperList const helpers(*exhibit);
    ZKUTransform spot;
    ASSERT_TRUE(helpers.getHelperLocation(ZKStringToken("AnimalSpot"), spot));
    EXPECT_EQ(spot.getTranslation(), ZKUVector3(2, 0, 1));
    // An index of -1 means the name is not in the helper list, although the node itself exists in
    // the file.
    EXPECT_EQ(helpers.getHelperIndex(ZKStringToken("ExhibitCamera")), -1);

    ZKGSceneCollisionNodes const collision(exhibit);
    ASSERT_TRUE(collision.hasTriggers());
    ZKGCollisionNode const* const trigger = collision.getTrigger(ZKStringToken("WaterTrigger"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getValue(), 1);
    // Passes only if all three are false: the trigger is the one kind of collision node found in
    // this scene.
    EXPECT_FALSE(collision.hasSurfaceType() || collision.hasQueries() || collision.hasSlides());

    // The fence's edge: one closed chain of type 1 round the exhibit, with its feeler distance.
    EXPECT_FALSE(ZKGSceneEdgeChainList::hasEdgeChainNodes(*exhibit));
    ASSERT_TRUE(ZKGSceneEdgeChainList::hasEdgeChainNodes(*fence));
    ZKGSceneEdgeChainList const chains(*fence);
    ASSERT_EQ(chains.numEdgeChains(), 1u);
    // Index 0 found by name is the same index getType is asked for next.
    EXPECT_EQ(chains.getEdgeChainIndex(ZKStringToken("FenceEdge")), 0);
    EXPECT_EQ(chains.getType(0), 1);
    std::vector<ZKUVector3> points;
    ASSERT_TRUE(chains.getEdgeChain(ZKStringToken("FenceEdge"), points));
    // Fatal because points up to index 4 are read next. The chain closes by repeating its first
    // point, so five points make four edges. Points 0 and 2 are opposite corners, 14.5 - (-14.5) =
    // 29 units apart along both x and z.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0], ZKUVector3(-14.5f, 0, -14.5f));
    EXPECT_EQ(points[2], ZKUVector3(14.5f, 0, 14.5f));
    EXPECT_EQ(points[4], points[0]);
    float feeler = 0.0f;
    ASSERT_TRUE(chains.getFeelerDistance(ZKStringToken("FenceEdge"), feeler));
    // Exact comparison works here, as 1.5 has an exact binary form, like the 14.5 of the corners.
    EXPECT_EQ(feeler, 1.5f);
}

// Compares the complete body list of each file with a table, then looks at single bodies for their
// shapes, properties, position and mass.
TEST(SceneFileSampleDiscTest, EverySceneCarriesItsPhysicsBodies)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    struct Body
    {
        std::string name;
        hkUint32 filterInfo;
        hkpMotion::MotionType motion;
        // Lets whole vectors be compared, so a missing, extra or reordered body fails as well as
        // one with a different name, filter value or motion type.
        bool operator==(Body const&) const = default;
    };
    constexpr auto kFixed = hkpMotion::MOTION_FIXED;
    // The array's order is used again by bodyOf, which takes a position: 0 is the ground, 1 the
    // fence, 2 the rocks, 5 the exhibit and 6 the animal.
    struct Scene
    {
        char16_t const* name;
        std::vector<Body> bodies;
    } const scenes[] = {
        {u"models/exhibit/ground", {{"Ground", 15, kFixed}}},
        {u"models/exhibit/fence", {{"Fence", 15, kFixed}}},
        {u"models/exhibit/rocks", {{"Rock01", 15, kFixed}, {"Rock02", 15, kFixed}, {"Rock03", 15, kFixed}}},
        {u"models/exhibit/water", {{"Water", 22, kFixed}, {"WaterSurface", 23, kFixed}}},
        {u"models/exhibit/sky", {}},
        {u"models/exhibit/exhibit",
         {{"WaterTrigger", 20, kFixed},
          {"GroundTrigger", 20, kFixed},
          {"KillPlane", 12, kFixed},
          {"ToyBall01", 4, hkpMotion::MOTION_DYNAMIC},
          {"ToyBall02", 4, hkpMotion::MOTION_DYNAMIC}}},
        {u"models/animal/animal",
         {{"AnimalProxy", 1, hkpMotion::MOTION_KEYFRAMED}, {"AnimalBump", 8, hkpMotion::MOTION_KEYFRAMED}}},
    };
    std::vector<ZKURefCountedConstPtr<ZKGHKXResource>> held;
    for (Scene const& scene : scenes)
    {
        std::string const what(scene.name, scene.name + std::u16string(scene.name).size());
        SCOPED_TRACE(what);
        held.push_back(resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(scene.name), true,
                                                                kResourceTypeHkxContainer));
        ASSERT_NE(held.back(), nullptr);
        auto const* data =
            static_cast<hkpPhysicsData*>(held.back()->getRootContainer()->findObjectByType("hkpPhysicsData"));
        std::vector<Body> bodies;
        // A file without physics data leaves the list empty and so matches only an entry with no
        // bodies, such as the sky. Where data exists it must hold exactly one system.
        if (data)
        {
            ASSERT_EQ(data->getPhysicsSystems().size(), 1u);
            for (hkpRigidBody const* body : data->getPhysicsSystems()[0]->getRigidBodies())
                bodies.push_back({body->getName(), body->getCollisionFilterInfo(), body->getMotionType()});
        }
        EXPECT_EQ(bodies, scene.bodies);
    }
    // Takes an index into held and dereferences the physics data without a check, so it is meant
    // for entries that list bodies. The callers likewise use the returned body directly, so the
    // name must exist in that file.
    auto const bodyOf = [&](std::size_t scene, char const* name)
    {
        return static_cast<hkpPhysicsData*>(
                   held[scene]->getRootContainer()->findObjectByType("hkpPhysicsData"))
            ->findRigidBodyByName(name);
    };
    // The ground collides as its own triangles, the fence as boxes; the triggers, the kill plane,
    // the balls and the animal's query bodies carry what the physics bridge reads of them.
    EXPECT_EQ(bodyOf(0, "Ground")->getShape()->getType(), HK_SHAPE_TRIANGLE_MESH);
    EXPECT_EQ(bodyOf(1, "Fence")->getShape()->getType(), HK_SHAPE_LIST);
    EXPECT_NE(bodyOf(2, "Rock03")->getLocalFrame(), nullptr);
    EXPECT_EQ(bodyOf(5, "WaterTrigger")->getProperty(666).getInt(), 1);
    // Only the presence of the property is checked here, while WaterTrigger above must also hold
    // the value 1.
    EXPECT_TRUE(bodyOf(5, "GroundTrigger")->hasProperty(666));
    EXPECT_LT(bodyOf(5, "KillPlane")->getPosition().y, -10.0f);
    EXPECT_GT(bodyOf(5, "ToyBall01")->getMass(), 0.0f);
    EXPECT_EQ(bodyOf(6, "AnimalProxy")->getShape()->getType(), HK_SHAPE_CAPSULE);
    // The animal's two bodies use the same property key with different values, 677 here and 675
    // for AnimalBump.
    EXPECT_EQ(bodyOf(6, "AnimalProxy")->getProperty(667).getInt(), 677);
    EXPECT_EQ(bodyOf(6, "AnimalBump")->getProperty(667).getInt(), 675);
}

// Covers loads that must give null, plus a material name that must fall back to a default copy.
// The null results are ordinary return values, so the same manager goes on being used after each
// refusal.
TEST(SceneFileSampleDiscTest, NamesLeavingTheContentRootAndDamagedFilesLoadNothing)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // The tests above load the same ground by its plain name, so the climbing path is what sets
    // this request apart.
    EXPECT_EQ(resources.loadTypedConst<ZKGHKXResource>(
                  ZKUResourceName(u"../disc/data/00_Retail/models/exhibit/ground"), true,
                  kResourceTypeHkxContainer),
              nullptr);
    EXPECT_EQ(resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(u"models/exhibit/absent"), true,
                                                       kResourceTypeHkxContainer),
              nullptr);
    // A kit material name climbing out of the model's folder is refused by the resource manager
    // too: the section gets a copy of the default material, not the file the name would reach.
    KitRecords records;
    RecordingErrorHandler errors;
    ZKGHKXMaterialLoader::Materials found;
    // Seen from models/exhibit/, the two steps up lead to the content root and the name would end
    // at Materials/default. The mesh is built in memory, so no scene file with such a name is
    // needed.
    ZKGHKXMaterialLoader(errors).loadMaterialsForHavokMesh(
        records.mesh({records.material("../../Materials/default")}), ZKUnicodeString(u"models/exhibit/"),
        resources, found);
    // One section gives one entry even though its name was refused, and the entry must not be
    // null.
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(found[0]);
    // Compares object identity, because a copy can have the same contents as the default material.
    EXPECT_NE(found[0], resources.loadTyped<IZKRMaterial>(ZKUResourceName(u"materials/default"), true,
                                                          kResourceTypeMat));

    // A file that is no scene file (a material) is refused by the kit, and the load reported.
    std::size_t const reportsBefore = start.writer.lines.size();
    EXPECT_EQ(resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(u"models/exhibit/grass.zkmat"), true,
                                                       kResourceTypeHkxContainer),
              nullptr);
    std::vector<std::string> const reports(start.writer.lines.begin() + reportsBefore,
                                           start.writer.lines.end());
    // Has to be fatal, since back() must not be called on an empty vector.
    ASSERT_FALSE(reports.empty());
    // Looks for the message anywhere in the last report, so text before or after it does not
    // matter.
    EXPECT_NE(reports.back().find("Scene file \"models/exhibit/grass.zkmat\" could not be loaded."),
              std::string::npos)
        << reports.back();
}
