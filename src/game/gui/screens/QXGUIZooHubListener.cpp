/*
 * Fills the zoo hub layout on activation and turns the actions it reports into events for the
 * screen flow. Choosing a family and renaming the zoo have their own handling; the other known
 * actions are looked up in a table. Each event goes through the state machine, whose answer
 * decides whether the screen is left, and for which story, or stays to show a reward. The context
 * from before the transition is kept, because saving and paying for a family depend on it.
 */
#include "game/gui/screens/QXGUIZooHubListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/setting/IQXSaveGameManager.h"
#include "game/setting/QXZooData.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/save/IQXSaveGameSlots.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace
{
ZKStringToken const& zooHubLayoutName()
{
    static ZKStringToken const sName("ZooHub");
    return sName;
}
} // namespace

QXGUIZooHubListener::QXGUIZooHubListener(IZKUMessageHandler& bus, Services const& services)
    : QXGUIListenerBase(bus), mServices(services),
      mpLayout(services.gui.findUILayoutByName(zooHubLayoutName())), mStories(bus)
{
    // The updater is built on a reference to the layout, so it exists only if the layout was
    // found. Activation and showReward() test it before use, which also covers their use of
    // mpLayout.
    if (mpLayout != nullptr)
    {
        mUpdater.emplace(*mpLayout);
    }
    bus.subscribeToMessage(QXMessageTypes::ActivateZooHubScreen, this);
    addMessageIdToRegisterFor(QXMessageTypes::ZooHubGUIAction);
}

void QXGUIZooHubListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ActivateZooHubScreen)
    {
        handleActivate();
        return;
    }
    // Whatever is not the activation message is taken as an action, provided it carries a non-null
    // property map.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (carrier != nullptr && carrier->getVal())
    {
        handleAction(*carrier->getVal());
    }
}

void QXGUIZooHubListener::handleActivate()
{
    QXGUIListenerBase::handleActivate();
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, zooHubLayoutName()));
    // Without the layout the listener is still active and the open request has gone out, but there
    // is nothing to fill.
    if (!mUpdater)
    {
        return;
    }
    bool const first = mServices.flow.getCurrentContext() == QXGUIStateContexts::kFirstZooVisit;
    // The layout is told the context before the families: 0 for the first visit, 1 otherwise.
    mUpdater->setContext(first ? 0 : 1);
    sendFamilies(first);
    // On the first visit the families are sent with a cost of 0, so the token count is left out.
    if (!first)
    {
        mServices.ranks.sendTokenCount(*mpLayout);
    }
    mUpdater->setZooData(mServices.zoo.getZooName(), mServices.slots.getSaveSlot());
    // Comes last, once the context, families, name and slot have been sent.
    mUpdater->updateUI();
}

void QXGUIZooHubListener::handleDeactivate()
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, zooHubLayoutName()));
    QXGUIListenerBase::handleDeactivate();
}

// On the first visit every family is offered unlocked and free: the player picks the zoo's first.
// A locked family the player cannot afford shows its group name, one it can afford its unlock-me name.
void QXGUIZooHubListener::sendFamilies(bool first)
{
    QXAnimalGameData const& animals = mServices.animals;
    unsigned int const tokens = mServices.economy.getTokenUnlocksAvailable();
    for (IQXAnimalFamily const* family : animals.getFamilyList())
    {
        ZKStringToken const name = family->getFamilyName();
        ZKURefCountedConstPtr<IZKPropertyMap> const data = animals.getFamilyData(name);
        // A family without data is still listed, with an empty icon name.
        ZKString const icon = data ? data->getString(kIconNameToken, ZKString()) : ZKString();
        bool const unlocked = first || family->isUnlocked();
        int const cost = first ? 0 : animals.getFamilyUnlockCost(name);
        ZKUnicodeString groupName;
        ZKUnicodeString buttonName;
        ZKUnicodeString reward;
        animals.getFamilyGroupDisplayName(name, groupName);
        animals.getFamilyRewardDisplayText(name, reward);
        // With 3 tokens and a cost of 5 a locked family shows its group name; with 5 tokens the
        // test fails and it shows the unlock-me name. The cast keeps the comparison signed:
        // compared directly, an int cost of -1 would turn into a huge unsigned number.
        if (unlocked || static_cast<long long>(tokens) < cost)
        {
            buttonName = groupName;
        }
        else
        {
            animals.getFamilyUnlockMeDisplayName(name, buttonName);
        }
        // The third field is the locked flag, hence the negation.
        mUpdater->addAnimalFamily({name, buttonName, !unlocked, cost, icon, groupName, reward});
    }
}

void QXGUIZooHubListener::handleAction(IZKPropertyMap const& action)
{
    using Events = QXGUITransitionEvents::QXGUITransitionEventTypesEnum;
    static std::array<std::pair<ZKStringToken, Events>, 6> const sEvents = {{
        {ZKStringToken("backClicked"), QXGUITransitionEvents::kBack},
        {ZKStringToken("RewardDismissed"), QXGUITransitionEvents::kRewardDismissed},
        {ZKStringToken("photosClicked"), QXGUITransitionEvents::kPhotos},
        {ZKStringToken("awardsClicked"), QXGUITransitionEvents::kAwards},
        {ZKStringToken("statsClicked"), QXGUITransitionEvents::kStats},
        {ZKStringToken("tutorialClicked"), QXGUITransitionEvents::kTutorial},
    }};
    static ZKStringToken const sFamilySelected("AnimalFamilySelected");
    static ZKStringToken const sNameChanged("ZooNameChanged");
    ZKStringToken const name = action.getStringToken(kUIActionToken, ZKStringToken::sEmptyString);
    // A map without the action key yields the empty token, which matches no entry below, so the
    // message is ignored.
    if (name == sFamilySelected)
    {
        selectFamily(action);
        return;
    }
    if (name == sNameChanged)
    {
        // Renaming only updates the zoo data; it raises no event and the screen stays as it is.
        mServices.zoo.setZooName(action.getUnicodeString(kZooNameToken, ZKUnicodeString()));
        return;
    }
    // The search compares the first member of each pair, the action name. A name not in the table
    // falls through without effect.
    auto const found = std::ranges::find(sEvents, name, &std::pair<ZKStringToken, Events>::first);
    if (found != sEvents.end())
    {
        handleEvent(found->second);
    }
}

// A family the animal data does not know would be unlocked and shown as nothing: it is refused.
void QXGUIZooHubListener::selectFamily(IZKPropertyMap const& action)
{
    ZKStringToken const family = action.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString);
    auto const& families = mServices.animals.getFamilyList();
    // The empty name is refused before the list is searched.
    bool const known =
        !family.getStr().empty() && std::ranges::any_of(families, [&family](IQXAnimalFamily const* candidate)
                                                        { return candidate->getFamilyName() == family; });
    if (!known)
    {
        std::string const line =
            "Zoo hub: no animal family \"" + std::string(family.getStr().c_str()) + "\" to select; ignored.";
        mServices.errors.report(line.c_str());
        return;
    }
    // Must be set before the event is raised: goToViewingPen() and showReward(), both reached
    // through handleEvent(), read the current family back from the animal data.
    mServices.animals.setCurrentFamily(family);
    handleEvent(QXGUITransitionEvents::kSavedZooOrItemChosen);
}

void QXGUIZooHubListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    static ZKStringToken const sAwardsInstance("UI_Achievement_Browser");
    static ZKStringToken const sAwardsStory("ViewAchievements");
    static ZKStringToken const sPhotosInstance("UI_Photo_Gallery");
    static ZKStringToken const sPhotosStory("UIPhotoGallery");
    static ZKStringToken const sTutorialInstance("UI_Tutorial_Hub");
    static ZKStringToken const sTutorialStory("UITutorialHub");
    // Read before doTransition(), which may move the flow to another context. After a first visit,
    // goToViewingPen() would otherwise no longer see kFirstZooVisit and would charge for the
    // family.
    mSavedContext = mServices.flow.getCurrentContext();
    switch (mServices.flow.doTransition(event))
    {
    case QXGUITransitionActions::kToMainMenu:
        handleDeactivate();
        // Leaving for the main menu from a first visit skips the save; from other contexts the
        // save is requested before the story starts.
        if (mSavedContext != QXGUIStateContexts::kFirstZooVisit)
        {
            mServices.saves.saveAndPrepareForNextSetting(IQXSaveGameManager::kSaveAll, nullptr);
        }
        mStories.startStory(ZKStringToken("MainMenu"));
        break;
    case QXGUITransitionActions::kToFamilyHub:
        goToViewingPen(ZKStringToken("UIFamilyHub"));
        break;
    case QXGUITransitionActions::kToExhibitHub:
        goToViewingPen(ZKStringToken("UIExhibitHub"));
        break;
    case QXGUITransitionActions::kToAwards:
        handleDeactivate();
        mStories.transitionToSetting(sAwardsInstance, sAwardsStory);
        break;
    case QXGUITransitionActions::kToPhotoGallery:
        handleDeactivate();
        mStories.transitionToSetting(sPhotosInstance, sPhotosStory);
        break;
    case QXGUITransitionActions::kToZooStats:
        handleDeactivate();
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ShowZooStats));
        break;
    case QXGUITransitionActions::kShowFamilyReward:
        // The hub stays open and active here; the "RewardDismissed" action then raises the next
        // event.
        showReward();
        break;
    case QXGUITransitionActions::kToTutorialHub:
        handleDeactivate();
        mStories.transitionToSetting(sTutorialInstance, sTutorialStory);
        break;
    default:
        break;
    }
}

// The first family of a new zoo is free.
void QXGUIZooHubListener::goToViewingPen(ZKStringToken const& story)
{
    ZKStringToken const& family = mServices.animals.getCurrentFamily();
    // Optional service: without it the unlock and the change of story still take place.
    if (mServices.preparer != nullptr)
    {
        mServices.preparer->setCurrentFamily(family);
        mServices.preparer->setAnimalEditorSettingInInstanceData(family);
    }
    IQXAnimalFamily const* const record = mServices.animals.getFamily(family);
    // A family already unlocked is not unlocked again, and one without a record is passed over.
    if (record != nullptr && !record->isUnlocked())
    {
        // The second argument is false only if the hub was in its first-visit context when the
        // event came in.
        mServices.economy.unlockAnimalFamily(family, mSavedContext != QXGUIStateContexts::kFirstZooVisit);
    }
    handleDeactivate();
    mStories.transitionToViewingPen(story);
}

void QXGUIZooHubListener::showReward()
{
    // Also reached when the layout was not found; there is then nowhere to show the text.
    if (!mUpdater)
    {
        return;
    }
    ZKUnicodeString reward;
    mServices.animals.getFamilyRewardDisplayText(mServices.animals.getCurrentFamily(), reward);
    mUpdater->setRewardData(reward);
}
