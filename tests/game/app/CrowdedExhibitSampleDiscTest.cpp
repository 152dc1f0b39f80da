// The crowded exhibit in the running program: a new game started from the crowded starting
// instances, played from an input script on the stepped clock of scripted runs, places twenty
// animals over the sample exhibit, and every one of them walks and is posed by its animation; the
// run is frame-exact, whatever ran before it in the process and however many workers draw.
#include "console/GXStandInDrawing.h"
#include "console/InputScript.h"
#include "console/VI.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kAnimals = 20;
constexpr int kFrames = 900;
// By this frame the opening flight has landed and the herd is on screen.
constexpr int kHerdShotFrame = 450;

// Calls back once a game frame, before the physics step, with the frames pumped so far.
class CrowdFrameWatch : public ZKUListener
{
public:
    CrowdFrameWatch(IZKUMessageHandler& bus, std::function<void(int)> watch)
        : ZKUListener(bus), mWatch(std::move(watch))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~CrowdFrameWatch() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override { mWatch(static_cast<int>(OSStandInFramesPumped())); }

private:
    std::function<void(int)> mWatch;
};

// What the test keeps of one animal: where it was first seen and whether a bone ever left its
// bind pose.
struct CrowdAnimalTrack
{
    ZKUVector3 placed;
    float farthest = 0.0f;
    bool posed = false;
};

float distance(ZKUVector3 const& a, ZKUVector3 const& b)
{
    ZKUVector3 const d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// True when the bone's animated world transform is away from its bind pose's.
bool awayFromBindPose(IZKEntity const& animal, char const* bone)
{
    ZKUTransform animated;
    ZKUTransform bind;
    if (!animal.getAnimatedBoneTransform(ZKStringToken(bone), animated) ||
        !animal.getBoneTransformOrigPose(ZKStringToken(bone), bind))
    {
        return false;
    }
    return distance(animated.getTranslation(), bind.getTranslation()) > 0.01f;
}

// What a run of the crowded exhibit leaves: each animal's track, the herd's shot, and at the shot
// each animal's place and head, by GUID.
struct CrowdRun
{
    int exitCode = -1;
    std::size_t animalsAtEnd = 0;
    unsigned int reports = 0;
    std::map<unsigned int, CrowdAnimalTrack> tracks;
    GoldenPicture herd;
    std::vector<float> posesAtShot;
};

// Every animal of the exhibit's instance that stands in the setting, by GUID.
std::map<unsigned int, IZKEntity*> animals(QXServiceLayer& services)
{
    std::map<unsigned int, IZKEntity*> found;
    IZKSetting* const setting = services.getSettingManager().getSetting();
    if (setting == nullptr)
    {
        return found;
    }
    std::vector<unsigned int> guids;
    services.getSettingManager().getInstanceDataManager().getEntityGUIDListForSetting(
        ZKStringToken("SampleExhibit"), guids);
    for (unsigned int const guid : guids)
    {
        if (IZKEntity* const entity = setting->getEntityManager()->getEntityByGUID(guid))
        {
            found[guid] = entity;
        }
    }
    return found;
}

void keepPoses(std::map<unsigned int, IZKEntity*> const& herd, std::vector<float>& poses)
{
    for (auto const& [guid, animal] : herd)
    {
        ZKUTransform head;
        animal->getAnimatedBoneTransform(ZKStringToken("Head"), head);
        for (ZKUVector3 const& at : {animal->getWorldTranslation(), head.getTranslation()})
        {
            poses.insert(poses.end(), {at.x, at.y, at.z});
        }
    }
}

// Plays the crowded exhibit for that many frames with that many drawing workers, from a new
// game in services of its own.
CrowdRun runCrowd(int frames, u32 workers)
{
    GXStandInSetDrawingThreads(workers);
    SteppedClock const stepped{kOSStandInScriptFrameMilliseconds};
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(
        u"Config/Game/CrowdedExhibitStartingInstances.xml");
    // The pointer wanders over the lawn, clear of the screen's edges, where it would turn the view.
    std::filesystem::path const script =
        std::filesystem::temp_directory_path() / ("zoo-crowd-" + std::to_string(getpid()) + ".txt");
    std::ofstream(script) << "0 0 point 320 300\n500 0 point 200 320\n700 0 point 440 280\n";
    EXPECT_TRUE(InputScriptStandInLoad(script.string().c_str()));
    std::filesystem::remove(script);

    CrowdRun run;
    std::optional<DrawnFrames> drawn; // only the frames up to the shot are drawn
    unsigned int const base = OSStandInFramesPumped();
    CrowdFrameWatch const watch(
        services.getMessageHandler(),
        [&](int pumped)
        {
            std::map<unsigned int, IZKEntity*> const herd = animals(services);
            for (auto const& [guid, animal] : herd)
            {
                auto const [at, first] = run.tracks.try_emplace(guid);
                CrowdAnimalTrack& track = at->second;
                if (first)
                {
                    track.placed = animal->getWorldTranslation();
                }
                track.farthest =
                    std::max(track.farthest, distance(animal->getWorldTranslation(), track.placed));
                track.posed =
                    track.posed || awayFromBindPose(*animal, "Head") || awayFromBindPose(*animal, "Spine1");
            }
            if (pumped - static_cast<int>(base) == kHerdShotFrame - 3)
            {
                drawn.emplace();
            }
            if (pumped - static_cast<int>(base) == kHerdShotFrame)
            {
                u8 const* const shown = VIStandInShownFrame(&run.herd.width, &run.herd.height);
                run.herd.rgb.assign(shown,
                                    shown + static_cast<std::size_t>(run.herd.width) * run.herd.height * 3);
                drawn.reset();
                keepPoses(herd, run.posesAtShot);
            }
        });
    run.exitCode = runGameChoosingSlotZero(services, frames);
    run.animalsAtEnd = animals(services).size();
    run.reports = services.getReportCount();
    InputScriptStandInReset();
    GXStandInSetDrawingThreads(0);
    return run;
}

TEST(CrowdedExhibitSampleDiscTest, TwentyAnimalsArePlacedAndEachWalksAndIsPosedByItsAnimation)
{
    CrowdRun const run = runCrowd(kFrames, 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.animalsAtEnd, static_cast<std::size_t>(kAnimals)) << "every animal stands in the exhibit";
    ASSERT_EQ(run.tracks.size(), static_cast<std::size_t>(kAnimals));
    for (auto const& [guid, track] : run.tracks)
    {
        EXPECT_GT(track.farthest, 0.5f) << "animal " << guid << " walks from where it was placed";
        EXPECT_TRUE(track.posed) << "animal " << guid << " is posed by its animation";
    }
    // Animals walk into the rocks, which the environment sampler takes as ground it cannot climb,
    // not as a fault.
    EXPECT_EQ(run.reports, 0u);
    ASSERT_FALSE(run.herd.rgb.empty());
    EXPECT_TRUE(matchesGolden("crowded_exhibit", run.herd, 4, 100));
    // The herd by its coats: tan pixels, red over green over blue, that neither the lawn, the sky
    // nor the rocks have. One animal covers a few hundred of them from this camera, the herd over
    // seven thousand.
    long coat = 0;
    for (std::size_t i = 0; i + 2 < run.herd.rgb.size(); i += 3)
    {
        int const r = run.herd.rgb[i];
        int const g = run.herd.rgb[i + 1];
        int const b = run.herd.rgb[i + 2];
        coat += r > g && g > b && r - b > 40 && r > 110 ? 1 : 0;
    }
    EXPECT_GT(coat, 5000) << "the herd's coats fill the shot";
}

// A second run in the same process, drawn by three workers, shows the same shot with every animal
// in the same place and pose.
TEST(CrowdedExhibitSampleDiscTest, TwoRunsInOneProcessAreFrameExactWhateverTheDrawingWorkers)
{
    CrowdRun const serial = runCrowd(kHerdShotFrame + 1, 0);
    CrowdRun const drawnByWorkers = runCrowd(kHerdShotFrame + 1, 3);
    ASSERT_FALSE(serial.herd.rgb.empty());
    ASSERT_EQ(serial.posesAtShot.size(), static_cast<std::size_t>(kAnimals) * 6);
    EXPECT_TRUE(serial.herd.rgb == drawnByWorkers.herd.rgb) << "the herd's shot";
    EXPECT_EQ(serial.posesAtShot, drawnByWorkers.posesAtShot);
}
} // namespace
