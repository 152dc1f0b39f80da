#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"

#include <vector>

class IZKInteractionManager;

// The setting's performance points by the object they belong to. Two points of one object facing
// within 15 degrees of each other are one spot: while an interaction targets one, the other is not
// available. Points leave when their entities leave the world.
class JVRPerformancePointManager final : public ZKUListener
{
public:
    static float const kPiOver12;

    JVRPerformancePointManager(IZKUMessageHandler& bus, IZKInteractionManager& interactions);

    void processMessage(ZKUMessage const& message) override;

    // Appends point to parent's list (made when new) unless it is there already.
    void addPerformancePoint(ZKEntityHandle const& point, ZKEntityHandle const& parent);
    // Removes point from the first list holding it.
    void removePerformancePoint(ZKEntityHandle const& point);
    // False for a point that does not resolve; true without a resolvable parent or list; otherwise
    // false when another point of the parent facing within 15 degrees is the target of an interaction.
    bool checkAvailability(ZKEntityHandle const& point, ZKEntityHandle const& parent) const;

private:
    using Points = std::vector<ZKEntityHandle, ZKAllocator<ZKEntityHandle, static_cast<eAllocBucket>(49)>>;
    struct Parent
    {
        ZKEntityHandle parent;
        Points points;
    };

    Parent const* findParent(ZKEntityHandle const& parent) const;

    IZKInteractionManager& mInteractions;
    std::vector<Parent, ZKAllocator<Parent, static_cast<eAllocBucket>(49)>> mParents;
};
