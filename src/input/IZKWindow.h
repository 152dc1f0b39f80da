#pragma once

struct ZKURect;

// The engine's window as its users read it: its rectangle in pixels.
class IZKWindow
{
public:
    virtual ~IZKWindow() = default;
    virtual void getRect(ZKURect& rect) const = 0;
};
