#include "render/material/ZKRMaterialCB.h"

#include "core/math/ZKUUniqueID.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"

#include <algorithm>

namespace ZKRMaterialCB
{
namespace
{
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
    mIds.callbackID(false, mCallbackID);
}

CallbackGroup::CallbackGroup(CallbackGroup const& other)
{
    *this = other;
}

CallbackGroup& CallbackGroup::operator=(CallbackGroup const& other)
{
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
    return callback != nullptr && mMembers.isBitSet(callback->mCallbackID);
}

CallbackGroup::List::iterator CallbackGroup::lowerBound(CallbackObject const* callback)
{
    return std::ranges::lower_bound(mCallbacks, callback->mSequence, {}, &CallbackObject::mSequence);
}

bool CallbackGroup::addCallback(CallbackObject* callback)
{
    if (callback == nullptr || contains(callback) || !mMembers.setBit(callback->mCallbackID))
    {
        return false;
    }
    mCallbacks.insert(lowerBound(callback), callback);
    callback->mGroups.push_back(this);
    return true;
}

bool CallbackGroup::removeCallback(CallbackObject const* callback)
{
    if (!contains(callback))
    {
        return false;
    }
    mMembers.clearBit(callback->mCallbackID);
    mCallbacks.erase(lowerBound(callback));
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
