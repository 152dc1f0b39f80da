// One frame of 200 impacts through the contact sound manager, most refused by its recent pairs, on
// the silent sound manager whose sounds end at once, beside the same number of pair look-ups in a plain
// array. The event name is built in a stack buffer: the frames' take from the memory manager is counted and
// is nothing.
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "game/setting/IZKSettingManager.h"
#include "game/sound/QXSoundContactMgr.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/ZKSoundMgrNull.h"
#include "support/LabelFigures.h"
#include "support/MemoryManagerUse.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <array>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned int kContactBenchContacts = 200;

class ContactBenchTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// The silent sound manager, but each positional sound ends at once with its finish message queued on
// the bus, as the kit's end of a sound does, so that the one-time emitters come back.
class ContactBenchSound : public ZKSoundMgrNull
{
public:
    ContactBenchSound(IZKUGUIDGenerator& guids, IZKUMessageHandler& bus) : ZKSoundMgrNull(guids), mBus(bus) {}
    using ZKSoundMgrNull::play3DSoundAndNotify;
    void play3DSoundAndNotify(ZKStringToken const&, ZKUVector3 const&, ZKUVector3 const&,
                              ZKUMessage* message) override
    {
        mBus.enqueueMessage(message);
    }

private:
    IZKUMessageHandler& mBus;
};

class ContactBenchNoSetting : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

struct ContactBenchWorld
{
    // The message types, set before anything subscribes to them.
    struct Types
    {
        Types()
        {
            ZKUMsg::CollisionDetected = 7201;
            ZKUMsg::SoundFinishedPlaying = 7202;
        }
        ~Types()
        {
            ZKUMsg::CollisionDetected = 0;
            ZKUMsg::SoundFinishedPlaying = 0;
        }
    } const types;

    // Impacts of 40 bodies, each against the next, so that pairs repeat within a frame.
    ZKUMsgCollision impact(unsigned int i) const
    {
        ZKUMsgCollision collision(ZKUMsg::CollisionDetected);
        collision.getFirstParty().mEntity = ZKEntityHandle(100 + i % 40, nullptr);
        collision.getFirstParty().mSurfaceSound = kSoundSurfaceTypeBallRubber;
        collision.getSecondParty().mEntity = ZKEntityHandle(101 + i % 40, nullptr);
        collision.getSecondParty().mSurfaceSound = kSoundSurfaceTypeGrass;
        collision.setContact(ZKUVector3(0.0f, 0.0f, 0.0f), ZKUVector3(0.0f, 1.0f, 0.0f), 2.0f, false);
        return collision;
    }

    ZKUMessageManager bus;
    ZKUGUIDGenerator guids{0};
    ContactBenchSound sound{guids, bus};
    ContactBenchTime time;
    ZKSoundEmitterFactory const factory;
    ZKSoundEmitterManager emitters{sound, bus, guids, factory, time};
    ContactBenchNoSetting settings;
    RecordingErrorHandler errors;
    QXSoundContactMgr contacts{bus, sound, emitters, settings, time, errors};
};

void BM_ContactSoundFrame(benchmark::State& state)
{
    ContactBenchWorld world;
    std::vector<ZKUMsgCollision> impacts;
    impacts.reserve(kContactBenchContacts);
    for (unsigned int i = 0; i < kContactBenchContacts; ++i)
        impacts.push_back(world.impact(i));
    // A second of frames first: the event's name is interned, the one-time group's spare nodes made
    // and both of the bus's queues grown.
    for (int frame = 0; frame < 31; ++frame)
    {
        for (ZKUMsgCollision const& impact : impacts)
            world.contacts.processMessage(impact);
        world.contacts.update();
        world.bus.update();
    }
    long frames = 0;
    long framesThatTook = 0;
    for (auto _ : state)
    {
        auto const before = memoryManagerUse();
        for (ZKUMsgCollision const& impact : impacts)
            world.contacts.processMessage(impact);
        world.contacts.update();
        framesThatTook += memoryManagerUse() != before ? 1 : 0;
        ++frames;
        state.PauseTiming();
        // The one-time emitters come back as their sounds end.
        world.bus.update();
        state.ResumeTiming();
    }
    labelFigures(state, {{"frames taking memory %", frames > 0 ? 100.0 * framesThatTook / frames : 0.0},
                         {"reports", static_cast<double>(world.errors.reports.size())}});
}
BENCHMARK(BM_ContactSoundFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainPairLookups(benchmark::State& state)
{
    std::array<std::pair<unsigned int, unsigned int>, 9> recent{};
    for (unsigned int i = 0; i < recent.size(); ++i)
        recent[i] = {100 + i, 101 + i};
    for (auto _ : state)
    {
        unsigned int found = 0;
        for (unsigned int i = 0; i < kContactBenchContacts; ++i)
        {
            unsigned int const a = 100 + i % 40;
            unsigned int const b = 101 + i % 40;
            for (auto const& [first, second] : recent)
                found += (first == a && second == b) || (first == b && second == a) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainPairLookups)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
