// The finish messages of one-time sounds come from a store of their own, which deleting them (as the
// bus does once they are dispatched) refills; past its capacity they come from the memory manager.
#include "sound/ZKSoundFinishedMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKStringToken.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
TEST(ZKSoundFinishedMessageTest, MessagesComeFromTheirStoreUntilItIsFull)
{
    ZKStringToken const name("OneTimeUseSpotEmitter1");
    delete new ZKSoundFinishedMessage(name); // the name's interning and the manager's start-up
    ASSERT_EQ(ZKSoundFinishedMessage::getStoredCount(), 0u);
    auto const before = memoryManagerUse();
    std::vector<std::unique_ptr<ZKUMessage>> held;
    for (unsigned i = 0; i < ZKSoundFinishedMessage::kStoreCapacity; ++i)
        held.emplace_back(new ZKSoundFinishedMessage(name));
    EXPECT_EQ(ZKSoundFinishedMessage::getStoredCount(), ZKSoundFinishedMessage::kStoreCapacity);
    EXPECT_EQ(memoryManagerUse(), before);
    EXPECT_EQ(held.back()->getTypeId(), ZKUMsg::SoundFinishedPlaying);
    EXPECT_EQ(static_cast<ZKUStringTokenMessage const&>(*held.back()).getValue(), name);

    held.emplace_back(new ZKSoundFinishedMessage(name));
    EXPECT_NE(memoryManagerUse(), before) << "one past the store";
    held.clear();
    EXPECT_EQ(ZKSoundFinishedMessage::getStoredCount(), 0u);
    EXPECT_EQ(memoryManagerUse(), before);
}
} // namespace
