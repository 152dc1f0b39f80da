#include "entity/selection/ZKHighlightSelection.h"

#include "entity/selection/SelectionFakes.h"
#include "entity/selection/ZKIndicatorSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class HighlightSelectionTest : public SelectionFactoryTest
{
protected:
    HighlightSelectionTest()
    {
        // The meshes' own ambient goes onto the overlay.
        auto& own = static_cast<TintMaterial&>(*mModel->materials[0]);
        own.add("MaterialAmbient", 16);
        own.setFloats("MaterialAmbient", {0.1f, 0.2f, 0.3f, 1.0f});
        mOverlay->add("MaterialAmbient", 16);
        mCamera.setProj(0.5f, 400.0f, 4.0f / 3.0f, 0.8f, 0.0f, 0.0f, false);
    }

    IZKEntity& mEntity = animal(1);
};

// The overlay draws the entity's geometry with a copy of the overlay material carrying each mesh's
// ambient, collected once per frame id, with the near plane pushed out by half a percent only
// while it draws.
TEST_F(HighlightSelectionTest, DrawsTheEntityOnceAFrameWithTheOverlayAndANearPlanePushedOut)
{
    std::unique_ptr<ZKHighlightSelection> const selection = make<ZKHighlightSelection>(mEntity, request(1));
    selection->render(3, *mpDevice, mCamera);
    selection->render(3, *mpDevice, mCamera);
    EXPECT_EQ(*mModel->frames, std::vector<int>{3}) << "the second render draws what the first collected";
    EXPECT_EQ(mCamera.syncedNear, (std::vector<float>{0.5f * 1.005f, 0.5f, 0.5f * 1.005f, 0.5f}));
    EXPECT_EQ(mCamera.getNearClip(), 0.5f);

    ZKRMaterialOverrideWithParamsCopyRenderList const& list = selection->getRenderList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.numCopies(), 1u);
    auto const& drawnWith = static_cast<TintMaterial const&>(*list[0].material);
    EXPECT_EQ(drawnWith.copyOf, mOverlay.get());
    std::vector<float> ambient(4, 0.0f);
    ZKRMaterialParamValue value{ambient.data(), 16};
    drawnWith.getParam(RALEffectSemantic("MaterialAmbient"))->getValue(value);
    EXPECT_EQ(ambient, (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}));

    selection->render(4, *mpDevice, mCamera);
    EXPECT_EQ(*mModel->frames, (std::vector<int>{3, 4}));
    EXPECT_EQ(list.size(), 1u) << "the list starts afresh each frame";
}

// The indicator draws its own model at the entity's current place at every call, without a
// skeleton.
TEST_F(HighlightSelectionTest, TheIndicatorFollowsTheEntity)
{
    ZKURefCountedPtr<SelectionModel> const arrow(new SelectionModel());
    mResources.add(u"models/arrow", arrow);
    ZKURefCountedPtr<IZKPropertyMap> const map = request(1, "IndicateEntity");
    map->setProperty(kModelNameToken, ZKUResourceName(u"models/arrow"), kAllocBucketGeneral);
    std::unique_ptr<ZKIndicatorSelection> const selection = make<ZKIndicatorSelection>(mEntity, map);
    EXPECT_EQ(*arrow->clones, 1) << "a copy of its own";

    ZKUTransform place;
    place.setTranslation({3.0f, 0.0f, 0.0f});
    mEntity.setWorldTransform(place, false);
    selection->render(1, *mpDevice, mCamera);
    place.setTranslation({5.0f, 0.0f, 0.0f});
    mEntity.setWorldTransform(place, false);
    selection->render(1, *mpDevice, mCamera);
    EXPECT_EQ(*arrow->frames, (std::vector<int>{1, 1}));
    EXPECT_EQ(arrow->lastWorld->getTranslation().x, 5.0f);
    EXPECT_TRUE(mModel->frames->empty()) << "the entity's own model is not drawn";
}
} // namespace
