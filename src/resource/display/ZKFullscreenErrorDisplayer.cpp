/*
 * Draws an error screen outside the game's normal frame flow. displayError subscribes on first
 * use, publishes the lines through mpLines and runs drawErrorFrame; processMessage prints those
 * lines when a PrintDevText message arrives in that time. The black flag is handled apart from
 * this, by storeResetBlack and restoreBlack, which work as a pair.
 */
#include "resource/display/ZKFullscreenErrorDisplayer.h"

#include "core/math/ZKUColor.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/IWiiOpticalDisc.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"

ZKFullscreenErrorDisplayer::ZKFullscreenErrorDisplayer(IWiiOpticalDisc* disc)
    : ZKUListener(*IZKUMessageHandler::getMessageManager()), mpDisc(disc)
{
    mpDisc->setFullscreenErrorDisplayer(this);
}

ZKFullscreenErrorDisplayer::~ZKFullscreenErrorDisplayer()
{
    // The disc outlives its displayer in the service layer: it must not call a dead one.
    mpDisc->setFullscreenErrorDisplayer(nullptr);
    if (mSubscribed)
    {
        getMessageHandler().unsubscribeToMessage(ZKRMsg::PrintDevText, this);
    }
}

void ZKFullscreenErrorDisplayer::displayError(char const* const* lines)
{
    if (!mSubscribed)
    {
        getMessageHandler().subscribeToMessage(ZKRMsg::PrintDevText, this);
        mSubscribed = true;
    }
    if (gR == nullptr)
    {
        return;
    }
    gR->setDisplayDevText(true);
    mpLines = lines;
    // Must be read before drawErrorFrame, which begins and ends a frame of its own.
    bool const interrupted = gR->isInsideFrame();
    if (interrupted)
    {
        gR->endFrame(false);
    }
    drawErrorFrame();
    if (interrupted)
    {
        gR->beginFrame();
    }
    // From here on processMessage ignores PrintDevText, so the error lines do not show up in the
    // game's frames, and the caller's list is no longer referenced.
    mpLines = nullptr;
    gR->setDisplayDevText(false);
}

void ZKFullscreenErrorDisplayer::drawErrorFrame()
{
    if (!gR->beginFrame())
    {
        return;
    }
    gR->clearBuffers(true, true, false, ZKUColor::kBlack, 1.0f, 0);
    IRALDevice& device = *gR->getRALDevice();
    int const passes = device.beginMainPasses();
    for (int pass = 0; pass < passes; ++pass)
    {
        device.beginMainPass(pass);
        gR->renderDevText();
        device.endMainPass();
    }
    device.endMainPasses();
    gR->endFrame(true);
}

void ZKFullscreenErrorDisplayer::storeResetBlack()
{
    // A second call must not save again: it would read the false set by the first call and lose
    // the original flag.
    if (mBlackStored || gR == nullptr)
    {
        return;
    }
    mSavedBlack = gR->getBlack();
    mBlackStored = true;
    gR->setBlack(false);
}

void ZKFullscreenErrorDisplayer::restoreBlack()
{
    // Without a renderer the saved flag is kept, so a later call can still put it back.
    if (!mBlackStored || gR == nullptr)
    {
        return;
    }
    mBlackStored = false;
    gR->setBlack(mSavedBlack);
}

void ZKFullscreenErrorDisplayer::processMessage(ZKUMessage const& message)
{
    // The type test has to come before the cast below, and the null test also covers an error
    // shown without lines.
    if (message.getTypeId() != ZKRMsg::PrintDevText || mpLines == nullptr)
    {
        return;
    }
    ZKRDevText& text = static_cast<ZKRDevTextMessage const&>(message).getDevText();
    for (char const* const* line = mpLines; *line != nullptr; ++line)
    {
        text.printString(*line);
    }
}
