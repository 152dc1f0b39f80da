#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKRandomChanceComparison.h"

#include <memory>

class IZKEntityTypeCache;
class IZKPropertyMap;
class IZKURandom;

// Now and then builds, in a random slot of the cache (the slots that can take the tag now), the next
// item carrying the tag: each frame a slot is drawn, and once the time-out has passed and the chance
// comes up, "BuildNextMatchingItem" goes to that slot and the time-out starts again.
class QXBuildEntityWithTagController final : public ZKController
{
public:
    QXBuildEntityWithTagController(IZKUMessageHandler& bus, unsigned int id, IZKEntityTypeCache& slots,
                                   ZKStringToken const& tag, int percentChance, IZKURandom const& random,
                                   std::unique_ptr<IZKComparison> timeOut);

    void update() override;

private:
    bool canBuild();

    IZKEntityTypeCache& mSlots;
    ZKURefCountedPtr<IZKPropertyMap> mRequest;
    ZKRandomChanceComparison mChance;
    IZKURandom const& mRandom;
    std::unique_ptr<IZKComparison> mTimeOut;
};
