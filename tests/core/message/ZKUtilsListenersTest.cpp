// The engine's utility listeners live and die with their owner.
#include "core/message/MessageTestSupport.h"

#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUtilsListeners.h"

#include <optional>

namespace
{
class UtilsListenersTest : public MessageTest
{
protected:
    // The fixture sets the id by hand. It is process-wide, so the destructor puts it back to 0 for
    // later tests.
    UtilsListenersTest() { ZKUMsg::CleanStringTokenLimbo = 12; }
    ~UtilsListenersTest() override { ZKUMsg::CleanStringTokenLimbo = 0; }

    ZKUMessageManager mBus;
};

TEST_F(UtilsListenersTest, CleaningTheLimboLeavesLiveTokensAloneAndTheListenerLeavesWithItsOwner)
{
    ZKStringToken const live("StillInUse");
    ZKUMessage const clean(ZKUMsg::CleanStringTokenLimbo);
    std::optional<ZKUtilsListeners> listeners(std::in_place, mBus);
    mBus.dispatchMessage(clean);
    EXPECT_EQ(live, "StillInUse");
    EXPECT_EQ(ZKStringToken("StillInUse"), live);
    // Ends the owner's life while the bus lives on. The dispatch that follows would call a
    // destroyed listener if it had stayed subscribed.
    listeners.reset();
    mBus.dispatchMessage(clean);
}
} // namespace
