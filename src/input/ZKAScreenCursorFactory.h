#pragma once

class IIALInputState;
class IZKWindow;
class ZKAScreenCursor;
class ZKPointerInterpreter;

// Makes screen cursors (allocation bucket 4), owned by the caller.
class ZKAScreenCursorFactory
{
public:
    virtual ~ZKAScreenCursorFactory() = default;
    // Without capture the interpreter and window are not kept.
    virtual ZKAScreenCursor* createScreenCursor(bool useCapture, ZKPointerInterpreter* interpreter,
                                                IZKWindow const* window, IIALInputState const& state) const;
};
