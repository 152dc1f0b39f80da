/*
 * Runs the tutorial hub screen and decides on activation whether it opens at all. In two contexts
 * of the screen flow it raises an event at once and leaves the layout closed; in the others it
 * opens the layout and may start the movie. Events go to the state machine, and the action it
 * returns picks the next story or message. The record of the tutorial having been shown is held by
 * reference and steers both the detour and the movie.
 */
#include "game/gui/screens/QXGUITutorialHubListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/QXTutorialShown.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kAllocBucketScreens = static_cast<eAllocBucket>(64);

ZKStringToken const& tutorialHubLayoutName()
{
    static ZKStringToken const sName("TutorialHub");
    return sName;
}
} // namespace

QXGUITutorialHubListener::QXGUITutorialHubListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                   QXGUIStateMachine& flow, QXViewingPenData const& pen,
                                                   QXTutorialShown& tutorialShown)
    : QXGUIListenerBase(bus), mGUI(gui), mFlow(flow), mPen(pen), mTutorialShown(tutorialShown), mStories(bus),
      mStopMusic(ZKPropertyMapFactory().createPropertyMap(kAllocBucketScreens))
{
    // The map is filled once here and sent again on later deactivations. If it could not be made,
    // handleDeactivate() skips the music message.
    if (mStopMusic)
    {
        mStopMusic->setProperty(kMusicPackageNameToken, ZKIdentifier(ZKStringToken("TutorialMusic")),
                                kAllocBucketScreens);
    }
    bus.subscribeToMessage(QXMessageTypes::ActivateTutorialHubScreen, this);
    bus.subscribeToMessage(ZKAMsg::InitializeDeveloperMode, this);
    addMessageIdToRegisterFor(QXMessageTypes::TutorialHubExited);
}

void QXGUITutorialHubListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivateTutorialHubScreen)
    {
        handleActivate();
    }
    else if (type == QXMessageTypes::TutorialHubExited)
    {
        handleEvent(QXGUITransitionEvents::kBack);
    }
    else if (type == ZKAMsg::InitializeDeveloperMode)
    {
        // From here on the check context raises kPlay instead of kTutorial, and opening the hub no
        // longer starts the movie.
        mTutorialShown.setShown();
    }
}

void QXGUITutorialHubListener::handleActivate()
{
    // Must come first: the events raised below can lead to handleDeactivate() before this function
    // returns, and the base class would then be deactivated before it was activated.
    QXGUIListenerBase::handleActivate();
    switch (mFlow.getCurrentContext())
    {
    case QXGUIStateContexts::kCheckTutorial:
        handleEvent(mTutorialShown.wasShown() ? QXGUITransitionEvents::kPlay : QXGUITransitionEvents::kTutorial);
        break;
    case QXGUIStateContexts::kHintToTutorial:
        handleEvent(QXGUITransitionEvents::kRewardDismissed);
        break;
    default:
        // The open request goes out ahead of the commands that playTutorialOnFirstVisit() sends to
        // the same layout.
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, tutorialHubLayoutName()));
        playTutorialOnFirstVisit();
        break;
    }
}

// No CloseGUI: the tutorial movie closes its own layout.
void QXGUITutorialHubListener::handleDeactivate()
{
    // Also reached from the check and hint contexts, where this activation did not open the
    // layout.
    if (mStopMusic)
    {
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::DeactivateMusicPackage, mStopMusic));
    }
    QXGUIListenerBase::handleDeactivate();
}

void QXGUITutorialHubListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    static ZKStringToken const sToZooHub("TransitionToZooHub");
    static ZKStringToken const sTutorialHubInstance("UI_Tutorial_Hub");
    static ZKStringToken const sTutorialHubStory("UITutorialHub");
    // The branches that leave the screen deactivate first, so the music message goes out before
    // the next story is started. Actions not listed here do nothing.
    switch (mFlow.doTransition(event))
    {
    case QXGUITransitionActions::kToZooHub:
        handleDeactivate();
        mStories.startStory(sToZooHub);
        break;
    case QXGUITransitionActions::kBackIntoExhibit:
        handleDeactivate();
        mStories.transitionToExhibit(mPen.getExhibitInstance());
        break;
    case QXGUITransitionActions::kToTutorialHub:
        handleDeactivate();
        mStories.transitionToSetting(sTutorialHubInstance, sTutorialHubStory);
        break;
    case QXGUITransitionActions::kShowHintScreen:
        // Only the message is sent; handleDeactivate() is not called on this path.
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ShowHintScreen));
        break;
    default:
        break;
    }
}

void QXGUITutorialHubListener::playTutorialOnFirstVisit()
{
    if (mTutorialShown.wasShown())
    {
        return;
    }
    // The mode is sent as a bool, so 1 becomes true; the movie command takes an int, so its 0
    // stays a number.
    send("setTutorialMode", kPropertyType_bool, 1);
    send("playTutorialMovie", kPropertyType_int, 0);
    // Makes the next call return at the test above.
    mTutorialShown.setShown();
}

// Sends one command with a single argument. The value travels as an int and is stored according to
// type; whatever is not bool is written as int, so callers may pass only kPropertyType_bool or
// kPropertyType_int.
void QXGUITutorialHubListener::send(char const* function, ZKPropertyType type, int value)
{
    IZKGUILayout* const layout = mGUI.findUILayoutByName(tutorialHubLayoutName());
    ZKURefCountedPtr<IZKPropertyVector> const arguments = QXScreenArguments::make({type});
    // A missing layout or argument vector drops the command without a report.
    if (layout == nullptr || !arguments)
    {
        return;
    }
    if (type == kPropertyType_bool)
    {
        arguments->at(0)->get<bool>() = value != 0;
    }
    else
    {
        arguments->at(0)->get<int>() = value;
    }
    layout->sendCommand(function, &arguments);
}
