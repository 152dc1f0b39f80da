#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKAction;
class IZKActionFactoryManager;
class IZKErrorHandler;
class IZKPropertyMap;
class ZKEntityHandle;
class ZKPropertyKey;

// Checks of the keys that controller factories cannot do without. Each failing check reports
// "<what> without "<key>" is not made." to errors.
class ZKControllerDescription
{
public:
    // Whether description holds a non-null property-map operator under key.
    static bool hasOperator(ZKURefCountedPtr<IZKPropertyMap> const& description, ZKPropertyKey const& key,
                            char const* what, IZKErrorHandler& errors);
    // Whether description holds a property of any kind under key.
    static bool has(ZKURefCountedPtr<IZKPropertyMap> const& description, ZKPropertyKey const& key,
                    char const* what, IZKErrorHandler& errors);

    // The action of the description's "ActionDescription" map, made on behalf of entity (the map is
    // stamped with it); null, reported, when the map is missing or no action can be made of it.
    static IZKAction* createAction(IZKActionFactoryManager& actions, ZKEntityHandle const& entity,
                                   ZKURefCountedPtr<IZKPropertyMap> const& description, char const* what,
                                   IZKErrorHandler& errors);

    static void reportMissing(ZKPropertyKey const& key, char const* what, IZKErrorHandler& errors);
};
