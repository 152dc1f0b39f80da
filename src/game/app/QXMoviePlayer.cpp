/*
 * Turns messages from the bus into calls on the video player and tells the rest of the game when a
 * movie begins and ends. Both start messages go through startMovie and differ only in where the
 * name comes from: the message itself or the user settings. mPlaying is set by a start and cleared
 * by StopMovie, and the destructor reads it to decide whether there is a movie to stop.
 */
#include "game/app/QXMoviePlayer.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "resource/IZKAUserSettings.h"
#include "resource/IZKMoviePlayer.h"

namespace
{
char const* movieName(ZKStringToken const& token)
{
    return token.empty() ? nullptr : token.getStr().c_str();
}
} // namespace

QXMoviePlayer::QXMoviePlayer(IZKUMessageHandler& bus, IZKMoviePlayer& video, IZKAUserSettings const& settings)
    : ZKUListener(bus), mVideo(video), mSettings(settings)
{
    for (unsigned int type : {ZKUMsg::StartMovie, ZKUMsg::StartIntroMovie, ZKUMsg::StopMovie,
                              ZKUMsg::HomeButtonMenuActivation, ZKUMsg::LostAppFocus, ZKUMsg::GainedAppFocus})
    {
        bus.subscribeToMessage(type, this);
    }
}

QXMoviePlayer::~QXMoviePlayer()
{
    if (mPlaying)
    {
        mVideo.stopMovie();
    }
}

void QXMoviePlayer::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::StartMovie)
    {
        auto const* named = dynamic_cast<ZKUStringTokenMessage const*>(&message);
        // A payload of another class is not ignored: it starts the movie with a null name, as an
        // empty token does, and Pause is still sent.
        startMovie(named != nullptr ? movieName(named->getValue()) : nullptr);
    }
    else if (type == ZKUMsg::StartIntroMovie)
    {
        startMovie(movieName(mSettings.getIntroMovieName()));
    }
    else if (type == ZKUMsg::StopMovie)
    {
        mVideo.stopMovie();
        // Cleared before the messages go out, so a start that a listener asks for during the
        // dispatch sets it again and is not undone here.
        mPlaying = false;
        getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::UnPause));
        getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::MovieNowOver));
    }
    else if (type == ZKUMsg::HomeButtonMenuActivation)
    {
        // The menu's own sound plays over the movie; a payload of another class leaves it alone.
        if (auto const* opened = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            opened->getValue() ? mVideo.muteMovie() : mVideo.unmuteMovie();
        }
    }
    else if (type == ZKUMsg::LostAppFocus)
    {
        mVideo.muteMovie();
    }
    else if (type == ZKUMsg::GainedAppFocus)
    {
        mVideo.unmuteMovie();
    }
}

void QXMoviePlayer::startMovie(char const* name)
{
    // Pause goes out before the video player is called.
    getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::Pause));
    mVideo.startMovie(name);
    mPlaying = true;
}
