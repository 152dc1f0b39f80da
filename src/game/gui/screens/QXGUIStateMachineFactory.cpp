/*
 * Builds the screen flow from a constant table. Each row becomes one state, added through the
 * builder with its transitions, and the main menu is made current once all rows are stored. The
 * caller owns the machine and hands it back to destroyGUIStateMachine.
 */
#include "game/gui/screens/QXGUIStateMachineFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/gui/screens/QXGUIStateBuilder.h"
#include "game/gui/screens/QXGUIStateMachine.h"

#include <array>
#include <initializer_list>

namespace
{
// State id, context, then each transition as event, action, target, in the order they are built.
struct StateRow
{
    int id;
    int context;
    // Only a view of the array behind the table, so copying a row does not copy its transitions.
    std::initializer_list<std::array<int, 3>> transitions;
};

// In the first row, state 1 has context 0; event 4 returns action 3 and leads to state 2, while
// event 2 returns action 3 and leads to state 3. Every target has a row of its own, which must
// stay so: entering an id without one leaves the machine with no current state. A row that targets
// itself, such as {0, 1, 32} in state 32, still announces the move and returns its action. Rows 16
// to 22 and 23 to 29 mirror each other, seven ids apart, so a change to one set usually belongs in
// the other.
std::initializer_list<StateRow> const kStateTable = {
    {1, 0, {{4, 3, 2}, {2, 3, 3}}}, // MainMenu
    {2, 2, {{0, 2, 1}, {2, 14, 2}, {1, 4, 7}}}, // ZooHubFirst
    {3, 0, {{0, 2, 1}, {11, 10, 4}, {12, 11, 5}, {13, 12, 6}, {20, 15, 10}, {2, 4, 7}}}, // ZooHub
    {4, 4, {{0, 3, 3}}}, // AwardsZoo
    {5, 0, {{0, 3, 3}}}, // Photos
    {6, 0, {{0, 3, 3}}}, // ZooStats
    {10, 0, {{0, 3, 3}}}, // TutorialHubZoo
    {7, 0, {{9, 3, 3}, {18, 6, 15}, {16, 5, 16}, {17, 5, 23}, {4, 8, 8}}}, // FamilyHub
    {8, 0, {{7, 4, 7}, {8, 4, 7}, {6, 9, 9}}}, // EditorFamilyHub
    {9, 0, {{2, 8, 8}, {0, 8, 8}}}, // FernwoldFamilyHub
    {15, 6, {{0, 4, 7}, {4, 8, 13}, {2, 8, 13}, {19, 7, 12}}}, // GalleryBrowse
    {12, 6, {{0, 6, 15}, {5, 8, 13}}}, // InfoBrowse
    {13, 0, {{7, 6, 15}, {8, 6, 15}, {3, 6, 15}, {6, 9, 14}}}, // EditorBrowse
    {14, 0, {{2, 8, 13}, {0, 8, 13}}}, // FernwoldBrowse
    {16, 0, {{0, 4, 7}, {15, 16, 30}, {5, 8, 18}, {14, 6, 20}, {19, 7, 17}}}, // ExhibitHubAdult
    {17, 0, {{0, 5, 16}, {5, 8, 18}}}, // InfoHubAdult
    {18, 0, {{7, 5, 16}, {8, 5, 16}, {3, 5, 16}, {6, 9, 19}}}, // EditorHubAdult
    {19, 0, {{2, 8, 18}, {0, 8, 18}}}, // FernwoldHubAdult
    {20, 0, {{2, 5, 16}, {0, 5, 16}, {4, 8, 21}}}, // GalleryAdult
    {21, 0, {{7, 5, 16}, {8, 6, 20}, {6, 9, 22}}}, // EditorGalleryAdult
    {22, 0, {{2, 8, 21}, {0, 8, 21}}}, // FernwoldGalleryAdult
    {23, 7, {{0, 4, 7}, {15, 16, 33}, {5, 8, 25}, {14, 6, 27}, {19, 7, 24}}}, // ExhibitHubBaby
    {24, 7, {{0, 5, 23}, {5, 8, 25}}}, // InfoHubBaby
    {25, 7, {{7, 5, 23}, {8, 5, 23}, {3, 5, 23}, {6, 9, 26}}}, // EditorHubBaby
    {26, 7, {{2, 8, 25}, {0, 8, 25}}}, // FernwoldHubBaby
    {27, 7, {{2, 5, 23}, {0, 5, 23}, {4, 8, 28}}}, // GalleryBaby
    {28, 7, {{7, 5, 23}, {8, 6, 27}, {6, 9, 29}}}, // EditorGalleryBaby
    {29, 7, {{2, 8, 28}, {0, 8, 28}}}, // FernwoldGalleryBaby
    {30, 8, {{15, 13, 32}, {20, 17, 36}}}, // CheckTutorialViewedAdult
    {36, 9, {{1, 15, 31}}}, // HintToTutorialAdult
    {31, 0, {{0, 13, 32}}}, // TutorialHubAdult
    {32, 3, {{10, 5, 16}, {20, 15, 31}, {0, 1, 32}, {9, 3, 3}}}, // ExhibitPlayAdult
    {33, 8, {{15, 13, 35}, {20, 17, 37}}}, // CheckTutorialViewedBaby
    {37, 9, {{1, 15, 34}}}, // HintToTutorialBaby
    {34, 0, {{0, 13, 35}}}, // TutorialHubBaby
    {35, 3, {{10, 5, 23}, {20, 15, 34}, {0, 1, 35}, {9, 3, 3}}}, // ExhibitPlayBaby
};
} // namespace

QXGUIStateMachine* QXGUIStateMachineFactory::createGUIStateMachine(IZKUMessageHandler& bus)
{
    auto* const machine = new (QXGUIStateMachine::kAllocBucket) QXGUIStateMachine(bus);
    // Callers must be ready for a null machine.
    if (machine == nullptr)
    {
        return nullptr;
    }
    QXGUIStateBuilder builder(*machine);
    for (StateRow const& row : kStateTable)
    {
        // The table holds plain ints, so nothing checks that a number is a valid enum value; a
        // mistyped one is stored as it is.
        builder.buildState(static_cast<QXGUIStateIDs::QXGUIStateIDTypesEnum>(row.id),
                           static_cast<QXGUIStateContexts::QXGUIStateContextTypesEnum>(row.context));
        for (std::array<int, 3> const& transition : row.transitions)
        {
            builder.addTransition(static_cast<QXGUITransitionEvents::QXGUITransitionEventTypesEnum>(transition[0]),
                                  static_cast<QXGUITransitionActions::QXGUITransitionActionTypesEnum>(transition[1]),
                                  static_cast<QXGUIStateIDs::QXGUIStateIDTypesEnum>(transition[2]));
        }
        // Ends the row, so that a transition added before the next buildState would be ignored
        // instead of joining this state.
        builder.closeState();
    }
    // Has to follow the loop: setCurrentState searches the stored states, and on an empty machine
    // it would leave none current.
    machine->setCurrentState(QXGUIStateIDs::kMainMenu);
    return machine;
}

// Deleting the machine also frees its states. Null is accepted, so a failed creation can be passed
// straight back.
void QXGUIStateMachineFactory::destroyGUIStateMachine(QXGUIStateMachine* machine)
{
    delete machine;
}
