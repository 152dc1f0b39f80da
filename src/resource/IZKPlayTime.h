#pragma once

// How long the player has played, in milliseconds.
class IZKPlayTime
{
public:
    virtual ~IZKPlayTime() = default;
    virtual unsigned int getTotalPlayTime() const = 0;
    // The time played in the active setting's animal family, this visit included.
    virtual unsigned int getSessionPlayTime() const = 0;
};
