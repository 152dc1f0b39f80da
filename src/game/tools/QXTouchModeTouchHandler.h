#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntity.h"
#include "game/tools/QXTouchModeTouchInitializer.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKCreatableEntityActivationHandler.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKTouchObjectHandler.h"

class IZKSettingManager;
class ZKADelayTimer;

// The touch mode: the player holds a button on an object and the remote's gestures reach it as
// interactions. TouchObject ({"PlayerID", "GUID", "InputMode" (2), "TouchToggler" ("ActionButton"
// or "SecondaryButton"), "ClickTransform"}) names the object, the button that must stay held and
// the mode to go back to. A marker shows on the object 400 ms after the mode begins. Releasing the
// button, or losing the object, sends SetInputMode back to that mode and then TouchEnded
// {"EntityHandle", "PlayerID"}.
class QXTouchModeTouchHandler : public IZKAInputHandler, public ZKUListener
{
public:
    QXTouchModeTouchHandler(IZKUMessageHandler& bus, ZKInteractionModeType const& mode, IIALInputState const& input,
                            int player, IZKSettingManager const& settings, IZKUTimekeeper const& time,
                            ZKURefCountedConstPtr<IZKPropertyMap> const& config, IZKWorldTouchFactory const& factory,
                            ZKPointerInterpreter& pointer, ZKADelayTimer& delays,
                            ZKSurfaceTypeAttributeMapper const* surfaces);
    ~QXTouchModeTouchHandler() override;
    QXTouchModeTouchHandler(QXTouchModeTouchHandler const&) = delete;
    QXTouchModeTouchHandler& operator=(QXTouchModeTouchHandler const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    void activate() override;
    void deactivate() override;
    void update() override;
    void exitTouch();
    // The index of the toggler's name, 0 for a name not in the list.
    static int selectTouchToggler(ZKStringToken const& name);

private:
    static constexpr unsigned int kMarkerDelayMilliseconds = 400;

    QXTouchModeTouchInitializer mInitializer;
    ZKTouchObjectHandler mTouchObject;
    IIALInputState const& mInput;
    int mPlayer;
    ZKEntityHandle mTouched;
    IZKSettingManager const& mSettings;
    ZKURefCountedPtr<IZKPropertyMap> mSetInputMode;
    ZKInputCommandInterpreter mCommands;
    ZKUTransform mMarkerTransform;
    ZKCreatableEntityActivationHandler mMarker;
    ZKADelayTimer& mDelays;
    int mSelectedToggler = 0;
};
