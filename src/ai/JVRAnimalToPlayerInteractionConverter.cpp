/*
 * Listens for the animal's own trigger click and passes it on to the parent of the performance
 * point in the perception container. The point is looked up when the message arrives, so the click
 * goes to whatever holds that slot at that moment. With no container, point or valid parent the
 * click is dropped.
 */
#include "ai/JVRAnimalToPlayerInteractionConverter.h"

#include "ai/JVRAllocBuckets.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

JVRAnimalToPlayerInteractionConverter::JVRAnimalToPlayerInteractionConverter(
    ZKEntityHandle const& animal, IZKUMessageHandler& bus,
    ZKURefCountedPtr<ZKPerceptionInfoContainer> container)
    : ZKUListener(bus), mContainer(std::move(container)),
      // The animal is no player; no surface of the clicked object answers it.
      mSender(ZKInteractionModeType::GeneralMode, -1, nullptr)
{
    // Targeted by the animal's GUID, so clicks of other animals do not arrive here.
    bus.subscribeToTargetedMessage(animal.getGUID(), ZKAMsg::AnimalTriggerClick, this);
}

void JVRAnimalToPlayerInteractionConverter::processMessage(ZKUMessage const& message)
{
    ZKPerceptionInfo* const point = message.getTypeId() == ZKAMsg::AnimalTriggerClick && mContainer
                                        ? mContainer->getPerceptionInfo(ePerceptionInfo_PerformancePoint)
                                        : nullptr;
    IZKEntity* const parent =
        point != nullptr && point->parent.isValid() ? point->parent.operator->() : nullptr;
    if (parent == nullptr)
    {
        return;
    }
    // Each click gets a map of its own, filled before the interaction is sent.
    ZKURefCountedPtr<IZKPropertyMap> const parameters(
        ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kControllers));
    parameters->setProperty(kSurfaceTypeToken, 0, JVRAllocBuckets::kControllers);
    parameters->setProperty(kAnimalClickToken, true, JVRAllocBuckets::kControllers);
    mSender.sendInteractionToEntity(*parent, ZKInteractionType::ActionButtonClick, parameters);
}
