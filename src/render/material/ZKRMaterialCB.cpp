/*
 * Keeps callbacks and groups pointing at one another in step. addCallback records the group in the
 * callback, and removeCallback undoes both sides. Copying, assigning and destroying a group go
 * through these two as well. A member is looked up by its id bit first, then by its creation
 * number in the sorted list.
 */
#include "render/material/ZKRMaterialCB.h"

#include "core/math/ZKUUniqueID.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"

#include <algorithm>

namespace ZKRMaterialCB
{
namespace
{
// Shared by the callbacks of all id sources and not reused, so it orders them even where ids
// repeat.
std::uint64_t sNextSequence = 0;
}

CallbackObject::CallbackObject(ZKUUniqueID& ids)
    : mIds(ids), mCallbackID(ids.callbackID(true)), mSequence(sNextSequence++)
{
}

CallbackObject::~CallbackObject()
{
    while (!mGroups.empty())
    {
        mGroups.back()->removeCallback(this);
    }
    if (gR != nullptr)
    {
        gR->getGlobalCallbackManager().removeCallbackFromEffects(this);
    }
    // The id goes back last, once groups and effects have dropped this callback, so its next
    // holder meets no old entries.
    mIds.callbackID(false, mCallbackID);
}

CallbackGroup::CallbackGroup(CallbackGroup const& other)
{
    *this = other;
}

CallbackGroup& CallbackGroup::operator=(CallbackGroup const& other)
{
    // Without this check the reset would empty the very list about to be copied.
    if (this != &other)
    {
        resetCallbacks();
        for (CallbackObject* callback : other.mCallbacks)
        {
            addCallback(callback);
        }
    }
    return *this;
}

CallbackGroup::~CallbackGroup()
{
    resetCallbacks();
}

bool CallbackGroup::contains(CallbackObject const* callback) const
{
    return callback != nullptr && mMembers.isBitSet(callback->mCallbackID) &&
           find(callback) != mCallbacks.end();
}

CallbackGroup::List::const_iterator CallbackGroup::lowerBound(CallbackObject const* callback) const
{
    return std::ranges::lower_bound(mCallbacks, callback->mSequence, {}, &CallbackObject::mSequence);
}

// The bit only says that some callback of that id is a member: ids are unique per source, and a
// callback of another source (another renderer's) may share it.
CallbackGroup::List::const_iterator CallbackGroup::find(CallbackObject const* callback) const
{
    auto const found = lowerBound(callback);
    return found != mCallbacks.end() && *found == callback ? found : mCallbacks.end();
}

bool CallbackGroup::addCallback(CallbackObject* callback)
{
    if (callback == nullptr || mMembers.isBitSet(callback->mCallbackID) ||
        !mMembers.setBit(callback->mCallbackID))
    {
        return false;
    }
    // With members numbered 2, 5 and 9, a newcomer numbered 6 goes in before 9.
    mCallbacks.insert(lowerBound(callback), callback);
    callback->mGroups.push_back(this);
    return true;
}

bool CallbackGroup::removeCallback(CallbackObject const* callback)
{
    if (callback == nullptr || !mMembers.isBitSet(callback->mCallbackID))
    {
        return false;
    }
    auto const found = find(callback);
    if (found == mCallbacks.end())
    {
        return false;
    }
    mMembers.clearBit(callback->mCallbackID);
    mCallbacks.erase(found);
    auto& groups = callback->mGroups;
    groups.erase(std::ranges::find(groups, this));
    return true;
}

void CallbackGroup::resetCallbacks()
{
    while (!mCallbacks.empty())
    {
        removeCallback(mCallbacks.back());
    }
    mMembers.clearAll();
}
} // namespace ZKRMaterialCB
