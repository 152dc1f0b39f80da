/*
 * Runs the menu from activation to the hand-over to the zoo hub. Activation loads the save index,
 * describes each slot to the layout and marks the current one. A GUI action then names a slot,
 * which is checked before the save slots are touched. Selecting and deleting both work by first
 * making that slot the current one. If the layout is null its commands are skipped, while messages
 * and save handling go on.
 */
#include "game/gui/screens/QXGUIMainMenuListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStoryIDs.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/save/IQXSaveGameIndex.h"
#include "game/setting/save/IQXSaveGameSlots.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>

namespace
{
ZKStringToken const& mainMenuLayoutName()
{
    static ZKStringToken const sName("MainMenu");
    return sName;
}
} // namespace

// The four types fix the argument order that handleActivate fills by index: slot number, zoo name,
// a number set to 0, and whether a game exists.
QXGUIMainMenuListener::QXGUIMainMenuListener(IZKUMessageHandler& bus, Services const& services)
    : QXGUIListenerBase(bus), mServices(services),
      mpLayout(services.gui.findUILayoutByName(mainMenuLayoutName())),
      mSlotContent(QXScreenArguments::make({kPropertyType_UnsignedInt, kPropertyType_unicodestring,
                                            kPropertyType_UnsignedInt, kPropertyType_bool})),
      mCurrentSlot(QXScreenArguments::make({kPropertyType_UnsignedInt}))
{
    bus.subscribeToMessage(QXMessageTypes::ActivateMainMenu, this);
    addMessageIdToRegisterFor(QXMessageTypes::MainMenuGUIAction);
}

QXGUIMainMenuListener::~QXGUIMainMenuListener() = default;

void QXGUIMainMenuListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ActivateMainMenu)
    {
        handleActivate();
    }
    else if (message.getTypeId() == QXMessageTypes::MainMenuGUIAction)
    {
        auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (carrier != nullptr && carrier->getVal())
        {
            handleMainMenuGUIAction(*carrier->getVal());
        }
    }
}

void QXGUIMainMenuListener::handleActivate()
{
    QXGUIListenerBase::handleActivate();
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, mainMenuLayoutName()));
    send("resetZooData");
    // The index is loaded before the last slot, the zoo names and the existence flags are read
    // from it.
    mServices.index.load();
    // Only the first activation takes the slot from the index. Later ones keep the current slot,
    // so returning to the menu does not undo a choice made during the run.
    if (!mInitialSlotChosen)
    {
        mServices.slots.setSaveSlot(mServices.index.getLastSlot());
        mInitialSlotChosen = true;
    }
    for (unsigned int slot = 0; slot < mServices.slots.getSlotCount(); ++slot)
    {
        if (mSlotContent)
        {
            mSlotContent->at(0)->get<unsigned int>() = slot;
            mSlotContent->at(1)->get<ZKUnicodeString>() = mServices.index.getSaveGameZooName(slot);
            mSlotContent->at(2)->get<unsigned int>() = 0;
            mSlotContent->at(3)->get<bool>() = mServices.index.gameExists(slot);
        }
        // One argument vector is refilled on each pass, so the layout must have finished with the
        // values when the command returns.
        send("showSlotContent", &mSlotContent);
    }
    if (mCurrentSlot)
    {
        mCurrentSlot->at(0)->get<unsigned int>() = mServices.slots.getSaveSlot();
    }
    send("setInitialZoo", &mCurrentSlot);
    send("updateUI");
}

// The base class is deactivated last, mirroring handleActivate, where it comes first.
void QXGUIMainMenuListener::handleDeactivate()
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, mainMenuLayoutName()));
    getMessageHandler().dispatchMessage(ZKUStringTokenMessage(ZKAMsg::StopStory, QXGUIStoryIDs::MainMenu));
    QXGUIListenerBase::handleDeactivate();
}

void QXGUIMainMenuListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    // Each event is passed to the flow, but only the hub transition has an effect here; after
    // other results the menu stays open. The menu is closed before the hub is activated.
    if (mServices.flow.doTransition(event) == QXGUITransitionActions::kToZooHub)
    {
        handleDeactivate();
        getMessageHandler().dispatchMessage(ZKUIntMessage(QXMessageTypes::ActivateZooHubScreen, 0));
    }
}

void QXGUIMainMenuListener::handleMainMenuGUIAction(IZKPropertyMap const& action)
{
    static ZKStringToken const sZooSelected("ZooSelected");
    static ZKStringToken const sZooDeleted("ZooDeleted");
    ZKStringToken const name = action.getStringToken(kUIActionToken, ZKStringToken());
    unsigned int slot = 0;
    // The name is compared first, so readSlot runs, and may report, only for a known action. An
    // unknown name is ignored without a report.
    if (name == sZooSelected && readSlot(action, slot))
    {
        selectZoo(slot);
    }
    else if (name == sZooDeleted && readSlot(action, slot))
    {
        deleteZoo(slot);
    }
}

// Accepts an unsigned or a non-negative signed index. A signed -1 is refused before the cast,
// which would turn it into a huge number. With four slots, 3 passes and 4 is reported; the output
// has then already been written, so use it only after true.
bool QXGUIMainMenuListener::readSlot(IZKPropertyMap const& action, unsigned int& slot) const
{
    if (unsigned int const* const index = action.getPropertyPointerConst<unsigned int>(kIntValueToken))
    {
        slot = *index;
    }
    else if (int const* const signedIndex = action.getPropertyPointerConst<int>(kIntValueToken);
             signedIndex != nullptr && *signedIndex >= 0)
    {
        slot = static_cast<unsigned int>(*signedIndex);
    }
    else
    {
        mServices.errors.report("Main menu: a zoo action without a slot index in \"IntValue\" is ignored.");
        return false;
    }
    if (slot >= mServices.slots.getSlotCount())
    {
        std::string const line = "Main menu: slot " + std::to_string(slot) + " is not one of the " +
                                 std::to_string(mServices.slots.getSlotCount()) + " slots; the action is ignored.";
        mServices.errors.report(line.c_str());
        return false;
    }
    return true;
}

void QXGUIMainMenuListener::selectZoo(unsigned int slot)
{
    // The slot calls below take no index and act on the current slot, so it must be set first.
    mServices.slots.setSaveSlot(slot);
    // An empty slot is not read: its missing files would be reported as a failed load.
    bool const wasEmpty = mServices.slots.slotIsEmpty();
    if (wasEmpty || !mServices.slots.loadCurrentSlot())
    {
        mServices.instances.loadGameStartingInstancesConfig();
    }
    // The event depends on whether the slot was empty, not on whether loading worked: a filled
    // slot that fails to load gets the starting instances but still raises the saved-zoo event.
    handleEvent(wasEmpty ? QXGUITransitionEvents::kNewZooOrItem : QXGUITransitionEvents::kSavedZooOrItemChosen);
}

void QXGUIMainMenuListener::deleteZoo(unsigned int slot)
{
    // Clearing acts on the current slot, so the deleted slot becomes the selected one and stays so
    // afterwards.
    mServices.slots.setSaveSlot(slot);
    mServices.slots.clearCurrentSlot();
    send("hideSavingIcon");
}

void QXGUIMainMenuListener::send(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* arguments)
{
    if (mpLayout != nullptr)
    {
        mpLayout->sendCommand(function, arguments);
    }
}
