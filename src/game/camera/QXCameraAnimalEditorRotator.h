#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IQXCameraAnimalEditorTurntable;
class IZKPropertyMap;
class IZKRCameraMgr;
class ZKPropertyMapFactory;
struct RALSetupInfo;

// The turntable: while the current camera is an animal-editor camera, holding A (or the left mouse
// button) over the turning area and dragging sideways turns the view, and Minus (or Page Down)
// toggles the zoomed-out view. The rotate cursors show where turning is allowed. Screens switch it
// on with "ActivateTurntableExhibitHub", "ActivateTurntableAnimalEditor" or
// "ActivateTurntableFernwold" and off with as many "DeactivateTurntable".
class QXCameraAnimalEditorRotator : public IZKAInputHandler, public ZKUListener
{
public:
    enum Mode
    {
        kOff = 0,
        kExhibitHub = 1,
        kAnimalEditor = 2,
        kCardScreen = 3
    };
    enum CursorState
    {
        kCursorNone = 0,
        kCursorIdle = 1,
        kCursorActive = 2
    };
    static constexpr int kCommandTurn = 0;
    static constexpr int kCommandZoomOut = 1;

    QXCameraAnimalEditorRotator(IZKRCameraMgr const& cameras, IIALInputState const& input, IZKUMessageHandler& bus,
                                ZKPropertyMapFactory const& maps, RALSetupInfo const& screen);
    ~QXCameraAnimalEditorRotator() override;
    QXCameraAnimalEditorRotator(QXCameraAnimalEditorRotator const&) = delete;
    QXCameraAnimalEditorRotator& operator=(QXCameraAnimalEditorRotator const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override;
    float getUpdatePriority() const override { return -99.0f; }
    void processMessage(ZKUMessage const& message) override;

    // Whether a screen point lies where the current mode lets the pointer turn the view.
    bool isRotatable(int x, int y) const;
    Mode getMode() const { return mMode; }
    int getActivationCount() const { return mActivationCount; }
    bool isBound() const { return mpController != nullptr; }

private:
    void deactivateTurntable();
    void pushCursor(CursorState state);
    void popCursor();
    void sendCursor(unsigned int type, ZKStringToken const& name);

    IIALInputState const& mInput;
    IZKRCameraMgr const& mCameras;
    IQXCameraAnimalEditorTurntable* mpController = nullptr;
    ZKInputCommandInterpreter mCommands;
    int mPlayer = 0;
    bool mPressed = false;
    CursorState mCursorState = kCursorNone;
    ZKURefCountedPtr<IZKPropertyMap> mCursorMap;
    ZKStringToken const mGeneralCursor{"General"};
    ZKStringToken const mActiveCursor{"RotateActive"};
    ZKStringToken const mIdleCursor{"RotateIdle"};
    Mode mMode = kOff;
    RALSetupInfo const& mScreen;
    float mInverseWidth = 0.0f;
    float mInverseHeight = 0.0f;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    int mActivationCount = 0;
};
