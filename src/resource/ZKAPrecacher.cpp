/*
 * Keeps the resources of requested bundles in memory, with update doing a slice of the work on
 * each call. The factory creates a bundle and reports it through bundleLoaded once its package is
 * mounted; it then waits in mLoadedBundles while its members load, and stays in mBundles until
 * removed. Each key a bundle lists adds one to a count in mHeld, and removing the bundle takes it
 * off again. Requests in mPendingMessages are answered only after loading is quiet.
 */
#include "resource/ZKAPrecacher.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SAL.h"
#include "core/string/ZKString.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAMissingResourceLogger.h"
#include "resource/IZKAResourceBundleFactory.h"
#include "resource/IZKUResourceBundle.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAResourceSystemState.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Report lines are formatted into a buffer of this size; longer file names are cut.
constexpr int kReportLineLength = 300;
} // namespace

ZKAPrecacher::ZKAPrecacher(IZKUMessageHandler& bus, IZKUMessageFactory& messageFactory,
                           IZKAResourceBundleFactory& bundles, IZKUResourceManager& manager,
                           IZKUSKUManager& skus, IZKUTimekeeper const& timekeeper,
                           IZKAMissingResourceLogger& logger, ZKAResourceSystemState const& state,
                           SAL const& sal)
    : ZKUListener(bus), mBundleFactory(bundles), mManager(manager), mSKUs(skus),
      mMessageFactory(messageFactory), mTimekeeper(timekeeper), mLogger(logger), mState(state), mSal(sal)
{
    bus.subscribeToMessage(ZKAMsg::LogLoadedResourceBundles, this);
    bus.subscribeToMessage(ZKUMsg::HomeButtonMenuActivation, this);
}

ZKAPrecacher::~ZKAPrecacher()
{
    // mLoadedBundles points to bundles that are in mBundles too, so this loop covers both lists.
    for (IZKUResourceBundle* bundle : mBundles)
    {
        mBundleFactory.destroy(bundle);
    }
}

// The id is not compared with those already present: adding it twice makes two bundles, and one
// removal takes away the first of them.
void ZKAPrecacher::addResourceBundle(ZKUnicodeString id, ZKUnicodeString const& fileName)
{
    IZKUResourceBundle* bundle = mBundleFactory.create(id, fileName, this);
    if (bundle != nullptr)
    {
        mBundles.push_back(bundle);
    }
}

void ZKAPrecacher::removeResourceBundle(ZKUnicodeString id)
{
    auto const found = std::ranges::find_if(mBundles, [&id](IZKUResourceBundle const* bundle)
                                            { return bundle->getBundleID() == id; });
    if (found == mBundles.end())
    {
        return;
    }
    IZKUResourceBundle* bundle = *found;
    // Gives back one hold per listed key. A resource listed by two bundles has a count of 2, drops
    // to 1 here and stays held.
    for (ZKUResourceKey const& key : bundle->getResourceIDs())
    {
        releaseHeld(key);
    }
    // A bundle whose members are still loading leaves the loading line with it.
    std::erase(mLoadedBundles, bundle);
    mBundles.erase(found);
    mBundleFactory.destroy(bundle);
    // In state 0 update evicts a little on each call instead; that does not run in state 1, so
    // unused resources go now.
    if (mState.getState() == 1)
    {
        mManager.evictUnusedResources();
    }
}

void ZKAPrecacher::notifyAfterLoaded(ZKUnicodeStringToken const& bundleName,
                                     ZKURefCountedPtr<IZKPropertyMap> description, float minimumSeconds)
{
    mPendingMessages.push_back({bundleName, description, minimumSeconds});
}

bool ZKAPrecacher::update()
{
    if (mPaused)
    {
        return false;
    }
    unsigned int spent = 0;
    if (mState.getState() == 0)
    {
        unsigned int const start = mSal.getCurrentTime();
        // Eviction and loading share one budget: if eviction takes 30 ms, loading starts at 30 and
        // has 55 of the 85 left. Unfinished eviction ends the call, so neither loading nor the
        // countdown below moves on.
        if (!mManager.timedEvict(kFrameBudgetMilliseconds))
        {
            return false;
        }
        spent = mSal.getCurrentTime() - start;
    }
    bool const loading = updateResourceLoading(spent);
    // bundleLoaded may have announced several bundles by now, but the end of the batch is
    // announced once.
    if (!loading && mBatchOpen)
    {
        mManager.notifyBatchLoadEnd();
        mBatchOpen = false;
    }
    if (mPendingMessages.empty())
    {
        return !loading;
    }
    float const delta = mTimekeeper.getFrameDeltaInSeconds();
    // All waiting messages count down together, so a later one may already be due when it reaches
    // the front. With 0.02 s left and a frame of 0.03 s, the result is 0, not -0.01.
    for (ZKAResourceLoadCompleteMessageInfo& pending : mPendingMessages)
    {
        pending.remainingSeconds = std::max(pending.remainingSeconds - delta, 0.0f);
    }
    return sendOldestPostLoadMessage(loading);
}

// One loading slice with the full budget, without update's pause check, eviction, batch end or
// messages; true while work remains.
bool ZKAPrecacher::loadResources()
{
    return updateResourceLoading(0);
}

// Only the references go. The bundles keep their key lists, so a later removal asks releaseHeld
// for keys that are no longer there.
void ZKAPrecacher::unloadResources()
{
    mHeld.clear();
}

bool ZKAPrecacher::hasFailedBundles() const
{
    return std::ranges::any_of(mBundles, [](IZKUResourceBundle const* bundle)
                               { return bundle->getLoadState() == IZKUResourceBundle::kFailed; });
}

void ZKAPrecacher::bundleLoaded(IZKUResourceBundle* bundle)
{
    if (std::ranges::find(mBundles, bundle) == mBundles.end())
    {
        return;
    }
    // The state and the member loading are set up before the bundle joins the line, because
    // updateResourceLoading draws members from the bundle at its front.
    bundle->setLoadState(IZKUResourceBundle::kPackageMounted);
    mBundleFactory.setupResourceLoadingFromBundle(bundle);
    mLoadedBundles.push_back(bundle);
    mManager.notifyBatchLoadBegin(*bundle);
    mBatchOpen = true;
}

void ZKAPrecacher::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::LogLoadedResourceBundles)
    {
        logResourceBundles();
    }
    else if (message.getTypeId() == ZKUMsg::HomeButtonMenuActivation)
    {
        auto const* activation = dynamic_cast<ZKUBoolMessage const*>(&message);
        // A message of another class gives a null cast and counts as the menu being closed, which
        // ends the pause.
        mPaused = activation != nullptr && activation->getValue();
    }
}

unsigned int ZKAPrecacher::getHoldCount(ZKUResourceKey const& key) const
{
    auto const found = mHeld.find(key);
    return found != mHeld.end() ? found->second.second : 0;
}

bool ZKAPrecacher::updateResourceLoading(unsigned int spentMilliseconds)
{
    if (!mLoadedBundles.empty())
    {
        IZKUResourceBundle* bundle = mLoadedBundles.front();
        unsigned int last = mSal.getCurrentTime();
        // Starts true so that a call whose budget is already spent, say 90 ms on eviction, skips
        // the loop and keeps the bundle at the front. Time is checked between steps only, so one
        // long step can run past the budget.
        bool remaining = true;
        while (remaining && spentMilliseconds < kFrameBudgetMilliseconds)
        {
            IZKAResourceBundleFactory::ResourceMap loaded;
            remaining = mBundleFactory.loadNextResourcesFromBundle(bundle, mManager, mSKUs, loaded);
            for (auto const& [key, resource] : loaded)
            {
                addCachedResource(*bundle, key, resource);
            }
            if (remaining)
            {
                unsigned int const now = mSal.getCurrentTime();
                spentMilliseconds += now - last;
                last = now;
            }
        }
        if (remaining)
        {
            return true;
        }
        mLoadedBundles.erase(mLoadedBundles.begin());
        bundle->setLoadState(IZKUResourceBundle::kAllMembersLoaded);
    }
    // Reached only when no bundle was left half loaded above. The factory may call bundleLoaded
    // from inside this call, which is why mLoadedBundles is looked at again afterwards.
    bool const packagesRemain = mBundleFactory.updateResourceLoading();
    return packagesRemain || !mLoadedBundles.empty();
}

void ZKAPrecacher::addCachedResource(IZKUResourceBundle& bundle, ZKUResourceKey const& key,
                                     ZKURefCountedConstPtr<IZKUResource> const& resource)
{
    bundle.addResourceID(key);
    // A new key starts at a count of 1; a known key keeps the resource it already has and only
    // gains a count.
    auto const [entry, added] = mHeld.try_emplace(key, resource, 1u);
    if (!added)
    {
        ++entry->second.second;
    }
}

void ZKAPrecacher::releaseHeld(ZKUResourceKey const& key)
{
    auto const found = mHeld.find(key);
    // A key that is not held is passed over, as happens after unloadResources.
    if (found != mHeld.end() && --found->second.second == 0)
    {
        mHeld.erase(found);
    }
}

bool ZKAPrecacher::sendOldestPostLoadMessage(bool loading)
{
    // Only the front entry is tested, so one with time left holds back later entries that are
    // already at zero.
    if (mPendingMessages.front().remainingSeconds > 0.0f || loading)
    {
        return false;
    }
    // Taken off the list first: a receiver may ask for further post-load messages.
    ZKAResourceLoadCompleteMessageInfo const oldest = mPendingMessages.front();
    mPendingMessages.pop_front();
    // Counted, so a receiver that keeps a reference keeps the message alive.
    ZKURefCountedPtr<ZKUMessage> const message(
        oldest.description ? mMessageFactory.createMessage(*oldest.description) : nullptr);
    // The entry is used up even when no message could be made from its description.
    if (message)
    {
        getMessageHandler().dispatchMessage(*message);
    }
    return true;
}

void ZKAPrecacher::logResourceBundles() const
{
    mSal.outputDebugString("Currently Loaded Packfiles:\n");
    char line[kReportLineLength];
    for (IZKUResourceBundle const* bundle : mBundles)
    {
        ZKString name;
        name.convert(bundle->getFilename().c_str());
        // The prefix takes 10 characters, the newline and the terminator one each, which makes 12.
        // At most 288 bytes of the name are printed, so a long name never pushes out the newline.
        std::snprintf(line, sizeof(line), "Packfile: %.*s\n", kReportLineLength - 12,
                      name.c_str() != nullptr ? name.c_str() : "");
        mSal.outputDebugString(line);
        mLogger.logMissingResource(ZKString(line));
    }
    mLogger.logMissingResource(ZKString("End\n"));
}
