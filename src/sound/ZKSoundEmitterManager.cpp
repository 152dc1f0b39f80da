/*
 * Owns the sound emitters in named groups, steps them each frame and lends one-time emitters out
 * of a pool. getOneUseSoundEmitter moves an emitter from the pool into the one-time group, and
 * processMessage brings it back when a finished sound carries its name. The list node and the map
 * node left behind by these moves wait in two spare containers for the opposite trip. Lookups by
 * name alone walk the groups in order and stop at the first match.
 */
#include "sound/ZKSoundEmitterManager.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "sound/IZKOneTimeSoundListener.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterBase.h"

#include <algorithm>
#include <string>

// The identifier is built on the first call and then shared, so it does not depend on the order in
// which static objects are set up.
ZKIdentifier const& ZKSoundEmitterManager::getDefaultGroup()
{
    static ZKIdentifier const sGroup{ZKStringToken("7306C585-31D9-4EC2-B402-09285864D674")};
    return sGroup;
}

ZKIdentifier const& ZKSoundEmitterManager::getOneTimeGroup()
{
    static ZKIdentifier const sGroup{ZKStringToken("OneTimeUseSpotEmitters!!!")};
    return sGroup;
}

ZKSoundEmitterManager::ZKSoundEmitterManager(IZKSoundManager& sound, IZKUMessageHandler& bus,
                                             IZKUGUIDGenerator& guids, IZKSoundEmitterFactory const& factory,
                                             IZKUTimekeeper const& timekeeper)
    : ZKUListener(bus), mGUIDs(guids), mFactory(factory), mTimekeeper(timekeeper)
{
    // Made up front, so the default group can be found even while it is empty.
    addEmitterGroup(getDefaultGroup());
    createOneTimeSpotEmitters(sound);
    // Room for a spare node per pooled emitter, so putting one aside on a return does not grow the
    // vector.
    mSpareLoanNodes.reserve(kOneTimeEmitterCount);
    // Subscribes last, when the pool and the default group are ready for a message.
    bus.subscribeToMessage(ZKUMsg::SoundFinishedPlaying, this);
}

ZKSoundEmitterManager::~ZKSoundEmitterManager()
{
    // Unsubscribes before anything is deleted, so no finished sound is handled with emitters half
    // gone.
    getMessageHandler().unsubscribeToMessage(ZKUMsg::SoundFinishedPlaying, this);
    for (auto& [group, emitters] : mGroups)
    {
        for (auto& [name, emitter] : emitters)
        {
            delete emitter;
        }
    }
    // Emitters on loan were deleted with their group above. mSparePoolNodes must not be walked
    // here: its nodes still hold old pointers to emitters that the groups or the pool own.
    for (IZKSoundEmitter* emitter : mOneTimePool)
    {
        delete emitter;
    }
}

void ZKSoundEmitterManager::createOneTimeSpotEmitters(IZKSoundManager& sound)
{
    for (IZKSoundEmitter* emitter : mOneTimePool)
    {
        delete emitter;
    }
    mOneTimePool.clear();
    static ZKStringToken const sSpot("SpotEmitter");
    for (int n = 1; n <= kOneTimeEmitterCount; ++n)
    {
        IZKSoundEmitter* const emitter = mFactory.createEmitterFromTypeName(sSpot, sound, mGUIDs);
        if (emitter == nullptr)
        {
            // A failed creation leaves the pool one smaller and its number unused; the other names
            // do not shift.
            continue;
        }
        if (auto* const base = dynamic_cast<ZKSoundEmitterBase*>(emitter))
        {
            // The finished message is what ends a loan, so an emitter that did not send it would
            // stay out of the pool.
            base->setNotifyWhenFinished(true);
        }
        // The name must differ for each emitter, as it is both the key in the one-time group and
        // what the finished message is matched by; n = 1 gives "OneTimeUseSpotEmitter1".
        emitter->setName(ZKStringToken(("OneTimeUseSpotEmitter" + std::to_string(n)).c_str()));
        mOneTimePool.push_back(emitter);
    }
}

void ZKSoundEmitterManager::processMessage(ZKUMessage const& message)
{
    auto const* const finished = dynamic_cast<ZKUStringTokenMessage const*>(&message);
    if (finished != nullptr && message.getTypeId() == ZKUMsg::SoundFinishedPlaying)
    {
        handleOneTimeSoundFinishedPlaying(finished->getValue());
    }
}

// Takes the emitter out of the one-time group and puts it at the pool's end. A name that is not on
// loan is ignored, so a second message for the same loan cannot put the emitter into the pool
// twice.
void ZKSoundEmitterManager::handleOneTimeSoundFinishedPlaying(ZKStringToken const& name)
{
    EmitterGroup& loans = mGroups[getOneTimeGroup()];
    auto const found = loans.find(name);
    if (found == loans.end())
    {
        return;
    }
    IZKSoundEmitter* const emitter = found->second;
    if (mSparePoolNodes.empty())
    {
        mOneTimePool.push_back(emitter);
    }
    else
    {
        // The spare node still holds the pointer of some earlier loan, so it is overwritten before
        // splice moves it, without allocating, into the pool.
        mSparePoolNodes.front() = emitter;
        mOneTimePool.splice(mOneTimePool.end(), mSparePoolNodes, mSparePoolNodes.begin());
    }
    mSpareLoanNodes.push_back(loans.extract(found));
    // Told last, when the emitter is already back in the pool, so a listener may ask for a
    // one-time emitter from within the call.
    tellListenersOfReturn(*emitter);
}

// Walks a copy of the listeners, so what a listener registers or unregisters counts from the next
// return. The outermost call copies into mListenersToTell and reuses its capacity; a call made
// while that one is running uses its own vector, as overwriting the shared one would break the
// outer loop.
void ZKSoundEmitterManager::tellListenersOfReturn(IZKSoundEmitter const& emitter)
{
    std::vector<IZKOneTimeSoundListener*> nested;
    std::vector<IZKOneTimeSoundListener*>& listeners = mTelling ? nested : mListenersToTell;
    bool const outer = !mTelling;
    mTelling = true;
    listeners = mOneTimeListeners;
    for (IZKOneTimeSoundListener* listener : listeners)
    {
        listener->notifyOneTimeEmitterUsageStop(&emitter);
    }
    // The outer call clears the flag; a nested one leaves it true for the outer call still in its
    // loop.
    mTelling = !outer;
}

// The visit must not remove emitters or groups, as that would invalidate the iterators in use
// here.
template <class Visit> void ZKSoundEmitterManager::forEachEmitter(Visit visit)
{
    for (auto& [group, emitters] : mGroups)
    {
        for (auto& [name, emitter] : emitters)
        {
            visit(*emitter);
        }
    }
}

void ZKSoundEmitterManager::update()
{
    // Read once, so every emitter advances by the same step.
    float const seconds = mTimekeeper.getFrameDeltaInSeconds();
    forEachEmitter([seconds](IZKSoundEmitter& emitter) { emitter.update(seconds); });
    // Runs after the loop above, so the values are sent once all emitters have had their update
    // for the frame.
    updateSoundObstructionAndOcclusion();
}

void ZKSoundEmitterManager::updateSoundObstructionAndOcclusion()
{
    forEachEmitter(
        [](IZKSoundEmitter& emitter)
        {
            emitter.sendObstructionValuesForListenerToSoundMgr(0);
            emitter.sendEnvironmentEffectValuesToSoundMgr();
        });
}

void ZKSoundEmitterManager::addEmitter(IZKSoundEmitter* emitter)
{
    addEmitter(emitter, getDefaultGroup());
}

// Takes ownership and creates the group if it is missing. An emitter already stored under the same
// name in that group is deleted and replaced; null is ignored.
void ZKSoundEmitterManager::addEmitter(IZKSoundEmitter* emitter, ZKIdentifier const& group)
{
    if (emitter == nullptr)
    {
        return;
    }
    IZKSoundEmitter*& stored = mGroups[group][emitter->getEmitterName()];
    // Adding the same emitter again must not delete it, since it is stored again just below.
    if (stored != emitter)
    {
        delete stored;
    }
    stored = emitter;
}

bool ZKSoundEmitterManager::addEmitterGroup(ZKIdentifier const& group)
{
    return mGroups.try_emplace(group).second;
}

// Deletes the first emitter found under the name and stops; one of the same name in a later group
// stays.
void ZKSoundEmitterManager::removeEmitter(ZKStringToken const& name)
{
    for (auto& [group, emitters] : mGroups)
    {
        auto const found = emitters.find(name);
        if (found != emitters.end())
        {
            delete found->second;
            emitters.erase(found);
            return;
        }
    }
}

void ZKSoundEmitterManager::removeEmitter(IZKSoundEmitter* emitter)
{
    if (emitter != nullptr)
    {
        removeEmitter(emitter->getEmitterName());
    }
}

void ZKSoundEmitterManager::removeEmitterGroup(ZKIdentifier const& group)
{
    auto const found = mGroups.find(group);
    if (found == mGroups.end())
    {
        return;
    }
    for (auto& [name, emitter] : found->second)
    {
        delete emitter;
    }
    mGroups.erase(found);
}

// Lends the emitter at the front, the one longest in the pool, or returns null when all are out.
// The manager still owns it.
IZKSoundEmitter* ZKSoundEmitterManager::getOneUseSoundEmitter()
{
    if (mOneTimePool.empty())
    {
        return nullptr;
    }
    IZKSoundEmitter* const emitter = mOneTimePool.front();
    // Keeps the list node for the return; the pointer in it is stale from here until it is
    // overwritten.
    mSparePoolNodes.splice(mSparePoolNodes.end(), mOneTimePool, mOneTimePool.begin());
    EmitterGroup& loans = mGroups[getOneTimeGroup()];
    if (mSpareLoanNodes.empty())
    {
        // No loan has come back to leave a node, so the map makes a new one. Later loans rekey a
        // spare node instead.
        loans[emitter->getEmitterName()] = emitter;
        return emitter;
    }
    EmitterGroup::node_type node = std::move(mSpareLoanNodes.back());
    mSpareLoanNodes.pop_back();
    node.key() = emitter->getEmitterName();
    node.mapped() = emitter;
    loans.insert(std::move(node));
    return emitter;
}

void ZKSoundEmitterManager::registerForOneUseSoundNotification(IZKOneTimeSoundListener* listener)
{
    // Registering again does not double the notice but moves the listener to the end: A, B, then A
    // again gives B, A.
    std::erase(mOneTimeListeners, listener);
    mOneTimeListeners.push_back(listener);
}

void ZKSoundEmitterManager::unregisterForOneUseSoundNotification(IZKOneTimeSoundListener* listener)
{
    auto const found = std::find(mOneTimeListeners.begin(), mOneTimeListeners.end(), listener);
    if (found != mOneTimeListeners.end())
    {
        mOneTimeListeners.erase(found);
    }
}

void ZKSoundEmitterManager::setEmitterActive(ZKStringToken const& name, bool active)
{
    if (IZKSoundEmitter* const emitter = getEmitter(name))
    {
        emitter->setActive(active);
    }
}

void ZKSoundEmitterManager::setEmitterGroupActive(ZKIdentifier const& group, bool active)
{
    auto const found = mGroups.find(group);
    if (found == mGroups.end())
    {
        return;
    }
    for (auto& [name, emitter] : found->second)
    {
        emitter->setActive(active);
    }
}

IZKSoundEmitter* ZKSoundEmitterManager::getEmitter(ZKStringToken const& name)
{
    for (auto& [group, emitters] : mGroups)
    {
        auto const found = emitters.find(name);
        if (found != emitters.end())
        {
            return found->second;
        }
    }
    return nullptr;
}

IZKSoundEmitterManager::EmitterGroup const*
ZKSoundEmitterManager::getEmitterGroupConst(ZKIdentifier const& group) const
{
    auto const found = mGroups.find(group);
    return found != mGroups.end() ? &found->second : nullptr;
}

bool ZKSoundEmitterManager::isEmitterInGroup(ZKStringToken const& name, ZKIdentifier const& group) const
{
    EmitterGroup const* const emitters = getEmitterGroupConst(group);
    return emitters != nullptr && emitters->count(name) != 0;
}
