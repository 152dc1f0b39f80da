#include "render/scene/ZKGModelMeshRigid.h"
#include "ModelMeshTestSupport.h"
#include "core/math/ZKULineSegment.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRMeshBounds.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRSphere.h"
#include "render/ZKRVertexComponentIO.h"
#include "render/model/IZKRMeshTransformModifier.h"

#include <gtest/gtest.h>

namespace
{
// Counts the transforms it is asked to modify, modifying none.
class CountingModifier : public IZKRMeshTransformModifier
{
public:
    explicit CountingModifier(int& calls) : mCalls(calls) {}
    bool applyModifiedTransform(ZKUTransform const&, ZKUTransform&) override
    {
        ++mCalls;
        return false;
    }
    void updateTransformModification(float, ZKUVector3 const&) override {}
    void setModificationParameters(IZKPropertyMap const&) override {}
    void registerWithMeshModifierManager(IZKEntity&, IZKRMeshTransformModifierManager&) override {}
    IZKRMeshTransformModifier* clone() const override { return new CountingModifier(mCalls); }

private:
    int& mCalls;
};

// Turns the mesh a quarter turn about Z.
class QuarterTurnModifier : public CountingModifier
{
public:
    using CountingModifier::CountingModifier;
    bool applyModifiedTransform(ZKUTransform const& in, ZKUTransform& out) override
    {
        ZKUTransform turn;
        turn.set(1.5707964f, ZKUVector3(0, 0, 1));
        turn.mult(in, out);
        return true;
    }
};

class ZKGModelMeshRigidTest : public ModelMeshTest
{
protected:
    ZKURefCountedPtr<ZKGModelMeshRigid> makeMesh(IZKRMeshTransformModifier* modifier = nullptr,
                                                 IZKRMeshBounds* bounds = nullptr)
    {
        ZKURefCountedPtr<ZKGModelMeshRigid> mesh(
            new ZKGModelMeshRigid(nullptr, quad.source(), nullptr, bounds, modifier));
        mesh->setMaterial(material);
        return mesh;
    }

    FastMesh quad{quadVertices(), kQuadIndices, false};
};
} // namespace

// Slots enabled in the map and for the mesh each get the mesh, all with the one transform decided
// for the first of them; a slot the mesh opts out of, or a mesh without material, gets nothing.
TEST_F(ZKGModelMeshRigidTest, OneTransformServesEverySlotOfACollection)
{
    int decisions = 0;
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh(new CountingModifier(decisions));
    map.SetList(2, &lists[2], false);
    mesh->enablePass(3, false);
    ZKUTransform world;
    world.setTranslation(ZKUVector3(5, 0, 0));
    mesh->collectGeometry(1, map, world, nullptr);

    EXPECT_EQ(decisions, 1);
    ASSERT_EQ(lists[0].entries.size(), 1u);
    ASSERT_EQ(lists[1].entries.size(), 1u);
    EXPECT_TRUE(lists[2].entries.empty());
    EXPECT_TRUE(lists[3].entries.empty());
    EXPECT_EQ(lists[0].entries[0].transform, lists[1].entries[0].transform);
    EXPECT_EQ(lists[0].entries[0].transform->getTranslation(), ZKUVector3(5, 0, 0));
    EXPECT_EQ(lists[0].entries[0].geometry, static_cast<ZKRGeometryData*>(mesh.get()));
    EXPECT_EQ(lists[0].entries[0].material, material.get());

    mesh->setMaterial(nullptr);
    mesh->collectGeometry(2, map, world, nullptr);
    EXPECT_EQ(lists[0].entries.size(), 1u);
}

// The scene keeps the mesh in its model's space: a modifier turns it about its own centre, which
// stays where the model puts it, while its corners turn round it.
TEST_F(ZKGModelMeshRigidTest, AModifierTurnsTheMeshAboutItsOwnCentre)
{
    int decisions = 0;
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh(new QuarterTurnModifier(decisions));
    ZKUVector3 const centre(10, 0, 0);
    mesh->setLocalMeshCenter(centre);
    ZKUTransform world;
    world.setTranslation(ZKUVector3(5, 0, 0));
    mesh->collectGeometry(1, map, world, nullptr);

    ASSERT_EQ(lists[0].entries.size(), 1u);
    ZKUTransform const& placed = *lists[0].entries[0].transform;
    ZKUVector3 const placedCentre = placed.transformPosition(centre);
    EXPECT_NEAR((placedCentre - ZKUVector3(15, 0, 0)).length(), 0.0f, 1e-4f);
    ZKUVector3 const corner = placed.transformPosition(centre + ZKUVector3(1, 0, 0));
    EXPECT_NEAR((corner - ZKUVector3(15, 1, 0)).length(), 0.0f, 1e-4f);
}

// A mesh whose bounds the pass camera does not see is left out of that pass.
TEST_F(ZKGModelMeshRigidTest, AMeshOutsideThePassCamerasViewIsCulled)
{
    auto* const bounds = new ZKRMeshBounds();
    bounds->addSphere(ZKRSphere(ZKUVector3(0, 0, 0), 1.0f));
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh(nullptr, bounds);
    ZKRPerspectiveCamera camera;
    camera.setView(ZKUVector3(0, 0, 10), ZKUVector3(0, 0, 0), ZKUVector3(0, 1, 0), false);
    camera.updateWorldCameraFrustum();
    lists[0].BindCamera(&camera);
    ZKUTransform world;
    mesh->collectGeometry(1, map, world, nullptr);
    EXPECT_EQ(lists[0].entries.size(), 1u);
    world.setTranslation(ZKUVector3(0, 0, 100));
    mesh->collectGeometry(2, map, world, nullptr);
    EXPECT_EQ(lists[0].entries.size(), 1u) << "behind the camera";
    EXPECT_EQ(lists[1].entries.size(), 2u) << "no camera, no culling";
}

// "IsBillboarding" set: the mesh turns to face the pass camera (its columns right, up and -view);
// a material without it clears the flag.
TEST_F(ZKGModelMeshRigidTest, ABillboardingMaterialFacesThePassCamera)
{
    ZKURefCountedPtr<WordMaterial> const billboard(new WordMaterial());
    billboard->setWord("IsBillboarding", 1);
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh();
    mesh->setMaterial(billboard);
    EXPECT_TRUE(mesh->isBillboarding());
    ZKRPerspectiveCamera camera;
    camera.setView(ZKUVector3(10, 0, 0), ZKUVector3(0, 0, 0), ZKUVector3(0, 1, 0), false);
    lists[0].BindCamera(&camera);
    ZKUTransform world;
    world.setTranslation(ZKUVector3(1, 2, 3));
    mesh->collectGeometry(1, map, world, nullptr);
    ZKUTransform const& placed = *lists[0].entries.at(0).transform;
    EXPECT_EQ(placed.getTranslation(), ZKUVector3(1, 2, 3));
    ZKUTransform expected = world;
    expected.setRotationToBillboard(camera.getViewDir(), camera.getUp(), camera.getRight());
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_EQ(placed.getRow(r), expected.getRow(r));
    }

    mesh->setMaterial(material);
    EXPECT_FALSE(mesh->isBillboarding());
}

// A multi-material gives the mesh the sub-material of the mesh's own slot, and nothing when it has
// none of that slot.
TEST_F(ZKGModelMeshRigidTest, AssigningAMultiMaterialTakesTheSubMaterialOfTheMeshesSlot)
{
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh();
    ZKURefCountedPtr<WordMaterial> const first(new WordMaterial()), third(new WordMaterial()),
        second(new WordMaterial());
    ZKURefCountedPtr<WordMaterial> const multi(new WordMaterial());
    multi->addSubMaterial(first.get(), 0);
    multi->addSubMaterial(third.get(), 2);
    mesh->assignMaterial(multi);
    EXPECT_EQ(mesh->getMaterial(), material.get());
    multi->addSubMaterial(second.get(), 1);
    mesh->assignMaterial(multi);
    EXPECT_EQ(mesh->getMaterial(), second.get());
}

// Clones share one device mesh over the file's vertices: the second prepare of a static source
// only prepares it. A clone takes sub-material slot 1 whatever its original's.
TEST_F(ZKGModelMeshRigidTest, ClonesShareOneDeviceMeshUploadedOnce)
{
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh();
    mesh->setSubMaterialIndex(0);
    mesh->enablePass(1, false);
    auto const clone =
        ZKURefCountedPtr<ZKGModelMeshRigid>(static_cast<ZKGModelMeshRigid*>(mesh->clone().get()));
    EXPECT_EQ(clone->getSubMaterialIndex(), 1);
    EXPECT_EQ(clone->getMaterial(), material.get());
    EXPECT_FALSE(clone->isPassEnabled(1));

    ASSERT_TRUE(mesh->prepare(device));
    EXPECT_EQ(device.log, (std::vector<std::string>{"lock", "unlock", "processChanges", "prepare"}));
    EXPECT_EQ(device.last->indices(), std::vector<unsigned short>(kQuadIndices.begin(), kQuadIndices.end()));
    device.log.clear();
    ASSERT_TRUE(clone->prepare(device));
    ASSERT_TRUE(mesh->prepare(device));
    EXPECT_EQ(device.log, (std::vector<std::string>{"prepare", "prepare"}));
    EXPECT_EQ(device.meshesMade, 1);
    EXPECT_EQ(device.fastMeshes, 1);
    EXPECT_EQ(static_cast<void const*>(device.last->floats()),
              static_cast<void const*>(quad.blob.data() + 288))
        << "drawn from the file's own vertices";
}

// A device that cannot make the vertex layout makes prepare fail; the next prepare tries again.
TEST_F(ZKGModelMeshRigidTest, PrepareRetriesAfterTheDeviceCouldNotMakeTheLayout)
{
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh();
    device.failDescriptions = true;
    EXPECT_FALSE(mesh->prepare(device));
    EXPECT_EQ(device.meshesMade, 0);
    device.failDescriptions = false;
    EXPECT_TRUE(mesh->prepare(device));
    EXPECT_EQ(device.meshesMade, 1);
}

// Picks run against the device mesh's triangles in the mesh's space; the hit comes back in world
// space. Before the first prepare there is nothing to pick.
TEST_F(ZKGModelMeshRigidTest, RayPicksHitTheDrawnTriangles)
{
    ZKURefCountedPtr<ZKGModelMeshRigid> const mesh = makeMesh();
    ZKUTransform world;
    world.setTranslation(ZKUVector3(0, 0, -5));
    ZKULineSegment const segment(ZKUVector3(0.5f, 0.5f, 5), ZKUVector3(0, 0, -20));
    ZKUVector3 position;
    ZKRCollisionResult result;
    result.mpPosition = &position;
    EXPECT_FALSE(mesh->rayPick(world, nullptr, segment, &result));
    ASSERT_TRUE(mesh->prepare(device));
    ASSERT_TRUE(mesh->rayPick(world, nullptr, segment, &result));
    EXPECT_NEAR(position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(position.z, -5.0f, 1e-5f);
    EXPECT_FALSE(
        mesh->rayPick(world, nullptr, ZKULineSegment(ZKUVector3(3, 3, 5), ZKUVector3(0, 0, -20)), &result));
}

// A section's source serves the file's vertices and indices in place: static, never lockable for
// editing, its elements read through the vertex format.
TEST_F(ZKGModelMeshRigidTest, AFastMeshSourceServesTheFileInPlace)
{
    ZKURefCountedPtr<ZKFastMeshSource> const source = quad.source("Quad");
    ASSERT_TRUE(source->isValid());
    EXPECT_EQ(source->getNumVertices(), 4u);
    EXPECT_EQ(source->getNumIndices(), 6u);
    EXPECT_EQ(source->getIndexData(), quad.indices.data());
    EXPECT_EQ(source->getVertexData(), nullptr);
    EXPECT_TRUE(source->isStatic());
    EXPECT_EQ(source->lockVertexData(), nullptr);
    EXPECT_EQ(std::string(source->getName().getStr().c_str()), "Quad");
    ZKRVertexComponentIO<float, 3> position;
    ASSERT_TRUE(source->getVertexComponentAtIndex(2, ZKRFastVertexFormat::VE_Position, position));
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 1.0f);
    EXPECT_FALSE(source->getVertexComponentAtIndex(4, ZKRFastVertexFormat::VE_Position, position));
}
