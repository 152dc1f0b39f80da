#pragma once
#include "core/math/ZKEntityHandle.h"
#include "property/keys/ZKEntityInteractionType.h"

class IZKEntityInteraction;

// The setting's table of interactions between entities: who uses, eats, claims or performs at what.
// Searches drop interactions whose entities no longer resolve.
class IZKInteractionManager
{
public:
    using Type = ZKEntityInteractionType::eInteractionType;

    virtual ~IZKInteractionManager() = default;
    // The new interaction, owned by the manager; null without memory.
    virtual IZKEntityInteraction* add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                      Type type) = 0;
    // Ends and deletes the interaction; one the manager does not hold is ignored.
    virtual void remove(IZKEntityInteraction* interaction) = 0;
    // The first interaction on target whose type is not excluded; null when none.
    virtual IZKEntityInteraction* findByTarget(ZKEntityHandle const& target, Type excluded) = 0;
    // The first interaction from initiator to target (a null handle matches any) of the wanted type
    // (kNone matches any) that is not of the excluded type; null when none.
    virtual IZKEntityInteraction* find(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                       Type wanted, Type excluded) = 0;
};
