/*
 * Compares each entity handed to operateOnEnt with a name token fixed at construction and keeps a
 * running total, which nothing here resets.
 */
#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"

// Counts the world's entities of one name.
class NamedEntityCount : public IZKEntityOperator
{
public:
    explicit NamedEntityCount(char const* name) : mName(name) {}
    bool operateOnEnt(IZKEntity& entity) override
    {
        count += entity.getName() == mName ? 1 : 0;
        return false;
    }

    int count = 0;

private:
    ZKStringToken mName;
};
