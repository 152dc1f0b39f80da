// The reaction action tells its entity to play a named reaction.
#include "logic/rules/ZKTriggerReactionActionFactory.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/ZKEntity.h"
#include "logic/rules/IZKAction.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Logs the targeted messages it dispatches as "target:value".
class ReactionTestBus : public IZKUMessageHandler
{
public:
    void update() override {}
    void dispatchMessage(ZKUMessage const&) override {}
    // Frees the message, since queueing hands over ownership. Nothing is logged, so a reaction
    // that was queued instead of dispatched would fail the test.
    void enqueueMessage(ZKUMessage const* message) override { delete message; }
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int target, ZKUMessage const& message) override
    {
        // The pointer form of the cast gives null for another message type, which is then logged
        // as "7:?" rather than throwing.
        auto const* const token = dynamic_cast<ZKUStringTokenMessage const*>(&message);
        targeted.push_back(std::to_string(target) + ":" +
                           (token != nullptr ? token->getValue().getStr().c_str() : "?"));
    }
    std::vector<std::string> targeted;
};

class TriggerReactionActionTest : public PropertyMapTest
{
};

// The action keeps its own copy of the name: its description may go first.
TEST_F(TriggerReactionActionTest, AReactionGoesToItsEntityAndOutlivesItsDescription)
{
    ReactionTestBus bus;
    ZKTriggerReactionActionFactory factory(bus);
    // An empty description pointer gives no action.
    EXPECT_EQ(factory.create({}), nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    // This ID becomes the message's target, the 7 in "7:Shake".
    map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ZKURefCountedPtr<IZKPropertyMap> description = newMap();
    description->setProperty(kReactionToSendToken, ZKStringToken("Shake"), kAllocBucketGeneral);
    // The handle is made from a raw pointer; the local entity pointer keeps the object alive until
    // the test ends.
    description->setProperty(kTransientEntityHandleToken, ZKEntityHandle(entity.get(), nullptr), kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const action(factory.create(description));
    ASSERT_NE(action, nullptr);
    // Drops the test's reference before execute, so the action has to work from what it holds
    // itself.
    description = {};
    action->execute();
    // Compares the whole log, so a second message or a different target would fail too.
    EXPECT_EQ(bus.targeted, std::vector<std::string>{"7:Shake"});
}
} // namespace
