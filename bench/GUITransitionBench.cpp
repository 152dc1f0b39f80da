// The screen flow's transitions: doTransition over the 95 transitions of the state table, each from
// its state and announced to one receiver, beside a std::map look-up of the same (state, event)
// pairs giving the same action and target.
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyValue.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Times the screen state machine taking its transitions against a map that holds the same answers.
// FlowSetup creates the machine, asks its states for their transitions and records each one twice:
// as a move to replay and as a table entry. One benchmark replays the moves through the machine,
// whose announcements reach this receiver over the bus; the other looks the same moves up in the
// table. The receiver's count then shows whether each transition was announced.
class TransitionReceiver : public ZKUListener
{
public:
    explicit TransitionReceiver(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::UIStateTransition, this);
    }
    void processMessage(ZKUMessage const&) override { ++heard; }

    unsigned long heard = 0;
};

// Every transition of the table: the state it leaves and the event that takes it.
struct Move
{
    QXGUIStateIDs::QXGUIStateIDTypesEnum from;
    QXGUITransitionEvents::QXGUITransitionEventTypesEnum event;
};

// The announcement's type, given before anything subscribes to it.
struct TransitionType
{
    TransitionType() { QXMessageTypes::UIStateTransition = 1; }
};

// The message type is set in a base class because bases are built before members: the receiver
// member subscribes in its own constructor, ahead of this constructor's body, and would otherwise
// subscribe under whatever value the type held before.
struct FlowSetup : TransitionType
{
    FlowSetup()
    {
        // The shared allocator is set before the machine is created and cleared only after the
        // machine is destroyed, so it is there for the machine's whole life. Two setups must not
        // overlap, since the second would replace the first one's allocator.
        IZKPropertyMapAllocator::sSingleton = allocator.get();
        machine = QXGUIStateMachineFactory::createGUIStateMachine(bus);
        machine->forEachState(
            [&](QXGUIState const& state)
            {
                // Tries the event values 0 to 20 on each state and keeps those for which the state
                // has a transition. An event numbered above 20 would be missed here, so this bound
                // must follow the enumeration.
                for (int event = 0; event <= 20; ++event)
                {
                    auto const typed = static_cast<QXGUITransitionEvents::QXGUITransitionEventTypesEnum>(event);
                    if (QXGUIStateTransition const* const transition = state.getTransition(typed))
                    {
                        moves.push_back({state.getID(), typed});
                        table[{state.getID(), event}] = {transition->action, transition->target};
                    }
                }
            });
    }
    ~FlowSetup()
    {
        QXGUIStateMachineFactory::destroyGUIStateMachine(machine);
        IZKPropertyMapAllocator::sSingleton = nullptr;
    }

    // Members are destroyed in reverse order, so the pools, declared first, outlast the allocator,
    // the bus and the receiver. The receiver likewise goes before the bus it listens to.
    ZKPropertyValue::ScopedPropertyValuePoolManager pools{true};
    std::unique_ptr<ZKPooledPropertyMapAllocator<4>> allocator{new (kAllocBucketGeneral) ZKPooledPropertyMapAllocator<4>};
    ZKUMessageManager bus;
    TransitionReceiver receiver{bus};
    QXGUIStateMachine* machine = nullptr;
    std::vector<Move> moves;
    std::map<std::pair<int, int>, std::pair<int, int>> table;
};

void BM_GUIStateMachineTransitions(benchmark::State& state)
{
    FlowSetup setup;
    long actions = 0;
    for (auto _ : state)
    {
        for (Move const& move : setup.moves)
        {
            // Each transition may leave the machine in another state, so the starting state is set
            // again before every move. This call is part of the measured time.
            setup.machine->setCurrentState(move.from);
            actions += setup.machine->doTransition(move.event);
        }
    }
    benchmark::DoNotOptimize(actions);
    // The receiver counts from its construction, so the test demands exactly one announcement for
    // each move: 1,000 iterations must give 95,000. An extra announcement fails it just as a lost
    // one does.
    if (setup.moves.size() != 95 || setup.receiver.heard != static_cast<unsigned long>(state.iterations()) * 95)
        state.SkipWithError("not every transition was taken and announced");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(setup.moves.size()));
}

void BM_StdMapLookups(benchmark::State& state)
{
    FlowSetup setup;
    long actions = 0;
    for (auto _ : state)
    {
        for (Move const& move : setup.moves)
        {
            // The result is used without a test against end(), because the setup enters every move
            // in the table as it records it. Adding up both the action and the target makes the
            // look-up read the whole answer.
            auto const found = setup.table.find({move.from, move.event});
            actions += found->second.first + found->second.second;
        }
    }
    benchmark::DoNotOptimize(actions);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(setup.moves.size()));
}

BENCHMARK(BM_GUIStateMachineTransitions);
BENCHMARK(BM_StdMapLookups);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            if (times.count("BM_GUIStateMachineTransitions") != 0 && times.count("BM_StdMapLookups") != 0 &&
                times.at("BM_StdMapLookups") > 0)
            {
                // Both sides go through the same moves in an iteration, so the ratio of iteration
                // times is also the ratio for one transition: 9,500 ns against 1,900 ns prints
                // 5.00x.
                std::printf("announced transitions / std::map look-ups (95 transitions, one receiver): %.2fx\n",
                            times.at("BM_GUIStateMachineTransitions") / times.at("BM_StdMapLookups"));
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
