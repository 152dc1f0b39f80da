#include "entity/selection/ZKFadeSelection.h"

#include "entity/selection/SelectionFakes.h"
#include "entity/selection/ZKFadeMaterialOp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Floats = std::vector<float>;
using ::testing::FloatNear;
using ::testing::Pointwise;

class FadeSelectionTest : public SelectionFactoryTest
{
protected:
    // Frames of an eighth of a second: four of them make the default fade time.
    FadeSelectionTest() { mClock.delta = 0.125f; }

    std::unique_ptr<ZKFadeSelection> fade(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        return make<ZKFadeSelection>(mEntity, map);
    }
    ZKURefCountedPtr<IZKPropertyMap> fadeRequest() { return request(mEntity.getId(), "Fade"); }
    // The fade's copy of the model's one material.
    static TintMaterial& materialOf(ZKFadeSelection const& selection)
    {
        EXPECT_EQ(selection.getMaterials().size(), 1u);
        return static_cast<TintMaterial&>(**selection.getMaterials().begin());
    }
    // The tint's alpha after each of frames more renders.
    Floats alphas(ZKFadeSelection& selection, int frames)
    {
        Floats out;
        for (int i = 0; i < frames; ++i)
        {
            selection.render(++mFrame, *mpDevice, mCamera);
            out.push_back(materialOf(selection).tint()[3]);
        }
        return out;
    }

    IZKEntity& mEntity = animal(1);
    int mFrame = 0;
};

// A "Fade" without further keys replaces the tint's alpha of a blended, untested copy of each
// material, from 0.0 to 0.5 over half a second, once; the entity's own main pass is off meanwhile.
TEST_F(FadeSelectionTest, ADefaultFadeRampsAlphaOnceOnABlendedCopy)
{
    TintMaterial const& shared = static_cast<TintMaterial const&>(*mModel->materials[0]);
    {
        std::unique_ptr<ZKFadeSelection> const selection = fade(fadeRequest());
        EXPECT_FALSE(mView.renderer.enabled[kRenderPassMain]);
        EXPECT_TRUE(mView.renderer.enabled[kRenderPassShadow]);
        EXPECT_THAT(alphas(*selection, 6),
                    Pointwise(FloatNear(1e-6f), Floats{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f}));

        TintMaterial const& copy = materialOf(*selection);
        EXPECT_EQ(copy.copyOf, &shared);
        EXPECT_EQ(copy.intOf("alphaBlendEnable"), 1);
        EXPECT_EQ(copy.intOf("SrcBlend"), 5);
        EXPECT_EQ(copy.intOf("DestBlend"), 6);
        EXPECT_EQ(copy.intOf("alphaTestEnable"), 0);
        EXPECT_EQ(shared.tint(), (Floats{0.8f, 0.6f, 0.4f, 1.0f})) << "the shared material is untouched";
        EXPECT_EQ(shared.intOf("alphaTestEnable"), 1);
    }
    EXPECT_TRUE(mView.renderer.enabled[kRenderPassMain]) << "back on when the fade ends";
}

// Start and end alphas are clamped; a looping fade jumps back to its start, a bi-directional one
// runs back and forth.
TEST_F(FadeSelectionTest, LoopingAndClampedFades)
{
    struct Case
    {
        char const* name;
        float start;
        float end;
        bool loop;
        bool biDirectional;
        Floats expected;
    } const cases[] = {
        {"once", 0.0f, 0.5f, false, true, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.5f}},
        {"back and forth",
         0.0f,
         0.5f,
         true,
         true,
         {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f, 0.125f}},
        {"loop only",
         0.0f,
         0.5f,
         true,
         false,
         {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.0f, 0.125f, 0.25f, 0.375f, 0.5f}},
        {"clamped", 1.7f, -0.2f, false, true, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
    };
    for (Case const& each : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = fadeRequest();
        map->setProperty(kStartAlphaToken, each.start, kAllocBucketGeneral);
        map->setProperty(kEndAlphaToken, each.end, kAllocBucketGeneral);
        map->setProperty(kFadeLoopToken, each.loop, kAllocBucketGeneral);
        map->setProperty(kFadeBiDirectionalToken, each.biDirectional, kAllocBucketGeneral);
        std::unique_ptr<ZKFadeSelection> const selection = fade(map);
        EXPECT_THAT(alphas(*selection, static_cast<int>(each.expected.size())),
                    Pointwise(FloatNear(1e-6f), each.expected))
            << each.name;
    }
}

// Blending modes other than 0 change the colour from the backed-up tint every frame, so the
// change never builds up; the tint's alpha and the blend switches stay.
TEST_F(FadeSelectionTest, BlendModesChangeTheBackedUpTint)
{
    struct Case
    {
        int mode;
        Floats expected;
    } const cases[] = {
        {0, {0.8f, 0.6f, 0.4f, 0.5f}}, {1, {1.3f, 1.1f, 0.9f, 1.0f}}, {2, {0.4f, 0.3f, 0.2f, 1.0f}},
        {3, {1.2f, 0.9f, 0.6f, 1.0f}}, {7, {0.8f, 0.6f, 0.4f, 1.0f}},
    };
    for (Case const& each : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = fadeRequest();
        map->setProperty(kStartAlphaToken, 0.5f, kAllocBucketGeneral);
        map->setProperty(kFadeBlendModeToken, each.mode, kAllocBucketGeneral);
        std::unique_ptr<ZKFadeSelection> const selection = fade(map);
        alphas(*selection, 3);
        TintMaterial const& copy = materialOf(*selection);
        EXPECT_THAT(copy.tint(), Pointwise(FloatNear(1e-6f), each.expected)) << "mode " << each.mode;
        EXPECT_EQ(copy.intOf("alphaBlendEnable"), each.mode == 0 ? 1 : 0) << "mode " << each.mode;
    }
}

// Two renders of one frame collect and step once; a paused fade holds its alpha, and one of no
// length holds its end alpha rather than dividing by zero.
TEST_F(FadeSelectionTest, OneStepPerFrameAndPausesHold)
{
    std::unique_ptr<ZKFadeSelection> const selection = fade(fadeRequest());
    selection->render(1, *mpDevice, mCamera);
    selection->render(1, *mpDevice, mCamera);
    selection->render(2, *mpDevice, mCamera);
    EXPECT_EQ(*mModel->frames, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(materialOf(*selection).tint()[3], 0.125f);

    selection->pause();
    mFrame = 2;
    EXPECT_THAT(alphas(*selection, 3), Pointwise(FloatNear(1e-6f), Floats{0.25f, 0.25f, 0.25f}));
    selection->unPause();
    EXPECT_THAT(alphas(*selection, 4), Pointwise(FloatNear(1e-6f), Floats{0.25f, 0.375f, 0.5f, 0.5f}));
    selection->pause();
    EXPECT_THAT(alphas(*selection, 1), Pointwise(FloatNear(1e-6f), Floats{0.5f})) << "never past the end";

    for (float time : {0.0f, -1.0f})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = fadeRequest();
        map->setProperty(kFadeTimeToken, time, kAllocBucketGeneral);
        map->setProperty(kEndAlphaToken, 0.75f, kAllocBucketGeneral);
        std::unique_ptr<ZKFadeSelection> const instant = fade(map);
        EXPECT_EQ(alphas(*instant, 1), Floats{0.75f}) << time;
        instant->pause();
        EXPECT_EQ(alphas(*instant, 1), Floats{0.75f}) << time;
    }
}

// A material without "tintColor" keeps its colour, and parameters it lacks are not written.
TEST_F(FadeSelectionTest, MaterialsWithoutTheParametersAreLeftAlone)
{
    ZKURefCountedPtr<TintMaterial> const tintOnly(new TintMaterial());
    tintOnly->add("tintColor", 16);
    tintOnly->setFloats("tintColor", {1.0f, 1.0f, 1.0f, 1.0f});
    ZKURefCountedPtr<TintMaterial> const plain(new TintMaterial());
    plain->add("alphaBlendEnable", 4);
    ZKURefCountedPtr<TintMaterial> const narrow(new TintMaterial());
    narrow->add("tintColor", 4);
    narrow->setFloats("tintColor", {0.9f});
    mModel->materials = {tintOnly, plain, narrow};
    ZKURefCountedPtr<IZKPropertyMap> const map = fadeRequest();
    map->setProperty(kStartAlphaToken, 0.25f, kAllocBucketGeneral);
    std::unique_ptr<ZKFadeSelection> const selection = fade(map);
    selection->render(1, *mpDevice, mCamera);

    ASSERT_EQ(selection->getMaterials().size(), 3u);
    for (auto const& material : selection->getMaterials())
    {
        auto const& copy = static_cast<TintMaterial const&>(*material);
        if (copy.copyOf == tintOnly.get())
        {
            EXPECT_EQ(copy.tint(), (Floats{1.0f, 1.0f, 1.0f, 0.25f}));
        }
        else if (copy.copyOf == plain.get())
        {
            EXPECT_EQ(copy.intOf("alphaBlendEnable"), 1);
        }
        else
        {
            Floats value(1, 0.0f);
            ZKRMaterialParamValue out{value.data(), 4};
            copy.getParam(RALEffectSemantic("tintColor"))->getValue(out);
            EXPECT_EQ(value, Floats{0.9f}) << "a tint of another size is left alone";
        }
    }
}
} // namespace
