#pragma once
#include "core/file/ZKUResourceKey.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/IZKAPrecacher.h"
#include "resource/IZKAResourceBundleLoadedCallback.h"

#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

class IZKAMissingResourceLogger;
class IZKAResourceBundleFactory;
class IZKUMessageFactory;
class IZKUResource;
class IZKUResourceBundle;
class IZKUResourceManager;
class IZKUSKUManager;
class IZKUTimekeeper;
class SAL;
class ZKAResourceSystemState;

// The precacher: bundles are loaded through the bundle factory, their members within a budget of
// kFrameBudgetMilliseconds a frame, and each resource is held until every bundle listing it is
// removed. Post-load messages go out one per frame, oldest first, once loading is quiet. Nothing
// happens while the HOME menu is open.
class ZKAPrecacher : public IZKAPrecacher, public IZKAResourceBundleLoadedCallback, public ZKUListener
{
public:
    static constexpr unsigned int kFrameBudgetMilliseconds = 85;

    // The system layer's clock times the budget; its debug output takes the bundle report.
    ZKAPrecacher(IZKUMessageHandler& bus, IZKUMessageFactory& messageFactory,
                 IZKAResourceBundleFactory& bundles, IZKUResourceManager& manager, IZKUSKUManager& skus,
                 IZKUTimekeeper const& timekeeper, IZKAMissingResourceLogger& logger,
                 ZKAResourceSystemState const& state, SAL const& sal);
    // Destroys every bundle through the factory and lets go of the held resources.
    ~ZKAPrecacher() override;
    ZKAPrecacher(ZKAPrecacher const&) = delete;
    ZKAPrecacher& operator=(ZKAPrecacher const&) = delete;

    void addResourceBundle(ZKUnicodeString id, ZKUnicodeString const& fileName) override;
    // A bundle still loading is also taken out of the loading line.
    void removeResourceBundle(ZKUnicodeString id) override;
    void notifyAfterLoaded(ZKUnicodeStringToken const& bundleName,
                           ZKURefCountedPtr<IZKPropertyMap> description, float minimumSeconds) override;
    // False while paused, while eviction ran out of time, while loading remains or while a post-load
    // message waits.
    bool update() override;
    bool loadResources() override;
    void unloadResources() override;
    bool hasFailedBundles() const override;

    // A bundle that is not among this precacher's bundles is ignored.
    void bundleLoaded(IZKUResourceBundle* bundle) override;
    // LogLoadedResourceBundles writes the bundle report; HomeButtonMenuActivation pauses.
    void processMessage(ZKUMessage const& message) override;

    // How many bundle listings hold the resource; 0 when it is not held.
    unsigned int getHoldCount(ZKUResourceKey const& key) const;

private:
    struct ZKAResourceLoadCompleteMessageInfo
    {
        ZKUnicodeStringToken bundleName;
        ZKURefCountedPtr<IZKPropertyMap> description;
        float remainingSeconds;
    };
    using Held = std::pair<ZKURefCountedConstPtr<IZKUResource>, unsigned int>;
    using HeldResources = std::map<ZKUResourceKey, Held, std::less<ZKUResourceKey>,
                                   ZKAllocator<std::pair<ZKUResourceKey const, Held>, kAllocBucketGeneral>>;
    using Bundles = std::vector<IZKUResourceBundle*, ZKAllocator<IZKUResourceBundle*, kAllocBucketGeneral>>;
    using PendingMessages = std::list<ZKAResourceLoadCompleteMessageInfo,
                                      ZKAllocator<ZKAResourceLoadCompleteMessageInfo, kAllocBucketGeneral>>;

    // Loads members of the first mounted bundle until spentMilliseconds reach the budget, then
    // advances package loading if the bundle is done; true while work remains.
    bool updateResourceLoading(unsigned int spentMilliseconds);
    void addCachedResource(IZKUResourceBundle& bundle, ZKUResourceKey const& key,
                           ZKURefCountedConstPtr<IZKUResource> const& resource);
    void releaseHeld(ZKUResourceKey const& key);
    bool sendOldestPostLoadMessage(bool loading);
    void logResourceBundles() const;

    Bundles mBundles;
    IZKAResourceBundleFactory& mBundleFactory;
    IZKUResourceManager& mManager;
    IZKUSKUManager& mSKUs;
    IZKUMessageFactory& mMessageFactory;
    HeldResources mHeld;
    Bundles mLoadedBundles;
    PendingMessages mPendingMessages;
    IZKUTimekeeper const& mTimekeeper;
    IZKAMissingResourceLogger& mLogger;
    ZKAResourceSystemState const& mState;
    SAL const& mSal;
    bool mBatchOpen = false;
    bool mPaused = false;
};
