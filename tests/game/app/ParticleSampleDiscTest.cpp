// The sample disc's particle systems through the program's services: each file loads through the
// registered particle-system loader, the systems run in the renderer's particle manager, and the
// basic billboard renderer draws them with the disc's particle materials into the console's
// rasteriser.
#include "console/GX.h"
#include "console/GXState.h"
#include "console/OS.h"
#include "console/VI.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/string/ZKString.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/camera/QXCameraFirstPerson.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "platform/console/GXDrawing.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderProcessList.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleRenderer.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

TEST(ParticleSampleDiscTest, TheFourSampleSystemsRunAndDrawThroughTheirRenderers)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKRRenderer& renderer = *services.getRenderer();
    IRALDevice& device = *renderer.getRALDevice();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKRParticleManager& manager = renderer.getParticleManager();
    // The particles' random sequence is shared by the whole process: earlier tests that played
    // particles must not move this picture.
    ZKRParticleMath::resetSeed();

    // Each system's simulators by renderer kind: the splash's drops are stretched along their motion
    // over a ripple on the water (the flat water at height 0 while no setting gives one), the dust's
    // puffs and the hearts are turned and sized, the dust leaves a scuff flat on the ground.
    struct Placed
    {
        char16_t const* name;
        ZKUVector3 at;
        char const* material;
        std::vector<int> kinds;
    };
    Placed const placed[] = {
        {u"Particles/WaterSplash.psys", ZKUVector3(-1.2f, -0.02f, 0), "materials/velocity_particle", {4, 7}},
        {u"Particles/Dust.psys", ZKUVector3(1.2f, 0, 0), "materials/default_particle", {2, 5}},
        {u"Particles/Hearts.psys", ZKUVector3(0, 1.1f, 0), "materials/heart_particle", {2}},
        {u"Particles/Bubbles.psys", ZKUVector3(0, -0.2f, 0.5f), "materials/default_particle", {1}}};
    for (Placed const& each : placed)
    {
        ZKURefCountedPtr<ZKRParticleSystemDesc> const description =
            resources.loadTyped<ZKRParticleSystemDesc>(ZKUResourceName(each.name), true, kResourceTypePSys);
        ASSERT_NE(description, nullptr);
        ZKURefCountedPtr<ZKRParticleSystem> const system = description->createSystem(ZKRParticleSystem::kAllocBucket);
        std::vector<int> kinds;
        for (ZKRParticleSimulator* const simulator : system->getSimulators())
        {
            ZKRParticleRenderer const* const drawer = simulator->getRenderer();
            ASSERT_NE(drawer, nullptr);
            kinds.push_back(drawer->getType());
            IZKRMaterial const* const material = drawer->getMaterial();
            ASSERT_NE(material, nullptr);
            ASSERT_NE(material->getEffect(), nullptr);
            EXPECT_EQ(material->getEffect()->getResourceName(), ZKUResourceName(u"effects/particlebase.xml"));
        }
        EXPECT_EQ(kinds, each.kinds);
        IZKRMaterial const* const material =
            static_cast<ZKRParticleRenderer const*>(system->getSimulators()[0]->getRenderer())->getMaterial();
        ZKString narrow;
        narrow.convert(material->getResourceName().getStr().c_str());
        std::string const name(narrow.c_str());
        EXPECT_EQ(name.substr(0, name.find('.')), each.material);
        ZKUTransform place;
        place.setTranslation(each.at);
        system->setTransform(place);
        manager.add(system);
    }
    // A third of a second at thirty frames a second, the systems stepped as the manager steps them.
    for (int frame = 0; frame < 10; ++frame)
    {
        for (ZKURefCountedPtr<ZKRParticleSystem> const& system : manager.getSystems())
        {
            ASSERT_TRUE(system->update(1.0f / 30.0f));
        }
    }
    for (ZKURefCountedPtr<ZKRParticleSystem> const& system : manager.getSystems())
    {
        EXPECT_GT(system->getLiveCount(), 0);
    }

    ZKRPerspectiveCamera camera;
    camera.setProj(0.1f, 100.0f, 640.0f / 456.0f, 0.9f, 0.0f, 0.0f, true);
    // From above, so that what lies flat shows.
    camera.setView(ZKUVector3(0, 2.2f, 4.0f), ZKUVector3(0, 0.4f, 0), ZKUVector3(0, 1, 0), true);
    camera.updateWorldCameraFrustum();
    ZKUUniqueID ids;
    ZKRBatchedRenderList list(ids, services.getMaterialModeManager());
    ZKDefaultErrorHandler errors;
    ZKRRenderProcessList scene(&list, device, &camera, errors);
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    device.clearBuffers(true, true, true, ZKUColor(0.1f, 0.15f, 0.25f, 1.0f), 1.0f, 0);
    manager.collectGeometryData(scene);
    EXPECT_EQ(list.size(), 6u) << "one segment a simulator";
    EXPECT_EQ(manager.getSegmentsCollected(), 6);
    EXPECT_FALSE(scene.IsEmpty());
    GXStandInSetRecording(true);
    scene.Process();
    // Blended by alpha, both faces drawn.
    long billboards = 0;
    for (GXRecordEntry const& entry : GXStandInGetRecord())
    {
        if (entry.kind == GXRecordEntry::kPrimitive)
        {
            ++billboards;
            EXPECT_EQ(entry.pipeline.blendType, GX_BM_BLEND);
            EXPECT_EQ(entry.pipeline.cullMode, GX_CULL_NONE);
        }
    }
    GXStandInSetRecording(false);
    EXPECT_EQ(billboards, 6);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
    GoldenPicture const picture = gxtest::grab(0, 0, 640, 456);
    EXPECT_TRUE(matchesGolden("particles_sample_systems", picture, 4, 200));
    manager.clear();
}

namespace
{
// Resource names come lower-cased from baked data.
bool isSplash(ZKUResourceName const& name)
{
    ZKString narrow;
    narrow.convert(name.getStr().c_str());
    std::string text(narrow.c_str());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "particles/watersplash.psys";
}

// Watches the running program for the opening's splash: when the exhibit's opening plays it, the
// exhibit is looked at from the water's edge (the debug camera, placed there) and the program is
// told to end a set number of frames later; every physics step after that, the splash's drops are
// counted.
class SplashWatch : public ZKUListener
{
public:
    static constexpr u32 kFramesShown = 9;
    static inline ZKUVector3 const kEye{-3.3f, 0.8f, 6.6f};

    explicit SplashWatch(QXServiceLayer& services) : ZKUListener(services.getMessageHandler()), mServices(services)
    {
        getMessageHandler().subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
        getMessageHandler().subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~SplashWatch() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
        getMessageHandler().unsubscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::PrePhysicsSimStep)
        {
            drops.push_back(splashDrops(mServices));
            return;
        }
        auto const& played = static_cast<ZKUParticleAtTransformEventMessage const&>(message);
        if (!isSplash(played.getParticleSystem()) || splashes++ > 0)
        {
            return;
        }
        at = played.getTransform().getTranslation();
        IZKBackdropCameraManager* const cameras = mServices.getSettingManager().getSetting()->getCameraManager();
        cameras->switchToDebugCamera();
        auto* const eye = dynamic_cast<QXCameraFirstPerson*>(cameras->getActiveCamera());
        ASSERT_NE(eye, nullptr);
        eye->setInitialView(kEye, (at + ZKUVector3(0, 0.5f, 0) - kEye).normalized(), ZKUVector3(0, 1, 0));
        eye->resetToCurrentView();
        OSStandInSetFrameLimit(kFramesShown);
    }
    // The drops of the splash's first simulator alive now; -1 without the system.
    static int splashDrops(QXServiceLayer& services)
    {
        for (ZKURefCountedPtr<ZKRParticleSystem> const& system : services.getRenderer()->getParticleManager().getSystems())
        {
            if (isSplash(system->getResourceName()))
            {
                return system->getSimulators()[0]->getLiveCount();
            }
        }
        return -1;
    }

    int splashes = 0;
    ZKUVector3 at;
    std::vector<int> drops;

private:
    QXServiceLayer& mServices;
};
} // namespace

TEST(ParticleSampleDiscTest, TheOpeningsSplashAtItsPeakSeenFromTheWatersEdge)
{
    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SlotZeroChooser const chooser(services.getMessageHandler());
    ZKRParticleMath::resetSeed();
    SplashWatch watch(services);
    OSStandInSetFrameLimit(600);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);

    ASSERT_EQ(watch.splashes, 1);
    std::vector<int> alive;
    std::copy_if(watch.drops.begin(), watch.drops.end(), std::back_inserter(alive), [](int n) { return n > 0; });
    ASSERT_FALSE(alive.empty());
    EXPECT_EQ(alive.back(), *std::max_element(alive.begin(), alive.end())) << "the drops are at their most";
    EXPECT_GT(alive.back(), 40);

    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zk-splash-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(VIStandInWriteScreenshot(shot.string().c_str()));
    GoldenPicture picture;
    ASSERT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    EXPECT_TRUE(matchesGolden("opening_splash_peak", picture, 4, 300));
}
