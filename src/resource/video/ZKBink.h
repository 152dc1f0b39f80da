#pragma once
#include "core/string/ZKString.h"
#include "resource/IZKExternalMenu.h"
#include "resource/IZKMoviePlayer.h"

class IZKUMessageHandler;

// The engine's movie player over the video kit: one full-screen movie at a time from the disc,
// decoded when each frame is due and drawn centred and scaled to fit the device's viewport, with
// the sound faded in and out. The end of a movie is told with "StopMovie". A disc error while the
// movie plays runs the console's disc-error handling and starts the movie again; a movie that
// cannot be opened while the disc reports an error is tried again each update until the disc reads.
// The open movie and its frame textures are shared by every player.
class ZKBink : public IZKMoviePlayer, public IZKExternalMenu
{
public:
    static constexpr int kVolumeFull = 32768;
    static constexpr int kVolumeStep = 8192;

    // Routes the kit's sound to the console's audio layer; a report line when there is none.
    ZKBink(IZKUMessageHandler& handler, IRALDevice& device);
    // Leaves an open movie open: the game stops it.
    ~ZKBink() override = default;

    // Ignored while a movie is open. A movie that is missing or invalid while the disc reads well
    // (or a null path) is reported and ends at once with a queued "StopMovie"; so does one whose
    // frame textures cannot be made.
    void startMovie(char const* path) override;
    // Closes the movie; the current path stays.
    void stopMovie() override;
    // True when no movie is open or its last frame has been reached.
    bool isAtEndOfMovie() const override;
    // The last of a mute and an unmute wins; each fades in four updates.
    void muteMovie() override;
    void unmuteMovie() override;

    // Gives the kit its memory hooks.
    bool init() override;
    // Retries a pending open, then steps the fade and applies the volume.
    void update() override;
    // Shows the next frame (the current one again when hold); false once the movie is at its end on
    // entry. Draws through the player's own device.
    bool draw(IRALDevice& device, bool hold) override;
    // While the movie has frames left or an open is pending.
    bool isActive() const override;

    ZKString const& getCurrentPath() const { return mCurrentPath; }
    int getVolume() const { return mVolume; }

private:
    // The disc layer's word: true while the drive reports an error.
    static bool discHasError();
    // Ends a movie that cannot play: one report line and a queued "StopMovie".
    void endUnplayable(char const* path, char const* why);
    void placeMovie();
    void showFrame();
    // Restarts the movie after the console's disc-error handling when the last read failed.
    bool handlePossibleReadError();

    IRALDevice& mDevice;
    float mFitScale = 1.0f;
    float mHorizontalScale = 1.0f;
    float mVerticalScale = 1.0f;
    IZKUMessageHandler& mHandler;
    bool mFadingIn = false;
    bool mFadingOut = false;
    int mVolume = kVolumeFull;
    ZKString mRetryPath;
    ZKString mCurrentPath;
};
