/*
 * Passes null for both interpreter and window when capture is off. That fails the cursor's
 * canCapture test, so its updates only move it.
 */
#include "input/ZKAScreenCursorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKAScreenCursor.h"

ZKAScreenCursor* ZKAScreenCursorFactory::createScreenCursor(bool useCapture, ZKPointerInterpreter* interpreter,
                                                            IZKWindow const* window, IIALInputState const& state) const
{
    return new (static_cast<eAllocBucket>(4))
        ZKAScreenCursor(useCapture ? interpreter : nullptr, useCapture ? window : nullptr, state);
}
