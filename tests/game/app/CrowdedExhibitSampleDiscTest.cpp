// The crowded exhibit in the running program: a new game started from the crowded starting
// instances, played from an input script on the stepped clock of scripted runs, places twenty
// animals over the sample exhibit, and every one of them walks and is posed by its animation.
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

class CrowdedExhibitSampleDiscTest : public testing::Test
{
protected:
    ~CrowdedExhibitSampleDiscTest() override
    {
        InputScriptStandInReset();
        std::filesystem::remove(mScript);
    }

    // Every animal of the exhibit's instance that stands in the setting, by GUID.
    std::map<unsigned int, IZKEntity*> animals() const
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

    void writeScript(std::vector<std::string> const& lines)
    {
        std::ofstream out(mScript);
        for (std::string const& line : lines)
        {
            out << line << "\n";
        }
    }

    SteppedClock const stepped{kOSStandInScriptFrameMilliseconds};
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    std::filesystem::path const mScript =
        std::filesystem::temp_directory_path() / ("zoo-crowd-" + std::to_string(getpid()) + ".txt");
};

TEST_F(CrowdedExhibitSampleDiscTest, TwentyAnimalsArePlacedAndEachWalksAndIsPosedByItsAnimation)
{
    services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(
        u"Config/Game/CrowdedExhibitStartingInstances.xml");
    // The pointer wanders over the lawn, clear of the screen's edges, where it would turn the view.
    writeScript({"0 0 point 320 300", "500 0 point 200 320", "700 0 point 440 280"});
    ASSERT_TRUE(InputScriptStandInLoad(mScript.string().c_str()));

    std::map<unsigned int, CrowdAnimalTrack> tracks;
    GoldenPicture herd;
    std::optional<DrawnFrames> drawn; // only the frames up to the shot are drawn
    unsigned int const base = OSStandInFramesPumped();
    CrowdFrameWatch const watch(
        services.getMessageHandler(),
        [&](int pumped)
        {
            for (auto const& [guid, animal] : animals())
            {
                auto const [at, first] = tracks.try_emplace(guid);
                CrowdAnimalTrack& track = at->second;
                if (first)
                {
                    track.placed = animal->getWorldTranslation();
                }
                track.farthest = std::max(track.farthest, distance(animal->getWorldTranslation(), track.placed));
                track.posed = track.posed || awayFromBindPose(*animal, "Head") || awayFromBindPose(*animal, "Spine1");
            }
            if (pumped - static_cast<int>(base) == kHerdShotFrame - 3)
            {
                drawn.emplace();
            }
            if (pumped - static_cast<int>(base) == kHerdShotFrame)
            {
                u8 const* const shown = VIStandInShownFrame(&herd.width, &herd.height);
                herd.rgb.assign(shown, shown + static_cast<std::size_t>(herd.width) * herd.height * 3);
                drawn.reset();
            }
        });
    EXPECT_EQ(runGameChoosingSlotZero(services, kFrames), 0);

    EXPECT_EQ(animals().size(), static_cast<std::size_t>(kAnimals)) << "every animal stands in the exhibit";
    ASSERT_EQ(tracks.size(), static_cast<std::size_t>(kAnimals));
    for (auto const& [guid, track] : tracks)
    {
        EXPECT_GT(track.farthest, 0.5f) << "animal " << guid << " walks from where it was placed";
        EXPECT_TRUE(track.posed) << "animal " << guid << " is posed by its animation";
    }
    // Animals walking into the rocks make the environment sampler report the obstacle it cannot
    // climb; nothing else is reported.
    auto const sampled = std::ranges::count_if(start.writer.lines, [](std::string const& line)
                                               { return line.starts_with("Environment sampler: the obstacle ahead"); });
    EXPECT_EQ(services.getReportCount(), static_cast<unsigned int>(sampled));
    ASSERT_FALSE(herd.rgb.empty());
    // The herd by its coats: tan pixels, red over green over blue, that neither the lawn, the sky
    // nor the rocks have. One animal covers a few hundred of them from this camera, the herd over
    // seven thousand.
    long coat = 0;
    for (std::size_t i = 0; i + 2 < herd.rgb.size(); i += 3)
    {
        int const r = herd.rgb[i];
        int const g = herd.rgb[i + 1];
        int const b = herd.rgb[i + 2];
        coat += r > g && g > b && r - b > 40 && r > 110 ? 1 : 0;
    }
    EXPECT_GT(coat, 5000) << "the herd's coats fill the shot";
}
} // namespace
