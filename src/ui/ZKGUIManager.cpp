/*
 * Maps layout names to files, loads each layout once, and decides which layouts are updated,
 * receive input and are drawn. Messages open layouts at once but only queue closes, which update
 * carries out at the start of the next pass. mLayouts is sorted from back to front by depth, and
 * most walks depend on that order: depths below zero are drawn before the game, the others after
 * it. The modal stack, the full-screen layout and the exclusive layout are separate pieces of
 * state that point into that list, so they must be brought up to date whenever a layout opens or
 * closes.
 */
#include "ui/ZKGUIManager.h"

#include "console/OS.h"
#include "console/SC.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKURect.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/device/IRALDevice.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUILayoutFactory.h"
#include "ui/ZKGUIMouseUpdater.h"
#include "ui/ZKUITextLocalizer.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>

ZKGUIManager::ZKGUIManager(ZKURect const& window, IRALDevice& device, IZKUMessageHandler& handler,
                           IZKUResourceManager& resources, ZKGUIMouseUpdater& pointers,
                           ZKURefCountedPtr<IZKPropertyMap> config)
    : ZKUListener(handler), mResources(resources), mPointers(pointers), mDevice(device), mWindow(window)
{
    if (config)
    {
        readLayoutFiles(*config);
    }
    else
    {
        report("The GUI manager configuration %s is missing: only the strap screen can open.\n",
               ZKUnicodeString(u"Config/UI/GUIManagerConfig.xml"), nullptr);
    }
    for (unsigned int type : {ZKUIMessageVals::CloseGUI, ZKUIMessageVals::OpenGUI, ZKUIMessageVals::SetGUIData,
                              ZKUIMessageVals::ToggleDrawingGUI})
    {
        handler.subscribeToMessage(type, this);
    }
}

// The manager owns its layouts and factories. The list of message types must match the one
// subscribed in the constructor, or the handler would keep a pointer to a destroyed listener.
ZKGUIManager::~ZKGUIManager()
{
    for (unsigned int type : {ZKUIMessageVals::CloseGUI, ZKUIMessageVals::OpenGUI, ZKUIMessageVals::SetGUIData,
                              ZKUIMessageVals::ToggleDrawingGUI})
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
    for (IZKGUILayout* layout : mLayouts)
    {
        delete layout;
    }
    for (auto const& [type, factory] : mFactories)
    {
        delete factory;
    }
}

void ZKGUIManager::report(char const* what, ZKUnicodeString const& file, char const* key) const
{
    ZKString name;
    name.convert(file.c_str());
    OSReport(what, name.c_str(), key);
}

// Fills mLayoutFiles from the configuration; when a name occurs twice, the later entry wins. An
// optional entry whose resource does not exist is left out without a report, so opening that name
// later does nothing.
void ZKGUIManager::readLayoutFiles(IZKPropertyMap const& config)
{
    ZKURefCountedPtr<IZKPropertyVector> const mapping = config.getPropertyVector(kGUILayoutFileMappingToken, nullptr);
    if (!mapping)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *mapping)
    {
        auto const* const entry = element.value != nullptr
                                      ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>()
                                      : nullptr;
        IZKPropertyMap const* const map = entry != nullptr ? entry->get() : nullptr;
        ZKStringToken const* const name = map != nullptr ? map->getCheckedPointer<ZKStringToken>(kGUINameToken) : nullptr;
        ZKUnicodeString const* const file =
            map != nullptr ? map->getCheckedPointer<ZKUnicodeString>(kGUIFileNameToken) : nullptr;
        if (name == nullptr || file == nullptr)
        {
            report("%s: a GUILayoutFileMapping entry without %s is skipped.\n",
                   ZKUnicodeString(u"Config/UI/GUIManagerConfig.xml"), name == nullptr ? "GUIName" : "GUIFileName");
            continue;
        }
        ZKUResourceName const resource(*file);
        if (map->getBool(kGUIOptionalToken, false) && !mResources.doesResourceExist(resource, true, kResourceTypePMap))
        {
            continue;
        }
        mLayoutFiles[*name] = resource;
    }
}

void ZKGUIManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    auto const* const gui = dynamic_cast<ZKGUIMessage const*>(&message);
    // Tested before the null check on gui, because this toggle carries no layout name and need not
    // be a ZKGUIMessage.
    if (type == ZKUIMessageVals::ToggleDrawingGUI)
    {
        mDrawingOff = !mDrawingOff;
    }
    else if (gui == nullptr)
    {
        return;
    }
    else if (type == ZKUIMessageVals::CloseGUI)
    {
        mPendingCloses.push_back(gui->getGUILayoutName());
    }
    else if (type == ZKUIMessageVals::SetGUIData)
    {
        handleSendDataToGUI(message);
    }
    else if (type == ZKUIMessageVals::OpenGUI)
    {
        ZKStringToken const& name = gui->getGUILayoutName();
        auto const pending = std::find(mPendingCloses.begin(), mPendingCloses.end(), name);
        if (pending == mPendingCloses.end())
        {
            displayLayout(name, gui->getVal());
            return;
        }
        // An open that follows a queued close cancels it: close A, then open A before the next
        // update leaves A open without an interruption, and only the new data is handed over.
        // open() is not called again.
        mPendingCloses.erase(pending);
        if (IZKGUILayout* const layout = findUILayoutByName(name))
        {
            std::vector<ZKPropertyKey> none;
            layout->setLayoutData(gui->getVal(), none);
        }
    }
}

// Does not load anything: data for a layout that is not loaded yet is dropped.
void ZKGUIManager::handleSendDataToGUI(ZKUMessage const& message)
{
    auto const* const gui = dynamic_cast<ZKGUIMessage const*>(&message);
    IZKGUILayout* const layout = gui != nullptr ? findUILayoutByName(gui->getGUILayoutName()) : nullptr;
    if (layout != nullptr)
    {
        std::vector<ZKPropertyKey> none;
        layout->setLayoutData(gui->getVal(), none);
    }
}

// Returns the loaded layout if there is one; otherwise goes from name to file, from the file's
// GUILayoutType to a factory, and from there to a new layout. Null at any failing step, with
// nothing added to mLayouts, so a later call tries again.
IZKGUILayout* ZKGUIManager::loadGUILayout(ZKStringToken const& name)
{
    if (IZKGUILayout* const loaded = findUILayoutByName(name))
    {
        return loaded;
    }
    auto const file = mLayoutFiles.find(name);
    if (file == mLayoutFiles.end())
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map =
        mResources.loadTyped<IZKPropertyMap>(file->second, true, kResourceTypePMap);
    if (!map)
    {
        report("The layout file %s of %s does not load.\n", file->second.getStr(), name.getStr().c_str());
        return nullptr;
    }
    ZKStringToken const& type = map->getStringToken(kGUILayoutTypeToken, ZKStringToken());
    auto const factory = mFactories.find(type);
    if (factory == mFactories.end())
    {
        report("The layout file %s has an unknown GUILayoutType \"%s\".\n", file->second.getStr(),
               type.getStr().c_str());
        return nullptr;
    }
    IZKGUILayout* const layout = factory->second->createLayout(name, map);
    if (layout == nullptr)
    {
        bool const general = map->getPropertyMap(kGUIGeneralDataToken, nullptr) != nullptr;
        report(general ? "The layout file %s makes no %s layout: its data of that type is missing.\n"
                       : "The layout file %s has no GUIGeneralData: no %s layout is made.\n",
               file->second.getStr(), type.getStr().c_str());
        return nullptr;
    }
    // upper_bound puts a new layout after those of equal depth, that is, in front of them: adding
    // depth 0 to -1, 0, 5 gives -1, 0, new 0, 5. The walks that stop early at a depth need this
    // order.
    auto const place = std::upper_bound(mLayouts.begin(), mLayouts.end(), layout->getZ(),
                                        [](float depth, IZKGUILayout const* other) { return depth < other->getZ(); });
    mLayouts.insert(place, layout);
    return layout;
}

void ZKGUIManager::displayLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> const& data)
{
    IZKGUILayout* const layout = loadGUILayout(name);
    if (layout == nullptr)
    {
        return;
    }
    // The data goes in before open(), so that the layout already has it when it opens.
    if (data)
    {
        std::vector<ZKPropertyKey> none;
        layout->setLayoutData(data, none);
    }
    // Has to be asked before open(): a modal layout that is already open is on the stack, and
    // pushing it again would enter it twice.
    if (layout->isModal() && !layout->isOpen())
    {
        mModalStack.push_back(layout);
        recomputeTopModal();
    }
    layout->open();
    // Only the frontmost full-screen layout is remembered, and never one behind the game: opening
    // depth 3 while depth 5 is full-screen changes nothing.
    if (layout->isFullScreen() && layout->getZ() >= 0.0f &&
        (mpFullScreen == nullptr || mpFullScreen->getZ() < layout->getZ()))
    {
        mpFullScreen = layout;
    }
}

void ZKGUIManager::hideLayout(ZKStringToken const& name)
{
    IZKGUILayout* const layout = findUILayoutByName(name);
    if (layout == nullptr)
    {
        return;
    }
    layout->close();
    if (layout->isModal())
    {
        mModalStack.erase(std::remove(mModalStack.begin(), mModalStack.end(), layout), mModalStack.end());
        if (mpTopModal == layout)
        {
            recomputeTopModal();
        }
    }
    if (mpFullScreen == layout)
    {
        // Cleared first, because findNewFullScreen leaves the pointer alone when it finds no
        // successor.
        mpFullScreen = nullptr;
        findNewFullScreen(*layout);
    }
}

// Walks from front to back for the next visible full-screen layout behind the closed one. With
// depth 10 closed, a plain layout at 5 is passed over and a full-screen one at 3 is taken. The
// first visible layout below zero ends the search, since everything after it lies behind the game
// too.
void ZKGUIManager::findNewFullScreen(IZKGUILayout const& closed)
{
    for (auto it = mLayouts.rbegin(); it != mLayouts.rend(); ++it)
    {
        IZKGUILayout* const candidate = *it;
        if (candidate->getZ() >= closed.getZ() || !candidate->isVisible())
        {
            continue;
        }
        if (candidate->getZ() < 0.0f)
        {
            return;
        }
        if (candidate->isFullScreen())
        {
            mpFullScreen = candidate;
            return;
        }
    }
}

void ZKGUIManager::recomputeTopModal()
{
    mpTopModal = nullptr;
    for (auto it = mModalStack.rbegin(); it != mModalStack.rend(); ++it)
    {
        // The walk starts with the newest entry and replaces only on a strictly greater depth, so
        // the latest opened wins a tie: with A at 5, then B and C at 7, C is on top.
        if (mpTopModal == nullptr || (*it)->getZ() > mpTopModal->getZ())
        {
            mpTopModal = *it;
        }
    }
}

// Runs one pass: queued closes, then layouts waiting to be unhidden, then logic and input from
// front to back. The closes come first so that a closed exclusive layout has its unhiding done in
// the same pass.
void ZKGUIManager::update()
{
    for (ZKStringToken const& name : mPendingCloses)
    {
        hideLayout(name);
    }
    mPendingCloses.clear();
    if (mUnhidePending)
    {
        showTemporarilyHidden();
        mUnhidePending = false;
    }
    // Works on a copy, because a layout opened during the pass may be inserted into mLayouts,
    // which would invalidate its iterators. The modal state is also read once here, so a modal
    // opened during the pass blocks input only from the next one.
    mUpdateList.assign(mLayouts.begin(), mLayouts.end());
    IZKGUILayout* const topModal = mpTopModal;
    bool const modalOpen = !mModalStack.empty();
    bool inputDone = false;
    for (auto it = mUpdateList.rbegin(); it != mUpdateList.rend(); ++it)
    {
        IZKGUILayout* const layout = *it;
        if (!layout->updateLogic(mWindow))
        {
            continue;
        }
        bool const isTop = layout == topModal;
        // Logic has already run for every layout at this point; only input is held back. While a
        // modal is open, a layout other than the top one needs to be non-modal and marked as
        // updating over modals.
        if (modalOpen && !isTop && (layout->isModal() || !layout->updatesOverModal()))
        {
            continue;
        }
        if (!inputDone)
        {
            layout->updateUserInput(mPointers);
        }
        // Set after the top modal has had its turn, so it cuts off what lies behind. With overlays
        // that update over modals at 9 and 3 and the top modal at 7, the layouts at 9 and 7 get
        // input and the one at 3 does not.
        inputDone = inputDone || (modalOpen && isTop);
    }
    mPointers.endGUIUpdate();
    // A movie closes once it has answered its stop request, frames after it was asked to: a
    // full-screen layout gone that way no longer hides the view.
    if (mpFullScreen != nullptr && !mpFullScreen->isOpen())
    {
        IZKGUILayout const& closed = *mpFullScreen;
        mpFullScreen = nullptr;
        findNewFullScreen(closed);
    }
}

void ZKGUIManager::collectPreGameLayerRendering()
{
    mPreList.clear();
    if (mDrawingOff)
    {
        return;
    }
    for (IZKGUILayout* layout : mLayouts)
    {
        // The list is sorted, so the first depth of zero or more ends the part behind the game.
        if (layout->getZ() >= 0.0f)
        {
            break;
        }
        if (layout->isVisible() && layout->askIfMovieWillDisplay())
        {
            mPreList.push_back(layout);
        }
    }
}

void ZKGUIManager::collectPostGameLayerRendering()
{
    mPostList.clear();
    if (mDrawingOff)
    {
        return;
    }
    for (IZKGUILayout* layout : mLayouts)
    {
        // Layouts behind the full-screen one are left out: with it at depth 5, a layout at 3 is
        // skipped while those at 5 and 8 are kept.
        if (layout->getZ() < 0.0f || (mpFullScreen != nullptr && layout->getZ() < mpFullScreen->getZ()))
        {
            continue;
        }
        if (layout->isVisible() && layout->askIfMovieWillDisplay())
        {
            mPostList.push_back(layout);
        }
    }
}

// Draws in list order, which is back to front, and resets the device states on both sides of the
// layouts' draws. An empty list leaves the device untouched.
void ZKGUIManager::drawList(Layouts const& list)
{
    if (mDrawingOff || list.empty())
    {
        return;
    }
    mDevice.resetDeviceStates();
    for (IZKGUILayout* layout : list)
    {
        layout->draw();
    }
    mDevice.resetDeviceStates();
}

// Goes to every active layout, whether or not a modal is open; the modal rules of update do not
// apply to these events.
void ZKGUIManager::handleKeyboardInputEvent(IALButton const& button, unsigned int player, bool down)
{
    for (IZKGUILayout* layout : mLayouts)
    {
        if (layout->isActive())
        {
            layout->handleKeyboardInputEvent(button, player, down);
        }
    }
}

void ZKGUIManager::handleUnicodeCharacterEvent(unsigned int character)
{
    for (IZKGUILayout* layout : mLayouts)
    {
        if (layout->isActive())
        {
            layout->handleUnicodeCharacterEvent(character);
        }
    }
}

void ZKGUIManager::handleIMEEvent(IIALImeEvent const& event)
{
    // Unlike key and character events, these reach the top modal alone and are dropped when no
    // modal is open.
    if (mpTopModal != nullptr)
    {
        mpTopModal->handleIMEEvent(event);
    }
}

IZKGUILayout* ZKGUIManager::findUILayoutByName(ZKStringToken const& name) const
{
    auto const found = std::find_if(mLayouts.begin(), mLayouts.end(),
                                    [&name](IZKGUILayout const* layout) { return layout->getName() == name; });
    return found != mLayouts.end() ? *found : nullptr;
}

IZKGUILayout* ZKGUIManager::findUILayoutByInternalData(void const* data) const
{
    auto const found = std::find_if(mLayouts.begin(), mLayouts.end(),
                                    [data](IZKGUILayout const* layout) { return layout->hasInternalData(data); });
    return found != mLayouts.end() ? *found : nullptr;
}

char const* ZKGUIManager::strapScreenFolder(unsigned int language)
{
    static char const* const kFolders[] = {"US_JPN", "US_ENG", "US_GER", "US_FRA", "US_SPA", "US_ITA", "US_NED"};
    // The table covers languages 0 to 6; any greater value is reported and gets the English
    // folder.
    if (language < sizeof kFolders / sizeof kFolders[0])
    {
        return kFolders[language];
    }
    OSReport("*** Unsupported language detected, defaulting to [ ENGLISH ]\n");
    return "US_ENG";
}

void ZKGUIManager::precacheAllLayoutData()
{
    ZKString path;
    path.printf("UI/Flash/WiiStrapScreen/Data/%s/WiiStrapScreenLayout.xml", strapScreenFolder(SCGetLanguage()));
    ZKUnicodeString file;
    file.convert(path.c_str());
    // Replaces a configured entry of the same name, so the strap screen follows the console's
    // language: language 1 gives the US_ENG folder. It is also added when the configuration is
    // missing, and must be set before the loop that loads every mapped layout.
    mLayoutFiles[ZKStringToken("WiiStrapScreen")] = ZKUResourceName(file);
    for (auto const& [name, resource] : mLayoutFiles)
    {
        loadGUILayout(name);
    }
}

void ZKGUIManager::precacheTextLocIDsFromFile(ZKUnicodeString const& file)
{
    if (mpLocalizer != nullptr)
    {
        mpLocalizer->cacheLocalizedStringsFromFile(file);
    }
}

IZKUITextLocalizer* ZKGUIManager::getLocalizedStringManager() const
{
    return mpLocalizer;
}

bool ZKGUIManager::isPositionOverVisibleLayout(int x, int y) const
{
    // An open modal claims the whole screen, even where it draws nothing.
    if (!mModalStack.empty())
    {
        return true;
    }
    return std::any_of(mLayouts.rbegin(), mLayouts.rend(), [x, y](IZKGUILayout const* layout)
                       { return layout->isActive() && layout->isVisible() && layout->isPointOverUI(x, y); });
}

bool ZKGUIManager::isPositionOverUIWithProperty(int x, int y, ZKPropertyKey const& key) const
{
    for (auto it = mLayouts.rbegin(); it != mLayouts.rend(); ++it)
    {
        IZKGUILayout* const layout = *it;
        IZKPropertyMap const* const data = layout->getLayoutData();
        // The property is looked up in the layout's own data and counts with any value other than
        // the null property. The active and visible flags are not consulted.
        if (data != nullptr && (*data)[key].isNotEqual(ZKPropertyValue::getNullProperty()) && layout->isPointOverUI(x, y))
        {
            return true;
        }
    }
    return false;
}

// Takes ownership of factory and deletes the one it replaces. Registering the same pointer again
// for a type keeps it alive.
void ZKGUIManager::addLayoutFactory(ZKStringToken const& type, IZKGUILayoutFactory* factory)
{
    IZKGUILayoutFactory*& slot = mFactories[type];
    if (slot != factory)
    {
        delete slot;
    }
    slot = factory;
}

// Hides everything at or behind an exclusive layout's depth while it is shown. When it goes, the
// others return only at the next update, so another exclusive layout shown in between can take
// over; that clears mUnhidePending. mUnhiding marks calls that come from the manager's own loops
// rather than from a real change of visibility.
void ZKGUIManager::handleExclusiveDisplayLayoutVisibilityChange(IZKGUILayout* layout, bool visible)
{
    if (!visible)
    {
        // mpExclusive is also null after an unhiding that stopped at an exclusive layout, so that
        // layout's closing has to be accepted here too.
        if (!mUnhiding && (mpExclusive == nullptr || mpExclusive == layout))
        {
            mpExclusive = nullptr;
            mUnhidePending = true;
        }
        return;
    }
    // Reached when showTemporarilyHidden brings back a visible exclusive layout; clearing the flag
    // tells that loop to stop.
    if (mUnhiding)
    {
        mUnhiding = false;
        return;
    }
    if (!mTemporarilyHidden.empty())
    {
        showTemporarilyHidden();
    }
    mpExclusive = layout;
    for (IZKGUILayout* other : mLayouts)
    {
        if (other->getZ() > layout->getZ())
        {
            break;
        }
        if (other != layout)
        {
            mTemporarilyHidden.push_back(other);
        }
    }
    // While the flag is set, a layout reporting itself invisible because it is being hidden cannot
    // clear mpExclusive.
    mUnhiding = true;
    for (IZKGUILayout* hidden : mTemporarilyHidden)
    {
        hidden->setTemporarilyHidden(true);
    }
    mUnhiding = false;
    mUnhidePending = false;
}

// Brings layouts back from the end of the list, frontmost first. Take A at depth 1 and exclusive
// layouts X at 5 and Y at 8, with Y shown over both: the list is A, X. When Y closes, X returns
// and stops the loop, so A stays hidden. When X closes, the next update brings A back.
void ZKGUIManager::showTemporarilyHidden()
{
    mUnhiding = true;
    while (!mTemporarilyHidden.empty())
    {
        IZKGUILayout* const layout = mTemporarilyHidden.back();
        layout->setTemporarilyHidden(false);
        mTemporarilyHidden.pop_back();
        if (!mUnhiding)
        {
            // An exclusive layout behind took over; the layouts before it stay hidden.
            return;
        }
    }
    mpExclusive = nullptr;
    mUnhiding = false;
}
