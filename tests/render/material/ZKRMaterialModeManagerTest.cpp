/*
 * Passes materials through a mode manager, directly and by way of render lists, and checks which
 * material is drawn in place of the given one. A mode gets a handle, then a default material, and
 * is pushed as current; from then on substitute() answers with that default, or with a copy of it
 * for a material with alpha. The callback group it hands back carries the values to the copy when
 * it is applied. Scratch groups are reserved before a batch of substitutions. The last test uses
 * override lists, which replace materials without any mode being pushed.
 */
#include "render/material/ZKRMaterialModeManager.h"

#include "MaterialModeTestSupport.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/material/ZKRMaterialModeCB.h"
#include "render/material/ZKRMaterialOverrideRenderList.h"
#include "render/material/ZKRMaterialOverrideWithParamsCopyRenderList.h"
#include "render/material/ZKRMaterialParamTransferer.h"

#include <cstdint>

namespace
{
// Provides two kinds of material that share the names Colour and Big, and a manager with one mode
// already named, so the tests can follow values and textures from the drawn material to the
// mode's.
class ZKRMaterialModeManagerTest : public MaterialModeTest
{
protected:
    // A material with alpha (or without), a colour and two texture slots.
    ZKURefCountedPtr<ZKRMaterial> lit(bool alpha, char const* colourTexture = "texture0")
    {
        // The colour texture is slot 1 here but slot 0 in depth(), so a texture can only arrive
        // there by its role, not by its index. Big takes 1024 bytes, or 256 floats, to exceed the
        // callback's buffer.
        ZKURefCountedPtr<ZKRMaterial> made = material(
            layout({{"Colour", 16}, {"AlphaTestEnable", 4}, {"Big", 1024}}, {"Other", colourTexture}));
        set(*made, "AlphaTestEnable", {alpha ? 1.0f : 0.0f});
        return made;
    }
    // Has no AlphaTestEnable parameter and a single texture slot, as fits a material that stands
    // in for others during a mode.
    ZKURefCountedPtr<ZKRMaterial> depth()
    {
        return material(layout({{"Colour", 16}, {"Big", 1024}}, {"texture0"}));
    }

    ZKRMaterialModeManager mModes;
    // Must stay declared after mModes, which it calls while the fixture is being built. Being the
    // first request, it takes handle 0 in each test.
    unsigned int mShadow = mModes.getModeHandle("shadowDepthMap");
};

TEST_F(ZKRMaterialModeManagerTest, HandlesFollowFirstRequestsInAnyLetterCase)
{
    EXPECT_EQ(mShadow, 0u);
    EXPECT_EQ(mModes.getModeHandle("SHADOWDEPTHMAP"), 0u);
    EXPECT_EQ(mModes.getModeHandle("waterOcclusion"), 1u);
    EXPECT_EQ(mModes.getModeHandle("aaa"), 2u);
    EXPECT_EQ(mModes.getModeHandle("ShadowDepthMap"), 0u);

    ZKURefCountedPtr<ZKRMaterial> const shadow = depth();
    // Three names have been handed out, so 2 is the last valid handle and 3 is refused without
    // storing anything.
    EXPECT_TRUE(mModes.setDefaultModeMat(2, shadow.get()));
    EXPECT_FALSE(mModes.setDefaultModeMat(3, shadow.get()));
    EXPECT_EQ(mModes.getDefaultModeMat(2), shadow.get());
    EXPECT_EQ(mModes.getDefaultModeMat(3), nullptr);
}

TEST_F(ZKRMaterialModeManagerTest, OutsideAModeMaterialsAndCallbacksStayTheirOwn)
{
    ZKURefCountedPtr<ZKRMaterial> const own = lit(true);
    ZKRMaterialCB::CallbackGroup callbacks;
    ZKRMaterialCB::CallbackGroup* out = &callbacks;
    EXPECT_EQ(mModes.substitute(own.get(), &callbacks, out, mIds), own.get());
    mModes.pushCurrentMode(mShadow);
    mModes.popCurrentMode();
    // One pop more than there were pushes: it must leave the manager outside any mode, with the
    // stack still usable.
    mModes.popCurrentMode();
    EXPECT_FALSE(mModes.inMode());
    EXPECT_EQ(mModes.substitute(own.get(), &callbacks, out, mIds), own.get());
    EXPECT_EQ(out, &callbacks);
}

TEST_F(ZKRMaterialModeManagerTest, OpaqueMaterialsShareTheDefaultAndAlphaOnesGetACopyWithTheirColourTexture)
{
    ZKURefCountedPtr<ZKRMaterial> const shadow = depth();
    mModes.setDefaultModeMat(mShadow, shadow.get());
    ZKURefCountedPtr<IZKRTexture> const texture(new PixelTexture(2, 2));
    mModes.pushCurrentMode(mShadow);
    // Both names are recognised as the colour texture of a material, and either must end in the
    // texture0 slot of the mode's copy.
    for (char const* colourTexture : {"texture0", "DiffuseMap"})
    {
        SCOPED_TRACE(colourTexture);
        ZKURefCountedPtr<ZKRMaterial> const opaque = lit(false, colourTexture);
        ZKURefCountedPtr<ZKRMaterial> const cutout = lit(true, colourTexture);
        ASSERT_TRUE(cutout->setTextureParam(1, texture.get()));
        set(*cutout, "Colour", {0.25f, 0.5f, 0.75f, 1.0f});

        // One group for each of the two substitutions that follow.
        mModes.reserveScratch(2);
        ZKRMaterialCB::CallbackGroup* opaqueCallbacks = nullptr;
        ZKRMaterialCB::CallbackGroup* cutoutCallbacks = nullptr;
        EXPECT_EQ(mModes.substitute(opaque.get(), nullptr, opaqueCallbacks, mIds), shadow.get());
        // The opaque material still gets a group, though an empty one, so the pointer can be used
        // without a null check.
        EXPECT_TRUE(opaqueCallbacks->getCallbacks().empty());
        IZKRMaterial* const copy = mModes.substitute(cutout.get(), nullptr, cutoutCallbacks, mIds);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, shadow.get());
        EXPECT_EQ(copy->getTexture(0), texture.get());
        // The texture went to the copy alone; the default is shared by the opaque materials and
        // must not change.
        EXPECT_EQ(shadow->getTexture(0), nullptr);
        ASSERT_EQ(cutoutCallbacks->getCallbacks().size(), 1u);
        // The group holds the drawn material's own mode callback, the same object that getModeCB
        // returns on later calls.
        EXPECT_EQ(cutoutCallbacks->getCallbacks()[0], cutout->getModeCB(mIds));

        // Next frame: the same copy; applied with its callbacks, it takes the material's values
        // but none larger than the callback's buffer.
        mModes.reserveScratch(1);
        EXPECT_EQ(mModes.substitute(cutout.get(), nullptr, cutoutCallbacks, mIds), copy);
        set(*copy, "Big", std::vector<float>(256, 0.0f));
        set(*cutout, "Big", std::vector<float>(256, 9.0f));
        // Values move here, when the callbacks are applied, and not in substitute(). That is why
        // the changes made to both materials just above can still affect the result.
        copy->applyCallbackToMaterial(*cutoutCallbacks, nullptr);
        EXPECT_EQ(floats(*copy, "Colour"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
        // Filled with -1 so that a read that wrote nothing would show. The copy holds 0 and the
        // source 9, so reading 0 means Big was not carried over.
        std::vector<float> big(256, -1.0f);
        ZKRMaterialParamValue value{big.data(), 1024};
        copy->getParam(RALEffectSemantic("Big"))->getValue(value);
        EXPECT_EQ(big[0], 0.0f);
    }
}

// Geometry that draws nothing: the lists only hold it.
class StillGeometry : public ZKRGeometryData
{
public:
    void submit(IRALDevice&) const override {}
};

TEST_F(ZKRMaterialModeManagerTest, WithoutAnyModeMaterialTheSubstituteIsNoneAndScratchGrowsOnDemand)
{
    ZKURefCountedPtr<ZKRMaterial> const own = lit(false);
    mModes.pushCurrentMode(mShadow);
    ZKRMaterialCB::CallbackGroup* out = nullptr;
    // The mode is current but has no default, and the material brings none of its own, so there is
    // nothing to draw with. The out pointer stays as it was.
    EXPECT_EQ(mModes.substitute(own.get(), nullptr, out, mIds), nullptr);
    EXPECT_EQ(out, nullptr);

    // A list in the mode leaves such an entry out of its pass.
    ZKRBatchedRenderList list(mIds, mModes);
    StillGeometry geometry;
    ZKUTransform const world;
    list.add(&geometry, own.get(), &world, ZKRPerspectiveCamera(), ZKUVector3(), nullptr, nullptr);
    // Drops what was logged while setting up, so that the comparison sees the output of render()
    // alone.
    mLog.clear();
    list.render(*mpDevice);
    EXPECT_EQ(mLog, std::vector<std::string>{});

    ZKURefCountedPtr<ZKRMaterial> const shadow = depth();
    mModes.setDefaultModeMat(mShadow, shadow.get());
    ZKRMaterialCB::CallbackGroup given;
    mModes.reserveScratch(1);
    std::vector<ZKRMaterialCB::CallbackGroup*> groups;
    for (int i = 0; i < 3; ++i)
    {
        // Starts at the caller's group, so the later checks prove that substitute() replaced the
        // pointer.
        ZKRMaterialCB::CallbackGroup* group = &given;
        EXPECT_EQ(mModes.substitute(own.get(), &given, group, mIds), shadow.get());
        groups.push_back(group);
    }
    // One group was reserved and three were needed. Each substitution takes its own, because a
    // shared group would let a later material overwrite the callbacks of an earlier one.
    EXPECT_EQ(mModes.numScratchGroups(), 3u);
    EXPECT_NE(groups[0], groups[1]);
    EXPECT_NE(groups[1], groups[2]);
    EXPECT_NE(groups[0], &given);
}

TEST_F(ZKRMaterialModeManagerTest, OverrideListsDrawWithTheirMaterialAndOneCopyPerMaterial)
{
    ZKRPerspectiveCamera camera;
    ZKUTransform const world;
    StillGeometry geometry;
    ZKURefCountedPtr<ZKRMaterial> const highlight = depth();
    ZKURefCountedPtr<ZKRMaterial> const first = lit(true);
    ZKURefCountedPtr<ZKRMaterial> const second = lit(false);
    set(*first, "Colour", {1, 0, 0, 1});

    ZKRMaterialOverrideRenderList plain(mIds, mModes, highlight);
    plain.add(&geometry, first.get(), &world, camera, ZKUVector3(), nullptr, nullptr);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].material, highlight.get());
    // Without an override material the list has nothing to draw with, so adding an entry leaves it
    // empty.
    ZKRMaterialOverrideRenderList none(mIds, mModes, nullptr);
    none.add(&geometry, first.get(), &world, camera, ZKUVector3(), nullptr, nullptr);
    EXPECT_TRUE(none.isEmpty());

    ZKRMaterialParamTransferer transferer;
    transferer.addParamToTransfer(RALEffectSemantic("Colour"));
    ZKRMaterialOverrideWithParamsCopyRenderList copies(mIds, mModes, highlight, transferer);
    ZKRMaterialOverrideWithParamsCopyRenderList others(mIds, mModes, highlight, transferer);
    // The first material comes twice, so three entries need two copies: entries 0 and 2 share one
    // and entry 1 has its own.
    for (ZKRMaterial* material : {first.get(), second.get(), first.get()})
    {
        copies.add(&geometry, material, &world, camera, ZKUVector3(), nullptr, nullptr);
        others.add(&geometry, material, &world, camera, ZKUVector3(), nullptr, nullptr);
    }
    EXPECT_EQ(copies.numCopies(), 2u);
    EXPECT_EQ(copies[0].material, copies[2].material);
    EXPECT_NE(copies[0].material, copies[1].material);
    // Both lists use the same override and the same sources, yet copies belong to one list and are
    // not shared across lists.
    EXPECT_NE(copies[0].material, others[0].material);
    EXPECT_EQ(floats(*copies[0].material, "Colour"), (std::vector<float>{1, 0, 0, 1}));
    // The transferred colour must land in the copy only; the override itself keeps its zeros.
    EXPECT_EQ(floats(*highlight, "Colour"), (std::vector<float>(4, 0.0f)));
}
} // namespace
