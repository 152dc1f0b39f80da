#pragma once

class IRALDevice;

// A full-screen layer that takes the display over from the game (the console's HOME menu, a
// movie): while it is active the frame is its drawing instead of the game view.
class IZKExternalMenu
{
public:
    virtual ~IZKExternalMenu() = default;
    // False when the menu cannot work (its content is missing).
    virtual bool init() = 0;
    virtual void update() = 0;
    // True when something was drawn, so the frame is shown.
    virtual bool draw(IRALDevice& device, bool paused) = 0;
    virtual bool isActive() const = 0;
};
