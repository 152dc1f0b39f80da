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
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKAParticleAttachment.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/camera/QXCameraFirstPerson.h"
#include "game/entity/QXEntityAttachmentMgr.h"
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
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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
    // and leave ripples on the water where they land (the pond's surface is at 0.35, above the flat
    // water at height 0 that stands in while no setting gives one, so none are drawn), the dust's
    // puffs and the hearts are turned and sized, the dust leaves a scuff flat on the ground.
    struct Placed
    {
        char16_t const* name;
        ZKUVector3 at;
        char const* material;
        std::vector<int> kinds;
    };
    Placed const placed[] = {
        {u"Particles/WaterSplash.psys", ZKUVector3(-1.2f, 0.35f, 0), "materials/velocity_particle", {4, 7}},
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
    EXPECT_EQ(list.size(), 5u) << "one segment a simulator, none for the ripples off the flat water";
    EXPECT_EQ(manager.getSegmentsCollected(), 5);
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
    EXPECT_EQ(billboards, 5);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
    GoldenPicture const picture = gxtest::grab(0, 0, 640, 456);
    EXPECT_TRUE(matchesGolden("particles_sample_systems", picture, 4, 200));
    manager.clear();
}

namespace
{
// The splash's drops that the next frame of dt takes to the water's plane y = 0.35, counted from
// their state before it. A drop whose age ends in the frame it reaches the water counts too: its
// modifiers all run on it that frame.
int dropsReachingWater(ZKRParticleSimulator const& drops, float dt)
{
    if (drops.getStream() == nullptr)
    {
        return 0;
    }
    ZKRParticleStream& stream = *drops.getStream();
    auto const& position = *stream.getAsInput<ZKUVector3>("position", {});
    auto const& velocity = *stream.getAsInput<ZKUVector3>("velocity", {});
    int reaching = 0;
    for (int i = 0; i < drops.getLiveCount(); ++i)
    {
        reaching += position[i].y + velocity[i].y * dt - 0.35f <= 0.0f ? 1 : 0;
    }
    return reaching;
}
} // namespace

// The splash's drops that fall back to the pond's height die there, each leaving exactly one ripple
// through the ripples' proxy; drops that die of age in the air leave none.
TEST(ParticleSampleDiscTest, TheSplashLeavesOneRippleWhereEachDropReachesTheWater)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKRParticleMath::resetSeed();
    ZKURefCountedPtr<ZKRParticleSystemDesc> const description =
        resources.loadTyped<ZKRParticleSystemDesc>(ZKUResourceName(u"Particles/WaterSplash.psys"), true, kResourceTypePSys);
    ASSERT_NE(description, nullptr);
    struct Case
    {
        float height;
        bool ripples;
    };
    for (Case const& c : {Case{0.35f, true}, Case{6.0f, false}})
    {
        SCOPED_TRACE(c.height);
        ZKURefCountedPtr<ZKRParticleSystem> const system = description->createSystem(ZKRParticleSystem::kAllocBucket);
        ASSERT_EQ(system->getSimulators().size(), 2u);
        ZKUTransform place;
        place.setTranslation(ZKUVector3(-6.0f, c.height, 8.0f));
        system->setTransform(place);
        // Forty frames: every drop has landed or died, and no ripple has yet. Each simulator leaves
        // the system once it has nothing left to do.
        ZKRParticleSimulator const* const drops = system->getSimulators()[0];
        ZKRParticleSimulator const* const rings = system->getSimulators()[1];
        auto const running = [&system](ZKRParticleSimulator const* simulator)
        { return std::ranges::find(system->getSimulators(), simulator) != system->getSimulators().end(); };
        float const dt = 1.0f / 30.0f;
        int mostDrops = 0;
        int dropsAtWater = 0;
        int ripples = 0;
        for (int frame = 0; frame < 40; ++frame)
        {
            dropsAtWater += running(drops) ? dropsReachingWater(*drops, dt) : 0;
            if (!system->update(dt))
            {
                break;
            }
            mostDrops = std::max(mostDrops, running(drops) ? drops->getLiveCount() : 0);
            ripples = running(rings) ? rings->getLiveCount() : ripples;
        }
        EXPECT_GT(mostDrops, 40);
        EXPECT_EQ(ripples, dropsAtWater) << "one ripple for each drop that reaches the water";
        if (!c.ripples)
        {
            EXPECT_EQ(ripples, 0);
            continue;
        }
        EXPECT_GT(ripples, mostDrops / 2) << "most drops come back down to the water";
        ASSERT_TRUE(running(rings));
        auto const* const position = rings->getStream()->getAsInput<ZKUVector3>("position", {});
        for (int i = 0; i < rings->getLiveCount(); ++i)
        {
            EXPECT_NEAR((*position)[i].y, 0.35f, 1e-4f) << "rings lie on the water";
        }
    }
}

namespace
{
// What a run of the program is watched for: the first system played from the file, looked at from
// the debug camera placed at offset from where it plays, looking at lift above that point, for a
// number of frames until its particles are at their most. The picture may differ from its golden
// in so many pixels: where the animal is in view, its coat may still be generating on a loaded
// machine, so its pixels do not count and the hearts are counted by their pink instead.
struct EffectShot
{
    char const* file;
    ZKUVector3 offset;
    ZKUVector3 lift;
    u32 frames;
    int fewest;
    char const* golden;
    unsigned int differing;
    int pinkPixels;
    // Whether the first simulator's particles are at their most by then.
    bool atPeak = true;
};

// Pixels of the hearts' pink.
int pinkPixels(GoldenPicture const& picture)
{
    int count = 0;
    for (std::size_t at = 0; at + 2 < picture.rgb.size(); at += 3)
    {
        int const r = picture.rgb[at];
        int const g = picture.rgb[at + 1];
        int const b = picture.rgb[at + 2];
        count += r > 200 && r - g > 90 && r - b > 40 ? 1 : 0;
    }
    return count;
}

// Resource names come lower-cased from baked data.
bool isFile(ZKUResourceName const& name, char const* file)
{
    ZKString narrow;
    narrow.convert(name.getStr().c_str());
    std::string text(narrow.c_str());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == file;
}

// At every physics step of the running program: when the system first plays, the exhibit is
// looked at from the debug camera, placed by the shot, and the program is told to end the shot's
// frames later; from then on its first simulator's particles are counted.
class EffectWatch : public ZKUListener
{
public:
    EffectWatch(QXServiceLayer& services, EffectShot const& shot)
        : ZKUListener(services.getMessageHandler()), mServices(services), mShot(shot)
    {
        getMessageHandler().subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~EffectWatch() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override
    {
        ZKRParticleSystem const* const system = find();
        if (system == nullptr)
        {
            return;
        }
        counts.push_back(system->getSimulators()[0]->getLiveCount());
        if (counts.size() > 1)
        {
            return;
        }
        ZKUVector3 const at = system->getTransform().getTranslation();
        IZKBackdropCameraManager* const cameras = mServices.getSettingManager().getSetting()->getCameraManager();
        cameras->switchToDebugCamera();
        auto* const eye = dynamic_cast<QXCameraFirstPerson*>(cameras->getActiveCamera());
        ASSERT_NE(eye, nullptr);
        eye->setInitialView(at + mShot.offset, (mShot.lift - mShot.offset).normalized(), ZKUVector3(0, 1, 0));
        eye->resetToCurrentView();
        OSStandInSetFrameLimit(mShot.frames);
    }

    std::vector<int> counts;

private:
    ZKRParticleSystem const* find() const
    {
        for (ZKURefCountedPtr<ZKRParticleSystem> const& system :
             mServices.getRenderer()->getParticleManager().getSystems())
        {
            if (isFile(system->getResourceName(), mShot.file))
            {
                return system.get();
            }
        }
        return nullptr;
    }

    QXServiceLayer& mServices;
    EffectShot const& mShot;
};
} // namespace

namespace
{
// What a shot of the running program saw: the first simulator's live count at each step from the
// system's first, and the last frame shown.
struct ShotSeen
{
    std::vector<int> counts;
    GoldenPicture picture;
};

// Runs the program until the shot's system plays and then its frames more, from the shot's place.
void shoot(EffectShot const& shot, ShotSeen& seen)
{
    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    SlotZeroChooser const chooser(services.getMessageHandler());
    ZKRParticleMath::resetSeed();
    EffectWatch const watch(services, shot);
    OSStandInSetFrameLimit(1200);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);
    seen.counts = watch.counts;

    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("zk-effect-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(VIStandInWriteScreenshot(file.string().c_str()));
    ASSERT_TRUE(readPng(file.string(), seen.picture));
    std::filesystem::remove(file);
}
} // namespace

// The opening's splash at the water's edge and the hearts over the animal, each at its peak: seen
// up close in the running program, at the frame when every particle of its burst is born and none
// has died yet; and the rings the splash leaves on the pond.
TEST(ParticleSampleDiscTest, TheOpeningsSplashAndTheHeartsAtTheirPeakSeenUpClose)
{
    DrawnFrames const drawn;
    EffectShot const shots[] = {
        {"particles/watersplash.psys", ZKUVector3(1.1f, 0.45f, -1.4f), ZKUVector3(0, 0.5f, 0), 7, 40,
         "opening_splash_peak", 300, 0},
        // Later, from above: the rings the drops left where they fell back on the pond.
        {"particles/watersplash.psys", ZKUVector3(0.8f, 1.3f, -0.4f), ZKUVector3(-0.5f, 0, 0), 20, 0,
         "splash_ripples", 300, 0, false},
        {"particles/hearts.psys", ZKUVector3(2.4f, 0.2f, 0.6f), ZKUVector3(0, 0.3f, 0), 14, 5, "hearts_over_the_animal",
         4000, 80},
    };
    for (EffectShot const& shot : shots)
    {
        SCOPED_TRACE(shot.file);
        ShotSeen seen;
        shoot(shot, seen);
        ASSERT_FALSE(seen.counts.empty()) << "never played";
        if (shot.atPeak)
        {
            EXPECT_EQ(seen.counts.back(), *std::max_element(seen.counts.begin(), seen.counts.end()))
                << "the particles are at their most";
        }
        EXPECT_GE(seen.counts.back(), shot.fewest);
        EXPECT_GE(pinkPixels(seen.picture), shot.pinkPixels);
        EXPECT_TRUE(matchesGolden(shot.golden, seen.picture, 4, shot.differing));
    }
}

namespace
{
// The leaves' sheet, tile by tile (row by row, as the texture's pattern gives them).
constexpr int kLeafColours[8][3] = {{0xf2, 0xc1, 0x2e}, {0xe8, 0x78, 0x1e}, {0xc8, 0x32, 0x1e},
                                    {0x8c, 0x1e, 0x32}, {0xe0, 0xdc, 0x3c}, {0xa8, 0x56, 0x1e},
                                    {0x7a, 0x2e, 0x6a}, {0xf0, 0xa0, 0x7a}};

// Pixels of each leaf's own colour, where a leaf is drawn whole and opaque.
std::vector<int> leafPixelsByTile(GoldenPicture const& picture)
{
    std::vector<int> counts(std::size(kLeafColours), 0);
    for (std::size_t at = 0; at + 2 < picture.rgb.size(); at += 3)
    {
        for (std::size_t tile = 0; tile < counts.size(); ++tile)
        {
            bool near = true;
            for (int k = 0; k < 3; ++k)
            {
                near = near && std::abs(picture.rgb[at + k] - kLeafColours[tile][k]) <= 6;
            }
            counts[tile] += near ? 1 : 0;
        }
    }
    return counts;
}
} // namespace

// The tree's leaves, its particle attachment, fall without end: seen from the lawn a few seconds
// into the exhibit, they hang between the crown and the lawn, showing most of the sheet's leaves.
TEST(ParticleSampleDiscTest, LeavesOfManyKindsFallBetweenTheTreeAndTheLawn)
{
    DrawnFrames const drawn;
    EffectShot const shot{"particles/leaves.psys", ZKUVector3(2.0f, 1.1f, 1.6f), ZKUVector3(0, 1.3f, 0), 90, 10,
                          "leaves_falling", 300, 0, false};
    ShotSeen seen;
    shoot(shot, seen);
    ASSERT_FALSE(seen.counts.empty()) << "never played";
    ASSERT_GE(seen.counts.size(), 2u);
    // The system's first step runs its preroll.
    EXPECT_GE(*std::min_element(seen.counts.begin() + 1, seen.counts.end()), shot.fewest)
        << "falling from the start";
    std::vector<int> const byTile = leafPixelsByTile(seen.picture);
    long const shown = std::count_if(byTile.begin(), byTile.end(), [](int pixels) { return pixels >= 10; });
    EXPECT_GE(shown, 5) << testing::PrintToString(byTile);
    EXPECT_TRUE(matchesGolden(shot.golden, seen.picture, 4, shot.differing));
}

namespace
{
// The wake on the exhibit's animal as the game attaches particle systems to entities: through the
// program's particle attachment, its attachment registry and particle manager, and the setting's
// water that the emitter factory hands to water-wake emitters. The game's frames do not run: each
// step puts the animal in place, lets the attachment place the system there and steps the system
// one frame.
class WakeOnTheAnimal
{
public:
    WakeOnTheAnimal(QXServiceLayer& services, IZKEntity& animal)
        : mAnimal(animal), mParticles(services.getRenderer()->getParticleManager()),
          mAttachment(ZKUResourceName(u"Particles/Wake.psys"), ZKStringToken(), animal,
                      services.getResourceSystem().getResourceManager(),
                      services.getAttachmentMgr().getRegistry(), mParticles, services.getMessageHandler())
    {
    }

    // The particles born in the step with the animal at `at`: a wake's particles live 1.2 s at
    // least, so within its first 1.2 s every particle it gave is still there.
    int step(ZKUVector3 const& at)
    {
        ZKUTransform place = mAnimal.getWorldTransform();
        place.setTranslation(at);
        mAnimal.setWorldTransform(place, false);
        mAttachment.update();
        ZKRParticleSystem* const wake = system();
        if (wake == nullptr)
        {
            ADD_FAILURE() << "the wake is not in the particle manager";
            return 0;
        }
        int const before = wake->getLiveCount();
        EXPECT_TRUE(wake->update(1.0f / 30.0f)) << "a looped wake lasts out of the water too";
        return wake->getLiveCount() - before;
    }

    ZKRParticleSystem* system() const
    {
        for (ZKURefCountedPtr<ZKRParticleSystem> const& each : mParticles.getSystems())
        {
            if (isFile(each->getResourceName(), "particles/wake.psys"))
            {
                return each.get();
            }
        }
        return nullptr;
    }

private:
    IZKEntity& mAnimal;
    ZKRParticleManager& mParticles;
    ZKAParticleAttachment mAttachment;
};

class WakeSampleDiscTest : public LandedExhibitTest
{
};
} // namespace

// The pond's water is 8 x 6 about (-8, 8), its surface at 0.35; a wake emits while its centre is
// within half a metre of that surface over the pond, and lays its ripples on the surface.
TEST_F(WakeSampleDiscTest, TheWakeOnTheAnimalEmitsOnlyWithinTheWatersBand)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ZKRParticleMath::resetSeed();
    struct Case
    {
        char const* where;
        ZKUVector3 at;
        bool emits;
    };
    for (Case const& c : {Case{"at the surface", ZKUVector3(-8.0f, 0.35f, 8.0f), true},
                          Case{"near the band's top", ZKUVector3(-8.0f, 0.8f, 8.0f), true},
                          Case{"near the band's bottom", ZKUVector3(-8.0f, -0.1f, 8.0f), true},
                          Case{"above the band", ZKUVector3(-8.0f, 0.95f, 8.0f), false},
                          Case{"below the band", ZKUVector3(-8.0f, -0.25f, 8.0f), false},
                          Case{"on the lawn beside the pond", ZKUVector3(-2.0f, 0.35f, 8.0f), false}})
    {
        SCOPED_TRACE(c.where);
        WakeOnTheAnimal wake(services, *animal);
        int born = 0;
        for (int frame = 0; frame < 30; ++frame)
        {
            born += wake.step(c.at);
        }
        if (!c.emits)
        {
            EXPECT_EQ(born, 0);
            continue;
        }
        // Twelve a second.
        EXPECT_GE(born, 8);
        EXPECT_LE(born, 16);
        ZKRParticleSimulator const& ripples = *wake.system()->getSimulators()[0];
        auto const* const position = ripples.getStream()->getAsInput<ZKUVector3>("position", {});
        for (int i = 0; i < ripples.getLiveCount(); ++i)
        {
            // Laid 0.0055 above the surface; they rise by a few millimetres at most as they spread.
            EXPECT_GT((*position)[i].y, 0.355f);
            EXPECT_LT((*position)[i].y, 0.36f);
        }
    }
}

// Wading in from the lawn east of the pond at two metres a second: nothing while on the lawn, a
// wake from the first step past the pond's edge (x = -4).
TEST_F(WakeSampleDiscTest, AnAnimalWadingInFromTheLawnLeavesAWakeOnlyInThePond)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ZKRParticleMath::resetSeed();
    WakeOnTheAnimal wake(services, *animal);
    int onLawn = 0;
    int inPond = 0;
    for (int frame = 0; frame < 84; ++frame)
    {
        float const x = -0.5f - 2.0f * static_cast<float>(frame) / 30.0f;
        int const born = wake.step(ZKUVector3(x, 0.2f, 8.0f));
        (x > -4.0f ? onLawn : inPond) += born;
    }
    EXPECT_EQ(onLawn, 0);
    // Nearly a second in the pond, at twelve a second.
    EXPECT_GE(inPond, 6);
}
