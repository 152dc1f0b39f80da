#pragma once
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxState.h"
#include "flashkit/GFxValue.h"
#include "flashkit/GRefCountBase.h"
#include "flashkit/GTypes.h"

#include <string>

class GFxMovieDef;

// A running instance of a movie. Calls into host objects happen only inside Advance, HandleEvent,
// Invoke and Display, on the calling thread.
class GFxMovieView : public GRefCountBase
{
public:
    enum ScaleModeType
    {
        SM_NoScale = 0,
        SM_ShowAll = 1,
        SM_ExactFit = 2,
        SM_NoBorder = 3
    };
    enum HitTestType
    {
        HitTest_Bounds = 0,
        HitTest_Shapes = 1
    };
    enum HandleEventResult
    {
        HE_NotHandled = 0,
        HE_Handled = 1
    };

    virtual GFxMovieDef* GetMovieDef() const = 0;
    virtual void SetState(GFxState::StateType type, GFxState* state) = 0;
    virtual GFxState* GetState(GFxState::StateType type) const = 0;

    // Plays the time forward; at most catchUpFrames + 1 frames run in one call. Returns the time to
    // the next frame.
    virtual float Advance(float deltaSeconds, unsigned catchUpFrames = 2) = 0;
    virtual void Restart() = 0;
    virtual void Display() = 0;
    virtual void SetViewport(GViewport const& viewport) = 0;
    virtual void GetViewport(GViewport* viewport) const = 0;
    virtual void SetViewScaleMode(ScaleModeType mode) = 0;
    virtual void SetMouseCursorCount(unsigned count) = 0;
    virtual void SetBackgroundAlpha(float alpha) = 0;
    virtual float GetBackgroundAlpha() const = 0;
    virtual void NotifyMouseState(float x, float y, unsigned buttons, unsigned mouseIndex = 0) = 0;
    virtual HandleEventResult HandleEvent(GFxEvent const& event) = 0;
    // Viewport-relative pixels.
    virtual bool HitTest(float x, float y, HitTestType type = HitTest_Shapes) = 0;
    // Runs the function before returning; false when the movie has no such function. The result is
    // what the function returned, undefined when nothing.
    virtual bool Invoke(char const* name, GFxValue* result, GFxValue const* args, unsigned argCount) = 0;
    virtual void SetExternalInterfaceRetVal(GFxValue const& value) = 0;

    // Inspection by name: a movie variable, and the text a text field shows.
    virtual bool GetVariable(GFxValue* out, char const* name) const = 0;
    virtual bool GetText(char const* path, std::u16string& out) const = 0;
    virtual bool GetVisible(char const* path) const = 0;
};
