/*
 * A filter that carries one property key, fixed at construction, and applies it to each entity it
 * is handed.
 */
#pragma once
#include "entity/IZKEntityOperator.h"
#include "property/keys/ZKPropertyKey.h"

#include <utility>

// Accepts an entity that holds the key.
class ZKEntityWithPropertyOperator : public IZKEntityOperator
{
public:
    explicit ZKEntityWithPropertyOperator(ZKPropertyKey key) : mKey(std::move(key)) {}
    bool operateOnEnt(IZKEntity& entity) override;

private:
    ZKPropertyKey mKey;
};
