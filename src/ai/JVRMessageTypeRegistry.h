#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The animal AI's message types: ids 11000 to 11112 into JVRMsg, and prototypes for the 89 that
// data may name.
class JVRMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 11000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory* factory) override;

    bool typesRegistered() const { return mTypesRegistered; }
    bool factoryInitialised() const { return mFactoryInitialised; }
    static unsigned int getTypeCount();

private:
    bool mTypesRegistered = false;
    bool mFactoryInitialised = false;
};
