/*
 * Shows one stored animal, identified by the GUID in the activation message, and leads from there
 * to the next screen. The GUID and the place it is stored in are kept as members, and the animal's
 * map is fetched anew through storedAnimal whenever it is needed. Drawing the layout is left to
 * the shared updater, while this class handles the pen and the user's actions. Each action becomes
 * a transition event, and the state machine's answer decides which screen is activated next.
 * Deactivation resets the GUID, so anything that needs it has to run before.
 */
#include "game/gui/screens/QXGUIAnimalInfoScreenListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXReEditRequest.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <string>

QXGUIAnimalInfoScreenListener::QXGUIAnimalInfoScreenListener(QXGUI3DAnimalViewHandlerParams const& params,
                                                             QXGUIAnimalInfoScreenUpdater& updater,
                                                             QXGUIStateMachine& flow)
    : QXGUI3DAnimalViewHandler(params), mUpdater(updater), mFlow(flow)
{
    params.bus.subscribeToMessage(QXMessageTypes::ActivateAnimalInfoScreen, this);
    addMessageIdToRegisterFor(QXMessageTypes::AnimalInfoAction);
    addMessageIdToRegisterFor(QXMessageTypes::ChangeBackstory);
}

void QXGUIAnimalInfoScreenListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivateAnimalInfoScreen)
    {
        auto const* const animal = dynamic_cast<ZKUIntMessage const*>(&message);
        // An activation without an integer gives GUID 0, which storedAnimal treats as no animal.
        mShownGUID = animal != nullptr ? static_cast<unsigned int>(animal->getValue()) : 0u;
        // Both members must be set before handleActivate, which looks the animal up by place and
        // GUID.
        mPlace = getParams().instances.getSettingIDForInstanceByGUID(mShownGUID);
        handleActivate();
    }
    else if (type == QXMessageTypes::AnimalInfoAction)
    {
        handleAction(message);
    }
    else if (type == QXMessageTypes::ChangeBackstory)
    {
        ZKURefCountedPtr<IZKPropertyMap> const animal = storedAnimal();
        if (animal)
        {
            // Changes the map fetched from the instance manager; with no animal to fetch, the new
            // text is dropped.
            QXGUIAnimalInfoScreenUpdater::handleChangeBackstoryMessage(*animal, message);
        }
    }
}

void QXGUIAnimalInfoScreenListener::handleActivate()
{
    QXGUI3DAnimalViewHandler::handleActivate();
    QXGUI3DAnimalViewUIPreparer& preparer = getParams().preparer;
    preparer.prepareAnimalViewSetting();
    preparer.setAnimalAsAudible(false);
    setEntityUsingInstanceName();
    ZKURefCountedPtr<IZKPropertyMap> const animal = storedAnimal();
    // The base class is already active at this point, so a missing animal stops the info layout
    // from opening but not the handling of actions.
    if (!animal)
    {
        std::string const line = "Animal info screen: no stored animal " + std::to_string(mShownGUID) +
                                 "; the screen stays closed.";
        getParams().errors.report(line.c_str());
        return;
    }
    convertAnimalToMatchAllData(*animal, true);
    // Visible first, then update: the updater sends nothing until opening has given it a layout.
    mUpdater.setAnimalInfoScreenVisibleState(true);
    mUpdater.updateAnimalInfoScreen(*animal, mPlace, QXGUIAnimalInfoScreenUpdater::kInfoContextBrowse);
}

void QXGUIAnimalInfoScreenListener::handleDeactivate()
{
    QXGUI3DAnimalViewHandler::handleDeactivate();
    // The layout may never have opened, as when the animal was missing, and then there is nothing
    // to close.
    if (mUpdater.isOpen())
    {
        mUpdater.setAnimalInfoScreenVisibleState(false);
    }
    mShownGUID = 0;
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalInfoScreenListener::storedAnimal() const
{
    return mShownGUID != 0 ? getParams().instances.getEntityInstanceByGUID(mPlace, mShownGUID) : nullptr;
}

void QXGUIAnimalInfoScreenListener::handleAction(ZKUMessage const& message)
{
    static ZKStringToken const sBack("Back");
    static ZKStringToken const sEdit("Edit");
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = carrier != nullptr ? carrier->getVal() : nullptr;
    ZKStringToken const name =
        map ? map->getStringToken(kUIActionToken, ZKStringToken::sEmptyString) : ZKStringToken::sEmptyString;
    // A message without a map, or a map without an action, yields the empty name and counts as
    // "Back", so the player can still leave. Other unknown names are ignored.
    if (name == sBack || name.empty())
    {
        handleEvent(QXGUITransitionEvents::kBack);
    }
    else if (name == sEdit)
    {
        handleEvent(QXGUITransitionEvents::kEdit);
    }
}

void QXGUIAnimalInfoScreenListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    // The flow chooses the destination: the same "Back" can end in the gallery or in a hub,
    // depending on what the state machine returns.
    switch (mFlow.doTransition(event))
    {
    case QXGUITransitionActions::kToAnimalEditor:
        // The request must go out before leaveFor, whose handleDeactivate sets mShownGUID to 0;
        // sent afterwards, it would name no animal.
        QXReEditRequest::send(getMessageHandler(), mShownGUID);
        leaveFor(QXMessageTypes::ActivateAnimalEditor);
        break;
    case QXGUITransitionActions::kToAnimalGallery:
        leaveFor(QXMessageTypes::ActivateAnimalGalleryScreen);
        break;
    case QXGUITransitionActions::kToFamilyHub:
        leaveFor(QXMessageTypes::ActivateFamilyHubScreen);
        break;
    case QXGUITransitionActions::kToExhibitHub:
        leaveFor(QXMessageTypes::ActivateExhibitHubScreen);
        break;
    default:
        // Any other result leaves this screen open and active.
        break;
    }
}

void QXGUIAnimalInfoScreenListener::leaveFor(unsigned int activation)
{
    // This screen closes and gives up its animal before the next one hears its activation.
    handleDeactivate();
    getMessageHandler().dispatchMessage(ZKUMessage(activation));
}
