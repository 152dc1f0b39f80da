/*
 * Tests ray pickers that answer from a stored hit and ask the renderer again only once they have
 * been marked. The factory creates each picker with the scheduler and the view; a scheduler update
 * marks one picker, and that picker's next intersectRay finds the target's renderer and does the
 * real pick. The renderers count those picks in the fixture's integer, which tells a fresh answer
 * from a cached one.
 */
#include "entity/render/ZKRayPickResultCacher.h"
#include "entity/render/ZKEntityRendererRayPickerFactory.h"

#include "entity/EntityTestSupport.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "render/ZKRCollisionResult.h"
#include "resource/ZKRoundRobinScheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace
{
// Hits at its own distance, counting the picks it is asked for.
class PickableRenderer final : public IZKEntityRenderer
{
public:
    explicit PickableRenderer(float distance, int& picks) : mDistance(distance), mPicks(picks) {}
    void collectGeometry(int, ZKRProcessMap&) override {}
    bool rayPick(ZKULineSegment const&, ZKRCollisionResult& result) const override
    {
        // The counter is a reference, so this const method can raise it, and both of the fixture's
        // renderers add to the same total.
        ++mPicks;
        *result.mpDistance = mDistance;
        // The position is optional and written only when asked for; the distance pointer must be
        // set.
        if (result.mpPosition != nullptr)
        {
            *result.mpPosition = {mDistance, 0.0f, 0.0f};
        }
        return true;
    }
    void hide() override {}
    void show() override {}
    void setEnableRenderPass(eZKRenderPass, bool) override {}
    bool runModelOp(IZKRModelOp&) override { return false; }
    void collectWorldSpaceBounds(IZKRMeshBounds&) const override {}

private:
    float mDistance;
    int& mPicks;
};

class ViewOfRenderers final : public IZKViewRenderer
{
public:
    void collectGeometry(int, ZKRProcessMap&, Groups, Entities const*) override {}
    void collectGeometry(Entities, int, ZKRProcessMap&) override {}
    IZKEntityRenderer* getRendererForEntity(IZKEntity const& entity) override
    {
        // Looks up by the entity's address; an entity that was not listed counts as having no
        // render model.
        auto const found = renderers.find(&entity);
        return found != renderers.end() ? found->second : nullptr;
    }
    IZKEntity* getMeshOwner(ZKRModelMesh&) override { return nullptr; }

    std::map<IZKEntity const*, IZKEntityRenderer*> renderers;
};

class RayPickCacheTest : public EntityTest
{
protected:
    // Picks with a fresh result; distance receives the answer's distance.
    static bool pick(IZKEntityRayPicker const& picker, float& distance)
    {
        // A new result for every pick, so that no distance from an earlier one can pass for an
        // answer.
        ZKRCollisionResult result;
        bool const hit = picker.intersectRay(ZKULineSegment({}, {0.0f, 0.0f, 1.0f}), result);
        distance = result.mDistance;
        return hit;
    }

    // Comes before the renderers that refer to it, just as the scheduler and view come before the
    // factory. Pickers are locals of the tests, so they are gone before the scheduler is.
    int mPicks = 0;
    PickableRenderer mNear{2.0f, mPicks};
    PickableRenderer mFar{5.0f, mPicks};
    ViewOfRenderers mView;
    ZKRoundRobinScheduler mScheduler;
    ZKEntityRendererRayPickerFactory mFactory{mScheduler, mView};
};

TEST_F(RayPickCacheTest, AnswersComeFromTheCacheUntilTheSchedulerMarksIt)
{
    IZKEntity& near = spawn(1);
    IZKEntity& far = spawn(2);
    mView.renderers = {{&near, &mNear}, {&far, &mFar}};
    ZKURefCountedPtr<IZKEntityRayPicker> const picker = mFactory.createRayPicker(kCollisionLayerAll);
    float distance = 0.0f;

    picker->setTargetEntity(&near);
    EXPECT_FALSE(pick(*picker, distance)) << "never refreshed";
    // A miss leaves the distance at the largest float, the value a new result starts with.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());

    // This only marks the picker; the renderer is asked in the next pick, which is when a ray is
    // at hand.
    mScheduler.update();
    EXPECT_TRUE(pick(*picker, distance));
    EXPECT_EQ(distance, 2.0f);
    EXPECT_TRUE(pick(*picker, distance));
    EXPECT_EQ(mPicks, 1) << "the second answer is the cached one";

    // Changing the target does not mark the picker, so the hit on the near entity, 2.0, is still
    // given.
    picker->setTargetEntity(&far);
    EXPECT_TRUE(pick(*picker, distance));
    EXPECT_EQ(distance, 2.0f) << "a new target waits for the next mark";
    mScheduler.update();
    EXPECT_TRUE(pick(*picker, distance));
    EXPECT_EQ(distance, 5.0f);

    // Clearing the target is the exception that needs no mark. The stored hit survives it, as the
    // next target shows.
    picker->setTargetEntity(nullptr);
    EXPECT_FALSE(pick(*picker, distance)) << "no target answers false at once";

    IZKEntity& unseen = spawn(3);
    picker->setTargetEntity(&unseen);
    EXPECT_TRUE(pick(*picker, distance)) << "the old answer stands until the next mark";
    mScheduler.update();
    // The mark forces a new lookup, the view has no renderer for this entity, and the old hit
    // gives way to a miss.
    EXPECT_FALSE(pick(*picker, distance)) << "a target without render model";
}

TEST_F(RayPickCacheTest, TheCachedHitDataReachTheOutputsTheCallerAsksFor)
{
    IZKEntity& near = spawn(1);
    mView.renderers = {{&near, &mNear}};
    ZKURefCountedPtr<IZKEntityRayPicker> const picker = mFactory.createRayPicker(kCollisionLayerAll);
    picker->setTargetEntity(&near);
    // Marks the picker by hand in place of a scheduler step. The cast holds because the factory's
    // pickers are of this class.
    static_cast<ZKRayPickResultCacher&>(*picker).markDirty();

    ZKRCollisionResult result;
    ZKUVector3 point;
    // Asks for the position as well; the renderer puts it at its own distance along x, hence the
    // 2.
    result.mpPosition = &point;
    EXPECT_TRUE(picker->intersectRay(ZKULineSegment({}, {1.0f, 0.0f, 0.0f}), result));
    EXPECT_EQ(point.x, 2.0f);
}

TEST_F(RayPickCacheTest, EachOfNPickersRefreshesEveryNthStepWithOnePickAStep)
{
    IZKEntity& near = spawn(1);
    mView.renderers = {{&near, &mNear}};
    std::vector<ZKURefCountedPtr<IZKEntityRayPicker>> pickers;
    // With three pickers, six steps give each of them two turns.
    for (int i = 0; i < 3; ++i)
    {
        pickers.push_back(mFactory.createRayPicker(kCollisionLayerAll));
        pickers.back()->setTargetEntity(&near);
    }
    float distance = 0.0f;
    for (int step = 0; step < 6; ++step)
    {
        mScheduler.update();
        // Every picker is asked in every step, but only the marked one reaches its renderer, so
        // the count grows by one.
        for (auto const& picker : pickers)
        {
            pick(*picker, distance);
        }
        EXPECT_EQ(mPicks, step + 1) << "one renderer pick per step across all pickers";
    }
    // A picker that dies loses its turn: the two left share the steps.
    pickers.erase(pickers.begin() + 1);
    // Four steps shared by two pickers add four picks to the six before. Had the dead picker kept
    // its turn, some steps would pass without a pick and the total would stay below 10.
    for (int step = 0; step < 4; ++step)
    {
        mScheduler.update();
        for (auto const& picker : pickers)
        {
            pick(*picker, distance);
        }
    }
    EXPECT_EQ(mPicks, 10);
}
} // namespace
