/*
 * Announces completed tasks and handles a few messages around the achievement screens. A
 * completion is checked on arrival, then either handled at once or queued while a magic moment
 * runs and handled when it finishes. Handling broadcasts the rewards, then opens the promotion
 * dialog for an exhibit rank task or shows a popup for other tasks. Leaving the achievement
 * browser is also answered here, by asking the state machine where to go back to.
 */
#include "game/gui/screens/QXGUIAchievementNotificationListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStoryIDs.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/tasks/IZKTaskSource.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"

#include <string>

namespace
{
constexpr eAllocBucket kAllocBucketPromotion = static_cast<eAllocBucket>(12);
constexpr eAllocBucket kAllocBucketCategory = static_cast<eAllocBucket>(4);

// Used in two ways: as the tag list to test a task against, and, through its first element, as the
// group sent with a global popup. It must therefore keep at least one entry.
IZKAGameTask::Tags const& globalTag()
{
    static IZKAGameTask::Tags const sTags{ZKIdentifier(ZKStringToken("Global"))};
    return sTags;
}

IZKAGameTask::Tags const& exhibitRankTag()
{
    static IZKAGameTask::Tags const sTags{ZKIdentifier(ZKStringToken("ExhibitRank"))};
    return sTags;
}
} // namespace

QXGUIAchievementNotificationListener::QXGUIAchievementNotificationListener(
    IZKUMessageHandler& bus, IZKSettingManager const& settings, IZKTaskSource const& tasks,
    IZKGUIManager& gui, QXGUIStateMachine& flow, IZKErrorHandler& errors)
    : ZKUListener(bus), mSettings(settings), mTasks(tasks),
      mpPopups(gui.findUILayoutByName(ZKStringToken("AchievementPopups"))), mFlow(flow),
      mPopup(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_string,
                                      kPropertyType_Identifier, kPropertyType_Identifier})),
      mStories(bus), mErrors(errors)
{
    for (unsigned int type :
         {ZKAMsg::AchievementCompleted, QXMessageTypes::EnableShowAllAchievements,
          QXMessageTypes::RequestShowAllAchievements, QXMessageTypes::ShowExhibitAchievements,
          QXMessageTypes::InventoryScreenActivated, QXMessageTypes::InventoryScreenDeactivated,
          QXMessageTypes::ExitAchievementBrowserScreen, ZKAMsg::MagicMomentStarted,
          ZKAMsg::MagicMomentFinished})
    {
        bus.subscribeToMessage(type, this);
    }
}

void QXGUIAchievementNotificationListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // The casts look at the message's real class, so a message with the right type id but the
    // wrong payload matches no branch that needs the payload and is ignored.
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (type == ZKAMsg::AchievementCompleted && request != nullptr && request->getVal())
    {
        completed(*request->getVal());
    }
    else if (type == QXMessageTypes::ShowExhibitAchievements && request != nullptr && request->getVal())
    {
        showExhibitAchievements(request->getVal());
    }
    else if (auto const* const flag = dynamic_cast<ZKUBoolMessage const*>(&message);
             type == QXMessageTypes::EnableShowAllAchievements && flag != nullptr)
    {
        // Requests to show all achievements are answered only while this flag is true; otherwise
        // they are dropped, not kept for later.
        mShowAllEnabled = flag->getValue();
    }
    else if (type == QXMessageTypes::RequestShowAllAchievements && mShowAllEnabled)
    {
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ShowAllAchievements));
    }
    else if (type == QXMessageTypes::InventoryScreenActivated ||
             type == QXMessageTypes::InventoryScreenDeactivated)
    {
        // Opening the inventory hides the popups and closing it brings them back.
        setPopupVisible(type == QXMessageTypes::InventoryScreenDeactivated);
    }
    else if (type == ZKAMsg::MagicMomentStarted)
    {
        mMagicMomentRunning = true;
    }
    else if (type == ZKAMsg::MagicMomentFinished)
    {
        // Cleared before the queue is played, so a completion that arrives from here on is handled
        // directly instead of joining the queue.
        mMagicMomentRunning = false;
        playQueue();
    }
    else if (type == QXMessageTypes::ExitAchievementBrowserScreen)
    {
        leaveBrowser();
    }
}

// A completion that names no task the game knows would announce nothing: it is reported once, on
// arrival, and never queued.
void QXGUIAchievementNotificationListener::completed(IZKPropertyMap const& request)
{
    ZKIdentifier const& task =
        request.getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier::sInvalidIdentifier);
    if (mTasks.findTaskByID(task) == nullptr)
    {
        std::string const report =
            task.isValid()
                ? "Achievement completed: no task is named \"" +
                      std::string(task.getToken().getStr().c_str()) + "\"; nothing is announced."
                : std::string("Achievement completed: the message names no task (\"TaskID\"); nothing is "
                              "announced.");
        mErrors.report(report.c_str());
        return;
    }
    // The id was checked above, so the queue holds only tasks that were known when they arrived.
    if (mMagicMomentRunning)
    {
        queue(task);
        return;
    }
    handleCompletion(task);
}

void QXGUIAchievementNotificationListener::queue(ZKIdentifier const& task)
{
    // Sent for each queued task but lifted once in playQueue(): three completions during a moment
    // send true three times and false once.
    getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ProhibitPauseMenu, true));
    mQueue.push_back(task);
}

// Handling may queue nothing (the moment is over), so the queue is walked by index and emptied
// once at the end.
void QXGUIAchievementNotificationListener::playQueue()
{
    for (std::size_t i = 0; i < mQueue.size(); ++i)
    {
        handleCompletion(mQueue[i]);
    }
    mQueue.clear();
    // Also sent when nothing was queued, as each finished moment passes through here.
    getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ProhibitPauseMenu, false));
}

void QXGUIAchievementNotificationListener::handleCompletion(ZKIdentifier const& id)
{
    // The queue keeps ids rather than pointers, so the task is looked up again when its turn
    // comes. One that can no longer be found is passed over silently.
    IZKAGameTask* const task = mTasks.findTaskByID(id);
    if (task == nullptr)
    {
        return;
    }
    task->getUIData(mUIData);
    // Only amounts of at least one are broadcast: 2 stars and 0 tokens send EarnedStars with 2 and
    // no EarnedTokens. The rewards go out before the dialog or popup.
    if (mUIData.starsTotal >= 1)
    {
        getMessageHandler().dispatchMessage(
            ZKUIntMessage(QXMessageTypes::EarnedStars, static_cast<int>(mUIData.starsTotal)));
    }
    if (mUIData.tokenAward >= 1)
    {
        getMessageHandler().dispatchMessage(
            ZKUIntMessage(ZKAMsg::EarnedTokens, static_cast<int>(mUIData.tokenAward)));
    }
    // The promotion dialog takes the place of the popup. The return lies outside the inner check,
    // so an exhibit rank task shows no popup even when the property map could not be made.
    if (hasTag(*task, exhibitRankTag()))
    {
        ZKURefCountedPtr<IZKPropertyMap> const promotion =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketPromotion);
        if (promotion)
        {
            promotion->setProperty(kTaskIDToken, id, kAllocBucketPromotion);
            getMessageHandler().dispatchMessage(
                ZKPropertyMapMessage(QXMessageTypes::ActivateKeeperPromotionDialog, promotion));
        }
        return;
    }
    showPopup(id, hasTag(*task, globalTag()));
}

bool QXGUIAchievementNotificationListener::hasTag(IZKAGameTask& task, IZKAGameTask::Tags const& tag)
{
    // The match list is a member reused between calls, so it is emptied first; callers use only
    // the bool result.
    mMatched.clear();
    return task.hasTags(tag, mMatched);
}

// Title and icon are read from mUIData, so handleCompletion() must have filled it for this same
// task just before.
void QXGUIAchievementNotificationListener::showPopup(ZKIdentifier const& task, bool global)
{
    if (mpPopups == nullptr || !mPopup)
    {
        return;
    }
    ZKUnicodeString& title = mPopup->at(0)->get<ZKUnicodeString>();
    title.set(u"");
    ZKUILocIDBuilder::buildUIStringForLocID(mUIData.titleLocID, title);
    mPopup->at(1)->get<ZKString>() = mUIData.iconName;
    mPopup->at(2)->get<ZKIdentifier>() = task;
    // A task without the global tag is filed under the family of the current setting. That is read
    // when the popup is shown, so for a queued task it is the family at the end of the moment, not
    // at completion.
    mPopup->at(3)->get<ZKIdentifier>() = global ? globalTag().front() : ZKIdentifier(currentFamily());
    mpPopups->sendCommand("showAchievementPopup", &mPopup);
}

void QXGUIAchievementNotificationListener::showExhibitAchievements(
    ZKURefCountedPtr<IZKPropertyMap> const& request)
{
    // The category is written into the map that came with the request, and that same map is
    // forwarded. Other entries, such as a chosen filter, thus reach the browser, which builds its
    // list from this category.
    request->setProperty(kCategoryTagToken, ZKIdentifier(currentFamily()), kAllocBucketCategory);
    getMessageHandler().dispatchMessage(
        ZKPropertyMapMessage(QXMessageTypes::ActivateAchievementBrowserScreen, request));
}

void QXGUIAchievementNotificationListener::setPopupVisible(bool visible)
{
    // Visibility is changed only on an open layout; a closed one is left alone.
    if (mpPopups != nullptr && mpPopups->isOpen())
    {
        mpPopups->setVisible(visible);
    }
}

void QXGUIAchievementNotificationListener::leaveBrowser()
{
    // doTransition() returns the action to carry out. Two of them are handled here, and other
    // results start nothing.
    switch (mFlow.doTransition(QXGUITransitionEvents::kBack))
    {
    case QXGUITransitionActions::kToZooHub:
        mStories.startStory(QXGUIStoryIDs::TransitionToZooHub);
        break;
    case QXGUITransitionActions::kToFamilyHub:
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateFamilyHubScreen));
        break;
    default:
        break;
    }
}

// Gives the empty token when there is no setting, no setting data or no family entry, so callers
// need no null check but may get an identifier built from an empty name.
ZKStringToken QXGUIAchievementNotificationListener::currentFamily() const
{
    IZKSetting const* const setting = mSettings.getSetting();
    ZKURefCountedConstPtr<IZKPropertyMap> const data =
        setting != nullptr ? setting->getSettingData() : nullptr;
    return data ? data->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString)
                : ZKStringToken::sEmptyString;
}
