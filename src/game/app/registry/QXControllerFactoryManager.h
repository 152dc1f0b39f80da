#pragma once
#include "entity/IZKControllerFactory.h"
#include "entity/IZKControllerFactoryManager.h"
#include "logic/rules/ZKOwnedFactoryMap.h"

// The program's one registry of controller factories, filled by the setting that is loaded. It
// owns them: registering a second factory for a kind deletes the first, so a new setting's
// factories replace the previous setting's.
class QXControllerFactoryManager final : public IZKControllerFactoryManager
{
public:
    // Null for a description without "ControllerFactoryType", or whose kind has no factory.
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;
    void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes type,
                              IZKControllerFactory* factory) override;

private:
    ZKOwnedFactoryMap<ZKControllerFactoryTypes::eControllerFactoryTypes, IZKControllerFactory> mFactories;
};
