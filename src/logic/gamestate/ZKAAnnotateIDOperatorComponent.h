#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"

#include <memory>

// Runs its child ("OperatorComponent") through a tracker wrapper that sets "KeyToSet" to the ID
// of the flowing map before every change: the child's counters then carry which entity changed
// them last. Returns the child's result; null without a child.
class ZKAAnnotateIDOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKAAnnotateIDOperatorComponent(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                                   ZKAOperatorComponentServices const& services);

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker& tracker) override;
    // By the declared type of "SourceKey": an unsigned value, a handle's GUID or an entity's id;
    // 0 for anything else.
    unsigned int findID(IZKPropertyMap const& map) const;

private:
    ZKPropertyKey mSourceKey;
    ZKPropertyKey mKeyToSet;
    ZKPropertyType mSourceType;
    std::unique_ptr<IZKGameStateOperatorComponent> mChild;
};

using ZKAAnnotateIDOperatorComponentFactory = ZKAOperatorComponentFactoryOf<ZKAAnnotateIDOperatorComponent>;
