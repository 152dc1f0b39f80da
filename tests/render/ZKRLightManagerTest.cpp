/*
 * Runs ZKRLightManager against a RALDeviceWii and checks what reaches the device: its light slots,
 * light mask and global ambient, along with the shader light block and material parameters. The
 * first fixture's context helper builds a ZKRLightContext from a small XML text; its lights come
 * from the manager's pool, and pushing the context puts them into device slots. Contexts form a
 * stack whose top one lights the scene, so the tests compare the device before and after pushes
 * and pops. A second fixture starts a renderer to check how the manager is wired into it.
 */
#include "StartedRendererTest.h"
#include "material/FakeMaterial.h"

#include "core/math/ZKUUniqueID.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/ZKRLightContext.h"
#include "render/ZKRLightManager.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALDirectionalLightWii.h"
#include "render/material/ZKRLightRigOffsets.h"
#include "support/MemoryManagerUse.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ZKRLightRigOffsets;

// At namespace scope because the handler installed in SetUp is a lambda without captures. SetUp
// clears it, so reports from an earlier test do not show up in the next.
std::vector<std::string> gLightReports;

struct LightSpec
{
    ZKUColor diffuse;
    float intensity;
};

class ZKRLightManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLightReports.clear();
        // The handler in force before is kept for TearDown to put back, so later tests in the same
        // process do not write into this vector.
        mPreviousReport = OSStandInSetReportHandler([](char const* text) { gLightReports.emplace_back(text); });
    }
    void TearDown() override { OSStandInSetReportHandler(mPreviousReport); }

    // A context of one time of day at 0 with the given ambient and lights, each shining along -y.
    std::unique_ptr<ZKRLightContext> context(ZKUColor const& ambient, std::vector<LightSpec> const& lights,
                                             ZKUColor const& shadow = ZKUColor::kBlack)
    {
        ZKString text;
        // Alpha is not written, so an alpha passed in by a test is lost here. The time of day is
        // named day, and the light keys below refer to it by using that name for their element.
        text.printf(R"(<o><tods><day t="0" ambient="%g %g %g" shadow="%g %g %g"/></tods><lights>)", ambient.r,
                    ambient.g, ambient.b, shadow.r, shadow.g, shadow.b);
        for (std::size_t i = 0; i < lights.size(); ++i)
        {
            ZKString light;
            // The direction has length 2, yet the shader block test expects y near -1, so it has
            // to be normalised on the way.
            light.printf(
                R"(<l%zu><day diffuse="%g %g %g" specular="0.5 0.5 0.5" direction="0 -2 0" intensity="%g"/></l%zu>)",
                i, lights[i].diffuse.r, lights[i].diffuse.g, lights[i].diffuse.b, lights[i].intensity, i);
            text.append(light.c_str());
        }
        text.append("</lights></o>");
        ZKUXMLDocument document;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(document.loadData(text.c_str()));
        auto made = std::make_unique<ZKRLightContext>(mManager);
        made->loadFromXML(*document.getFirstChild());
        // Loading comes first, since the time is looked up among the loaded times of day; refresh
        // then runs with that time set.
        made->setTimeOfDay(0);
        made->refresh();
        return made;
    }
    IRALLightWii* consoleSide(ZKRLightContext const& context, int light) const
    {
        // A cross cast from the renderer's light interface to the console one, which is the type
        // the device hands back for its slots. It gives null if the object does not implement
        // IRALLightWii.
        return dynamic_cast<IRALLightWii*>(context.getDeviceLights()[light]->getRALLight());
    }
    unsigned int mask() const
    {
        GXLightID mask;
        mDevice.getLightMask(mask);
        return mask;
    }
    ZKUColor ambient()
    {
        ZKUColor colour;
        mDevice.getGlobalAmbient(colour);
        return colour;
    }

    RALDeviceWii mDevice{nullptr};
    ZKUUniqueID mIds;
    // Takes the device and the id source in its constructor, so it is declared after them; members
    // are destroyed in reverse, so it also goes first.
    ZKRLightManager mManager{mDevice, mIds};
    OSStandInReportHandler mPreviousReport = nullptr;
};

TEST_F(ZKRLightManagerTest, AFiveLightContextSwitchesOnThreeAndFoldsTheOtherTwoIntoItsAmbient)
{
    auto const five = context(ZKUColor(0.1f, 0.1f, 0.1f, 1), {{ZKUColor::kWhite, 1},
                                                              {ZKUColor::kRed, 1},
                                                              {ZKUColor::kGreen, 1},
                                                              {ZKUColor(1, 0.5f, 0, 1), 4},
                                                              {ZKUColor(0, 0, 1, 1), 1}});
    ASSERT_EQ(five->getDeviceLights().size(), 5u);
    ASSERT_TRUE(mManager.pushLightContext(five.get()));
    EXPECT_EQ(mManager.currentLightContext(), five.get());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(five->getDeviceLights()[i]->isActive(), i < 3) << i;
    }
    // The two inactive lights add 0.33 * diffuse * intensity. Red is 0.33 * 1 * 4 = 1.32, green
    // 0.33 * 0.5 * 4 = 0.66 and blue 0.33 * 1 * 1 = 0.33.
    ZKUColor const extra = five->getExtraAmbient();
    EXPECT_FLOAT_EQ(extra.r, 0.33f * 4);
    EXPECT_FLOAT_EQ(extra.g, 0.33f * 2);
    EXPECT_FLOAT_EQ(extra.b, 0.33f);
    // With the context's own 0.1 added, red would be 1.42 and is cut to 1, while green gives 0.76
    // and blue 0.43.
    ZKUColor const total = five->totalAmbient();
    EXPECT_FLOAT_EQ(total.r, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(total.g, 0.76f);
    EXPECT_FLOAT_EQ(total.b, 0.43f);
    EXPECT_EQ(ambient(), total);

    // The active lights fill slots 0-2 in order, and those slots are switched on.
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(mDevice.getCurrentLight(slot), consoleSide(*five, slot)) << slot;
        EXPECT_EQ(five->getDeviceLights()[slot]->getSlot(), slot);
    }
    EXPECT_EQ(mask(), 0b111u);
}

TEST_F(ZKRLightManagerTest, PoppingTheLastContextRestoresTheAmbientFromBeforeTheFirstPush)
{
    ZKUColor const before(0.2f, 0.3f, 0.4f, 1);
    // Set before the first push, since this is the ambient the manager has to bring back once the
    // stack is empty.
    mDevice.setGlobalAmbient(before);
    auto const a = context(ZKUColor(0.5f, 0.5f, 0.5f, 1), {{ZKUColor::kWhite, 1}});
    auto const b = context(ZKUColor(0.1f, 0, 0, 1), {{ZKUColor::kRed, 1}});
    mManager.pushLightContext(a.get());
    mManager.pushLightContext(b.get());
    EXPECT_FALSE(a->getDeviceLights()[0]->isActive()) << "only the top is enabled";
    EXPECT_EQ(ambient(), b->totalAmbient());
    // Pushing b switched a's light off and replaced its ambient, so this pop has to restore both.
    mManager.popLightContext();
    EXPECT_TRUE(a->getDeviceLights()[0]->isActive());
    EXPECT_EQ(ambient(), a->totalAmbient());
    mManager.popLightContext();
    EXPECT_EQ(ambient(), before);
    EXPECT_EQ(mask(), 0u);
    EXPECT_EQ(mManager.currentLightContext(), nullptr);
}

// A null context has no ambient: the one below it (or the device's saved one) stays.
TEST_F(ZKRLightManagerTest, ANullContextKeepsTheAmbientOfTheContextBelowOrTheSavedOne)
{
    ZKUColor const before(0.2f, 0.3f, 0.4f, 1);
    mDevice.setGlobalAmbient(before);
    mManager.pushLightContext(nullptr);
    EXPECT_EQ(ambient(), before);
    // The same answer as for an empty stack, so a null result does not tell whether a pop is still
    // owed.
    EXPECT_EQ(mManager.currentLightContext(), nullptr);
    mManager.popLightContext();

    auto const a = context(ZKUColor(0.5f, 0.5f, 0.5f, 1), {{ZKUColor::kWhite, 1}});
    mManager.pushLightContext(a.get());
    // Ambient and lights part ways here: a's ambient stays on the device while a's light is
    // switched off.
    mManager.pushLightContext(nullptr);
    EXPECT_EQ(ambient(), a->totalAmbient());
    EXPECT_EQ(mask(), 0u) << "nothing is enabled for null";
    mManager.popLightContext();
    EXPECT_TRUE(a->getDeviceLights()[0]->isActive());
}

TEST_F(ZKRLightManagerTest, AFreedIndexIsTheNextGivenAndForeignLightsAreLeftAlone)
{
    ZKRLight* const first = mManager.createDirectionalLight(ZKUVector3(0, -1, 0));
    ZKRLight* const second = mManager.createDirectionalLight(ZKUVector3(0, -1, 0));
    ZKRLight* const third = mManager.createDirectionalLight(ZKUVector3(0, -1, 0));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(third->getIndex(), 2);
    EXPECT_TRUE(third->isDirty());
    // The three lights hold indices 0, 1 and 2. Destroying the second frees 1 without moving the
    // third, and the next light made takes 1 rather than 3.
    mManager.destroyLight(second);
    EXPECT_EQ(mManager.getNumLights(), 2u);
    EXPECT_EQ(mManager.createDirectionalLight(ZKUVector3(1, 0, 0))->getIndex(), 1);

    ZKRTypedLight<RALDirectionalLight> foreign(new RALDirectionalLightWii(ZKUVector3(0, -1, 0)));
    // The foreign light claims index 0, which belongs to first. destroyLight has to compare the
    // light itself with the pool entry; going by the index alone would remove first.
    foreign.setIndex(0);
    mManager.destroyLight(&foreign);
    EXPECT_EQ(mManager.getNumLights(), 3u) << "index 0 holds another light";
    EXPECT_EQ(first->getIndex(), 0);
}

TEST_F(ZKRLightManagerTest, TheShaderBlockCarriesTheFirstLightAndTheTotalAmbient)
{
    auto const two =
        context(ZKUColor(0.1f, 0.2f, 0.3f, 1), {{ZKUColor(0.5f, 0.25f, 1, 1), 2}, {ZKUColor::kRed, 1}});
    mManager.pushLightContext(two.get());
    ZKUVector4 const* block = ZKRLightManager::getShaderLights();
    EXPECT_NEAR(block[kDirOffset].y, -1.0f, 1e-3f);
    EXPECT_EQ(block[kDirOffset].w, 0.0f);
    // The first light has diffuse (0.5, 0.25, 1) and intensity 2, so the row holds 0.5 * 2 = 1 and
    // 0.25 * 2 = 0.5, with the intensity itself in w. The helper's specular of 0.5 is scaled the
    // same way to 1.
    EXPECT_EQ(block[kDiffuseOffset].x, 1.0f);
    EXPECT_EQ(block[kDiffuseOffset].y, 0.5f);
    EXPECT_EQ(block[kDiffuseOffset].w, 2.0f);
    EXPECT_EQ(block[kSpecularOffset].x, 1.0f);
    ZKUColor const total = two->totalAmbient();
    EXPECT_EQ(block[kAmbientOffset].x, total.r);
    EXPECT_EQ(block[kAmbientOffset].z, total.b);
    EXPECT_EQ(block[kAmbientOffset].w, 1.0f);
    mManager.popLightContext();

    auto const dark = context(ZKUColor(0.4f, 0.5f, 0.6f, 0.5f), {});
    mManager.pushLightContext(dark.get());
    block = ZKRLightManager::getShaderLights();
    // Without lights these rows must read zero, or values of the context popped above would
    // linger. The ambient row lies past them and still carries the context's colour.
    for (unsigned int row = 0; row < kLightOffset; ++row)
    {
        EXPECT_EQ(block[row].x, 0.0f);
        EXPECT_EQ(block[row].w, 0.0f);
    }
    EXPECT_FLOAT_EQ(block[kAmbientOffset].y, 0.5f);
    EXPECT_EQ(block[kAmbientOffset].w, 1.0f);
    // With no light to ask, the primary direction falls back to straight down.
    EXPECT_EQ(dark->getPrimaryLightDirection(), ZKUVector3(0, -1, 0));
}

// Each material gets one copy of the block; the shadow colour only where it is declared.
TEST_F(ZKRLightManagerTest, MaterialsReceiveTheBlockAndTheShadowColourTheyDeclare)
{
    mManager.registerAsCallback();
    ZKRMaterialCB::CallbackGroup group;
    group.addCallback(&mManager);
    FakeMaterial blockOnly;
    blockOnly.addParam("LightRig", kValueSize, true);
    FakeMaterial both;
    both.addParam("LightRig", kValueSize, true);
    both.addParam("ShadowIntensity", 16, true);

    // Applied with an empty context stack, this still writes both parameters, which accounts for
    // two of the four writes counted at the end.
    both.applyCallbackToMaterial(group, nullptr);
    EXPECT_EQ(both.floats("ShadowIntensity"), (std::vector<float>{0, 0, 0, 1})) << "black without a context";

    auto const lit =
        context(ZKUColor(0.1f, 0.2f, 0.3f, 1), {{ZKUColor::kWhite, 1}}, ZKUColor(0.25f, 0.5f, 0.75f, 1));
    mManager.pushLightContext(lit.get());
    blockOnly.applyCallbackToMaterial(group, nullptr);
    EXPECT_EQ(blockOnly.writes, 1);
    std::vector<float> const block = blockOnly.floats("LightRig");
    ASSERT_EQ(block.size(), 16u);
    // The parameter is four rows of four floats, so row r starts at float 4 * r, and + 1 picks the
    // green of the ambient.
    EXPECT_FLOAT_EQ(block[4 * kAmbientOffset + 1], 0.2f);
    both.applyCallbackToMaterial(group, nullptr);
    EXPECT_EQ(both.writes, 4);
    EXPECT_EQ(both.floats("ShadowIntensity"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
}

// A light's pool index says nothing of its device slot: every rig lights slots 0-2, even one whose
// lights lie past the device's eight slots in the pool.
TEST_F(ZKRLightManagerTest, EveryRigLightsTheFirstThreeSlotsWhateverItsPoolIndices)
{
    std::vector<std::unique_ptr<ZKRLightContext>> contexts;
    for (int i = 0; i < 4; ++i)
    {
        contexts.push_back(
            context(ZKUColor::kBlack, {{ZKUColor::kWhite, 1}, {ZKUColor::kWhite, 1}, {ZKUColor::kWhite, 1}}));
    }
    // The three rigs before it took pool indices 0 to 8, so the last rig holds 9, 10 and 11.
    ASSERT_EQ(contexts.back()->getDeviceLights()[0]->getIndex(), 9);
    for (auto const& rig : contexts)
    {
        mManager.pushLightContext(rig.get());
        EXPECT_EQ(mask(), 0b111u);
        for (int slot = 0; slot < 3; ++slot)
        {
            EXPECT_EQ(mDevice.getCurrentLight(slot), consoleSide(*rig, slot)) << slot;
        }
    }
    // The test reads i before lowering it, so the body runs with i = 3, 2, 1: it pops rig i and
    // then looks at rig i - 1. Rig 0 is left for the pop after the loop.
    for (std::size_t i = contexts.size(); i-- > 1;)
    {
        mManager.popLightContext();
        EXPECT_EQ(mask(), 0b111u);
        EXPECT_EQ(mDevice.getCurrentLight(2), consoleSide(*contexts[i - 1], 2))
            << "the rig below takes its slots back";
    }
    mManager.popLightContext();
    EXPECT_EQ(mask(), 0u);
    EXPECT_EQ(gLightReports, std::vector<std::string>{});
}

TEST_F(ZKRLightManagerTest, ContextsOwnTheirLightsAndCopiesGetLightsOfTheirOwn)
{
    auto original = context(ZKUColor::kBlack, {{ZKUColor::kWhite, 1}, {ZKUColor::kRed, 1}});
    // The copy makes two more lights in the same manager, hence four in the pool. If it shared
    // them, it would be left with dangling pointers once original is reset.
    ZKRLightContext copy(*original);
    ASSERT_EQ(copy.getDeviceLights().size(), 2u);
    EXPECT_NE(copy.getDeviceLights()[0], original->getDeviceLights()[0]);
    EXPECT_EQ(copy.getDeviceLights()[1]->getRALLight()->getDiffuse(), ZKUColor::kRed);
    EXPECT_EQ(mManager.getNumLights(), 4u);
    // After a push and pop the light still sits in slot 0, though switched off, so destroying the
    // context has to clear that slot too.
    mManager.pushLightContext(original.get());
    mManager.popLightContext();
    ASSERT_EQ(mDevice.getCurrentLight(0), consoleSide(*original, 0));
    original.reset();
    EXPECT_EQ(mManager.getNumLights(), 2u);
    EXPECT_EQ(mDevice.getCurrentLight(0), nullptr) << "a destroyed light leaves its slot";
    copy.makeDirLights(1);
    EXPECT_EQ(mManager.getNumLights(), 1u);
}

TEST_F(ZKRLightManagerTest, AfterADeviceResetEveryLightIsWrittenAgainWhenSwitchedOn)
{
    auto const lit = context(ZKUColor::kBlack, {{ZKUColor::kWhite, 1}});
    // One push and pop gets the light written to the device, which clears its dirty flag.
    mManager.pushLightContext(lit.get());
    mManager.popLightContext();
    ZKRLight& light = *lit->getDeviceLights()[0];
    EXPECT_FALSE(light.isDirty());
    // Emptying the slot by hand stands for a device that lost its lights in a reset. The dirty
    // flag set by onDeviceReset then makes the next push write the light again.
    mDevice.setCurrentLight(light.getSlot(), nullptr);
    mManager.onDeviceReset();
    EXPECT_TRUE(light.isDirty());
    mManager.pushLightContext(lit.get());
    EXPECT_FALSE(light.isDirty());
    EXPECT_EQ(mDevice.getCurrentLight(0), consoleSide(*lit, 0));
}

// A frame pushes and pops the rig: after the first frame nothing is allocated.
TEST_F(ZKRLightManagerTest, PushingAndPoppingAContextEachFrameTakesNoMemory)
{
    auto const lit = context(ZKUColor(0.1f, 0.1f, 0.1f, 1), {{ZKUColor::kWhite, 1}, {ZKUColor::kRed, 1}});
    // This first round runs before the measurement, so storage grown on first use does not count
    // against the loop.
    mManager.pushLightContext(lit.get());
    mManager.popLightContext();
    auto const before = memoryManagerUse();
    for (int frame = 0; frame < 10; ++frame)
    {
        mManager.pushLightContext(lit.get());
        mManager.popLightContext();
    }
    EXPECT_EQ(memoryManagerUse(), before);
}

class ZKRRendererLightsTest : public StartedRendererTest
{
};

TEST_F(ZKRRendererLightsTest, TheRenderersLightManagerJoinsTheGlobalCallbacksAndHearsDeviceResets)
{
    start();
    auto* const manager = static_cast<ZKRLightManager*>(mRenderer->getLightMgr());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(mRenderer->getGlobalCallbackManager().getGlobalCallbacks().contains(manager));
    auto* const light = new (kAllocBucketGeneral) ZKRTypedLight<RALDirectionalLight>(
        new (kAllocBucketGeneral) RALDirectionalLightWii(ZKUVector3(0, -1, 0)));
    manager->addLight(light);
    // Cleared by hand, so that a flag found set after beginFrame comes from the device reset.
    light->setDirty(false);
    // The reset starts from this result of the fake device, and beginFrame is where the renderer
    // acts on it and passes it on to the manager.
    mpDevice->pingResult = kRALResultNeedsReset;
    mRenderer->beginFrame();
    EXPECT_TRUE(light->isDirty());
}
} // namespace
