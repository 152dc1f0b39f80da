#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"
#include "game/tools/QXThrowInterpreterFactory.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IQXThrowInterpreter;
class IZKPropertyMap;
class IZKRCameraMgr;
class IZKUTimekeeper;
class IZKWindow;
class ZKEntityTracker;
class ZKPointerFreezer;
class ZKUVector3;

// Throws what the player carries on the pointer (the tracker's entity, shared with the on-cursor
// handler). Each frame the interpreters say whether the remote's input was a throw; the impulse,
// relative to the pointer, is turned along the camera's picking ray through the pointer. Throwing
// first leaves the throw mode and takes the item off the pointer, then hands the item to its own
// "ThrowResponse", or else pushes its body; an item with neither just drops. "ThrowItem" for the
// carried entity throws it with the message's impulse as it stands.
class QXThrowItemHandler : public IZKAInputHandler, public ZKUListener
{
public:
    QXThrowItemHandler(IZKUMessageHandler& handler, IZKRCameraMgr const& cameras, IZKUTimekeeper const& time,
                       ZKURefCountedPtr<IZKPropertyMap> data, ZKEntityTracker& tracker, IIALInputState const& state,
                       int player, ZKPointerFreezer& freezer, IZKWindow const& window);
    ~QXThrowItemHandler() override;
    QXThrowItemHandler(QXThrowItemHandler const&) = delete;
    QXThrowItemHandler& operator=(QXThrowItemHandler const&) = delete;

    // Both forget any gesture in progress, quietly.
    void activate() override;
    void deactivate() override;
    void update() override;
    // A fresh set of interpreters.
    void reinitialize() override;
    void processMessage(ZKUMessage const& message) override;

    void throwItem(ZKUVector3 const& impulse);
    // Turns a pointer-relative impulse into the world along the picking ray through the pointer.
    void clampToFrustum(ZKUVector3& impulse) const;
    // "SetInputMode" to the general mode, then "TakeEntityOffCursor" with what the tracker holds
    // after the mode change.
    void leaveThrow();

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    QXThrowInterpreterFactory mFactory;
    ZKEntityTracker& mTracker;
    IQXThrowInterpreter* mpInterpreter = nullptr;
    IIALInputState const& mState;
    int mPlayer;
    ZKCameraToWorldDirectionCalculator mDirections;
    ZKURefCountedPtr<IZKPropertyMap> mData;
    ZKURefCountedPtr<IZKPropertyMap> mModeMap;
    ZKURefCountedPtr<IZKPropertyMap> mTakeOffMap;
};
