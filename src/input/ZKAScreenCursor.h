#pragma once

class IIALInputState;
class IZKWindow;
class ZKPointerInterpreter;

// A relative-motion cursor: the pointer's motion moves it. Built with a pointer interpreter and a
// window, it captures the system pointer while it is strictly inside the window and lets it go
// where the cursor left.
class ZKAScreenCursor
{
public:
    // interpreter and window are both null for a cursor without capture.
    ZKAScreenCursor(ZKPointerInterpreter* interpreter, IZKWindow const* window, IIALInputState const& state)
        : mpInterpreter(interpreter), mpWindow(window), mState(state)
    {
    }
    virtual ~ZKAScreenCursor() = default;
    ZKAScreenCursor(ZKAScreenCursor const&) = delete;
    ZKAScreenCursor& operator=(ZKAScreenCursor const&) = delete;

    virtual void update();
    virtual void getScreenPosition(float& x, float& y) const;
    virtual void resetScreenPosition(float x, float y);
    virtual void activate();
    virtual void deactivate();
    virtual void setCapture();
    virtual void releaseCapture(bool restore, int x, int y);
    virtual void handleMouseCapture();

    bool isCaptured() const { return mCaptured; }

private:
    bool canCapture() const { return mpInterpreter != nullptr && mpWindow != nullptr; }

    float mX = 0.0f;
    float mY = 0.0f;
    bool mCaptured = false;
    ZKPointerInterpreter* mpInterpreter;
    IZKWindow const* mpWindow;
    IIALInputState const& mState;
};
