// 1,000 perception messages dispatched to 20 animals: collisions and world touches that every
// animal hears, pointer contact and looks targeted at one animal in turn. Beside it, the bus's
// dispatch of the same messages to 20 listeners that do nothing, for the cost of the handling
// itself. The heaps' block count over the handled messages is reported after a warm-up.
#include "PerceptionBenchWorld.h"
#include "ai/JVRMsg.h"
#include "ai/JVRWorldTouchMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr unsigned int kMessages = 1000;

// The four kinds of message, each made once and dispatched in turn.
struct PerceptionEventsBenchMessages
{
    // The handles refer to the world's entity manager, so the world has to outlive these messages.
    // The GUIDs match those the world assigns: 1000 and 1001 are its first two objects, and 1 is
    // its first animal.
    explicit PerceptionEventsBenchMessages(PerceptionBenchWorld& world)
        : cursor(JVRMsg::CursorIsOverEntity, perceptionBenchMap()), touch(JVRMsg::WorldWasTouched, 1000, 1),
          look(JVRMsg::EntityLookingAtMe, 1001)
    {
        cursor.getVal()->setProperty(kCursorOverToken, true, kAllocBucketGeneral);
        cursor.getVal()->setProperty(kButtonIsDownToken, true, kAllocBucketGeneral);
        collision.getFirstParty().mEntity = ZKEntityHandle(1000, &world.manager);
        collision.getSecondParty().mEntity = ZKEntityHandle(1, &world.manager);
    }
    // Picks the kind from i % 4 and the animal from i % 20, so 1,000 messages hold 250 of each
    // kind. As 4 divides 20, each targeted kind meets five animals: i = 1, 5, 9, 13, 17 sends the
    // cursor message to animals 2, 6, 10, 14 and 18, and looks go to 4, 8, 12, 16 and 20.
    void dispatch(IZKUMessageHandler& bus, unsigned int i) const
    {
        unsigned int const animal = 1 + i % kAnimals;
        switch (i % 4)
        {
        case 0:
            bus.dispatchMessage(collision);
            break;
        case 1:
            bus.dispatchTargetedMessage(animal, cursor);
            break;
        case 2:
            bus.dispatchMessage(touch);
            break;
        default:
            bus.dispatchTargetedMessage(animal, look);
            break;
        }
    }

    ZKUMsgCollision collision{ZKUMsg::CollisionDetected};
    ZKPropertyMapMessage cursor;
    JVRWorldTouchMessage touch;
    ZKUGUIDMessage look;
};

// Subscribes to the same four messages, two heard by everyone and two addressed to its own animal,
// so the bus has a comparable delivery job.
class PerceptionEventsBenchListener final : public ZKUListener
{
public:
    PerceptionEventsBenchListener(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::CollisionDetected, this);
        bus.subscribeToMessage(JVRMsg::WorldWasTouched, this);
        bus.subscribeToTargetedMessage(animal, JVRMsg::CursorIsOverEntity, this);
        bus.subscribeToTargetedMessage(animal, JVRMsg::EntityLookingAtMe, this);
    }
    // Touches the message's address so that the handler is not reduced to nothing, while adding
    // next to no work.
    void processMessage(ZKUMessage const& message) override { benchmark::DoNotOptimize(&message); }
};

void BM_PerceptionMessagesToTwentyAnimals(benchmark::State& state)
{
    PerceptionBenchWorld world;
    PerceptionEventsBenchMessages const messages(world);
    // One untimed batch lets first-use allocations happen before the counter is read.
    for (unsigned int i = 0; i < kMessages; ++i)
    {
        messages.dispatch(world.bus, i);
    }
    unsigned long const before = arenaAllocations();
    for (auto _ : state)
    {
        for (unsigned int i = 0; i < kMessages; ++i)
        {
            messages.dispatch(world.bus, i);
        }
    }
    // The difference covers all timed batches together and is not divided by the iteration count,
    // so even a single allocation per batch would show up as a large number.
    state.counters["allocations"] = static_cast<double>(arenaAllocations() - before);
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kMessages));
}

// Each batch means 500 broadcasts heard by 20 listeners and 500 targeted messages heard by one, or
// 10,500 deliveries.
void BM_TheSameMessagesToEmptyListeners(benchmark::State& state)
{
    PerceptionBenchWorld world;
    // Destroying the controllers leaves the world's entities in place but removes the real
    // handling, so the remaining time is mostly the bus and the empty listeners.
    world.controllers.clear();
    std::vector<std::unique_ptr<PerceptionEventsBenchListener>> listeners;
    for (unsigned int a = 0; a < kAnimals; ++a)
    {
        listeners.push_back(std::make_unique<PerceptionEventsBenchListener>(world.bus, 1 + a));
    }
    PerceptionEventsBenchMessages const messages(world);
    for (auto _ : state)
    {
        for (unsigned int i = 0; i < kMessages; ++i)
        {
            messages.dispatch(world.bus, i);
        }
    }
    // Counts messages dispatched and not deliveries, as the other benchmark does, so the two rates
    // can be compared directly.
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kMessages));
}

BENCHMARK(BM_PerceptionMessagesToTwentyAnimals);
BENCHMARK(BM_TheSameMessagesToEmptyListeners);
} // namespace

BENCHMARK_MAIN();
