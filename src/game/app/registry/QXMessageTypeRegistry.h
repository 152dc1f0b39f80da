#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The game's 261 message types: ids 5000 to 5260 into QXMessageTypes, and prototypes for the 243
// that data may name.
class QXMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 5000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory* factory) override;
};
