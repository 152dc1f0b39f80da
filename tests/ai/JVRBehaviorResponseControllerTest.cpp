// The behaviour-response controller applies the operator of each graph report to its entity.
#include "AITestSupport.h"
#include "ai/JVRBehaviorResponseControllerFactory.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKController.h"
#include "logic/IZKPropertyMapOperator.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Logs its name and the map's "Name" when it operates.
class AITestOperator : public IZKPropertyMapOperator
{
public:
    // The operator keeps a reference to the caller's log, so that log must outlive it. The name is
    // copied.
    AITestOperator(std::vector<std::string>& log, char const* name) : mLog(log), mName(name) {}
    void operate(IZKPropertyMap& map) override
    {
        mLog.push_back(mName + " " + map.getStringToken(kNameToken).getStr().c_str());
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

class JVRBehaviorResponseControllerTest : public AITest
{
};

// Two entities get the same messages, but the controller is built for the Tapir alone, so a line
// naming Other would show that it answered reports meant for another entity.
TEST_F(JVRBehaviorResponseControllerTest, EachReportAppliesItsOperatorToTheEntity)
{
    IZKEntity& tapir = spawn(7, "Tapir");
    IZKEntity& other = spawn(8, "Other");
    Map const description = newMap();
    description->setProperty(kActiveOperatorsToken,
                             ZKURefCountedPtr<IZKPropertyMapOperator>(new AITestOperator(log, "active")),
                             kAllocBucketGeneral);
    // Only the active and ready operators are set. No operator is given for the inactive report,
    // so that message has nothing to apply.
    description->setProperty(kReadyOperatorsToken,
                             ZKURefCountedPtr<IZKPropertyMapOperator>(new AITestOperator(log, "ready")),
                             kAllocBucketGeneral);
    JVRBehaviorResponseControllerFactory factory(mGUIDs);
    ZKEntityHandle handle(&tapir, &mManager);
    std::unique_ptr<IZKController> const controller(factory.createController(mBus, handle, description));
    ASSERT_NE(controller, nullptr);
    // Each of the three types goes to both entities, six dispatches in all. Two leave a line:
    // active and ready to the Tapir. The inactive report adds none.
    for (unsigned int const type :
         {ZKAMsg::ActiveBehaviorState, ZKAMsg::InactiveBehaviorState, ZKAMsg::ReadyBehaviorState})
    {
        mBus.dispatchTargetedMessage(tapir.getId(), ZKUMessage(type));
        mBus.dispatchTargetedMessage(other.getId(), ZKUMessage(type));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"active Tapir", "ready Tapir"}));
}
} // namespace
