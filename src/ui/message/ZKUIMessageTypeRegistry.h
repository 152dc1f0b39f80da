#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The UI library's 26 message types, ids 10000 to 10025 whatever registered before, into
// ZKUIMessageVals, with a prototype for each.
class ZKUIMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 10000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory* factory) override;

    bool areTypesRegistered() const { return mTypesRegistered; }
    bool isFactoryInitialized() const { return mFactoryInitialized; }

private:
    bool mTypesRegistered = false;
    bool mFactoryInitialized = false;
};
