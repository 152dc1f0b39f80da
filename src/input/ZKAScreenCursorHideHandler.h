#pragma once
#include "input/IZKAInputHandler.h"

class IZKUTimekeeper;
class ZKA2DScreenCursorHandler;

// Hides the 2-D cursor once, on the first update more than 0.2 s after its mode began; the mode's
// end shows it again.
class ZKAScreenCursorHideHandler : public IZKAInputHandler
{
public:
    static constexpr float kHideDelay = 0.2f;

    ZKAScreenCursorHideHandler(ZKA2DScreenCursorHandler& cursor, IZKUTimekeeper const& time)
        : mCursor(cursor), mTime(time)
    {
    }

    void activate() override;
    void deactivate() override;
    void update() override;

private:
    ZKA2DScreenCursorHandler& mCursor;
    IZKUTimekeeper const& mTime;
    float mActivated = 0.0f;
    bool mHidden = false;
};
