#pragma once

// The video player: one full-screen movie at a time, read from the disc.
class IZKMoviePlayer
{
public:
    virtual ~IZKMoviePlayer() = default;
    // A null path plays nothing and ends at once, as a missing movie does.
    virtual void startMovie(char const* path) = 0;
    virtual void stopMovie() = 0;
    virtual bool isAtEndOfMovie() const = 0;
    virtual void muteMovie() = 0;
    virtual void unmuteMovie() = 0;
};
