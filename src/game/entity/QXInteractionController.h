#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"

#include <vector>

class IZKEntityInteraction;
class IZKInteractionManager;
class IZKPropertyMap;

// Turns a setting's "BeginEntityInteraction", "InterruptEntityInteraction" and
// "EndEntityInteraction" into interactions of the shared table: a begin adds and begins one unless
// the pair already has it, an interrupt removes it, an end ends and removes it ("SecondEntity" null:
// any target). A single-frame interaction ends at the next update. Leaving the setting empties the
// table. One per setting.
class QXInteractionController : public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketSingleFrame = static_cast<eAllocBucket>(50);
    static constexpr std::size_t kReservedSingleFrame = 5;

    QXInteractionController(IZKUMessageHandler& handler, IZKInteractionManager& interactions);
    ~QXInteractionController() override;
    QXInteractionController(QXInteractionController const&) = delete;
    QXInteractionController& operator=(QXInteractionController const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    // Ends the single-frame interactions begun since the last update.
    void update();

private:
    void begin(IZKPropertyMap const& payload);
    void finish(IZKPropertyMap const& payload, bool runEnd);

    IZKInteractionManager& mInteractions;
    std::vector<IZKEntityInteraction*, ZKAllocator<IZKEntityInteraction*, kAllocBucketSingleFrame>> mSingleFrame;
};
