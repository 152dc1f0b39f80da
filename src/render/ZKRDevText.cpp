/*
 * Prints diagnostic lines through the device's text renderer and keeps track of where the next
 * line goes. A frame runs from begin, through any number of prints, to end; outside it prints are
 * refused. Device loss and reset arrive as messages and are passed on to the text renderer. If the
 * device supplied no text renderer, calls do nothing or return false.
 */
#include "render/ZKRDevText.h"

#include "core/math/ZKUColor.h"
#include "core/message/IZKUMessageHandler.h"
#include "render/device/IRALDevText.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMsg.h"
#include "render/device/RALViewport.h"

ZKRDevText::ZKRDevText(IZKUMessageHandler& handler, IRALDevice& device)
    : ZKUListener(handler), mDevice(device), mpDevText(device.createDevText())
{
    handler.subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKRDevText::~ZKRDevText()
{
    shutdown();
    delete mpDevText;
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

void ZKRDevText::init(char const* font, unsigned int size, int flags)
{
    if (mpDevText != nullptr)
    {
        // Shuts down first, so init can be called again to change the font.
        mpDevText->shutdown();
        mpDevText->init(font, size, flags);
    }
}

void ZKRDevText::shutdown()
{
    if (mpDevText != nullptr)
    {
        mpDevText->shutdown();
    }
}

bool ZKRDevText::begin()
{
    mNextY = kLineHeight;
    // Device states are reset here and again in end, so text and scene drawing do not inherit each
    // other's states.
    mDevice.resetDeviceStates();
    mInsideFrame = mpDevText != nullptr && mpDevText->begin();
    return mInsideFrame;
}

bool ZKRDevText::end()
{
    mInsideFrame = false;
    bool const ended = mpDevText != nullptr && mpDevText->end();
    mDevice.resetDeviceStates();
    return ended;
}

bool ZKRDevText::printString(char const* text)
{
    // mInsideFrame is true only if begin found a device text, so the pointer needs no null check
    // of its own.
    if (!mInsideFrame || !mpDevText->isValid())
    {
        return false;
    }
    bool const printed = mpDevText->addString(text, ZKUColor::kRed, kLeftMargin, mNextY);
    // Moves down even if the line could not be added, which leaves a gap.
    mNextY += kLineHeight;
    return printed;
}

bool ZKRDevText::printStringAt(char const* text, float unitX, float unitY, int linesUp)
{
    if (!mInsideFrame || !mpDevText->isValid())
    {
        return false;
    }
    RALViewport viewport;
    mDevice.getViewport(viewport);
    // In a 640 x 480 viewport at (0, 0), the point (0.5, 1) with linesUp 2 gives x = 320 and y =
    // 480 - 2 x 20 = 440.
    int const x = static_cast<int>(viewport.x) + static_cast<int>(unitX * static_cast<float>(viewport.width));
    int const y = static_cast<int>(viewport.y) + static_cast<int>(unitY * static_cast<float>(viewport.height)) -
                  linesUp * kLineHeight;
    return mpDevText->addString(text, ZKUColor::kRed, x, y);
}

void ZKRDevText::addSeparationLine()
{
    printString("**************************");
}

void ZKRDevText::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != RALMsg::DeviceLostOrReset || mpDevText == nullptr)
    {
        return;
    }
    // The cast relies on the type check above.
    if (static_cast<RALDeviceLostOrResetMessage const&>(message).isReset())
    {
        mpDevText->onDeviceReset();
    }
    else
    {
        mpDevText->onDeviceLost();
    }
}
