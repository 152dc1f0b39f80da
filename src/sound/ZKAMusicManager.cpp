/*
 * Chooses which music package is heard. Packages are loaded once into mPackages; activations are
 * counted, and mActive points at those in use. Each time a package enters or leaves mActive the
 * priorities are evaluated again, and a change of focus plays the old package's deactivate sound
 * and queues the new one's activate sound. mFocus keeps the winner by name. Because mActive points
 * into mPackages, that vector must not grow or be reordered while a package is active.
 */
#include "sound/ZKAMusicManager.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/IZKUResourceManager.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kPlayMessageBucket = static_cast<eAllocBucket>(53);

// The element as a property map; null for anything else.
IZKPropertyMap const* mapAt(IZKPropertyVector const& list, unsigned long index)
{
    ZKPropertyValue const* const element = list.at(index);
    auto const* const map =
        element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    return map != nullptr ? map->get() : nullptr;
}

ZKIdentifier identifierOf(IZKPropertyMap const& map, ZKPropertyKey const& key)
{
    return map.getPropertyConst<ZKIdentifier>(key, ZKIdentifier());
}
} // namespace

ZKAMusicManager::ZKAMusicManager(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                 IZKSoundManager& sound)
    : ZKUListener(bus), mSound(sound)
{
    bus.subscribeToMessage(ZKAMsg::ActivateMusicPackage, this);
    bus.subscribeToMessage(ZKAMsg::DeactivateMusicPackage, this);
    bus.subscribeToMessage(ZKAMsg::SetMusicPackageState, this);
    bus.subscribeToMessage(ZKUMsg::SoundBanksPrecached, this);
    initializeFromData(resources);
}

void ZKAMusicManager::initializeFromData(IZKUResourceManager& resources)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data =
        resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(u"Config/Sound/MusicManagerConfig.xml"),
                                                 true, IZKPropertyMap::getStaticResourceType());
    ZKURefCountedPtr<IZKPropertyVector> const list =
        data ? data->getPropertyVector(kMusicPackageListToken, nullptr) : nullptr;
    if (!list)
    {
        return;
    }
    mPackages.reserve(mPackages.size() + list->size());
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        if (IZKPropertyMap const* const package = mapAt(*list, i))
        {
            addMusicPackage(*package);
        }
    }
    // A package is in mActive at most once, so activations within this size need no further
    // allocation.
    mActive.reserve(mPackages.size());
}

void ZKAMusicManager::addMusicPackage(IZKPropertyMap const& data)
{
    ZKAMusicPackage package;
    package.name = identifierOf(data, kMusicPackageNameToken);
    ZKURefCountedPtr<IZKPropertyVector> const states =
        data.getPropertyVector(kMusicPackageStateMapToken, nullptr);
    // Refusing invalid names means that a request without a name finds no package, and that an
    // invalid mFocus can stand for no focus.
    if (!package.name.isValid() || !states)
    {
        return;
    }
    for (unsigned long i = 0; i < states->size(); ++i)
    {
        IZKPropertyMap const* const state = mapAt(*states, i);
        ZKIdentifier const name =
            state != nullptr ? identifierOf(*state, kMusicPackageStateNameToken) : ZKIdentifier();
        // Unnamed states are left out, so state indices count the kept ones: if the first of three
        // rows has no name, index 0 is the second row.
        if (name.isValid())
        {
            package.states.push_back(ZKAMusicPackageState{
                name, state->getStringToken(kMusicPackageStateActivateSoundNameToken, ZKStringToken()),
                state->getStringToken(kMusicPackageStateDeactivateSoundNameToken, ZKStringToken())});
        }
    }
    // A kept package has at least one state, which makes the starting index 0 valid.
    if (package.states.empty())
    {
        return;
    }
    package.priority = data.getFloat(kMusicPackagePriorityToken, 0.0f);
    package.timeout = data.getFloat(kMusicPackageTimeoutTimerToken, -1.0f);
    mPackages.push_back(std::move(package));
}

ZKAMusicPackage* ZKAMusicManager::find(ZKIdentifier const& name)
{
    // With duplicate names the first package loaded is the one found.
    auto const found = std::ranges::find(mPackages, name, &ZKAMusicPackage::name);
    return found != mPackages.end() ? &*found : nullptr;
}

ZKAMusicPackage const* ZKAMusicManager::findPackage(ZKIdentifier const& name) const
{
    // The cast only shares the lookup; find changes nothing.
    return const_cast<ZKAMusicManager*>(this)->find(name);
}

bool ZKAMusicManager::isActive(ZKAMusicPackage const& package) const
{
    return std::ranges::find(mActive, &package) != mActive.end();
}

void ZKAMusicManager::update(float seconds)
{
    ZKAMusicPackage* const focus = mFocus.isValid() ? find(mFocus) : nullptr;
    // Only the package in focus ages, and a timeout of zero or less, such as the default -1, never
    // runs out.
    if (focus == nullptr || focus->timeout <= 0.0f)
    {
        return;
    }
    focus->elapsed += seconds;
    if (focus->elapsed >= focus->timeout)
    {
        // Takes away one activation, not all. With a timeout of 10 seconds and two activations,
        // the update that reaches 10 leaves one, and the next update removes the package.
        setPackageInactive(*focus);
    }
}

void ZKAMusicManager::activateMusicPackage(ZKIdentifier const& name)
{
    if (ZKAMusicPackage* const package = find(name))
    {
        setPackageActive(*package);
    }
}

void ZKAMusicManager::deactivateMusicPackage(ZKIdentifier const& name)
{
    if (ZKAMusicPackage* const package = find(name))
    {
        setPackageInactive(*package);
    }
}

void ZKAMusicManager::setCurrentStateOnSoundPackage(ZKIdentifier const& packageName,
                                                    ZKIdentifier const& stateName)
{
    ZKAMusicPackage* const package = find(packageName);
    if (package == nullptr)
    {
        return;
    }
    auto const state = std::ranges::find(package->states, stateName, &ZKAMusicPackageState::name);
    if (state != package->states.end())
    {
        // The iterator distance is the state's index, the form in which a package keeps its
        // current state.
        setCurrentStateOnSoundPackage(*package, static_cast<unsigned int>(state - package->states.begin()));
    }
}

void ZKAMusicManager::deactivateAllMusicPackages()
{
    // Resets the bookkeeping without playing any deactivate sound. The counts must be cleared
    // along with mActive, or a later activation would start from the old count and need extra
    // deactivations.
    for (ZKAMusicPackage& package : mPackages)
    {
        package.activationCount = 0;
    }
    mActive.clear();
    mFocus = ZKIdentifier();
    mHoldFocusRequests = false;
}

void ZKAMusicManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Handled before the property map test because this message needs no map. Activate sounds held
    // back until now are made up for by playing that of the current focus; packages that lost the
    // focus meanwhile stay silent.
    if (type == ZKUMsg::SoundBanksPrecached)
    {
        mHoldFocusRequests = false;
        if (ZKAMusicPackage const* const focus = mFocus.isValid() ? find(mFocus) : nullptr)
        {
            setFocusOnMusicPackage(*focus);
        }
        return;
    }
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    ZKIdentifier const name = identifierOf(*map, kMusicPackageNameToken);
    if (type == ZKAMsg::ActivateMusicPackage)
    {
        activateMusicPackage(name);
    }
    else if (type == ZKAMsg::DeactivateMusicPackage)
    {
        deactivateMusicPackage(name);
    }
    else if (type == ZKAMsg::SetMusicPackageState)
    {
        setCurrentStateOnSoundPackage(name, identifierOf(*map, kMusicPackageStateNameToken));
    }
}

void ZKAMusicManager::setPackageActive(ZKAMusicPackage& package)
{
    // Only the first activation restarts the clock and the state. Further ones just raise the
    // count, and each needs its own deactivation.
    if (!isActive(package))
    {
        package.elapsed = 0.0f;
        package.currentState = 0;
        mActive.push_back(&package);
        evaluateActiveSoundPackagePriority();
    }
    ++package.activationCount;
}

void ZKAMusicManager::setPackageInactive(ZKAMusicPackage& package)
{
    if (!isActive(package))
    {
        return;
    }
    if (--package.activationCount <= 0)
    {
        // The package leaves mActive before the evaluation so that it cannot win again. It stays
        // in mPackages, where the evaluation finds it by name to play its deactivate sound.
        mActive.erase(std::ranges::find(mActive, &package));
        evaluateActiveSoundPackagePriority();
    }
}

void ZKAMusicManager::evaluateActiveSoundPackagePriority()
{
    ZKAMusicPackage const* const focus = mFocus.isValid() ? find(mFocus) : nullptr;
    if (mActive.empty())
    {
        if (focus != nullptr)
        {
            setFocusOffMusicPackage(*focus);
        }
        mFocus = ZKIdentifier();
        return;
    }
    // Ascending, so the winner is at the back. The sort is stable and new packages are appended,
    // so among equal priorities the latest activated wins: A and B, both at 1, stay in the order
    // A, B and B gets the focus. A newcomer at 0.5 sorts in front of them and changes nothing.
    std::ranges::stable_sort(mActive, {}, &ZKAMusicPackage::priority);
    ZKAMusicPackage const& winner = *mActive.back();
    // The focus stays where it was, so its music is not restarted.
    if (winner.name == mFocus)
    {
        return;
    }
    if (focus != nullptr)
    {
        setFocusOffMusicPackage(*focus);
    }
    // The focus is recorded even if the activate sound is held back; the SoundBanksPrecached
    // branch relies on that to know what to play.
    setFocusOnMusicPackage(winner);
    mFocus = winner.name;
}

void ZKAMusicManager::setFocusOnMusicPackage(ZKAMusicPackage const& package)
{
    if (mHoldFocusRequests || package.currentState >= package.states.size())
    {
        return;
    }
    ZKStringToken const& sound = package.states[package.currentState].activateSound;
    if (!sound.empty())
    {
        // Queued on the bus, whereas the deactivate sound goes straight to the sound manager. In a
        // change of focus the old package's deactivate sound is therefore requested first.
        getMessageHandler().enqueueMessage(new (kPlayMessageBucket)
                                               ZKUStringTokenMessage(ZKUMsg::PlayUISound, sound));
    }
}

void ZKAMusicManager::setFocusOffMusicPackage(ZKAMusicPackage const& package)
{
    if (package.currentState >= package.states.size())
    {
        return;
    }
    ZKStringToken const& sound = package.states[package.currentState].deactivateSound;
    if (!sound.empty())
    {
        mSound.play2DSound(sound, false);
    }
}

void ZKAMusicManager::setCurrentStateOnSoundPackage(ZKAMusicPackage& package, unsigned int state)
{
    // Setting the current state again does not replay its sounds.
    if (state >= package.states.size() || state == package.currentState)
    {
        return;
    }
    if (package.name == mFocus)
    {
        // The index changes between the two calls because each reads currentState: the first needs
        // the old state's deactivate sound, the second the new state's activate sound. Outside the
        // focus only the index changes, and on an inactive package it lasts until setPackageActive
        // sets it back to 0.
        setFocusOffMusicPackage(package);
        package.currentState = state;
        setFocusOnMusicPackage(package);
        return;
    }
    package.currentState = state;
}
