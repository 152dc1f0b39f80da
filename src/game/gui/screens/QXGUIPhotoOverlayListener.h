#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/entity/build/IQXGlobalMode.h"
#include "game/entity/build/QXBasicModeManager.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/setting/QXModeEntryCounter.h"
#include "property/value/IZKPropertyVector.h"

class IQXPhotoSlots;
class IZKGUILayout;
class IZKGUIManager;

// The photo-slot display of the "ToolWellPanel" layout while the camera is in use: a global mode
// set by its entry counter ("PhotoModeEntered" or the photo input mode, against "PhotoModeExited").
// While on, each photo taken re-sends the used and total slots, and a photo that fails shows the
// slots-full dialog.
class QXGUIPhotoOverlayListener final : public QXGUIListenerBase, public IQXGlobalMode
{
public:
    QXGUIPhotoOverlayListener(IZKUMessageHandler& bus, IZKGUIManager& gui, IQXPhotoSlots const& slots);

    void processMessage(ZKUMessage const& message) override;
    // The display is sent before the listener hears its first photo.
    void activate() override;
    void deactivate() override;
    void update() override {}
    int getInputMode() const override;

private:
    void sendSlotsDisplay(bool shown);

    IZKGUILayout* mpLayout;
    IQXPhotoSlots const& mSlots;
    ZKURefCountedPtr<IZKPropertyVector> mDisplay;
    QXBasicModeManager mModes;
    QXModeEntryCounter mEntries;
};
