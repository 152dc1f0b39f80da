#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/ZKInteractionSender.h"

class ZKPerceptionInfoContainer;

// Turns a click the animal makes itself ("AnimalTriggerClick") into the "ActionButtonClick"
// interaction a player's click would send to the object its current performance point belongs
// to, marked "AnimalClick" so that touch listeners can tell it from the player's.
class JVRAnimalToPlayerInteractionConverter final : public ZKUListener
{
public:
    JVRAnimalToPlayerInteractionConverter(ZKEntityHandle const& animal, IZKUMessageHandler& bus,
                                          ZKURefCountedPtr<ZKPerceptionInfoContainer> container);

    void processMessage(ZKUMessage const& message) override;

private:
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ZKInteractionSender mSender;
};
