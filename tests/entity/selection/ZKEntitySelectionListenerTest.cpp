/*
 * Drives the selection listener by messages on a bus and checks the effect on a real graphics
 * store. An add message carries a property map from which a selection is made for an entity of the
 * current setting; clear, remove-all and render messages then act on the store, and a request that
 * cannot be met ends up in the error recorder. Dispatching is synchronous, so the tests read the
 * store right after sending. The last test also measures memory over repeated frames.
 */
#include "entity/selection/ZKEntitySelectionListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/SettingFakes.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/selection/SelectionFakes.h"
#include "entity/selection/ZKEntitySelectionGraphics.h"
#include "entity/selection/ZKSparkleSelection.h"
#include "logic/AllocationCounter.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

namespace
{
// The program's setting: the test's own entity manager.
class ManagerSetting : public FakeSetting
{
public:
    explicit ManagerSetting(IZKEntityMgr& manager) : mManager(manager) {}
    IZKEntityMgr* getEntityManager() const override { return &mManager; }

private:
    IZKEntityMgr& mManager;
};

class SelectionListenerTest : public SelectionFactoryTest
{
protected:
    SelectionListenerTest()
    {
        // The listener member already exists when this body runs; the setting and camera it works
        // with are filled in here, before the first message.
        mSettings.setting = &mSetting;
        mCameras.camera = &mCamera;
    }

    void send(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    void add(ZKURefCountedPtr<IZKPropertyMap> const& map) { send(ZKAMsg::AddEntitySelectionGraphic, map); }
    void clear(unsigned int guid, std::optional<bool> force)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        // Without a value the key is left out of the map, which is how the listener's default is
        // reached.
        if (force)
        {
            map->setProperty(kForceClearToken, *force, kAllocBucketGeneral);
        }
        send(ZKAMsg::ClearEntitySelectionGraphics, map);
    }

    ManagerSetting mSetting{mManager};
    FakeSettingManager mSettings;
    int mFrame = 1;
    ZKEntitySelectionGraphics mGraphics{mFrame};
    OneCamera mCameras;
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    ZKEntitySelectionListener mListener{mBus, mSettings, mFactory, mGraphics, *mpDevice, mCameras, mErrors};
};

TEST_F(SelectionListenerTest, ClearsUndoRequestsOneByOneOrAllAtOnce)
{
    animal(1);
    animal(2);
    add(request(1));
    add(request(1));
    add(request(2));
    ASSERT_EQ(mGraphics.getNumGraphics(), 3u);
    // The streamed front() is evaluated only when the check fails, that is when there is a report
    // to show.
    EXPECT_TRUE(mErrors.reports.empty()) << mErrors.reports.front();

    clear(1, false);
    EXPECT_EQ(mGraphics.getNumGraphics(), 2u) << "the first request's selection stays";
    clear(1, false);
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u);

    add(request(1));
    add(request(1));
    // Entity 2 has one selection and entity 1 two again; one clear without the key takes the count
    // from 3 to 1.
    clear(1, std::nullopt);
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u) << "\"ForceClear\" defaults to true";
    clear(7, std::nullopt);
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u);

    add(request(1));
    add(request(1, "Fade"));
    mManager.removeEntityFromWorld(*mManager.getEntityByGUID(1));
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u) << "an entity leaving the world loses all";

    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RemoveAllEntitySelectionGraphics));
    EXPECT_EQ(mGraphics.getNumGraphics(), 0u);
}

// Drawn by "RenderSelectionGraphics" with the current camera and the creator's frame id; nothing
// without a camera.
TEST_F(SelectionListenerTest, RendersWithTheCurrentCamera)
{
    animal(1);
    add(request(1));
    mFrame = 4;
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
    EXPECT_EQ(*mModel->frames, std::vector<int>{4});
    EXPECT_EQ(*mModel->clones, 1) << "a copy of the shared model draws";
    // One highlight render syncs the camera twice, once with the near plane pushed out and once
    // with it restored, so an unchanged 2 below means nothing was drawn.
    EXPECT_EQ(mCamera.syncedNear.size(), 2u);
    mCameras.camera = nullptr;
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
    EXPECT_EQ(mCamera.syncedNear.size(), 2u);
}

// Requests that cannot be met make nothing and say why.
TEST_F(SelectionListenerTest, RequestsThatCannotBeMetAreReportedAndMakeNothing)
{
    animal(1);
    IZKEntity& unnamed = spawn(2);
    auto const noMaterial = request(1);
    noMaterial->setProperty(khighlightMaterialToken, ZKUResourceName(u"materials/none"), kAllocBucketGeneral);
    struct Case
    {
        ZKURefCountedPtr<IZKPropertyMap> map;
        char const* report;
    } const cases[] = {
        {request(9),
         "A selection graphic for GUID 9, which no entity of the current setting has, is not made."},
        {request(1, "Glow"), "A selection graphic of an unknown \"SelectionType\" is not made."},
        {request(unnamed.getId(), "Fade"),
         "A selection graphic for an entity whose model cannot be drawn is not made."},
        {noMaterial, "A highlight whose \"highlightMaterial\" \"materials/none\" does not load is not made."},
    };
    for (Case const& each : cases)
    {
        mErrors.reports.clear();
        add(each.map);
        EXPECT_EQ(mGraphics.getNumGraphics(), 0u) << each.report;
        // Stops the test here if there is no report, since the next line reads the first one.
        ASSERT_EQ(mErrors.reports.size(), 1u) << each.report;
        EXPECT_EQ(mErrors.reports[0], each.report);
    }

    // Stays off for the rest of the test: a sparkle needs the entity's model to render, while the
    // indicator below is made regardless, as it draws a model of its own.
    mModel->renders = false;
    mErrors.reports.clear();
    add(request(1, "Sparkle"));
    EXPECT_EQ(mGraphics.getNumGraphics(), 0u);
    EXPECT_EQ(mErrors.reports.size(), 1u) << "a model that cannot render";

    // An indicator whose model does not load is made, draws nothing, and is reported.
    mErrors.reports.clear();
    auto const indicator = request(1, "IndicateEntity");
    indicator->setProperty(kModelNameToken, ZKUResourceName(u"models/arrow"), kAllocBucketGeneral);
    add(indicator);
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u);
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{
                  "The indicator model \"models/arrow\" of a selection graphic does not load; it "
                  "draws nothing."});
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
}

// Once every kind has drawn a frame, further frames take no memory: geometry is collected into
// lists that keep their room, and the sparkle keeps its system.
TEST_F(SelectionListenerTest, FramesAfterTheFirstTakeNoMemory)
{
    ZKURefCountedPtr<VertexMesh> const mesh(new VertexMesh({{{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 0}}}));
    mModel->meshes.push_back(mesh);
    ZKUResourceName const sparkles = ZKSparkleSelection::kDefaultSparkleParticleSystemName;
    // The sparkle needs a system that loads and a mesh with vertices; without either it would
    // spawn nothing and its frames would prove nothing about memory.
    mResources.add(sparkles.getStr().c_str(), new FakeParticleSystemDesc(sparkles, {{10.0f, 1.0f, 10.0f}}));
    mResources.add(u"models/arrow", new SelectionModel());
    animal(1);
    animal(2);
    add(request(1));
    add(request(2, "Fade"));
    add(request(1, "Sparkle"));
    auto const indicator = request(2, "IndicateEntity");
    indicator->setProperty(kModelNameToken, ZKUResourceName(u"models/arrow"), kAllocBucketGeneral);
    add(indicator);
    ASSERT_EQ(mGraphics.getNumGraphics(), 4u);
    ZKUMessage const render(ZKAMsg::RenderEntitySelectionGraphics);
    // Left outside the measurement, because the lists grow and the particle system is loaded
    // during this first frame.
    mBus.dispatchMessage(render);

    AllocationCounter const counter;
    // The fixture's own frame variable is the loop counter, because the store reads the frame id
    // from it. Frames 2 to 5 are each rendered twice.
    for (mFrame = 2; mFrame < 6; ++mFrame)
    {
        mBus.dispatchMessage(render);
        mBus.dispatchMessage(render);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    // Frames 1 to 5 make 5 collections for the highlight and 5 for the fade. Second renders of a
    // frame add none, and the indicator collects from its own model.
    EXPECT_EQ(mModel->frames->size(), 10u) << "highlight and fade collect once a frame";
    EXPECT_TRUE(mErrors.reports.empty()) << mErrors.reports.front();
}
} // namespace
