#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKEntity;
class IZKEntityOperator;
class QXCursorRayPicker;

// The nearest live entity under the cursor that every operator accepts; hits on bare surfaces are
// skipped.
class QXClosestEntityUnderCursorFinder
{
public:
    using Operators = std::vector<IZKEntityOperator*, ZKAllocator<IZKEntityOperator*, kAllocBucketGeneral>>;

    explicit QXClosestEntityUnderCursorFinder(QXCursorRayPicker const& picker) : mPicker(picker) {}
    virtual ~QXClosestEntityUnderCursorFinder() = default;

    // An empty list accepts every entity; null when none is accepted.
    virtual IZKEntity* getClosest(Operators const& operators) const;

private:
    QXCursorRayPicker const& mPicker;
};
