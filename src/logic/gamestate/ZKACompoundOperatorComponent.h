#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentChildren.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

// A chain: each child ("OperatorComponents", in order) runs on the previous child's result; the
// chain stops at the first null. Returns the last result (the incoming map without children).
class ZKACompoundOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKACompoundOperatorComponent() = default;
    ZKACompoundOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                 ZKAOperatorComponentServices const& services)
    {
        mChildren.addAll(description, logger, services);
    }

    void addChild(IZKGameStateOperatorComponent* child) { mChildren.add(child); }
    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;

private:
    ZKAOperatorComponentChildren mChildren;
};

using ZKACompoundOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKACompoundOperatorComponent>;
