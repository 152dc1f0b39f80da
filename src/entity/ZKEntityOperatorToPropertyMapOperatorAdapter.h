#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKEntityOperator.h"
#include "logic/IZKPropertyMapOperator.h"

#include <utility>

// Runs a property-map operator on each entity's map; a missing operator does nothing.
class ZKEntityOperatorToPropertyMapOperatorAdapter : public IZKEntityOperator
{
public:
    explicit ZKEntityOperatorToPropertyMapOperatorAdapter(ZKURefCountedPtr<IZKPropertyMapOperator> op)
        : mOperator(std::move(op))
    {
    }
    // Always true.
    bool operateOnEnt(IZKEntity& entity) override;

private:
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
};
