/*
 * Keeps the layout's photo-slot display in step with photo mode. The entry counter is given the
 * mode manager and this object as the mode to run; activate() and deactivate() then send the
 * display with a true or false flag, and each photo taken sends it again. Counts are read from the
 * slots at every send, so none are cached here.
 */
#include "game/gui/screens/QXGUIPhotoOverlayListener.h"

#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/photo/IQXPhotoSlots.h"
#include "input/eZKInputMode.h"
#include "property/value/ZKPropertyValue.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"

namespace
{
ZKStringToken const& toolWellPanelLayoutName()
{
    static ZKStringToken const sName("ToolWellPanel");
    return sName;
}
} // namespace

// mEntries receives mModes and this, so it has to stay declared after mModes and the other
// members, which are then built before it and destroyed after it.
QXGUIPhotoOverlayListener::QXGUIPhotoOverlayListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                     IQXPhotoSlots const& slots)
    : QXGUIListenerBase(bus), mpLayout(gui.findUILayoutByName(toolWellPanelLayoutName())), mSlots(slots),
      mDisplay(QXScreenArguments::make({kPropertyType_bool, kPropertyType_int, kPropertyType_int})),
      mEntries(bus, QXMessageTypes::PhotoModeEntered, QXMessageTypes::PhotoModeExited, mModes, this, false)
{
    addMessageIdToRegisterFor(QXMessageTypes::PhotoTaken);
    addMessageIdToRegisterFor(QXMessageTypes::PhotoFailed);
}

void QXGUIPhotoOverlayListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::PhotoTaken)
    {
        sendSlotsDisplay(true);
    }
    else if (message.getTypeId() == QXMessageTypes::PhotoFailed && mpLayout != nullptr)
    {
        mpLayout->sendCommand("displayPhotoSlotsFullDialog", nullptr);
    }
}

void QXGUIPhotoOverlayListener::activate()
{
    sendSlotsDisplay(true);
    handleActivate();
}

// Mirrors activate(): the display is sent with a false flag before the base class is told to
// deactivate.
void QXGUIPhotoOverlayListener::deactivate()
{
    sendSlotsDisplay(false);
    handleDeactivate();
}

int QXGUIPhotoOverlayListener::getInputMode() const
{
    return ZKIM_PHOTO;
}

// The counts go out even when shown is false. With 3 of 10 slots used, leaving the mode sends
// (false, 3, 10).
void QXGUIPhotoOverlayListener::sendSlotsDisplay(bool shown)
{
    if (mpLayout == nullptr || !mDisplay)
    {
        return;
    }
    mDisplay->at(0)->get<bool>() = shown;
    // Cast to int because the slots were made as int, and get must use the type a slot was made
    // with.
    mDisplay->at(1)->get<int>() = static_cast<int>(mSlots.getUsedSlots());
    mDisplay->at(2)->get<int>() = static_cast<int>(mSlots.getTotalSlots());
    mpLayout->sendCommand("loadPhotoSlotsDisplay", &mDisplay);
}
