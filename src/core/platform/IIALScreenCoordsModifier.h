#pragma once

// Adjusts a pointer position in place (the console clamps it inside the window).
class IIALScreenCoordsModifier
{
public:
    virtual ~IIALScreenCoordsModifier() = default;
    virtual void modifyScreenCoords(int& x, int& y) const = 0;
};
