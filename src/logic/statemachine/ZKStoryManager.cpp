/*
 * Keeps the game's stories in a list, each with the bundle it needs, and runs them on request.
 * initialize reads the configuration, builds the listed stories through the factory and then
 * starts those named under the given key. A start without a bundle goes straight to doStartStory;
 * one with a bundle is remembered in mPendingStory and mWaitingForBundle until the loaded message
 * names that bundle. Data sent with a start request waits in mPendingDynamicData for the story to
 * start.
 */
#include "logic/statemachine/ZKStoryManager.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "logic/statemachine/IZKStory.h"
#include "logic/statemachine/IZKStoryFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"

#include <string>

ZKStringToken const IZKStoryManager::kInvalidStoryID("InvalidStoryID");

namespace
{
ZKStringToken const kStoryBundleLoadedName("StoryBundleLoaded");

// Gives the error context a plain ASCII path: a unit of 0x41 stays 'A', while one of 0xE9, like
// any from 0x80 up, becomes a single '?'.
std::string narrow(ZKUnicodeString const& text)
{
    std::string out;
    for (unsigned long i = 0; i < text.length(); ++i)
    {
        out += text.c_str()[i] < 0x80 ? static_cast<char>(text.c_str()[i]) : '?';
    }
    return out;
}
} // namespace

ZKStoryManager::ZKStoryManager(IZKUMessageHandler& handler, IZKUResourceManager& resources,
                               IZKStoryFactory* factory, IZKErrorHandler& errors)
    : ZKUListener(handler), mFactory(factory), mResources(resources), mErrors(errors), mPrecacher(handler)
{
    handler.subscribeToMessage(ZKAMsg::StartStory, this);
    handler.subscribeToMessage(ZKAMsg::StopStory, this);
    handler.subscribeToMessage(ZKAMsg::StoryBundleLoaded, this);
}

ZKStoryManager::~ZKStoryManager()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::StoryBundleLoaded, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::StopStory, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::StartStory, this);
    // Stories the game did not destroy would otherwise be lost.
    destroyStories();
    delete mFactory;
}

void ZKStoryManager::initialize(ZKStringToken const& configurationKey)
{
    static ZKUResourceName const sConfigName(u"Config/Story/StoryManagerConfig.xml");
    ZKURefCountedConstPtr<IZKPropertyMap> const config =
        mResources.loadTypedConst<IZKPropertyMap>(sConfigName, true, IZKPropertyMap::getStaticResourceType());
    if (!config)
    {
        return;
    }
    if (ZKUnicodeString const* const directory =
            config->getPropertyPointerConst<ZKUnicodeString>(kGameStoryDirectoryToken))
    {
        mDirectory = *directory;
    }
    // The order matters: file names are appended to mDirectory, and a story must exist before
    // startStory can find it.
    preCacheStories(*config);
    startActiveStories(*config, configurationKey);
}

void ZKStoryManager::preCacheStories(IZKPropertyMap const& config)
{
    ZKURefCountedPtr<IZKPropertyVector> const names = config.getPropertyVector(kGameStoryListToken, nullptr);
    if (!names)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *names)
    {
        if (auto const* const name =
                element.value != nullptr ? element.value->tryGet<ZKUnicodeString>() : nullptr)
        {
            createStoryFromFileName(*name);
        }
    }
}

void ZKStoryManager::createStoryFromFileName(ZKUnicodeString const& name)
{
    // The two parts are joined without a separator, so the directory must end in one: "Stories/"
    // and "a.xml" give "Stories/a.xml".
    ZKUnicodeString path = mDirectory;
    path.append(name);
    // The resource manager keeps the name inside the content root.
    ZKURefCountedConstPtr<IZKPropertyMap> const map = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(path), true, IZKPropertyMap::getStaticResourceType());
    if (!map)
    {
        return;
    }
    mErrors.setContext(ZKString(narrow(path).c_str()));
    createStory(map);
    // Cleared so that a later report is not attributed to this file.
    mErrors.setContext(ZKString());
}

// The new story is owned by mStories. Two stories may share an ID: both are kept and listed, but
// find returns the first.
ZKStringToken ZKStoryManager::createStory(ZKURefCountedConstPtr<IZKPropertyMap> map)
{
    IZKStory* const story = mFactory->createStoryFromData(map);
    // This return comes before the map is read, which matters because ZKStoryFactory also gives
    // null for a null map.
    if (story == nullptr)
    {
        mErrors.report("A story without \"StoryID\" or \"StoryStateData\" is left out.");
        return kInvalidStoryID;
    }
    ZKUnicodeStringToken const bundle = map->getUnicodeStringToken(kPackfileToken, ZKUnicodeStringToken());
    mStories.emplace_back(story->getID(), StoryData{story, bundle});
    return story->getID();
}

void ZKStoryManager::destroyStories()
{
    for (Entry const& entry : mStories)
    {
        delete entry.second.story;
    }
    mStories.clear();
}

IZKStoryManager::StoryIDs ZKStoryManager::getStoryIDs() const
{
    StoryIDs ids;
    for (Entry const& entry : mStories)
    {
        ids.push_back(entry.first);
    }
    return ids;
}

ZKStoryManager::Entry* ZKStoryManager::find(ZKStringToken const& id)
{
    for (Entry& entry : mStories)
    {
        if (entry.first == id)
        {
            return &entry;
        }
    }
    return nullptr;
}

// The key picks one list of story IDs from the startup map, so each configuration can start its
// own set; a key without a list starts nothing.
void ZKStoryManager::startActiveStories(IZKPropertyMap const& config, ZKStringToken const& key)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const lists =
        config.getPropertyMapConst(kGameStoriesRunAtStartupToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const ids =
        lists ? lists->getPropertyVector(ZKPropertyKey(key), nullptr) : nullptr;
    if (!ids)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *ids)
    {
        if (auto const* const id =
                element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr)
        {
            startStory(*id);
        }
    }
}

void ZKStoryManager::startStory(ZKStringToken const& id)
{
    Entry* const entry = find(id);
    if (entry == nullptr)
    {
        // Data meant for an unknown story must not reach the next one started.
        mPendingDynamicData = nullptr;
        return;
    }
    if (!entry->second.bundle.getStr().empty())
    {
        // Recorded before the request, so that an answer arriving during the call would already be
        // matched.
        mPendingStory = id;
        mWaitingForBundle = true;
        mPrecacher.addResourceBundle(entry->second.bundle, kStoryBundleLoadedName);
        return;
    }
    doStartStory(*entry->second.story);
}

void ZKStoryManager::doStartStory(IZKStory& story)
{
    // Sent ahead of start, so that it goes out before the first state's enter events.
    getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::StartGameSimulation));
    story.start();
    story.setDynamicEventData(mPendingDynamicData);
    // Handed over once; a later start without data would otherwise inherit it.
    mPendingDynamicData = nullptr;
}

void ZKStoryManager::stopStory(ZKStringToken const& id)
{
    Entry* const entry = find(id);
    if (entry == nullptr)
    {
        return;
    }
    if (!entry->second.bundle.getStr().empty())
    {
        mPrecacher.removeResourceBundle(entry->second.bundle);
    }
    // For a story still waiting for its bundle, dropping the wait is enough: a loaded message that
    // arrives late finds mWaitingForBundle false and starts nothing.
    if (mWaitingForBundle && mPendingStory == id)
    {
        mWaitingForBundle = false;
        return;
    }
    entry->second.story->stop();
}

// StartStory and StopStory are told apart by type ID; the third subscribed type,
// StoryBundleLoaded, is recognised by its message class. A message of another class than expected
// is ignored.
void ZKStoryManager::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::StartStory)
    {
        handleStartStory(message);
    }
    else if (message.getTypeId() == ZKAMsg::StopStory)
    {
        if (auto const* const stop = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        {
            stopStory(stop->getValue());
        }
    }
    else if (auto const* const loaded = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message))
    {
        handleStoryBundleLoaded(loaded->getValue());
    }
}

void ZKStoryManager::handleStartStory(ZKUMessage const& message)
{
    auto const* const start = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = start != nullptr ? start->getVal() : nullptr;
    if (!map)
    {
        return;
    }
    // Stored before startStory, which may run doStartStory at once and read it.
    mPendingDynamicData = map;
    startStory(map->getStringToken(kStoryIDToken, ZKStringToken()));
}

void ZKStoryManager::handleStoryBundleLoaded(ZKUnicodeStringToken const& bundle)
{
    // Only the waiting story's bundle counts. While nothing waits the lookup is skipped, as
    // mPendingStory may still hold an earlier ID.
    Entry* const entry = mWaitingForBundle ? find(mPendingStory) : nullptr;
    if (entry != nullptr && entry->second.bundle == bundle)
    {
        mWaitingForBundle = false;
        doStartStory(*entry->second.story);
    }
    mPendingDynamicData = nullptr;
}
