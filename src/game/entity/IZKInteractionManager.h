#pragma once
#include "core/math/ZKEntityHandle.h"
#include "property/keys/ZKEntityInteractionType.h"

class IZKEntityInteraction;

// The game's table of interactions between entities: who uses, eats, claims or performs at what.
// Whoever adds or removes an interaction runs its phases; the table only keeps it.
class IZKInteractionManager
{
public:
    using Type = ZKEntityInteractionType::eInteractionType;

    virtual ~IZKInteractionManager() = default;
    // The new interaction, owned by the table, not yet begun; null without memory. Duplicates are
    // not checked.
    virtual IZKEntityInteraction* add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                      Type type) = 0;
    // Deletes the interaction without ending it; one the table does not hold is ignored.
    virtual void remove(IZKEntityInteraction* interaction) = 0;
    // The first interaction from initiator (respectively on target) whose type is not excluded
    // (kNone excludes nothing); null when none. Interactions whose entities are gone may be among them.
    virtual IZKEntityInteraction* findByInitiator(ZKEntityHandle const& initiator, Type excluded) = 0;
    virtual IZKEntityInteraction* findByTarget(ZKEntityHandle const& target, Type excluded) = 0;
    // The first interaction from initiator to target (a null handle matches any) of the wanted type
    // (kNone matches any) that is not of the excluded type; null when none. Interactions whose
    // entities are gone are deleted, without ending, on the way.
    virtual IZKEntityInteraction* find(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                       Type wanted, Type excluded) = 0;
    // Deletes every interaction without ending it.
    virtual void reset() = 0;
};
