#include "game/gui/screens/QXGUIStateMachine.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUIStateBuilder.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace QXGUIStateIDs;
using Event = QXGUITransitionEvents::QXGUITransitionEventTypesEnum;
using Action = QXGUITransitionActions::QXGUITransitionActionTypesEnum;

// Each "UIStateTransition" as "previous>next", with the context the machine reports meanwhile.
class TransitionLog : public ZKUListener
{
public:
    TransitionLog(IZKUMessageHandler& bus, QXGUIStateMachine const*& machine) : ZKUListener(bus), mMachine(machine)
    {
        bus.subscribeToMessage(QXMessageTypes::UIStateTransition, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        IZKPropertyMap const& map = *dynamic_cast<ZKPropertyMapMessage const&>(message).getVal();
        moves.push_back(std::to_string(map.getPropertyConst<QXGUIStateIDTypesEnum>(kPreviousUIStateToken)) + ">" +
                        std::to_string(map.getPropertyConst<QXGUIStateIDTypesEnum>(kNextUIStateToken)));
        contexts.push_back(mMachine->getCurrentContext());
    }

    std::vector<std::string> moves;
    std::vector<int> contexts;

private:
    QXGUIStateMachine const*& mMachine;
};

struct MachineDeleter
{
    void operator()(QXGUIStateMachine* machine) const { QXGUIStateMachineFactory::destroyGUIStateMachine(machine); }
};

class QXGUIStateMachineTest : public GameAppBusTest
{
protected:
    std::unique_ptr<QXGUIStateMachine, MachineDeleter> mMachine{QXGUIStateMachineFactory::createGUIStateMachine(mBus)};
    QXGUIStateMachine const* mpSeen = mMachine.get();
    TransitionLog mLog{mBus, mpSeen};
};

// The whole table: state, context, then each transition as event, action, target.
struct StateCase
{
    int id;
    int context;
    std::vector<std::array<int, 3>> transitions;
};

std::vector<StateCase> const kTable = {
    {1, 0, {{4, 3, 2}, {2, 3, 3}}},
    {2, 2, {{0, 2, 1}, {2, 14, 2}, {1, 4, 7}}},
    {3, 0, {{0, 2, 1}, {11, 10, 4}, {12, 11, 5}, {13, 12, 6}, {20, 15, 10}, {2, 4, 7}}},
    {4, 4, {{0, 3, 3}}},
    {5, 0, {{0, 3, 3}}},
    {6, 0, {{0, 3, 3}}},
    {10, 0, {{0, 3, 3}}},
    {7, 0, {{9, 3, 3}, {18, 6, 15}, {16, 5, 16}, {17, 5, 23}, {4, 8, 8}}},
    {8, 0, {{7, 4, 7}, {8, 4, 7}, {6, 9, 9}}},
    {9, 0, {{2, 8, 8}, {0, 8, 8}}},
    {15, 6, {{0, 4, 7}, {4, 8, 13}, {2, 8, 13}, {19, 7, 12}}},
    {12, 6, {{0, 6, 15}, {5, 8, 13}}},
    {13, 0, {{7, 6, 15}, {8, 6, 15}, {3, 6, 15}, {6, 9, 14}}},
    {14, 0, {{2, 8, 13}, {0, 8, 13}}},
    {16, 0, {{0, 4, 7}, {15, 16, 30}, {5, 8, 18}, {14, 6, 20}, {19, 7, 17}}},
    {17, 0, {{0, 5, 16}, {5, 8, 18}}},
    {18, 0, {{7, 5, 16}, {8, 5, 16}, {3, 5, 16}, {6, 9, 19}}},
    {19, 0, {{2, 8, 18}, {0, 8, 18}}},
    {20, 0, {{2, 5, 16}, {0, 5, 16}, {4, 8, 21}}},
    {21, 0, {{7, 5, 16}, {8, 6, 20}, {6, 9, 22}}},
    {22, 0, {{2, 8, 21}, {0, 8, 21}}},
    {23, 7, {{0, 4, 7}, {15, 16, 33}, {5, 8, 25}, {14, 6, 27}, {19, 7, 24}}},
    {24, 7, {{0, 5, 23}, {5, 8, 25}}},
    {25, 7, {{7, 5, 23}, {8, 5, 23}, {3, 5, 23}, {6, 9, 26}}},
    {26, 7, {{2, 8, 25}, {0, 8, 25}}},
    {27, 7, {{2, 5, 23}, {0, 5, 23}, {4, 8, 28}}},
    {28, 7, {{7, 5, 23}, {8, 6, 27}, {6, 9, 29}}},
    {29, 7, {{2, 8, 28}, {0, 8, 28}}},
    {30, 8, {{15, 13, 32}, {20, 17, 36}}},
    {36, 9, {{1, 15, 31}}},
    {31, 0, {{0, 13, 32}}},
    {32, 3, {{10, 5, 16}, {20, 15, 31}, {0, 1, 32}, {9, 3, 3}}},
    {33, 8, {{15, 13, 35}, {20, 17, 37}}},
    {37, 9, {{1, 15, 34}}},
    {34, 0, {{0, 13, 35}}},
    {35, 3, {{10, 5, 23}, {20, 15, 34}, {0, 1, 35}, {9, 3, 3}}},
};
} // namespace

// Every state's every event from a fresh position: a listed event announces the move while the
// machine still reports the state being left, then lands on its target with its action; an event
// the state does not list returns 0, announces nothing and leaves the state as it was.
TEST_F(QXGUIStateMachineTest, EveryStateTakesExactlyItsTransitions)
{
    EXPECT_EQ(mMachine->getCurrentState()->getID(), kMainMenu) << "starts in the main menu";
    EXPECT_EQ(mMachine->getCurrentContext(), 0);
    EXPECT_TRUE(mLog.moves.empty()) << "the start is not announced";
    EXPECT_EQ(mMachine->getStateCount(), 36u);
    unsigned long transitions = 0;
    mMachine->forEachState([&](QXGUIState const& state) { transitions += state.getTransitionCount(); });
    EXPECT_EQ(transitions, 95u);
    ASSERT_EQ(kTable.size(), 36u);

    for (StateCase const& state : kTable)
    {
        for (int event = 0; event <= 20; ++event)
        {
            SCOPED_TRACE("state " + std::to_string(state.id) + " event " + std::to_string(event));
            mMachine->setCurrentState(static_cast<QXGUIStateIDTypesEnum>(state.id));
            ASSERT_NE(mMachine->getCurrentState(), nullptr);
            EXPECT_EQ(mMachine->getCurrentContext(), state.context);
            mLog.moves.clear();
            mLog.contexts.clear();
            std::array<int, 3> const* expected = nullptr;
            for (std::array<int, 3> const& transition : state.transitions)
            {
                if (transition[0] == event && expected == nullptr)
                    expected = &transition;
            }
            Action const action = mMachine->doTransition(static_cast<Event>(event));
            if (expected == nullptr)
            {
                EXPECT_EQ(action, 0);
                EXPECT_TRUE(mLog.moves.empty());
                EXPECT_EQ(mMachine->getCurrentState()->getID(), state.id);
                continue;
            }
            EXPECT_EQ(action, (*expected)[1]);
            EXPECT_EQ(mLog.moves, (std::vector<std::string>{std::to_string(state.id) + ">" +
                                                            std::to_string((*expected)[2])}));
            EXPECT_EQ(mLog.contexts, (std::vector<int>{state.context}));
            EXPECT_EQ(mMachine->getCurrentState()->getID(), (*expected)[2]);
        }
    }
}

// The ids that are names only have no state: none is current and every event is ignored.
TEST_F(QXGUIStateMachineTest, NamesOnlyStatesAndAMissingStateLeaveNoCurrentState)
{
    for (QXGUIStateIDTypesEnum const id : {kNullState, kAwardsFamily})
    {
        mMachine->setCurrentState(id);
        EXPECT_EQ(mMachine->getCurrentState(), nullptr) << id;
        EXPECT_EQ(mMachine->getCurrentContext(), 1);
        EXPECT_EQ(mMachine->doTransition(QXGUITransitionEvents::kBack), 0);
    }
    EXPECT_TRUE(mLog.moves.empty());
}

// A state built again under an existing id replaces the first, which is freed (the sanitizer sees a
// leak otherwise), and the current state follows the replacement.
TEST_F(QXGUIStateMachineTest, BuildingAStateAgainReplacesIt)
{
    QXGUIStateBuilder builder(*mMachine);
    builder.buildState(kMainMenu, QXGUIStateContexts::kBaby);
    builder.addTransition(QXGUITransitionEvents::kBack, QXGUITransitionActions::kStay, kZooHub);
    builder.closeState();
    builder.addTransition(QXGUITransitionEvents::kPlay, QXGUITransitionActions::kStay, kZooHub);
    EXPECT_EQ(mMachine->getStateCount(), 36u);
    EXPECT_EQ(mMachine->getCurrentContext(), QXGUIStateContexts::kBaby);
    EXPECT_EQ(mMachine->getCurrentState()->getTransitionCount(), 1u) << "nothing added between states";
    EXPECT_EQ(mMachine->doTransition(QXGUITransitionEvents::kNewZooOrItem), 0);
    EXPECT_EQ(mMachine->doTransition(QXGUITransitionEvents::kBack), QXGUITransitionActions::kStay);
}
