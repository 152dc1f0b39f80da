/*
 * Turns screen messages into pages of a single layout. An activation message goes to showPage(),
 * which opens the layout, rebuilds the shared task list if the message asks for it, then lets the
 * chosen display send its content. The displays hold references to mTasks, so the list is changed
 * in place and a page sees the new content without being told. Arrow messages go to whichever
 * display was shown last, and the exit message closes the layout and empties the list.
 */
#include "game/gui/screens/QXGUIAchievementBrowserListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/save/IQXSaveGameSlots.h"
#include "logic/tasks/ZKARecentTasks.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
// Built on the first call, which comes from the constructor's initializer list. The layout lookup
// and the open and close messages share it, so they cannot drift apart.
ZKStringToken const& browserLayoutName()
{
    static ZKStringToken const sName("AchievementBrowserScreen");
    return sName;
}

// These numbers are sent to the layout as the "setContext" argument, so renumbering them changes
// what the layout receives.
enum ePageContext : int
{
    kCategoriesPage = 0,
    kListPage = 1,
    kDetailPage = 2,
};
} // namespace

// The initializers rely on the member order in the class: mpLayout, mTasks and mProgress are
// declared before the displays that receive them. mpCurrent starts at the detail display, so an
// arrow message that arrives before any page was shown still has a valid target.
QXGUIAchievementBrowserListener::QXGUIAchievementBrowserListener(IZKUMessageHandler& bus,
                                                                 Services const& services)
    : QXGUIListenerBase(bus), mServices(services),
      mpLayout(services.gui.findUILayoutByName(browserLayoutName())),
      mContext(QXScreenArguments::make({kPropertyType_int})),
      mBrowserData(QXScreenArguments::make({kPropertyType_int, kPropertyType_int})),
      mBackground(QXScreenArguments::make({kPropertyType_bool})),
      mZooIndex(QXScreenArguments::make({kPropertyType_UnsignedInt})),
      mFilters(services.tasks, services.recentTasks, services.unlocks), mProgress(services.dataSources),
      mCompletion(services.tasks), mTitle(services.animals), mBrowserDisplay(mpLayout, mTasks, mProgress),
      mDetailDisplay(mpLayout, services.unlocks, mTasks, mProgress),
      mCategoriesDisplay(mpLayout, services.resources, services.tasks, services.animals),
      mpCurrent(&mDetailDisplay)
{
    // Set once here and not written again; showPage() sends the same true value each time.
    if (mBackground)
    {
        mBackground->at(0)->get<bool>() = true;
    }
    for (unsigned int type :
         {QXMessageTypes::ActivateAchievementBrowserScreen, QXMessageTypes::ActivateAchievementDetailScreen,
          QXMessageTypes::ActivateAchievementCategoryScreen})
    {
        bus.subscribeToMessage(type, this);
    }
    addMessageIdToRegisterFor(QXMessageTypes::ExitAchievementBrowserScreen);
    addMessageIdToRegisterFor(ZKUIMessageVals::GUINextPageArrow);
    addMessageIdToRegisterFor(ZKUIMessageVals::GUIPrevPageArrow);
}

void QXGUIAchievementBrowserListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUIMessageVals::GUIPrevPageArrow)
    {
        mpCurrent->handlePreviousButtonPressed();
    }
    else if (type == ZKUIMessageVals::GUINextPageArrow)
    {
        mpCurrent->handleNextButtonPressed();
    }
    else if (type == QXMessageTypes::ActivateAchievementBrowserScreen)
    {
        showPage(message, mBrowserDisplay, kListPage);
    }
    else if (type == QXMessageTypes::ActivateAchievementDetailScreen)
    {
        showPage(message, mDetailDisplay, kDetailPage);
    }
    else if (type == QXMessageTypes::ActivateAchievementCategoryScreen)
    {
        showPage(message, mCategoriesDisplay, kCategoriesPage);
    }
    else if (type == QXMessageTypes::ExitAchievementBrowserScreen)
    {
        exit();
    }
}

void QXGUIAchievementBrowserListener::exit()
{
    // Closing comes before the list is emptied. Resetting the detail display drops its "new" mark,
    // so the next visit does not show an old completion as new.
    setOpen(false);
    mTasks.clear();
    mDetailDisplay.reset();
    handleDeactivate();
}

void QXGUIAchievementBrowserListener::showPage(ZKUMessage const& message, IQXGUIAchievementDisplay& display,
                                               int context)
{
    handleActivate();
    // A message that carries no map gives null arguments. The page is still shown, with the list
    // left from before.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedConstPtr<IZKPropertyMap> const arguments = carrier != nullptr ? carrier->getVal() : nullptr;
    setOpen(true);
    if (mpLayout == nullptr)
    {
        return;
    }
    mServices.ranks.sendTokenCount(*mpLayout);
    // The background and the zoo index are sent for contexts other than exhibit play, and only
    // when both vectors could be made.
    if (mServices.flow.getCurrentContext() != QXGUIStateContexts::kExhibitPlay && mBackground && mZooIndex)
    {
        mpLayout->sendCommand("showBackground", &mBackground);
        mZooIndex->at(0)->get<unsigned int>() = mServices.slots.getSaveSlot();
        mpLayout->sendCommand("setZooIndex", &mZooIndex);
    }
    mpCurrent = &display;
    // The list must be ready before initialize(), because the detail display looks up its task's
    // position in it. The context and "updateUI" follow once the page's items have been sent.
    buildTaskList(arguments.get());
    display.initialize(arguments);
    display.display();
    if (mContext)
    {
        mContext->at(0)->get<int>() = context;
        mpLayout->sendCommand("setContext", &mContext);
    }
    mpLayout->sendCommand("updateUI", nullptr);
}

void QXGUIAchievementBrowserListener::buildTaskList(IZKPropertyMap const* arguments)
{
    if (arguments == nullptr)
    {
        return;
    }
    // The default filter applies when a category arrives without a chosen filter. A chosen filter
    // without a category runs on whatever category mFilters was last given.
    unsigned int filter = mFilters.getDefaultIndex();
    ZKIdentifier const* const category = arguments->getPropertyPointerConst<ZKIdentifier>(kCategoryTagToken);
    if (category != nullptr)
    {
        mFilters.setCategory(*category);
        sendBrowserData(*category);
    }
    unsigned int const* const chosen =
        arguments->getPropertyPointerConst<unsigned int>(kGUIListboxContentFilterIDToken);
    if (chosen != nullptr)
    {
        filter = *chosen;
    }
    // With neither value the list is kept, which lets a detail page opened from the list page
    // through the same achievements.
    if (category != nullptr || chosen != nullptr)
    {
        mTasks.clear();
        mFilters.getAchievements(filter, mTasks);
    }
}

void QXGUIAchievementBrowserListener::sendBrowserData(ZKIdentifier const& category)
{
    ZKUnicodeString title;
    mTitle.getTitle(category, title);
    // mpLayout is dereferenced unchecked here; showPage() has already returned for a null layout
    // before this can be reached.
    mServices.ranks.sendLayoutDataWithoutFamily(*mpLayout, title);
    unsigned int total = 0;
    unsigned int complete = 0;
    mCompletion.getCompletion(category, total, complete);
    if (mBrowserData)
    {
        // The counter returns the total first, but the layout gets the completed count first: 3 of
        // 10 done is sent as 3, 10.
        mBrowserData->at(0)->get<int>() = static_cast<int>(complete);
        mBrowserData->at(1)->get<int>() = static_cast<int>(total);
        mpLayout->sendCommand("setAchievementBrowserData", &mBrowserData);
    }
}

void QXGUIAchievementBrowserListener::setOpen(bool open)
{
    bool const isOpen = mpLayout != nullptr && mpLayout->isOpen();
    // A message is sent only when the state has to change, so moving from the category page to the
    // list page does not open the layout again. A null layout counts as closed.
    if (open != isOpen)
    {
        getMessageHandler().dispatchMessage(
            ZKGUIMessage(open ? ZKUIMessageVals::OpenGUI : ZKUIMessageVals::CloseGUI, browserLayoutName()));
    }
}
