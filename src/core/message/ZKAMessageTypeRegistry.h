#pragma once
#include "core/message/IZKMessageTypeRegistry.h"

// The application framework's message types (entities and views, behaviour, stories, cameras,
// resource bundles, interactions, spawning, challenges, magic moments, reactions, settings, input
// modes, feeding, play, symptoms): ids 4000 to 4277 into ZKAMsg, and prototypes for the 244 that
// data may name.
class ZKAMessageTypeRegistry : public IZKMessageTypeRegistry
{
public:
    static constexpr unsigned int kFirstTypeId = 4000;

    void registerMessageTypes(ZKUMessageTypeManager* typeManager) override;
    void initMessageFactory(IZKUMessageFactory* factory) override;
};
