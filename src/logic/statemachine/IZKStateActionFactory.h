#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKStateAction;

// Makes a state's action from the state's description; null when the description makes none.
class IZKStateActionFactory
{
public:
    virtual ~IZKStateActionFactory() = default;
    virtual IZKStateAction* createStateAction(ZKURefCountedPtr<IZKPropertyMap> map,
                                              ZKURefCountedPtr<IZKPropertyMap> extraData) = 0;
};
