/*
 * Declares a factory whose one dependency is an id generator, kept by reference, which must
 * therefore live as long as the factory goes on making controllers.
 */
#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;

// Makes scale controllers with the entity's own "EntityScale" (1 when absent).
class ZKAScaleControllerFactory final : public IZKControllerFactory
{
public:
    explicit ZKAScaleControllerFactory(IZKUGUIDGenerator& guidGenerator) : mGUIDGenerator(guidGenerator) {}

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDGenerator;
};
