#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKActionFactoryTypes.h"

class IZKAction;
class IZKActionFactory;
class IZKPropertyMap;

// Builds actions by the kind a description's "ActionType" names.
class IZKActionFactoryManager
{
public:
    virtual ~IZKActionFactoryManager() = default;
    // A new action the caller owns; null for a kind without factory or a factory that declines.
    virtual IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) = 0;
    // Takes ownership of factory; null leaves the kind without factory.
    virtual void addFactory(ZKActionFactoryTypes::eFactoryTypes type, IZKActionFactory* factory) = 0;
};
