// A click the animal makes itself reaches the object of its performance point as the player's
// "ActionButtonClick", marked as the animal's.
#include "ai/JVRAnimalToPlayerInteractionConverter.h"
#include "PerceptionTestSupport.h"
#include "input/ZKInteractableEntityProperty.h"
#include "input/ZKInteractionResponse.h"
#include "logic/IZKPropertyMapOperator.h"

#include <gtest/gtest.h>

namespace
{
class ConverterTestCounter final : public IZKPropertyMapOperator
{
public:
    // The count is held by reference, so the test's local must outlive each operate() call; the
    // operator itself may live on in the post's properties.
    explicit ConverterTestCounter(int& count) : mCount(count) {}
    void operate(IZKPropertyMap&) override { ++mCount; }

private:
    int& mCount;
};

class JVRAnimalToPlayerInteractionConverterTest : public PerceptionTest
{
};

TEST_F(JVRAnimalToPlayerInteractionConverterTest, TheAnimalsClickReachesItsPerformancePointsObject)
{
    IZKEntity& animal = perceiver();
    IZKEntity& post = object(20, "Post", -1);
    int clicks = 0;
    Map const response = newMap();
    response->setProperty(kinteractionTypeToken, ZKIdentifier(ZKStringToken("general")), kAllocBucketGeneral);
    // Running this operator is what counts as a click, so the counter tells whether the response
    // was really carried out and not merely found.
    response->setProperty(ZKPropertyKey(ZKStringToken("ActionButtonClick")),
                          ZKURefCountedPtr<IZKPropertyMapOperator>(new ConverterTestCounter(clicks)),
                          kAllocBucketGeneral);
    ZKURefCountedPtr<ZKInteractableEntityProperty> const interactable(new ZKInteractableEntityProperty);
    interactable->addResponse(new ZKInteractionResponse(response));
    post.setProperty(kInteractableToken, interactable, kAllocBucketGeneral);
    IZKEntity& point = object(21, "PostPoint", ePerceptionInfo_PerformancePoint);
    auto const controller = perceive(animal);
    // Built before the first message and not called directly: the test reaches it only through
    // messages sent to the animal's GUID.
    JVRAnimalToPlayerInteractionConverter const converter(
        ZKEntityHandle(&animal, &mManager), mBus,
        animal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken));
    // The record is borrowed from the controller, which therefore stays in scope to the end, and
    // the point must have been perceived by now because the result is dereferenced unchecked.
    ZKPerceptionInfo& record = *controller->findKnownEntityInfo(point.getId());

    // Without a performance point, or one without a parent, nothing is clicked.
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::AnimalTriggerClick));
    // The slot is filled but the record has no parent yet, which gives the second of the two cases
    // that leave the count at 0.
    containerOf(animal).setPerceptionInfo(ePerceptionInfo_PerformancePoint, &record);
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::AnimalTriggerClick));
    EXPECT_EQ(clicks, 0);

    // The parent is set on the record already in the slot, so it has to be read when the click
    // arrives.
    record.parent = ZKEntityHandle(&post, &mManager);
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::AnimalTriggerClick));
    EXPECT_EQ(clicks, 1);
    ZKURefCountedConstPtr<IZKPropertyMap> const extra =
        post.getPropertyMapConst(kInteractionAdditionalPropertiesToken);
    ASSERT_TRUE(extra);
    // The default is false, so a flag that was not written fails the test.
    EXPECT_TRUE(extra->getBool(kAnimalClickToken, false));
}
} // namespace
