/*
 * Drives a movie player purely through bus messages and checks what comes out on two sides: the
 * calls it makes on the video interface, and the pause and end messages it sends back. A recording
 * video and a message listener in the fixture keep these two logs in order of arrival.
 */
#include "game/app/QXMoviePlayer.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "resource/IZKMoviePlayer.h"
#include "resource/ZKAGameUserSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct RecordingVideo : IZKMoviePlayer
{
    void startMovie(char const* path) override
    {
        // A start without a name arrives as a null path, which std::string cannot be built from.
        calls.push_back(std::string("start:") + (path ? path : "null"));
    }
    void stopMovie() override { calls.push_back("stop"); }
    // No movie ends by itself here; only StopMovie or the player's destruction stops one.
    bool isAtEndOfMovie() const override { return false; }
    void muteMovie() override { calls.push_back("mute"); }
    void unmuteMovie() override { calls.push_back("unmute"); }
    std::vector<std::string> calls;
};

// Players are local to the test bodies, so these members outlive them and can still record a
// destructor's stop.
class QXMoviePlayerTest : public GameAppBusTest
{
protected:
    ZKAGameUserSettings mSettings;
    RecordingVideo mVideo;
    HeardMessages mHeard{mBus, {ZKUMsg::Pause, ZKUMsg::UnPause, ZKUMsg::MovieNowOver}};
};

TEST_F(QXMoviePlayerTest, MoviesPauseTheGameAndTheirEndUnpausesIt)
{
    {
        // The inner scope destroys the player before the logs are compared.
        QXMoviePlayer player(mBus, mVideo, mSettings);
        mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::StartMovie, ZKStringToken("a.bik")));
        mBus.dispatchMessage(ZKUStringTokenMessage(ZKUMsg::StartMovie, ZKStringToken("b.bik")));
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::StartIntroMovie));
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::StopMovie));
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::StopMovie));  // nothing playing: still unpauses
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::StartMovie)); // no name
    }                                                         // stops the movie still playing
    EXPECT_EQ(mVideo.calls, (std::vector<std::string>{"start:a.bik", "start:b.bik",
                                                      "start:data/00_Retail/BinkMovies/Intro_640.bik", "stop",
                                                      "stop", "start:null", "stop"}));
    unsigned int const p = ZKUMsg::Pause, u = ZKUMsg::UnPause, over = ZKUMsg::MovieNowOver;
    // Three starts give p, p, p with no unpause between them; the two StopMovie messages give u,
    // over each; the nameless start gives the last p. The destructor's stop adds nothing here.
    EXPECT_EQ(mHeard.types, (std::vector<unsigned int>{p, p, p, u, over, u, over, p}));
}

TEST_F(QXMoviePlayerTest, TheHomeMenuAndFocusLossMuteTheMovie)
{
    QXMoviePlayer player(mBus, mVideo, mSettings);
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonMenuActivation)); // no bool payload: ignored
    // The false payload does not matter: losing focus mutes, unlike the menu message, where false
    // unmutes.
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::LostAppFocus, false));
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::GainedAppFocus));
    EXPECT_EQ(mVideo.calls, (std::vector<std::string>{"mute", "unmute", "mute", "unmute"}));
}
} // namespace
