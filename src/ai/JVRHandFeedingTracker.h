#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"

#include <vector>

// The animals the player feeds by hand right now: "AnimalStartedHandFeeding" adds the map's
// "SecondEntity" (once), "AnimalFinishedHandFeeding" removes it, and "SettingDeactivated" empties
// the list, so no count carries over to the next setting.
class JVRHandFeedingTracker final : public ZKUListener
{
public:
    explicit JVRHandFeedingTracker(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;

    unsigned int getCount() const { return static_cast<unsigned int>(mAnimals.size()); }

private:
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>> mAnimals;
};
