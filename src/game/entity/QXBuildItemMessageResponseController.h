#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "logic/rules/ZKMessageReceivedComparison.h"
#include "resource/timing/ZKTimedUpdate.h"

#include <memory>

class IZKPropertyMap;

// Builds one fixed item in its own slot whenever its message has arrived, at most once per blocking
// time: a message within the blocking time is consumed by the check and not remembered.
class QXBuildItemMessageResponseController final : public ZKController
{
public:
    // request holds the slot's "GUID" and the item's "DescriptionResource".
    QXBuildItemMessageResponseController(IZKUMessageHandler& bus, unsigned int id,
                                         std::unique_ptr<ZKMessageReceivedComparison> received,
                                         std::unique_ptr<ZKTimedUpdate> blocking,
                                         ZKURefCountedPtr<IZKPropertyMap> request);

    void update() override;

private:
    std::unique_ptr<ZKMessageReceivedComparison> mReceived;
    std::unique_ptr<ZKTimedUpdate> mBlocking;
    ZKURefCountedPtr<IZKPropertyMap> mRequest;
};
