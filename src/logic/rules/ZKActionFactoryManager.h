#pragma once
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/ZKOwnedFactoryMap.h"

// The program's one registry of action factories. It owns them: registering a second factory for a
// kind deletes the first.
class ZKActionFactoryManager final : public IZKActionFactoryManager
{
public:
    // A description without "ActionType" builds nothing.
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
    void addFactory(ZKActionFactoryTypes::eFactoryTypes type, IZKActionFactory* factory) override;

private:
    ZKOwnedFactoryMap<ZKActionFactoryTypes::eFactoryTypes, IZKActionFactory> mFactories;
};
