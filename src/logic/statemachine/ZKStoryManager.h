#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "resource/ZKAPrecacheMessager.h"

#include <utility>

class IZKErrorHandler;
class IZKStory;
class IZKStoryFactory;
class IZKUResourceManager;

// The game's stories: created from "Config/Story/StoryManagerConfig.xml" and the files it lists,
// started and stopped by "StartStory" and "StopStory". A story with a bundle starts once its
// "StoryBundleLoaded" arrives; only one story waits for its bundle at a time.
class ZKStoryManager final : public IZKStoryManager, public ZKUListener
{
public:
    // Takes ownership of the factory.
    ZKStoryManager(IZKUMessageHandler& handler, IZKUResourceManager& resources, IZKStoryFactory* factory,
                   IZKErrorHandler& errors);
    ~ZKStoryManager() override;

    void initialize(ZKStringToken const& configurationKey) override;
    ZKStringToken createStory(ZKURefCountedConstPtr<IZKPropertyMap> map) override;
    void destroyStories() override;
    void startStory(ZKStringToken const& id) override;
    void stopStory(ZKStringToken const& id) override;
    StoryIDs getStoryIDs() const override;
    void processMessage(ZKUMessage const& message) override;

private:
    struct StoryData
    {
        IZKStory* story;
        ZKUnicodeStringToken bundle;
    };
    using Entry = std::pair<ZKStringToken, StoryData>;

    void preCacheStories(IZKPropertyMap const& config);
    void createStoryFromFileName(ZKUnicodeString const& name);
    void startActiveStories(IZKPropertyMap const& config, ZKStringToken const& key);
    void doStartStory(IZKStory& story);
    void handleStartStory(ZKUMessage const& message);
    void handleStoryBundleLoaded(ZKUnicodeStringToken const& bundle);
    // The first entry of the identifier; null when there is none.
    Entry* find(ZKStringToken const& id);

    IZKStoryFactory* mFactory;
    IZKUResourceManager& mResources;
    IZKErrorHandler& mErrors;
    std::vector<Entry, ZKAllocator<Entry, kAllocBucketGeneral>> mStories;
    ZKUnicodeString mDirectory;
    ZKStringToken mPendingStory;
    bool mWaitingForBundle = false;
    ZKAPrecacheMessager mPrecacher;
    ZKURefCountedPtr<IZKPropertyMap> mPendingDynamicData;
};
