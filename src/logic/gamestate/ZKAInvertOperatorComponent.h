/*
 * Negates the outcome of one nested component in a scheme where a returned map means "go on" and
 * null means "stop". The child is built once, at construction, and consulted anew on each operate
 * call. Only its answer is inverted: whatever it did to the tracker stays done.
 */
#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentChildren.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

#include <memory>

// Runs its child ("OperatorComponent") and passes the incoming map on exactly when the child
// stopped. Without a child it always stops.
class ZKAInvertOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKAInvertOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                               ZKAOperatorComponentServices const& services)
        : mChild(ZKAOperatorComponentChildren::createOne(description, logger, services))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override
    {
        // A map returned by the child is dropped, since it only counts as a yes. An absent child
        // gives null before any call is made, and a null incoming map gives null either way.
        return mChild && !mChild->operate(map, tracker) ? map : nullptr;
    }

private:
    std::unique_ptr<IZKGameStateOperatorComponent> mChild;
};

using ZKAInvertOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKAInvertOperatorComponent>;
