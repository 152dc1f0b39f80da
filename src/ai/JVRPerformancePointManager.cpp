/*
 * Decides whether a performance point is free by grouping points under their parent and comparing
 * the directions they face. addPerformancePoint fills the groups and the removal message thins
 * them out. checkAvailability reads transforms and interactions afresh on each call, so no
 * occupancy is stored here and none has to be kept in step. Handles are matched by GUID
 * throughout.
 */
#include "ai/JVRPerformancePointManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "game/entity/IZKInteractionManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// In radians, about 0.2618. The yaw test is strict, so points 14 degrees apart share a spot and
// points 20 degrees apart do not.
float const JVRPerformancePointManager::kPiOver12 = std::numbers::pi_v<float> / 12.0f;

JVRPerformancePointManager::JVRPerformancePointManager(IZKUMessageHandler& bus,
                                                       IZKInteractionManager& interactions)
    : ZKUListener(bus), mInteractions(interactions)
{
    bus.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

void JVRPerformancePointManager::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::EntityRemovedFromWorld)
    {
        // The cast relies on the type id tested above. An entity that is not a listed point
        // matches nothing and leaves the lists unchanged.
        removePerformancePoint(static_cast<ZKUEntityHandleMessage const&>(message).getEntity());
    }
}

// The result points into mParents, so adding a parent can invalidate it; do not keep it across
// addPerformancePoint.
JVRPerformancePointManager::Parent const*
JVRPerformancePointManager::findParent(ZKEntityHandle const& parent) const
{
    auto const found = std::ranges::find_if(mParents, [&](Parent const& entry)
                                            { return entry.parent.getGUID() == parent.getGUID(); });
    return found == mParents.end() ? nullptr : &*found;
}

void JVRPerformancePointManager::addPerformancePoint(ZKEntityHandle const& point,
                                                     ZKEntityHandle const& parent)
{
    auto* entry = const_cast<Parent*>(findParent(parent));
    if (entry == nullptr)
    {
        entry = &mParents.emplace_back(Parent{parent, {}});
    }
    if (std::ranges::none_of(entry->points,
                             [&](ZKEntityHandle const& held) { return held.getGUID() == point.getGUID(); }))
    {
        entry->points.push_back(point);
    }
}

void JVRPerformancePointManager::removePerformancePoint(ZKEntityHandle const& point)
{
    for (Parent& entry : mParents)
    {
        auto const found = std::ranges::find_if(entry.points, [&](ZKEntityHandle const& held)
                                                { return held.getGUID() == point.getGUID(); });
        if (found != entry.points.end())
        {
            entry.points.erase(found);
            return;
        }
    }
}

bool JVRPerformancePointManager::checkAvailability(ZKEntityHandle const& point,
                                                   ZKEntityHandle const& parent) const
{
    IZKEntity const* const pointEntity = point.getConst();
    if (!point.isValid() || pointEntity == nullptr)
    {
        return false;
    }
    Parent const* const entry = parent.isValid() ? findParent(parent) : nullptr;
    // A point with no known siblings has nothing to share its spot with.
    if (entry == nullptr)
    {
        return true;
    }
    float const yaw = pointEntity->getWorldTransform().getAxisForwardYaw();
    float const pi = std::numbers::pi_v<float>;
    for (ZKEntityHandle const& other : entry->points)
    {
        IZKEntity const* const otherEntity = other.getConst();
        // The point itself is skipped, or an interaction on it would make it unavailable to the
        // very animal that holds it.
        if (!other.isValid() || otherEntity == nullptr || other.getGUID() == point.getGUID())
        {
            continue;
        }
        // The remainder wraps the difference across the seam at pi: yaws of 3.1 and -3.1 differ by
        // 6.2, which becomes about 0.08, so the two count as facing the same way.
        float difference =
            std::fabs(std::remainder(otherEntity->getWorldTransform().getAxisForwardYaw() - yaw, 2.0f * pi));
        if (difference > pi)
        {
            difference = 2.0f * pi - difference;
        }
        if (difference < kPiOver12 &&
            mInteractions.findByTarget(other, ZKEntityInteractionType::kNone) != nullptr)
        {
            return false;
        }
    }
    return true;
}
