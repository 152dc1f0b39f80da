/*
 * Checks the mesh list through fake meshes that share one log, so what the list forwards, and in
 * which order, can be compared as text. The list keeps all its meshes and, apart from them, which
 * ones are drawn; the tests change the second by hidden types, by mesh or by name. Drawing follows
 * the visible meshes, while picking, bounds and material calls reach the hidden ones too. Further
 * tests cover copying, replacing meshes, gathering modifiers and the behaviour of the plain base
 * model.
 */
#include "render/model/ZKRModelMeshList.h"

#include "core/math/ZKULineSegment.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/RecordingShapeDraw.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRMeshBounds.h"
#include "render/ZKRProcessMap.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialOp.h"
#include "render/model/FakeModelMesh.h"
#include "render/model/IZKRMeshProcessor.h"
#include "render/model/ZKRModelOpMeshVisibility.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
using Log = FakeModelMesh::Log;
using ListPtr = ZKURefCountedPtr<ZKRModelMeshList>;

class ZKRModelMeshListTest : public testing::Test
{
protected:
    ListPtr newList(ZKURefCountedConstPtr<IZKRModel> source = nullptr)
    {
        return new (ZKRModelMeshList::kAllocBucket) ZKRModelMeshList(ZKUResourceName(u"animal"), source);
    }
    // Hidden types are fixed when the mesh is built. The returned pointer lets a test go on
    // configuring the mesh after the list has it.
    ZKURefCountedPtr<FakeModelMesh> add(ZKRModelMeshList& list, char const* name,
                                        ZKRModelMesh::HiddenTypes hidden = {})
    {
        ZKURefCountedPtr<FakeModelMesh> const mesh =
            new (kAllocBucketGeneral) FakeModelMesh(name, log, hidden);
        list.addMesh(mesh);
        return mesh;
    }
    // What the list draws, in order.
    Log drawn(IZKRModel& model)
    {
        // Drops entries left by earlier calls, such as the "clone" lines, so only drawing is seen.
        log.clear();
        model.collectGeometry(1, processMap, ZKUTransform::identity(), nullptr);
        RecordingShapeDraw shapes;
        // A second pass over the meshes: the "collect" lines of all drawn meshes come before the
        // first "draw" line.
        model.drawBounds(shapes, ZKUTransform::identity(), nullptr);
        Log const seen = log;
        // Leaves the log empty, so a test that checks it next sees only its own calls.
        log.clear();
        return seen;
    }

    Log log;
    RecordingErrorHandler errors;
    // Takes a reference to errors, which must therefore be declared, and so constructed, before
    // it.
    ZKRProcessMap processMap{true, errors};
};

// The fake meshes ignore the segment, so its values do not affect the hits; the distances come
// from setHit.
ZKULineSegment const kSegment({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f});
} // namespace

TEST_F(ZKRModelMeshListTest, AListWhoseMeshesAreAllHiddenStillCountsThemButDrawsNothing)
{
    ListPtr const list = newList();
    // A list without meshes cannot render, unlike the list below whose meshes are merely hidden.
    EXPECT_FALSE(list->canRender());
    add(*list, "body", {1});
    add(*list, "mane", {1, 2});
    // Having hidden types does not hide a mesh by itself; one of them must first be put in force.
    EXPECT_EQ(drawn(*list), (Log{"collect body", "collect mane", "draw body", "draw mane"}));
    // One matching type is enough: "mane" has 1 and 2 and goes as well.
    list->hideToggleableMeshes({1});
    EXPECT_TRUE(list->canRender());
    EXPECT_EQ(list->getNumMeshes(), 2u);
    EXPECT_TRUE(drawn(*list).empty());
    list->hideToggleableMeshes({});
    EXPECT_EQ(drawn(*list).size(), 4u);
}

TEST_F(ZKRModelMeshListTest, AMeshShownByHandStaysDrawnUntilTheHiddenTypesChangeAgain)
{
    ListPtr const list = newList();
    ZKURefCountedPtr<FakeModelMesh> const body = add(*list, "body", {3});
    add(*list, "tail");
    list->hideToggleableMeshes({3});
    EXPECT_EQ(drawn(*list), (Log{"collect tail", "draw tail"}));
    list->setMeshVisible(*body, true);
    // Showing a mesh that is already shown must not add it again, or it would be drawn twice.
    list->setMeshVisible(*body, true);
    // A mesh shown by hand goes to the end of the drawn ones, so "body" now follows "tail"
    // although it was added first.
    EXPECT_EQ(drawn(*list), (Log{"collect tail", "collect body", "draw tail", "draw body"}));
    // The types are the same as before, yet applying them works out visibility afresh and
    // overrides the choice made by hand.
    list->hideToggleableMeshes({3});
    EXPECT_EQ(drawn(*list), (Log{"collect tail", "draw tail"}));
}

TEST_F(ZKRModelMeshListTest, AnAddedHiddenTypeShowsOnlyAtTheNextChangeOfHiddenTypes)
{
    ListPtr const list = newList();
    ZKURefCountedPtr<FakeModelMesh> const body = add(*list, "body");
    add(*list, "tail", {5});
    Log const before = drawn(*list);
    // Goes to the meshes already in the list, but visibility is not worked out again here.
    list->addHiddenType(7);
    EXPECT_EQ(drawn(*list), before);
    EXPECT_TRUE(body->isHiddenDuringType(7));
    list->hideToggleableMeshes({7});
    // Both are hidden by 7. "tail" received it in addition to its own 5.
    EXPECT_TRUE(drawn(*list).empty());
}

TEST_F(ZKRModelMeshListTest, MeshesAreFoundAndShownByName)
{
    ListPtr const list = newList();
    ZKURefCountedPtr<FakeModelMesh> const first = add(*list, "spot");
    add(*list, "body");
    add(*list, "spot");
    // Was never added to the list. It counts as present because meshes are compared by name, not
    // by identity.
    FakeModelMesh stranger("body", log);
    FakeModelMesh unknown("horn", log);
    EXPECT_TRUE(list->hasMesh(stranger));
    EXPECT_FALSE(list->hasMesh(unknown));
    // Two meshes are called "spot"; the search returns the one added first.
    EXPECT_EQ(list->findMesh(ZKStringToken("spot")).get(), first.get());
    EXPECT_FALSE(list->findMesh(ZKStringToken("horn")));
    EXPECT_EQ(list->getMesh(1)->getName(), ZKStringToken("body"));
    // The list has three meshes, so index 3 is just past the end and gives null.
    EXPECT_FALSE(list->getMesh(3));

    ZKRModelOpMeshVisibility hide(ZKStringToken("spot"), false);
    // The operation changes the model in place and returns the same one. It hides both meshes
    // named "spot", not just the first.
    EXPECT_EQ(hide.operate(ZKURefCountedPtr<IZKRModel>(list.get())).get(), list.get());
    EXPECT_EQ(drawn(*list), (Log{"collect body", "draw body"}));
    list->setMeshVisible(ZKStringToken("spot"), true);
    // Three meshes with one "collect" and one "draw" line each.
    EXPECT_EQ(drawn(*list).size(), 6u);
}

TEST_F(ZKRModelMeshListTest, ThePickKeepsTheNearestHitOverEveryMeshHiddenOnesToo)
{
    struct Case
    {
        // The distance already in the result before the pick, squared like those the meshes write.
        float priorDistance;
        float tagged;
    };
    // The squared distances are 25 for "far" and 4 for both "near" and "tie". "near" is hidden by
    // type and "tie" by hand, yet both take part.
    ListPtr const list = newList();
    ZKURefCountedPtr<FakeModelMesh> const far = add(*list, "far");
    ZKURefCountedPtr<FakeModelMesh> const near = add(*list, "near", {1});
    ZKURefCountedPtr<FakeModelMesh> const tie = add(*list, "tie");
    add(*list, "miss");
    far->setHit(5.0f, 1.0f);
    near->setHit(2.0f, 2.0f);
    tie->setHit(2.0f, 3.0f);
    list->hideToggleableMeshes({1});
    list->setMeshVisible(*tie, false);
    // A result nearer than every mesh keeps its hit.
    for (Case const c : {Case{std::numeric_limits<float>::max(), 2.0f}, Case{1.0f, 0.0f}})
    {
        ZKUVector3 normal;
        ZKRCollisionResult result;
        result.mpNormal = &normal;
        // From the largest float, 25 and then 4 win, and the equal 4 of "tie" does not replace
        // "near", so the tag is 2. A prior 1 beats them all, and the normal keeps its initial 0.
        result.mDistance = c.priorDistance;
        log.clear();
        // True in both cases: it says that some mesh was hit, even when the nearer earlier result
        // is kept.
        EXPECT_TRUE(list->rayPick(ZKUTransform::identity(), nullptr, kSegment, result));
        EXPECT_EQ(normal.x, c.tagged);
        EXPECT_EQ(log, (Log{"pick far", "pick near", "pick tie", "pick miss"}));
    }
    ListPtr const empty = newList();
    ZKRCollisionResult none;
    // With no meshes there is nothing to hit.
    EXPECT_FALSE(empty->rayPick(ZKUTransform::identity(), nullptr, kSegment, none));
}

TEST_F(ZKRModelMeshListTest, ACopyDrawsTheSameMeshesAndNamesTheSharedModelAsItsSource)
{
    ListPtr const loaded = newList();
    add(*loaded, "body");
    ZKURefCountedPtr<FakeModelMesh> const mane = add(*loaded, "mane");
    add(*loaded, "tail", {4});
    loaded->hideToggleableMeshes({4});
    // "tail" is hidden by type and "mane" by hand, so the copy has to carry over both kinds.
    loaded->setMeshVisible(*mane, false);

    // The meshes are cloned too. The clones write into the same log, which is why drawn works on
    // the copy.
    ZKURefCountedPtr<IZKRModel> const copy = loaded->clone();
    auto const* list = dynamic_cast<ZKRModelMeshList const*>(copy.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSourceModel().get(), loaded.get());
    EXPECT_EQ(copy->getResourceName(), loaded->getResourceName());
    EXPECT_EQ(copy->getNumMeshes(), 3u);
    // The copy has its own mesh at this index, so changing its visibility leaves the loaded model
    // alone.
    EXPECT_NE(copy->getMesh(1).get(), mane.get());
    EXPECT_EQ(drawn(*copy), (Log{"collect body", "draw body"}));
    // The hidden types came along: the tail stays hidden when they are applied again.
    copy->setMeshVisible(ZKStringToken("mane"), true);
    copy->hideToggleableMeshes({4});
    EXPECT_EQ(drawn(*copy), (Log{"collect body", "collect mane", "draw body", "draw mane"}));

    ZKURefCountedPtr<IZKRModel> const copyOfCopy = copy->clone();
    // A copy of a copy names the model first loaded, not the copy in between, so the chain never
    // grows.
    EXPECT_EQ(dynamic_cast<ZKRModelMeshList const&>(*copyOfCopy).getSourceModel().get(), loaded.get());
}

TEST_F(ZKRModelMeshListTest, BoundsAreCollectedFromEveryMeshEvenAfterOneFails)
{
    ListPtr const list = newList();
    ZKRMeshBounds bounds;
    // An empty list has no bounds to give and answers false.
    EXPECT_FALSE(list->collectWorldSpaceBounds(ZKUTransform::identity(), bounds));
    add(*list, "a")->setBoundsAnswer(false);
    add(*list, "b", {1});
    list->hideToggleableMeshes({1});
    // The failure of "a" makes the answer false but must not end the loop: "b" is still asked,
    // although it is hidden.
    EXPECT_FALSE(list->collectWorldSpaceBounds(ZKUTransform::identity(), bounds));
    EXPECT_EQ(log, (Log{"bounds a", "bounds b"}));
}

TEST_F(ZKRModelMeshListTest, MaterialsAndMeshSourcesOfEveryMeshAreReachedInOrder)
{
    class NoOp : public IZKRMaterialOp
    {
    public:
        ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override
        {
            return material;
        }
    };
    ListPtr const list = newList();
    add(*list, "a", {1});
    add(*list, "b");
    list->hideToggleableMeshes({1});
    // Starts with one entry, so 3 at the end means that the two meshes appended theirs.
    ZKRModelMesh::Materials materials(1);
    list->findMaterials(materials);
    EXPECT_EQ(materials.size(), 3u);
    // Null materials will do, because the fake meshes ignore the arguments and only log the call.
    list->replaceMaterial(nullptr, nullptr);
    list->assignMaterial(nullptr);
    NoOp op;
    list->runMaterialOp(op);
    EXPECT_EQ(log, (Log{"materials a", "materials b", "replace a", "replace b", "assign a", "assign b",
                        "op a", "op b"}));
}

TEST_F(ZKRModelMeshListTest, ProcessedMeshesTakeTheirPlaceAmongTheDrawnOnes)
{
    class Renamer : public IZKRMeshProcessor
    {
    public:
        explicit Renamer(Log& log) : mLog(log) {}
        ZKURefCountedPtr<ZKRModelMesh> process(ZKURefCountedPtr<ZKRModelMesh> const& mesh) const override
        {
            // Returning the same pointer leaves the mesh in place; the others are replaced by a
            // new mesh without hidden types.
            if (mesh->getName() == "b")
            {
                return mesh;
            }
            return new (kAllocBucketGeneral) FakeModelMesh("new", mLog);
        }

    private:
        Log& mLog;
    };
    ListPtr const list = newList();
    add(*list, "a");
    add(*list, "b");
    add(*list, "c", {1});
    list->hideToggleableMeshes({1});
    // Hidden meshes are processed as well, as the new name at index 2 shows.
    list->processMeshes(Renamer(log));
    EXPECT_EQ(list->getMesh(0)->getName(), ZKStringToken("new"));
    EXPECT_EQ(list->getMesh(1)->getName(), ZKStringToken("b"));
    EXPECT_EQ(list->getMesh(2)->getName(), ZKStringToken("new"));
    // Visibility belongs to the place in the list. The replacement of "a" is drawn first, where
    // "a" was, and that of "c" stays hidden although it has no hidden types of its own.
    EXPECT_EQ(drawn(*list), (Log{"collect new", "collect b", "draw new", "draw b"}));
}

TEST_F(ZKRModelMeshListTest, TransformModifiersAreGatheredInMeshOrder)
{
    ListPtr const list = newList();
    IZKRModel::TransformModifiers modifiers;
    list->getMeshTransformModifiers(modifiers);
    EXPECT_TRUE(modifiers.empty());
    // Made-up addresses that serve only as distinct values. They are compared and must never be
    // dereferenced.
    auto* const first = reinterpret_cast<IZKRMeshTransformModifier*>(0x10);
    auto* const third = reinterpret_cast<IZKRMeshTransformModifier*>(0x30);
    add(*list, "a")->setTransformModifier(first);
    // Has no modifier, and its null is left out of the result.
    add(*list, "b");
    add(*list, "c")->setTransformModifier(third);
    list->getMeshTransformModifiers(modifiers);
    EXPECT_EQ(modifiers, (IZKRModel::TransformModifiers{first, third}));
}

TEST(ZKRModelTest, AnEmptyModelOfANameDrawsAndHoldsNothing)
{
    ZKURefCountedPtr<IZKRModel> const model = new (kAllocBucketGeneral) IZKRModel(ZKUResourceName(u"empty"));
    EXPECT_EQ(model->getResourceType(), kResourceTypeRenderModel);
    // The base model can render even with no meshes, whereas an empty mesh list answers false.
    EXPECT_TRUE(model->canRender());
    EXPECT_EQ(model->getNumMeshes(), 0u);
    EXPECT_FALSE(model->getMesh(0));
    // The base model has no copy to offer and returns null, so a caller must check the result.
    EXPECT_FALSE(model->clone());
    ZKRCollisionResult result;
    EXPECT_FALSE(model->rayPick(ZKUTransform::identity(), nullptr, kSegment, result));
}
