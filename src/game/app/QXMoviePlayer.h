#pragma once
#include "core/message/ZKUListener.h"

class IZKAUserSettings;
class IZKMoviePlayer;

// Plays the movies the game asks for on the bus and pauses the game while one plays; the sound of
// a movie is muted while the HOME menu is open or the program has lost focus.
class QXMoviePlayer : public ZKUListener
{
public:
    QXMoviePlayer(IZKUMessageHandler& bus, IZKMoviePlayer& video, IZKAUserSettings const& settings);
    // Stops the movie that is playing.
    ~QXMoviePlayer() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void startMovie(char const* name);

    IZKMoviePlayer& mVideo;
    IZKAUserSettings const& mSettings;
    bool mPlaying = false;
};
