#pragma once
#include "core/message/ZKUListener.h"
#include "resource/IZKFullscreenErrorDisplayer.h"

class IWiiOpticalDisc;

// Draws the optical disc's error message: each displayError draws one whole frame of its own, black
// with the lines as developer text in every main pass, through the global renderer. It does nothing
// while there is no renderer. It hears "PrintDevText" on the global message bus from its first
// display on, and prints its lines only while it draws.
class ZKFullscreenErrorDisplayer : public ZKUListener, public IZKFullscreenErrorDisplayer
{
public:
    // Registers with the disc, and withdraws when destroyed.
    explicit ZKFullscreenErrorDisplayer(IWiiOpticalDisc* disc);
    ~ZKFullscreenErrorDisplayer() override;
    ZKFullscreenErrorDisplayer(ZKFullscreenErrorDisplayer const&) = delete;
    ZKFullscreenErrorDisplayer& operator=(ZKFullscreenErrorDisplayer const&) = delete;

    // A frame showing the lines of a null-terminated list; null draws a frame without lines. A frame
    // the game had begun is ended first and begun again afterwards, so its code can go on.
    void displayError(char const* const* lines) override;
    // Once until restored: keeps the renderer's black flag and turns it off.
    void storeResetBlack() override;
    // Puts back the black flag that storeResetBlack kept; nothing when none is kept.
    void restoreBlack() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void drawErrorFrame();

    IWiiOpticalDisc* mpDisc;
    // Set only while a frame is drawn.
    char const* const* mpLines = nullptr;
    bool mSubscribed = false;
    bool mBlackStored = false;
    bool mSavedBlack = false;
};
