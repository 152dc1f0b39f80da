/*
 * Checks an effect from reading its layout through drawing, callbacks and device loss to
 * reloading. A test describes a fake device effect, and make hands it to the fake device, from
 * which init picks it up. The device effect and the geometry write into one log, so the tests can
 * compare the order of calls across both. Tests clear that log once the effect is made, to leave
 * out what setup wrote.
 */
#include "render/material/ZKREffect.h"

#include "FakeMaterial.h"
#include "FakeRALEffect.h"
#include "core/file/ZKUMemSeeker.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/ZKUTransform.h"
#include "core/xml/XMLTestSupport.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/material/ZKREffectLoader.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Geometry that only logs its submission, which shows where the draw falls among the device
// effect's own entries. It refers to the log, so the log must outlive it.
class Quad : public ZKRGeometryData
{
public:
    explicit Quad(Log& log) : mLog(log) {}
    void submit(IRALDevice&) const override { mLog.push_back("draw"); }

private:
    Log& mLog;
};

// Notes each time it runs.
class CountingCallback : public ZKRMaterialCB::CallbackObject
{
public:
    CountingCallback(ZKUUniqueID& ids, char const* parameter) : CallbackObject(ids)
    {
        // Names the parameter this callback needs. The effect binds a callback whose parameter it
        // lacks but does not run it.
        addParamSemantic(parameter);
    }
    void onApply(ZKRMaterialCB::Context&) override { ++runs; }
    int runs = 0;
};

class ZKREffectTest : public StartedRendererTest
{
protected:
    ZKREffectTest() { start(); }

    // A new effect read from the device effect the test laid out.
    ZKURefCountedPtr<ZKREffect> make(FakeRALEffect* ral, bool* read = nullptr)
    {
        ZKURefCountedPtr<ZKREffect> effect(new ZKREffect(ZKUResourceName(u"effects/test.xml")));
        mpDevice->effect = ral;
        // Empty, because the layout comes from the fake device effect and not from the bytes of a
        // file.
        ZKUMemSeeker file(nullptr, 0);
        bool const ok = effect->init(*mpDevice, file, eFXQuality{2}, mResources);
        if (read != nullptr)
        {
            *read = ok;
        }
        return effect;
    }
    FakeRALEffect* ral() { return new FakeRALEffect(mLog); }

    Log mLog;
    NullResourceManager mResources;
};

TEST_F(ZKREffectTest, BlockEndsWithTheLastParameterAndFlagsDefaultOff)
{
    struct Case
    {
        // Parameters are packed without gaps: 4 + 16 + 64 = 84. The expected resource size for
        // that case is 2 x 84 + 10 x 3 + 100 = 298.
        std::vector<unsigned int> sizes;
        unsigned int blockSize;
    };
    for (Case const& c : {Case{{}, 0}, Case{{4}, 4}, Case{{4, 16, 64}, 84}})
    {
        FakeRALEffect* device = ral();
        for (unsigned int size : c.sizes)
        {
            device->param(("P" + std::to_string(size)).c_str(), size, 7);
        }
        device->texture("DiffuseMap");
        ZKURefCountedPtr<ZKREffect> const effect = make(device);
        // 99 is none of the expected results, so a value left unwritten would show.
        unsigned int block = 99, textures = 99;
        effect->getParamDataSizes(block, textures);
        EXPECT_EQ(block, c.blockSize);
        EXPECT_EQ(textures, 1u);
        EXPECT_EQ(effect->getResourceSize(), 2 * c.blockSize + 10 * c.sizes.size() + 100);
        // Starts with the wrong size and contents, so initParamBlock must both resize the block
        // and fill it with the defaults, here the byte 7.
        ZKREffect::ParamBytes bytes(3, 1);
        effect->initParamBlock(bytes);
        EXPECT_EQ(bytes, ZKREffect::ParamBytes(c.blockSize, 7)) << "the defaults";
        EXPECT_FALSE(effect->isAlphaSort());
        EXPECT_FALSE(effect->isPolygonAlphaSort());
    }
    FakeRALEffect* sorted = ral();
    sorted->flags = {{"AlphaSort", true}, {"PolygonAlphaSort", true}};
    ZKURefCountedPtr<ZKREffect> const effect = make(sorted);
    EXPECT_TRUE(effect->isAlphaSort());
    EXPECT_TRUE(effect->isPolygonAlphaSort());
}

TEST_F(ZKREffectTest, LooksUpParametersAndSlotsBySemanticInAnyCase)
{
    FakeRALEffect* device = ral();
    // Parameters and texture slots are numbered apart, each from 0 in the order declared: Specular
    // is parameter 1 and DiffuseMap is slot 1.
    device->param("Diffuse", 16).param("Specular", 16).texture("texture0").texture("DiffuseMap");
    ZKURefCountedPtr<ZKREffect> const effect = make(device);
    EXPECT_EQ(effect->getParamHandle(RALEffectSemantic("specular")), 1u);
    EXPECT_EQ(effect->getParamHandle(RALEffectSemantic("Ambient")), ZKREffect::kNoHandle);
    EXPECT_EQ(effect->getParamInfo(ZKREffect::kNoHandle), nullptr);
    unsigned int slot = 99;
    EXPECT_TRUE(effect->getTextureIndex("diffusemap", slot));
    EXPECT_EQ(slot, 1u);
    EXPECT_FALSE(effect->getTextureIndex("NormalMap", slot));
    // Two textures take slots 0 and 1, so 2 is the first slot out of range.
    EXPECT_EQ(effect->getTextureInfo(2u), nullptr);
}

TEST_F(ZKREffectTest, DrawWritesOnlyTheMatricesTheEffectHasThenCommits)
{
    FakeRALEffect* device = ral();
    device->param("World", 64).param("CamPos", 16).param("Colour", 16);
    ZKURefCountedPtr<ZKREffect> const effect = make(device);
    Quad quad(mLog);
    ZKUTransform const world;
    mLog.clear();
    ASSERT_EQ(effect->begin(), 1u);
    effect->beginPass(0);
    effect->render(*mpDevice, &quad, &world);
    // Without geometry, render must leave no trace, neither matrix writes nor a commit.
    effect->render(*mpDevice, nullptr, &world);
    effect->endPass();
    effect->end();
    // The commit has to stand between the writes and the draw, or the draw would not see the new
    // matrices. Colour is declared but is not one of the values render supplies, so it is not
    // written.
    EXPECT_EQ(mLog, (Log{"begin", "pass 0", "write World", "write CamPos", "commit", "draw", "end"}));
    EXPECT_EQ(std::ranges::count(mLog, std::string("write WorldViewProj")), 0);
}

TEST_F(ZKREffectTest, ADisabledEffectDrawsNothing)
{
    FakeRALEffect* unreadable = ral();
    unreadable->initResult = false;
    FakeRALEffect* refused = ral();
    refused->disabledAtQuality = true;
    // Starts as true so that the first make has to turn it to false, and the second has to turn it
    // back.
    bool read = true;
    ZKURefCountedPtr<ZKREffect> const broken = make(unreadable, &read);
    EXPECT_FALSE(read);
    ZKURefCountedPtr<ZKREffect> const lowQuality = make(refused, &read);
    EXPECT_TRUE(read);
    // The two ways to be disabled differ for the caller of init: an unreadable effect fails it,
    // while one refused at this quality still reads. Drawing treats them alike, with zero passes
    // and no call that reaches the device effect.
    for (ZKREffect* effect : {broken.get(), lowQuality.get()})
    {
        mLog.clear();
        EXPECT_TRUE(effect->isDisabled());
        EXPECT_EQ(effect->begin(), 0u);
        effect->end();
        EXPECT_EQ(mLog, Log{});
    }
}

TEST_F(ZKREffectTest, CallbacksAreBoundOnceForgottenOnRemovalAndBoundAgain)
{
    FakeRALEffect* device = ral();
    device->param("FrameTime", 4);
    ZKURefCountedPtr<ZKREffect> const effect = make(device);
    FakeMaterial material;
    material.addParam("FrameTime", 4, true);
    CountingCallback time(mIds, "FrameTime"), missing(mIds, "NotThere");
    ZKRMaterialCB::CallbackGroup group;

    EXPECT_FALSE(effect->runCallbacks(material, group, nullptr)) << "an empty group runs nothing";
    group.addCallback(&missing);
    // The result tells whether a callback ran, not whether one was bound, so this is false
    // although the count rises to 1.
    EXPECT_FALSE(effect->runCallbacks(material, group, nullptr));
    EXPECT_EQ(effect->getCachedCallbackCount(), 1u) << "bound, though it writes nothing here";
    group.addCallback(&time);
    EXPECT_TRUE(effect->runCallbacks(material, group, nullptr));
    EXPECT_TRUE(effect->runCallbacks(material, group, nullptr));
    EXPECT_EQ(missing.runs, 0);
    EXPECT_EQ(time.runs, 2);
    EXPECT_EQ(effect->getCachedCallbackCount(), 2u);

    // Goes through the manager, which reaches the effect without being handed it. The effect has
    // then nothing left to remove, so the direct call below returns false.
    mRenderer->getGlobalCallbackManager().removeCallbackFromEffects(&time);
    EXPECT_EQ(effect->getCachedCallbackCount(), 1u);
    EXPECT_FALSE(effect->removeCallback(&time));
    // The group still lists the callback; only the effect's binding was dropped, so this run makes
    // a new one and the count is 2 again.
    EXPECT_TRUE(effect->runCallbacks(material, group, nullptr)) << "set up anew";
    EXPECT_EQ(effect->getCachedCallbackCount(), 2u);

    // Taken after both callbacks are bound, so that memory used for binding does not count.
    auto const before = memoryManagerUse();
    effect->runCallbacks(material, group, nullptr);
    EXPECT_EQ(memoryManagerUse(), before) << "a bound callback runs without memory";
}

TEST_F(ZKREffectTest, DeviceLossReachesTheDeviceEffectAndStopsQualityChanges)
{
    ZKURefCountedPtr<ZKREffect> const effect = make(ral());
    mLog.clear();
    mRenderer->onDeviceLost();
    EXPECT_FALSE(effect->setQuality(eFXQuality{2}));
    mRenderer->onDeviceReset();
    EXPECT_TRUE(effect->setQuality(eFXQuality{2}));
    // The flag true stands for a reset. Sent on the bus directly, it accounts for the second reset
    // in the log; the quality changes add no entry.
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
    EXPECT_EQ(mLog, (Log{"lost", "reset", "reset"}));
}

TEST_F(ZKREffectTest, TheLoaderReadsWholeFilesAndRefusesToReloadUnderMaterials)
{
    ZKREffectLoader loader(*mpDevice, eFXQuality{2});
    ZKUTemplatedResourceFactory<ZKREffect> factory;
    MemoryFile whole("<effect/>"), cut("<effect/>");
    // A read that stops after 3 bytes must give no resource at all, rather than an effect made
    // from part of the file.
    cut.readLimit = 3;
    mpDevice->effect = ral();
    EXPECT_EQ(loader.load(ZKUResourceName(u"effects/a.xml"), cut, factory, mResources, kAllocBucketGeneral),
              nullptr);
    ZKURefCountedConstPtr<IZKUResource> const loaded =
        loader.load(ZKUResourceName(u"effects/a.xml"), whole, factory, mResources, kAllocBucketGeneral);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getResourceType(), kResourceTypeFx);

    // The loader returns a const resource, but attaching a material and reloading need one that
    // can change.
    auto& effect = const_cast<ZKREffect&>(static_cast<ZKREffect const&>(*loaded));
    effect.attachMaterial();
    // Refused while a material is attached; the same call succeeds once it is detached.
    EXPECT_FALSE(loader.reload(effect, whole, mResources));
    effect.detachMaterial();
    // The first load read the file to its end, so it has to be rewound before it can be read
    // again.
    whole.position = 0;
    EXPECT_TRUE(loader.reload(effect, whole, mResources));
}
} // namespace
