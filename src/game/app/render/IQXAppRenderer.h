#pragma once

// The game's frame renderer. Its drawing entry arrives with the renderer; the start-up listeners use
// only the frame count and the skip request.
class IQXAppRenderer
{
public:
    virtual ~IQXAppRenderer() = default;
    // The shared frame identifier.
    virtual int getCurrentFrameID() const = 0;
    // Presents nothing for the next count frames; a smaller request than the pending one is ignored.
    virtual void skipFrames(unsigned int count) = 0;
};
