/*
 * Runs a list of child components for their effects rather than for their results. operate() hands
 * each child the same incoming map and the same tracker, so a variable that one child sets is
 * already in the tracker when the next one runs. With no children the map simply passes through.
 */
#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentChildren.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// Runs every child ("OperatorComponents", in order) on the incoming map, whatever they return;
// passes the incoming map on.
class ZKASequenceOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKASequenceOperatorComponent() = default;
    ZKASequenceOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                 ZKAOperatorComponentServices const& services)
    {
        mChildren.addAll(description, logger, services);
    }

    void addChild(IZKGameStateOperatorComponent* child) { mChildren.add(child); }
    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        for (IZKGameStateOperatorComponent* child : mChildren)
        {
            // The returned map is dropped: a child that selects another map changes nothing for
            // its later siblings.
            child->operate(map, tracker);
        }
        return map;
    }

private:
    ZKAOperatorComponentChildren mChildren;
};

using ZKASequenceOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKASequenceOperatorComponent>;
