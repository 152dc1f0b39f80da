/*
 * Puts entities into a view by messages on the bus and checks what becomes of them: which get a
 * renderer, in what group, with which model and materials, and what reaches the model when a frame
 * is collected. The fixture registers one shared model under "Panda" whose copies note their
 * draws, so a test shows an entity, collects, and reads the notes back from the entity's own
 * model. Draw counts add up over a test, so a collection added in the middle shifts the later
 * numbers. One test calls the material changer directly, without the view.
 */
#include "entity/render/ZKViewRenderer.h"

#include "entity/EntityTestSupport.h"
#include "entity/render/IZKAEntityModelCreationModifier.h"
#include "entity/render/ViewFakes.h"
#include "entity/render/ZKAMaterialChangerModelCreationModifier.h"
#include "entity/render/ZKAMaterialTextureParamFromEntPropertyFiller.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/render/ZKViewRendererModel.h"
#include "logic/AllocationCounter.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRMsg.h"

#include <gtest/gtest.h>

namespace
{
// Holds the view and what it is built from. The declaration order matters: the view comes after
// the resources and mesh modifiers it is given, and mModelClones comes before the model that is
// pointed at it.
class ViewRendererTest : public EntityTest
{
protected:
    ViewRendererTest()
    {
        // The message types are registered before the view exists and before a test sends
        // anything. The clone counter is hooked up before a copy can be made, so it counts from
        // the first one.
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mShared->clones = &mModelClones;
        mResources.add(u"Panda", mShared);
        mView = std::make_unique<ZKViewRenderer>(mBus, mResources, nullptr, mMeshModifiers, mErrors);
    }
    // The view goes first, while the bus, the resources and the mesh modifiers it was given are
    // still there.
    ~ViewRendererTest() override { mView.reset(); }

    // An entity in the world drawing the shared "Panda" model (or none).
    IZKEntity& animal(unsigned int guid, bool named = true)
    {
        IZKEntity& entity = spawn(guid);
        if (named)
        {
            entity.setProperty(kModelNameToken, ZKUResourceName(u"Panda"), kAllocBucketGeneral);
        }
        return entity;
    }
    void show(IZKEntity& entity, char const* group = "Animals")
    {
        mBus.dispatchMessage(ZKAddEntityToViewMsg(&entity, ZKIdentifier(ZKStringToken(group))));
    }
    void send(unsigned int type, IZKEntity& entity) { mBus.dispatchMessage(ZKEntityMsg(type, &entity)); }
    // Null for an entity without a renderer, since a static_cast of null stays null; tests compare
    // with nullptr to see whether an entity came into view. The cast is unchecked and rests on the
    // view making ZKEntityRendererModel objects.
    ZKEntityRendererModel* rendererOf(IZKEntity const& entity)
    {
        return static_cast<ZKEntityRendererModel*>(mView->getRendererForEntity(entity));
    }
    // Dereferences the renderer without a check, so the entity must be in view at the time of the
    // call.
    RecordingModel& modelOf(IZKEntity const& entity)
    {
        return static_cast<RecordingModel&>(*rendererOf(entity)->getModel());
    }
    int mModelClones = 0;
    ZKURefCountedPtr<RecordingModel> mShared{new RecordingModel()};
    ModelResources mResources;
    FrameClock mClock;
    ZKEntityMeshTransformModifier mMeshModifiers{mBus, mClock};
    std::unique_ptr<ZKViewRenderer> mView;
    ZKRProcessMap mMap{true, mErrors};
};

TEST_F(ViewRendererTest, EntitiesComeAndGoByGroupAndAnEmptiedGroupStays)
{
    IZKEntity& panda = animal(1);
    IZKEntity& lion = animal(2);
    IZKEntity& rock = animal(3);
    show(panda);
    show(rock, "Props");
    show(lion);
    ASSERT_NE(rendererOf(panda), nullptr);
    EXPECT_EQ(mView->getModel().findGroup(ZKIdentifier(ZKStringToken("Animals")))->size(), 2u);

    // Groups in list order, members in the order they came, absent groups skipped.
    std::vector<ZKIdentifier> groups{ZKIdentifier(ZKStringToken("Props")),
                                     ZKIdentifier(ZKStringToken("Nowhere")),
                                     ZKIdentifier(ZKStringToken("Animals"))};
    mView->collectGeometry(1, mMap, groups, nullptr);
    EXPECT_EQ(modelOf(rock).draws.size(), 1u);
    EXPECT_EQ(modelOf(panda).draws.size(), 1u);
    EXPECT_EQ(modelOf(lion).draws.size(), 1u);

    // Lion is left out by the handle list while its group is still walked: panda and rock go to
    // two draws, lion stays at one.
    std::vector<ZKEntityHandle> const ignore{ZKEntityHandle(&lion, &mManager)};
    IZKViewRenderer::Entities const ignored(ignore);
    mView->collectGeometry(7, mMap, groups, &ignored);
    EXPECT_EQ(modelOf(lion).draws.size(), 1u) << "ignored by GUID";
    EXPECT_EQ(modelOf(panda).draws.back().frameId, 7) << "the frame id reaches the models";

    send(ZKAMsg::RemoveEntityFromView, rock);
    EXPECT_EQ(rendererOf(rock), nullptr);
    // Leaving the view takes the entity out of its group but keeps the group, so the lookup still
    // finds one, without members.
    auto const* props = mView->getModel().findGroup(ZKIdentifier(ZKStringToken("Props")));
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->empty());
    mView->collectGeometry(1, mMap, groups, nullptr);
    EXPECT_EQ(modelOf(panda).draws.size(), 3u) << "the empty group is walked past";

    // Rock is already out, so a second removal has to change nothing. Lion was drawn by the first
    // and third collections and the one below makes three; rock, listed first, has no renderer and
    // must not stop the walk.
    send(ZKAMsg::RemoveEntityFromView, rock);
    // By entities: in list order, those without a model skipped.
    std::vector<ZKEntityHandle> const entities{ZKEntityHandle(&rock, &mManager),
                                               ZKEntityHandle(&lion, &mManager)};
    mView->collectGeometry(entities, 2, mMap);
    EXPECT_EQ(modelOf(lion).draws.size(), 3u);
}

// Tries four cases: no model name, a name the resources do not know, the same entity twice, and a
// model that cannot render. Only the third ends with a renderer.
TEST_F(ViewRendererTest, OnlyEntitiesWithARenderableModelComeIntoViewAndOnlyOnce)
{
    IZKEntity& unnamed = animal(1, false);
    IZKEntity& missing = animal(2, false);
    missing.setProperty(kModelNameToken, ZKUResourceName(u"Nothing"), kAllocBucketGeneral);
    IZKEntity& twice = animal(3);
    show(unnamed);
    show(missing);
    show(twice);
    // The second request names another group. It must neither copy the model again nor create that
    // group, so "Props" is still absent afterwards.
    show(twice, "Props");
    EXPECT_EQ(rendererOf(unnamed), nullptr);
    EXPECT_EQ(rendererOf(missing), nullptr);
    EXPECT_EQ(mModelClones, 1) << "adding an entity twice keeps its one model";
    EXPECT_EQ(mView->getModel().findGroup(ZKIdentifier(ZKStringToken("Props"))), nullptr);

    // Cleared on the shared model only after the drawable entity was shown and the clones were
    // counted, since later models come from it too. Such a model is left out quietly, like the
    // unnamed and missing ones: no error is reported.
    mShared->renders = false;
    IZKEntity& hidden = animal(4);
    show(hidden);
    EXPECT_EQ(rendererOf(hidden), nullptr);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ViewRendererTest, DisabledPassesKeepTheEntityOutAndTheCallersFlagsStay)
{
    IZKEntity& panda = animal(1);
    ZKURefCountedPtr<IZKPropertyVector> const passes(new ZKPropertyVector(2));
    // Of the five slots compared below, slot 1 is the only one these names switch off: "shadow"
    // takes it out and "sparkle" takes out none.
    for (char const* name : {"shadow", "sparkle"})
    {
        passes->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                           kAllocBucketGeneral, ZKStringToken(name)));
    }
    panda.setProperty(kDisabledPassesToken, passes, kAllocBucketGeneral);
    show(panda);
    // Slot 3 is switched off by the caller and slot 1 by the entity, which lets the test tell them
    // apart: the model must see both off, and afterwards the map must have only 3 off.
    mMap.SetList(3, nullptr, false);

    rendererOf(panda)->collectGeometry(1, mMap);
    // A reference into the draws vector, good only until the next collection adds a call.
    DrawCall const& call = modelOf(panda).draws.back();
    EXPECT_EQ(call.enabled, (std::vector<bool>{true, false, true, false, true}));
    // The renderer has to put slot 1 back once the model has collected. Left off, it would drop
    // the shadows of entities collected later into the same map.
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        EXPECT_EQ(mMap[slot].enabled, slot != 3) << slot;
    }

    // The map's address serves as a list pointer that is passed on and compared but must not be
    // used as a list. With the shadow pass disabled the model is not asked at all, so the count
    // stays at one.
    rendererOf(panda)->collectPassGeometry(1, reinterpret_cast<IZKRProcessList*>(&mMap), kRenderPassShadow);
    EXPECT_EQ(modelOf(panda).draws.size(), 1u) << "never into the shadow list";
    auto* const list = reinterpret_cast<IZKRProcessList*>(&mMap);
    // The main pass is still allowed: the list arrives in slot 0, the one slot enabled for this
    // call.
    rendererOf(panda)->collectPassGeometry(1, list, kRenderPassMain);
    EXPECT_EQ(modelOf(panda).draws.back().lists[0], list);
    EXPECT_EQ(modelOf(panda).draws.back().enabled, (std::vector<bool>{true, false, false, false, false}));

    rendererOf(panda)->setEnableRenderPass(kRenderPassShadow, true);
    rendererOf(panda)->collectGeometry(1, mMap);
    EXPECT_TRUE(modelOf(panda).draws.back().enabled[1]);
}

// The use count runs 0 at creation with the transform already applied, -1 after the early disable,
// 1 after two applies and 0 after the last disable. The transform goes on that step down to zero,
// while at -1 it is kept.
TEST_F(ViewRendererTest, RenderTransformsAreCountedAndACountBelowZeroKeepsThePointer)
{
    IZKEntity& panda = animal(1);
    ZKUTransform world;
    world.setTranslation({10.0f, 0.0f, 0.0f});
    panda.setWorldTransform(world, false);
    ZKUTransform lift;
    lift.setTranslation({0.0f, 2.0f, 0.0f});
    panda.setProperty(kRenderTransformToken, lift, kAllocBucketGeneral);
    show(panda);
    // Collects a new draw on each call, so it reads the transform as it is now and not one noted
    // earlier.
    auto lastY = [&]
    {
        rendererOf(panda)->collectGeometry(1, mMap);
        return modelOf(panda).draws.back().world.getTranslation().y;
    };
    EXPECT_EQ(lastY(), 2.0f) << "present at creation: applies at once";

    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::DisableRenderTransform));
    EXPECT_EQ(rendererOf(panda)->getRenderTransformUseCount(), -1);
    EXPECT_EQ(lastY(), 2.0f);

    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::ApplyRenderTransform));
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::ApplyRenderTransform));
    // Addressed to entity 2, so panda's count must not move: -1 plus two applies stays 1.
    mBus.dispatchTargetedMessage(2, ZKUMessage(ZKAMsg::DisableRenderTransform));
    EXPECT_EQ(rendererOf(panda)->getRenderTransformUseCount(), 1) << "targeted at the entity only";
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::DisableRenderTransform));
    EXPECT_EQ(lastY(), 0.0f) << "the last user took it away";
    // Only the lift is gone; the entity's own world position of 10 in x still gets through.
    EXPECT_EQ(modelOf(panda).draws.back().world.getTranslation().x, 10.0f);
}

TEST_F(ViewRendererTest, EachEntityGetsItsOwnCloneAndItsOwnCopyOfAChangedMaterial)
{
    int materialClones = 0;
    ZKURefCountedPtr<SlotMaterial> const skin(new SlotMaterial(true, &materialClones));
    ZKURefCountedPtr<SlotMaterial> const eyes(new SlotMaterial(false, &materialClones));
    // Set before anything is shown, so both model copies start out holding these same two material
    // objects, and a material is copied only when it has to change.
    mShared->materials = {skin, eyes};
    // The raw pointer is for comparing addresses; the counted pointer on the next line holds the
    // texture.
    PlainTexture* const dirt = new PlainTexture(u"Dirt");
    ZKURefCountedPtr<IZKRTexture> const dirtTexture(dirt);
    IZKEntity& dirty = animal(1);
    dirty.setProperty(kDirtyTextureToken, dirtTexture, kAllocBucketGeneral);
    IZKEntity& clean = animal(2);
    show(dirty);
    show(clean);

    EXPECT_EQ(mModelClones, 2);
    EXPECT_NE(rendererOf(dirty)->getModel().get(), rendererOf(clean)->getModel().get());
    // Two models with two materials each make four places but one clone: dirty has a texture and
    // skin takes it, eyes is left as it is, and clean has no texture to write.
    EXPECT_EQ(materialClones, 1) << "only the material the filler changes, and only for that entity";
    auto const& dirtyMaterial = static_cast<SlotMaterial const&>(*modelOf(dirty).materials[0]);
    EXPECT_TRUE(dirtyMaterial.isClone);
    EXPECT_EQ(dirtyMaterial.texture, dirt) << "into BlendAlphaMap";
    EXPECT_EQ(skin->texture, nullptr) << "the shared material is untouched";
    EXPECT_EQ(modelOf(clean).materials[0].get(), skin.get());

    // A changed texture is written into the entity's own material, without a new clone.
    PlainTexture* const mud = new PlainTexture(u"Mud");
    dirty.setProperty(kDirtyTextureToken, ZKURefCountedPtr<IZKRTexture>(mud), kAllocBucketGeneral);
    // The message makes the view fill the materials again. The material is already the entity's
    // own by now, so it is written in place; cloning here would cost one more material for each
    // change.
    send(ZKAMsg::EntityViewPropertiesChanged, dirty);
    EXPECT_EQ(materialClones, 1);
    EXPECT_EQ(static_cast<SlotMaterial const&>(*modelOf(dirty).materials[0]).texture, mud);
}

TEST_F(ViewRendererTest, TwoFillersOfOneMaterialShareOneClonePerCall)
{
    int materialClones = 0;
    ZKURefCountedPtr<SlotMaterial> const skin(new SlotMaterial(true, &materialClones));
    // Two meshes hold the same material, so a clone made for each mesh or for each filler would
    // show as 2 or more instead of 1.
    ZKURefCountedPtr<RecordingModel> const model(new RecordingModel());
    model->materials = {skin, skin};
    IZKEntity& dirty = animal(1);
    dirty.setProperty(kDirtyTextureToken, ZKURefCountedPtr<IZKRTexture>(new PlainTexture(u"Dirt")),
                      kAllocBucketGeneral);
    ZKString const name("BlendAlphaMap");
    // Both fillers are passed to the changer by address, so they must live as long as it is used.
    ZKAMaterialTextureParamFromEntPropertyFiller const first(kDirtyTextureToken, name);
    ZKAMaterialTextureParamFromEntPropertyFiller const second(kDirtyTextureToken, name);
    ZKAMaterialChangerModelCreationModifier changer;
    changer.addFiller(&first);
    changer.addFiller(&second);

    changer.modifyModelForEntity(dirty, model, true);
    EXPECT_EQ(materialClones, 1);
    auto const& clone = static_cast<SlotMaterial const&>(*model->materials[0]);
    // The two meshes still share one object after the change, as they did before it.
    EXPECT_EQ(model->materials[1].get(), &clone);
    EXPECT_EQ(clone.writes, 4) << "both fillers changed the one clone, once for each mesh that holds it";
    EXPECT_EQ(skin->writes, 0);
    EXPECT_EQ(changer.getModelOverride(dirty).get(), nullptr);

    changer.modifyModelForEntity(dirty, model, false);
    EXPECT_EQ(materialClones, 1) << "changed in place";
}

TEST_F(ViewRendererTest, HiddenTypesHideStateAndTheModelsTransformModifiers)
{
    IZKEntity& panda = animal(1);
    ZKPropertyFloatList const hideTypes{2.7f, 5.0f};
    panda.setProperty(kHideTypesToken, hideTypes, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> toggle = newMap();
    // Sent before panda has a model, so the view has to remember hidden type 3 and pass it on when
    // the model is made. The entity's own hide types arrive separately in addedHidden: 2.7 becomes
    // 2 and 5.0 becomes 5.
    toggle->setProperty(kIntValueToken, 0, kAllocBucketGeneral);
    toggle->setProperty(kIntListValueToken, ZKPropertyIntList{3}, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKRMsg::ToggleHiddenMeshes, toggle));
    show(panda);
    EXPECT_EQ(modelOf(panda).addedHidden, (std::vector<int>{2, 5})) << "truncated to integers";
    EXPECT_EQ(modelOf(panda).hidden, (std::vector<int>{3})) << "a late model starts with the hidden types";

    send(ZKAMsg::HideEntity, panda);
    // A hidden entity keeps its renderer and model and is just not drawn, so the collection after
    // it is shown again counts as the first.
    rendererOf(panda)->collectGeometry(1, mMap);
    EXPECT_TRUE(modelOf(panda).draws.empty());
    send(ZKAMsg::ShowEntity, panda);
    rendererOf(panda)->collectGeometry(1, mMap);
    EXPECT_EQ(modelOf(panda).draws.size(), 1u);

    // The modifier is looked up by the entity's GUID, 1. It has to leave with the model, or the
    // service would keep a modifier whose model is out of view.
    EXPECT_NE(mMeshModifiers.findModification(1), nullptr) << "the clone's modifier joined the service";
    send(ZKAMsg::RemoveEntityFromView, panda);
    EXPECT_EQ(mMeshModifiers.findModification(1), nullptr) << "and left with the model";
}

TEST_F(ViewRendererTest, PicksAndMeshOwnersGoThroughTheEntitysModel)
{
    IZKEntity& panda = animal(1);
    ZKUTransform world;
    world.setTranslation({4.0f, 0.0f, 0.0f});
    panda.setWorldTransform(world, false);
    show(panda);
    ZKRCollisionResult result;
    EXPECT_TRUE(rendererOf(panda)->rayPick(ZKULineSegment({}, {1.0f, 0.0f, 0.0f}), result));
    // The distance equals the entity's x of 4, which shows that the pick was given the entity's
    // world transform.
    EXPECT_EQ(result.mDistance, 4.0f);

    // Two distinct addresses are enough to stand as meshes here: they are compared and must not be
    // read.
    ZKRModelMesh* const mesh = reinterpret_cast<ZKRModelMesh*>(&result);
    modelOf(panda).ownMesh = mesh;
    EXPECT_EQ(mView->getMeshOwner(*mesh), &panda);
    ZKRModelMesh* const other = reinterpret_cast<ZKRModelMesh*>(&world);
    EXPECT_EQ(mView->getMeshOwner(*other), nullptr);
}

TEST_F(ViewRendererTest, CollectingAFrameAllocatesNothing)
{
    // With the shadow pass disabled, the counted frame also goes through switching a slot off and
    // back on.
    ZKURefCountedPtr<IZKPropertyVector> const passes(new ZKPropertyVector(1));
    passes->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                       kAllocBucketGeneral, ZKStringToken("shadow")));
    std::vector<ZKEntityHandle> handles;
    for (unsigned int guid = 1; guid <= 3; ++guid)
    {
        IZKEntity& entity = animal(guid);
        entity.setProperty(kDisabledPassesToken, passes, kAllocBucketGeneral);
        show(entity);
        handles.emplace_back(&entity, &mManager);
        // Room for the model's own notes is made beforehand. Three draws fit into eight, so growth
        // of this vector is not counted.
        modelOf(entity).draws.reserve(8);
    }
    std::vector<ZKIdentifier> const groups{ZKIdentifier(ZKStringToken("Animals"))};
    IZKViewRenderer::Entities const ignored(handles.data(), 1);
    auto* const list = reinterpret_cast<IZKRProcessList*>(&mMap);

    // The lists, models and properties are built above this line. From here the three ways to
    // collect are counted, by groups, by handles and for one pass, along with the renderer lookup.
    AllocationCounter counter;
    mView->collectGeometry(1, mMap, groups, &ignored);
    mView->collectGeometry(handles, 1, mMap);
    rendererOf(*handles[1].operator->())->collectPassGeometry(1, list, kRenderPassMain);
    EXPECT_EQ(counter.allocations(), 0u);
    // Only the first handle is ignored, so the second entity gets one draw from each of the three
    // calls.
    EXPECT_EQ(modelOf(*handles[1].operator->()).draws.size(), 3u);
}

// Supplies its own model for entities named "Ghost" and records how it was asked to change models.
class GhostModifier : public IZKAEntityModelCreationModifier
{
public:
    void modifyModelForEntity(IZKEntity const&, ZKURefCountedPtr<IZKRModel> const& model,
                              bool copy) const override
    {
        // The model is kept as a bare address for comparing, and calls is mutable because this
        // method is const.
        calls.emplace_back(model.get(), copy);
    }
    ZKURefCountedPtr<IZKRModel> getModelOverride(IZKEntity& entity) const override
    {
        // Hands out the one model itself and not a copy, so a test can look for the same pointer.
        // Null leaves the choice of model to the view.
        return entity.getName() == ZKStringToken("Ghost") ? ghost : nullptr;
    }

    ZKURefCountedPtr<IZKRModel> ghost{new RecordingModel()};
    mutable std::vector<std::pair<IZKRModel*, bool>> calls;
};

TEST_F(ViewRendererTest, TheOwnersModifierSuppliesAndChangesModelsAfterTheMaterialChanger)
{
    GhostModifier owner;
    // The new view is built before the old one is destroyed, so both exist for a moment; no entity
    // is shown until only the new one is left.
    mView = std::make_unique<ZKViewRenderer>(mBus, mResources, &owner, mMeshModifiers, mErrors);
    IZKEntity& ghost = spawn(1, "Ghost");
    IZKEntity& panda = animal(2);
    int materialClones = 0;
    ZKURefCountedPtr<SlotMaterial> const fur(new SlotMaterial(true, &materialClones));
    mResources.add(u"Fur", fur);
    panda.setProperty(kMaterialOverrideToken, ZKUResourceName(u"Fur"), kAllocBucketGeneral);
    mShared->materials = {ZKURefCountedPtr<IZKRMaterial>(new SlotMaterial(false, &materialClones))};
    show(ghost);
    show(panda);

    EXPECT_EQ(rendererOf(ghost)->getModel().get(), owner.ghost.get()) << "no ModelName needed";
    EXPECT_EQ(modelOf(panda).materials[0].get(), fur.get()) << "the MaterialOverride on every mesh";
    send(ZKAMsg::EntityViewPropertiesChanged, panda);
    // One call came from showing ghost and two from panda: copy is true when its model is made and
    // false when its properties change. The assertion guards the indexing below.
    ASSERT_EQ(owner.calls.size(), 3u);
    EXPECT_EQ(owner.calls[1], std::make_pair(rendererOf(panda)->getModel().get(), true));
    EXPECT_EQ(owner.calls[2], std::make_pair(rendererOf(panda)->getModel().get(), false));
}
} // namespace
