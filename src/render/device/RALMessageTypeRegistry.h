#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The render layer's one message type, "DeviceLostOrReset" at 16000 into RALMsg; data names none.
class RALMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 16000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory*) override {}
};
