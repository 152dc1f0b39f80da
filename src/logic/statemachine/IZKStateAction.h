#pragma once

// What a state does when it is entered, stepped as the active leaf, and left.
class IZKStateAction
{
public:
    virtual ~IZKStateAction() = default;
    virtual void executeOnEnter() = 0;
    virtual void executeOnUpdate() = 0;
    virtual void executeOnExit() = 0;
};
