/*
 * Small event values told apart by their Type field. The base has no virtual functions, so
 * dynamic_cast cannot find the derived class: a receiver must check Type before casting to the
 * mouse or character form.
 */
#pragma once

// Events the host hands to a movie view.
class GFxEvent
{
public:
    enum EventType
    {
        None = 0,
        MouseMove = 1,
        MouseDown = 2,
        MouseUp = 3,
        SetFocus = 8,
        KillFocus = 9,
        Char = 13
    };

    explicit GFxEvent(EventType type = None) : Type(type) {}
    EventType Type;
};

// Position in the viewport's buffer pixels.
class GFxMouseEvent : public GFxEvent
{
public:
    GFxMouseEvent(EventType type, unsigned button, float x, float y, float scrollDelta = 0.0f,
                  unsigned mouseIndex = 0)
        : GFxEvent(type), x(x), y(y), ScrollDelta(scrollDelta), Button(button), MouseIndex(mouseIndex)
    {
    }
    float x;
    float y;
    float ScrollDelta;
    unsigned Button;
    unsigned MouseIndex;
};

class GFxCharEvent : public GFxEvent
{
public:
    // Fixes the type to Char, so the tag matches the class.
    explicit GFxCharEvent(unsigned wcharCode) : GFxEvent(Char), WcharCode(wcharCode) {}
    unsigned WcharCode;
};
