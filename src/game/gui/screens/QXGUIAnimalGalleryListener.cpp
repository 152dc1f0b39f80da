/*
 * Runs the animal gallery screen. Activation sets the input mode, opens the layout and fills it
 * through the slot updater and rank updater; after that, the player's actions arrive as property
 * maps and are turned into events for the GUI state machine, whose answer decides which screen
 * comes next. The selected animal's GUID is the state that ties this together: it can be set by
 * message before the screen opens, is changed by a click, and is read when the gallery is left. A
 * value of 0 means that no animal is selected.
 */
#include "game/gui/screens/QXGUIAnimalGalleryListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXReEditRequest.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/photo/IQXAnimalExporter.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "input/eZKInputMode.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>

namespace
{
constexpr eAllocBucket kAllocBucketGallery = static_cast<eAllocBucket>(64);
} // namespace

// The one name used to find, open and close the layout. It lives in a function static, so the
// returned reference stays valid.
ZKStringToken const& QXGUIAnimalGalleryListener::getLayoutName()
{
    static ZKStringToken const sName("AnimalGallery");
    return sName;
}

// The layout is looked up once, here, so it has to be known to the GUI manager by now; the pointer
// is tested before filling. Activation and selection messages are subscribed to directly, because
// they have to arrive while the gallery is closed, whereas the action message goes through the
// base class.
QXGUIAnimalGalleryListener::QXGUIAnimalGalleryListener(IZKUMessageHandler& bus, Services const& services)
    : QXGUIListenerBase(bus), mServices(services), mpLayout(services.gui.findUILayoutByName(getLayoutName())),
      mContext(QXScreenArguments::make({kPropertyType_int})),
      mNewAnimalText(QXScreenArguments::make({kPropertyType_unicodestring})),
      mInputMode(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGallery))
{
    // Built once and sent again at each activation. Without the map, the input mode is left as it
    // is.
    if (mInputMode)
    {
        mInputMode->setProperty(kInputModeToken, static_cast<int>(ZKIM_ANIMALEDITOR), kAllocBucketGallery);
        mInputMode->setProperty(kPlayerIDToken, 0, kAllocBucketGallery);
    }
    bus.subscribeToMessage(QXMessageTypes::ActivateAnimalGalleryScreen, this);
    bus.subscribeToMessage(QXMessageTypes::SetEditedAnimalID, this);
    addMessageIdToRegisterFor(QXMessageTypes::AnimalGalleryGUIAction);
}

void QXGUIAnimalGalleryListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivateAnimalGalleryScreen)
    {
        handleActivate();
        return;
    }
    if (type == QXMessageTypes::SetEditedAnimalID)
    {
        auto const* const edited = dynamic_cast<ZKUGUIDMessage const*>(&message);
        // A message of another class clears the selection. A GUID received before activation is
        // the animal that fillGallery puts the focus on.
        mSelected = edited != nullptr ? edited->getGUID() : 0u;
        return;
    }
    // Any other message type is taken for a gallery action and is ignored unless it carries a
    // property map.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (carrier != nullptr && carrier->getVal())
    {
        handleAction(*carrier->getVal());
    }
}

void QXGUIAnimalGalleryListener::handleActivate()
{
    QXGUIListenerBase::handleActivate();
    if (mInputMode)
    {
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mInputMode));
    }
    // Opening is requested before the layout pointer is tested, and the fill commands follow it.
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, getLayoutName()));
    if (mpLayout == nullptr)
    {
        return;
    }
    // The context gives at most one of the two flags: kBaby makes it a nursery, kBrowseFamily
    // means the player came from the family hub, and any other context sets neither.
    QXGUIStateContexts::QXGUIStateContextTypesEnum const context = mServices.flow.getCurrentContext();
    fillGallery(*mpLayout, context == QXGUIStateContexts::kBaby,
                context == QXGUIStateContexts::kBrowseFamily);
}

// Sends everything the screen shows, in order, and finishes with "updateUI" once all records and
// texts have been sent.
void QXGUIAnimalGalleryListener::fillGallery(IZKGUILayout& layout, bool nursery, bool fromFamilyHub)
{
    if (mContext)
    {
        mContext->at(0)->get<int>() = 0;
        layout.sendCommand("setCurrentContext", &mContext);
    }
    ZKStringToken const& family = mServices.animals.getCurrentFamily();
    // One of the two branches writes the banner, and it has to do so before the rank updater sends
    // it.
    ZKUnicodeString banner;
    if (nursery)
    {
        mServices.animals.getFamilyBabyGalleryDisplayText(family, banner);
        layout.sendCommand("isNursery", nullptr);
    }
    else
    {
        mServices.animals.getFamilyBannerDisplayName(family, banner);
    }
    mServices.ranks.sendAnimalLayoutData(layout, banner);
    mServices.ranks.sendTokenCount(layout);
    // From the family hub no exhibit is being filled, so an empty ID is passed. An animal standing
    // in the pen's exhibit is then marked as elsewhere (2) and not as in this exhibit (1), and so
    // is not flagged for being there already.
    ZKStringToken const& exhibit =
        fromFamilyHub ? ZKStringToken::sEmptyString : mServices.pen.getExhibitInstance();
    mServices.slotUpdater.updateGallerySlotDataInUI(layout, family, exhibit, nursery);
    // Follows the gallery update, because the focus refers to an item that was added there.
    if (mSelected != 0)
    {
        mServices.slotUpdater.updateSelectedGalleryItemInUI(layout, mSelected);
    }
    if (mServices.exporter.isValid())
    {
        layout.sendCommand("showImportButton", nullptr);
    }
    if (mNewAnimalText)
    {
        // The hint is written straight into the argument vector that is sent next.
        mServices.animals.getFamilyNewAnimalHintDisplayText(family,
                                                            mNewAnimalText->at(0)->get<ZKUnicodeString>());
        layout.sendCommand("setNewAnimalText", &mNewAnimalText);
    }
    layout.sendCommand("updateUI", nullptr);
}

// Undoes activation in reverse: the layout is closed first, then the base class deactivates. The
// transitions call it too, before they start the next screen.
void QXGUIAnimalGalleryListener::handleDeactivate()
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, getLayoutName()));
    QXGUIListenerBase::handleDeactivate();
}

void QXGUIAnimalGalleryListener::handleAction(IZKPropertyMap const& action)
{
    static ZKStringToken const sNew("newClicked");
    static ZKStringToken const sBack("backClicked");
    static ZKStringToken const sSelected("GallerySlotSelected");
    static ZKStringToken const sUnlocked("GallerySlotUnlocked");
    static ZKStringToken const sImport("importClicked");
    // An action without a name gives the empty token, which matches none of the branches, so it is
    // ignored.
    ZKStringToken const name = action.getStringToken(kUIActionToken, ZKStringToken::sEmptyString);
    if (name == sNew)
    {
        handleEvent(QXGUITransitionEvents::kNewZooOrItem);
    }
    else if (name == sBack)
    {
        handleEvent(QXGUITransitionEvents::kBack);
    }
    else if (name == sSelected)
    {
        selectSlot(action);
    }
    else if (name == sUnlocked)
    {
        unlockStarAnimal(action.getUnsignedInt(kGUISlotIDToken, 0u));
    }
    else if (name == sImport)
    {
        // Import does not go through the state machine: the gallery closes itself and starts the
        // import screen, with the selection unchanged.
        handleDeactivate();
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalImportScreen));
    }
}

// The slot id is the animal's GUID, 0 for an empty place. An animal that is not stored, or a star
// animal still locked, cannot go into a slot: the choice is refused with a report.
void QXGUIAnimalGalleryListener::selectSlot(IZKPropertyMap const& action)
{
    unsigned int const guid = action.getUnsignedInt(kGUISlotIDToken, 0u);
    if (guid == 0)
    {
        // An empty place starts a new animal. Clearing the selection first keeps handleEvent from
        // asking the editor to re-edit the previous one.
        mSelected = 0;
        handleEvent(QXGUITransitionEvents::kNewZooOrItem);
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const animal = mServices.instances.getEntityInstanceByGUID(guid);
    bool const star = animal && animal->getBool(kIsStarAnimalToken, false);
    ZKIdentifier const& unlock =
        animal ? animal->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier)
               : ZKIdentifier::sInvalidIdentifier;
    // The lock matters only for a star animal with a valid unlock ID. An ordinary animal is
    // accepted without asking the unlock manager, and so is a star animal without such an ID.
    if (!animal || (star && unlock.isValid() && !mServices.economy.getUnlockManager().isUnlocked(unlock)))
    {
        std::string const line = "Animal gallery: animal " + std::to_string(guid) +
                                 (animal ? " is still locked" : " is not in the gallery") + "; ignored.";
        mServices.errors.report(line.c_str());
        return;
    }
    // Set before the event is raised, because handleEvent reads it for the message to the next
    // screen.
    mSelected = guid;
    bool const fromFamilyHub = mServices.flow.getCurrentContext() == QXGUIStateContexts::kBrowseFamily;
    // Only a star animal clicked while browsing from the family hub leads to kInfo; an ordinary
    // animal there, or a star animal chosen for an exhibit, gives kSavedZooOrItemChosen.
    handleEvent(fromFamilyHub && star ? QXGUITransitionEvents::kInfo
                                      : QXGUITransitionEvents::kSavedZooOrItemChosen);
}

// With too few tokens the economy spends nothing and the animal stays locked.
void QXGUIAnimalGalleryListener::unlockStarAnimal(unsigned int guid)
{
    // A GUID of 0 is not looked up. That case, an unknown animal and an animal without an unlock
    // ID all end with the invalid identifier, and no tokens are spent.
    ZKURefCountedPtr<IZKPropertyMap> const animal =
        guid != 0 ? mServices.instances.getEntityInstanceByGUID(guid) : nullptr;
    ZKIdentifier const& unlock =
        animal ? animal->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier)
               : ZKIdentifier::sInvalidIdentifier;
    if (unlock.isValid())
    {
        mServices.economy.unlockWithTokens(unlock);
    }
}

// The state machine picks the action from the event and its own context. In each case handled
// here, the gallery is closed before the next screen is activated.
void QXGUIAnimalGalleryListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    IZKUMessageHandler& bus = getMessageHandler();
    switch (mServices.flow.doTransition(event))
    {
    case QXGUITransitionActions::kToAnimalInfo:
        handleDeactivate();
        // The selection is kept on the way to the info screen, so the gallery can put the focus on
        // the same animal if it is opened again.
        bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::ActivateAnimalInfoScreen, mSelected));
        break;
    case QXGUITransitionActions::kToAnimalEditor:
        // With a selection the editor is asked to re-edit that animal, and this goes out before
        // the editor is activated. With 0 no such request is sent, which is the case for a new
        // animal.
        if (mSelected != 0)
        {
            QXReEditRequest::send(bus, mSelected);
        }
        handleDeactivate();
        bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalEditor));
        break;
    case QXGUITransitionActions::kToFamilyHub:
        handleDeactivate();
        bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateFamilyHubScreen));
        // The visit ends here, so the next opening starts without a focused animal unless a new ID
        // is sent.
        mSelected = 0;
        break;
    case QXGUITransitionActions::kToExhibitHub:
        handleDeactivate();
        // The choice is delivered before the hub is activated. With GUID 42 selected,
        // SetAnimalInSlot carries 42, then the hub is started and the selection returns to 0; with
        // nothing selected, only the hub is started.
        if (mSelected != 0)
        {
            bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::SetAnimalInSlot, mSelected));
        }
        bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateExhibitHubScreen));
        mSelected = 0;
        break;
    // An action with no case here leaves the gallery open and the selection as it is.
    default:
        break;
    }
}
