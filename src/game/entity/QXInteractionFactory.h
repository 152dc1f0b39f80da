#pragma once
#include "entity/ZKEntityInteraction.h"

// Makes and deletes the interactions of the interaction table. Every interaction it makes shares
// its one parameter list, the scratch space in which a phase gathers its operators.
class QXInteractionFactory
{
public:
    // Null without memory.
    IZKEntityInteraction* create(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                                 ZKEntityInteractionType::eInteractionType type);
    // Nothing for null.
    void destroy(IZKEntityInteraction* interaction);

private:
    ZKEntityInteraction::Scratch mParameters;
};
