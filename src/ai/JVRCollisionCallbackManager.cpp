/*
 * Turns one physics callback into one bus message per held type. Adds and removes keep a sorted
 * list of counted types and mTotal, the sum of those counts; mTotal leaving or reaching zero
 * registers or unregisters the manager with physics. Collisions then arrive in handleCollision,
 * which walks the list and dispatches a copy under each type.
 */
#include "ai/JVRCollisionCallbackManager.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"

#include <algorithm>

JVRCollisionCallbackManager::JVRCollisionCallbackManager(IZKUMessageHandler& bus, unsigned int id,
                                                         ZKEntityHandle const& entity)
    : ZKController(bus, id), mBus(bus), mEntity(entity)
{
    if (IZKEntity* const animal = mEntity.operator->())
    {
        animal->setProperty(kCollisionCallbackManagerPtrToken, this, JVRAllocBuckets::kAI);
    }
    // This first hold raises mTotal from 0 to 1 and so also registers the manager with physics.
    addCallback(ZKUMsg::ObjectCollision);
}

JVRCollisionCallbackManager::~JVRCollisionCallbackManager()
{
    // Physics was given the bare this pointer, so it has to be withdrawn before the object goes.
    // At a total of 0, removeCallback has done that already.
    if (mTotal > 0)
    {
        registerWithPhysics(false);
    }
    IZKEntity* const animal = mEntity.operator->();
    // A later manager may have put itself under the same key; clearing the entry then would hide
    // that one.
    if (animal != nullptr && of(*animal) == this)
    {
        animal->setProperty(kCollisionCallbackManagerPtrToken, static_cast<JVRCollisionCallbackManager*>(nullptr),
                            JVRAllocBuckets::kAI);
    }
}

JVRCollisionCallbackManager* JVRCollisionCallbackManager::of(IZKPropertyMap const& entity)
{
    auto const* const stored = entity.getCheckedPointer<JVRCollisionCallbackManager*>(kCollisionCallbackManagerPtrToken);
    return stored != nullptr ? *stored : nullptr;
}

void JVRCollisionCallbackManager::registerWithPhysics(bool on)
{
    IZKEntity* const animal = mEntity.operator->();
    IZKPhysicsComponent* const physics = animal != nullptr ? IZKPhysicsComponent::of(*animal) : nullptr;
    if (physics == nullptr)
    {
        return;
    }
    if (on)
    {
        physics->addCollisionCallback(this);
    }
    else
    {
        physics->removeCollisionCallback(this);
    }
}

void JVRCollisionCallbackManager::addCallback(unsigned int messageType)
{
    // Tested before the count goes up, so only the step from 0 to 1 registers and further adds
    // don't register again.
    if (mTotal == 0)
    {
        registerWithPhysics(true);
    }
    // Finds the type's entry or the place where it keeps the list ascending, which handleCollision
    // relies on: with 3 and 9 held, 5 goes in before 9.
    auto const at = std::lower_bound(mCallbacks.begin(), mCallbacks.end(), Entry{messageType, 0},
                                     [](Entry const& a, Entry const& b) { return a.first < b.first; });
    if (at != mCallbacks.end() && at->first == messageType)
    {
        ++at->second;
    }
    else
    {
        mCallbacks.insert(at, Entry{messageType, 1});
    }
    ++mTotal;
}

void JVRCollisionCallbackManager::removeCallback(unsigned int messageType)
{
    auto const at = std::find_if(mCallbacks.begin(), mCallbacks.end(),
                                 [messageType](Entry const& entry) { return entry.first == messageType; });
    // Must return before mTotal is touched: it is the sum of the counts, and being unsigned it
    // would wrap from 0 to a huge value.
    if (at == mCallbacks.end())
    {
        return;
    }
    if (--at->second <= 0)
    {
        mCallbacks.erase(at);
    }
    if (--mTotal == 0)
    {
        registerWithPhysics(false);
    }
}

int JVRCollisionCallbackManager::getCount(unsigned int messageType) const
{
    auto const at = std::find_if(mCallbacks.begin(), mCallbacks.end(),
                                 [messageType](Entry const& entry) { return entry.first == messageType; });
    return at != mCallbacks.end() ? at->second : 0;
}

void JVRCollisionCallbackManager::handleCollision(ZKUMsgCollision const& collision)
{
    ZKUMsgCollision copy(collision);
    // Receivers may add or remove types meanwhile: each step looks up the next type above the last.
    unsigned int sent = 0;
    // Lets type 0 through on the first step, since 0 > 0 would pass over it.
    bool first = true;
    for (;;)
    {
        // No iterator is kept across a dispatch, because an insert or erase could invalidate it.
        // With 3, 5 and 9 held, a receiver of 5 that adds 7 makes 7 the next type sent; a 4 added
        // then is not sent for this collision.
        auto const next = std::find_if(mCallbacks.begin(), mCallbacks.end(), [first, sent](Entry const& entry)
                                       { return first || entry.first > sent; });
        if (next == mCallbacks.end())
        {
            return;
        }
        sent = next->first;
        first = false;
        copy.setTypeId(sent);
        mBus.dispatchMessage(copy);
    }
}
