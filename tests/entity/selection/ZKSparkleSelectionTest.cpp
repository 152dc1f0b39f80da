/*
 * Renders a sparkle on a small model and follows which vertex it picks and what it does to its
 * particle system. Each unpaused render steps to a vertex, in order or at random, and places the
 * system there in world space; pausing silences that system and leaving the setting drops it. The
 * fixture supplies the mesh, the loadable systems and a recorder for the announcements that
 * loading and dropping a system send over the bus.
 */
#include "entity/selection/ZKSparkleSelection.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/selection/SelectionFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class SparkleSelectionTest : public SelectionTest
{
protected:
    SparkleSelectionTest()
    {
        // Emitters made faster and denser than the sparkle asks for.
        mResources.add(u"particles/SparkleBall_Impact_bluered.psys", {{10.0f, 1.0f, 10.0f}});
        mResources.add(u"fx/glitter", {{10.0f, 1.0f, 10.0f}});
        // Each vertex is a position followed by its normal. All three positions differ, so the
        // place of the system tells which vertex was used.
        mMesh->vertices = {{{1, 0, 0}, {0, 0, 1}}, {{0, 2, 0}, {0, 1, 0}}, {{0, 0, 3}, {1, 0, 0}}};
        mModel->meshes.push_back(mMesh);
        mWorld.setTranslation({10.0f, 0.0f, 0.0f});
    }

    std::unique_ptr<ZKSparkleSelection> sparkle(bool random, char16_t const* system = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kOWQSparkleUseRandomPatternToken, random, kAllocBucketGeneral);
        // Null leaves the key out, so the sparkle falls back to its default system.
        if (system != nullptr)
        {
            map->setProperty(kOWQSparklePSysNameToken, ZKUResourceName(system), kAllocBucketGeneral);
        }
        return std::make_unique<ZKSparkleSelection>(mModel, 1, mWorld, &mSkeleton, mBus, mResources, *map);
    }
    // Needs a current system, and there is none while paused, after a setting change or when
    // nothing could be spawned, so call this after a render that spawned.
    static FakeParticleSystem& currentOf(ZKSparkleSelection const& selection)
    {
        return fake(selection.getParticles().getCurrentParticles()->getParticleSystem());
    }
    void render(ZKSparkleSelection& selection) { selection.render(++mFrame, *mpDevice, mCamera); }

    ParticleResources mResources;
    ParticleAnnouncements mAnnounced{mBus};
    ZKURefCountedPtr<SelectionModel> mModel{new SelectionModel()};
    ZKURefCountedPtr<VertexMesh> mMesh{new VertexMesh()};
    ZKUTransform mWorld;
    // No skeleton exists behind this reference; it only lends an address that the mesh can be
    // shown to have received. Nothing may read through it.
    ZKRSkeleton const& mSkeleton = *reinterpret_cast<ZKRSkeleton const*>(&mWorld);
    int mFrame = 0;
};

// In order, the sparkle steps to the next vertex before each spawn: 1, 2, 0, 1. Each spawn puts
// the default system, at the sparkle's rate and speed, on the vertex in the world, pointing along
// its normal.
TEST_F(SparkleSelectionTest, InOrderItVisitsTheVerticesOneAFrame)
{
    std::unique_ptr<ZKSparkleSelection> const selection = sparkle(false);
    std::vector<unsigned int> visited;
    for (int frame = 0; frame < 4; ++frame)
    {
        render(*selection);
        visited.push_back(selection->getVertexIndex());
    }
    EXPECT_EQ(visited, (std::vector<unsigned int>{1, 2, 0, 1}));
    EXPECT_EQ(selection->getMeshIndex(), 0u);
    EXPECT_EQ(mMesh->lastSkeleton, &mSkeleton);

    FakeParticleSystem& system = currentOf(*selection);
    EXPECT_EQ(system.getResourceName(), ZKSparkleSelection::kDefaultSparkleParticleSystemName);
    // The last visit was to vertex 1 at (0, 2, 0); the world translation of (10, 0, 0) makes it
    // (10, 2, 0).
    EXPECT_EQ(system.transform.getTranslation(), ZKUVector3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(*system.emitter(0).rate, 5.0f);
    EXPECT_EQ(*system.emitter(0).maxSpeed, 2.0f);
    EXPECT_EQ(mResources.loads.size(), 1u) << "loaded once";

    // At random, the vertex is any of the three.
    std::unique_ptr<ZKSparkleSelection> const random = sparkle(true, u"fx/glitter");
    for (int frame = 0; frame < 10; ++frame)
    {
        render(*random);
        EXPECT_LT(random->getVertexIndex(), 3u);
    }
    EXPECT_EQ(currentOf(*random).getResourceName(), ZKUResourceName(u"fx/glitter"));
}

// Pausing stops the spawning at once; unpausing takes the same system up again. Leaving the
// setting drops the systems, and the next render loads the system again.
TEST_F(SparkleSelectionTest, PausesAndSettingChanges)
{
    std::unique_ptr<ZKSparkleSelection> const selection = sparkle(false);
    render(*selection);
    ZKParameterizableParticleSystem* const first = selection->getParticles().getCurrentParticles();
    // Taken before the pause, because afterwards there is no current system to reach the emitter
    // through.
    FakeParticleSystem& system = currentOf(*selection);

    selection->pause();
    render(*selection);
    EXPECT_EQ(selection->getParticles().getCurrentParticles(), nullptr);
    EXPECT_EQ(*system.emitter(0).rate, 0.0f);
    EXPECT_EQ(selection->getVertexIndex(), 1u) << "no step while paused";

    selection->unPause();
    render(*selection);
    EXPECT_EQ(selection->getParticles().getCurrentParticles(), first);
    EXPECT_EQ(*system.emitter(0).rate, 5.0f);

    // The variables first and system must not be used from here on, since the systems behind them
    // are dropped.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingDeactivated));
    EXPECT_EQ(selection->getParticles().getCurrentParticles(), nullptr);
    // The first entry came from loading the system, the second from dropping it; the render below
    // adds a third.
    ASSERT_EQ(mAnnounced.heard.size(), 2u);
    EXPECT_FALSE(mAnnounced.heard[1].registering);
    render(*selection);
    ASSERT_NE(selection->getParticles().getCurrentParticles(), nullptr);
    EXPECT_EQ(mAnnounced.heard.size(), 3u) << "loaded and announced again";
}

// A model without meshes, a mesh without vertices, or a system that does not load spawn nothing.
TEST_F(SparkleSelectionTest, NothingToSparkleOnSpawnsNothing)
{
    for (bool random : {false, true})
    {
        mMesh->vertices.clear();
        std::unique_ptr<ZKSparkleSelection> const noVertices = sparkle(random);
        render(*noVertices);
        EXPECT_EQ(noVertices->getParticles().getCurrentParticles(), nullptr);

        mModel->meshes.clear();
        std::unique_ptr<ZKSparkleSelection> const noMeshes = sparkle(random);
        render(*noMeshes);
        EXPECT_EQ(noMeshes->getParticles().getCurrentParticles(), nullptr);
        // Put back for the second pass of the loop, which starts from a model with a mesh again.
        mModel->meshes.push_back(mMesh);
    }
    // With a vertex to sit on again, the missing system is the only reason left for spawning
    // nothing.
    mMesh->vertices = {{{1, 0, 0}, {0, 0, 1}}};
    std::unique_ptr<ZKSparkleSelection> const missing = sparkle(false, u"fx/none");
    render(*missing);
    render(*missing);
    EXPECT_EQ(missing->getParticles().getCurrentParticles(), nullptr);
    EXPECT_EQ(mResources.loads[ZKUResourceName(u"fx/none")], 1) << "not tried again";
    EXPECT_TRUE(mAnnounced.heard.empty());
}
} // namespace
