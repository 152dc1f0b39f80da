#pragma once
#include "core/memory/eAllocBucket.h"

#include <span>

class IZKUMessageFactory;
class ZKUMessageTypeManager;

// What a library's message registry is made of: its type names in registration order and the
// prototypes its message factory gets. Each registry keeps only its tables.
class ZKUMessageRegistryTable
{
public:
    struct TypeName
    {
        char const* name;
        unsigned int* id; // receives the id the name is registered under
    };

    enum eKind
    {
        kPlain,
        kPropertyMap,
        kStringToken,
        kUnicodeStringToken,
        kInt,
        kBool,
        kFloat,
        kGUID,
        kEntity,
        kEntityHandle,
        kSendDirectedByName,
        kPlaySoundFromEntity,
        kCollision,
    };

    struct Prototype
    {
        unsigned int const* id;
        eKind kind;
        eAllocBucket bucket;
        // The payload of int, bool (non-zero: true) and float prototypes.
        int value = 0;
    };

    // The n-th name gets id firstId + n.
    static void registerTypeNames(ZKUMessageTypeManager& typeManager, unsigned int firstId,
                                  std::span<TypeName const> names);
    static void registerPrototypes(IZKUMessageFactory& factory, std::span<Prototype const> prototypes);
};
