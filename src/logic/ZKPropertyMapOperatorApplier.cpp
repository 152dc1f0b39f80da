#include "logic/ZKPropertyMapOperatorApplier.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

void ZKPropertyMapOperatorApplier::operate(IZKPropertyMap& map)
{
    auto const* held = map[mKey].tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    // A reference held for the call: the operator may replace itself in the map.
    ZKURefCountedPtr<IZKPropertyMapOperator> const op = held != nullptr ? *held : nullptr;
    if (op)
    {
        op->operate(map);
    }
}
