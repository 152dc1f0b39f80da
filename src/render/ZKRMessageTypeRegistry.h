#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The rendering library's message types, ids 13000 to 13007 into ZKRMsg, and prototypes for the
// types data may name, the utility library's particle messages among them.
class ZKRMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 13000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory* factory) override;
};
