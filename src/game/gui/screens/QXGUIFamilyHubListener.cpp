/*
 * Opens the family screen, fills it once from the current family's data and turns the movie's
 * clicks into state machine events. The state machine's answer, not the click, decides where to
 * go. Each exit closes this layout before the next screen or story starts, and the next opening
 * reads the family afresh.
 */
#include "game/gui/screens/QXGUIFamilyHubListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <array>
#include <utility>

namespace
{
ZKStringToken const& familyHubLayoutName()
{
    static ZKStringToken const sName("FamilyHub");
    return sName;
}
} // namespace

QXGUIFamilyHubListener::QXGUIFamilyHubListener(IZKUMessageHandler& bus, Services const& services)
    : QXGUIListenerBase(bus), mServices(services), mpLayout(services.gui.findUILayoutByName(familyHubLayoutName())),
      mStories(bus), mExhibitName(QXScreenArguments::make({kPropertyType_unicodestring}))
{
    // Activation has to be heard while the screen is closed, so it is subscribed here; the movie's
    // actions are registered through the base class.
    bus.subscribeToMessage(QXMessageTypes::ActivateFamilyHubScreen, this);
    addMessageIdToRegisterFor(QXMessageTypes::FamilyHubGUIAction);
}

void QXGUIFamilyHubListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ActivateFamilyHubScreen)
    {
        handleActivate();
        return;
    }
    // Messages other than the activation are expected to carry the action as a property map;
    // without one they are ignored.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (carrier != nullptr && carrier->getVal())
    {
        handleAction(*carrier->getVal());
    }
}

void QXGUIFamilyHubListener::handleActivate()
{
    QXGUIListenerBase::handleActivate();
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, familyHubLayoutName()));
    // The screen counts as activated even when the layout was not found; only the sending of its
    // data is skipped.
    if (mpLayout == nullptr)
    {
        return;
    }
    ZKStringToken const& family = mServices.animals.getCurrentFamily();
    // The name and the rank are those of the adult exhibit, even for a player who then goes on to
    // the nursery.
    ZKStringToken const& exhibit = mServices.animals.getFamilyAdultInstance(family);
    if (mExhibitName)
    {
        // The argument vector is made once with a single Unicode string element, which is
        // overwritten before each send.
        mExhibitName->at(0)->get<ZKUnicodeString>() = mServices.instances.getSettingDisplayName(exhibit);
        mpLayout->sendCommand("setExhibitName", &mExhibitName);
    }
    mServices.ranks.sendKeeperRank(*mpLayout, mServices.instances.getSettingIDForInstanceID(exhibit));
    if (mServices.cap.isFull(family))
    {
        mpLayout->sendCommand("disableNewButton", nullptr);
    }
    // The group name is returned through the second argument, so the string must exist before the
    // call.
    ZKUnicodeString groupName;
    mServices.animals.getFamilyGroupDisplayName(family, groupName);
    mServices.ranks.sendAnimalLayoutData(*mpLayout, groupName);
}

void QXGUIFamilyHubListener::handleDeactivate()
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, familyHubLayoutName()));
    QXGUIListenerBase::handleDeactivate();
}

// A family at its cap still reaches the editor when the movie sends "newClicked"; only the button is
// disabled.
void QXGUIFamilyHubListener::handleAction(IZKPropertyMap const& action)
{
    using Events = QXGUITransitionEvents::QXGUITransitionEventTypesEnum;
    // Built on the first call. A click whose name is not in the table runs through the loop below
    // without effect.
    static std::array<std::pair<ZKStringToken, Events>, 5> const sActions = {{
        {ZKStringToken("viewClicked"), QXGUITransitionEvents::kView},
        {ZKStringToken("nurseryClicked"), QXGUITransitionEvents::kNursery},
        {ZKStringToken("exhibitClicked"), QXGUITransitionEvents::kExhibit},
        {ZKStringToken("zooMapClicked"), QXGUITransitionEvents::kZooMap},
        {ZKStringToken("newClicked"), QXGUITransitionEvents::kNewZooOrItem},
    }};
    ZKStringToken const& name = action.getStringToken(kUIActionToken, ZKStringToken::sEmptyString);
    for (auto const& [actionName, event] : sActions)
    {
        if (name == actionName)
        {
            handleEvent(event);
            return;
        }
    }
}

void QXGUIFamilyHubListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    static ZKStringToken const sToZooHub("TransitionToZooHub");
    switch (mServices.flow.doTransition(event))
    {
    case QXGUITransitionActions::kToZooHub:
        // The screen is closed first, then the pen is cleared if there is one, and only then does
        // the story that leads to the zoo hub start.
        handleDeactivate();
        if (mServices.pen != nullptr)
        {
            mServices.pen->unprepareAnimalViewSetting();
        }
        mStories.startStory(sToZooHub);
        break;
    case QXGUITransitionActions::kToExhibitHub:
        // No argument tells exhibit from nursery: the exhibit hub reads that from the state
        // machine's context.
        leaveFor(QXMessageTypes::ActivateExhibitHubScreen);
        break;
    case QXGUITransitionActions::kToAnimalGallery:
        leaveFor(QXMessageTypes::ActivateAnimalGalleryScreen);
        break;
    case QXGUITransitionActions::kToAnimalEditor:
        leaveFor(QXMessageTypes::ActivateAnimalEditor);
        break;
    // An answer with no case here leaves the screen open and sends nothing.
    default:
        break;
    }
}

// The close message goes out before the activation, so this layout is told to close before the
// next one is told to open.
void QXGUIFamilyHubListener::leaveFor(unsigned int activation)
{
    handleDeactivate();
    getMessageHandler().dispatchMessage(ZKUMessage(activation));
}
