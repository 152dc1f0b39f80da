#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "input/ZKCreatableEntityWrapper.h"
#include "logic/IZKADelayCallback.h"

#include <functional>
#include <map>

class IIALInputState;
class ZKPointerInterpreter;
class ZKUTransform;

// Shows at most one of a set of named creatable entities while active, the one a message of its
// type names for its player ("PlayerID", "Name"), placed at the owner's transform. While active it
// holds the pointer captured, and gives it back where it was when it stops. A name chosen while
// inactive is shown at the next activation; stopping returns to the "Default" entity.
class ZKCreatableEntityActivationHandler : public ZKUListener, public IZKADelayCallback
{
public:
    // placement may change between activations.
    ZKCreatableEntityActivationHandler(IZKUMessageHandler& bus, IIALInputState const& state,
                                       ZKPointerInterpreter& pointer, unsigned int messageType,
                                       ZKUTransform const& placement, int player);
    ~ZKCreatableEntityActivationHandler() override;
    ZKCreatableEntityActivationHandler(ZKCreatableEntityActivationHandler const&) = delete;
    ZKCreatableEntityActivationHandler& operator=(ZKCreatableEntityActivationHandler const&) = delete;

    // Replaces any wrapper of that name.
    void addEntity(ZKURefCountedPtr<ZKCreatableEntityWrapper> const& wrapper, ZKStringToken const& name);
    void processMessage(ZKUMessage const& message) override;
    virtual void activate();
    virtual void deactivate();
    void handleDelayCallback(unsigned int currentTime) override;

private:
    void activateEntity(ZKStringToken const& name);
    void deactivateEntity();

    using Wrappers =
        std::map<ZKStringToken, ZKURefCountedPtr<ZKCreatableEntityWrapper>, std::less<ZKStringToken>,
                 ZKAllocator<std::pair<ZKStringToken const, ZKURefCountedPtr<ZKCreatableEntityWrapper>>,
                             static_cast<eAllocBucket>(13)>>;

    Wrappers mWrappers;
    ZKURefCountedPtr<ZKCreatableEntityWrapper> mCurrent;
    ZKStringToken mCurrentName;
    ZKUTransform const& mPlacement;
    unsigned int mMessageType;
    int mPlayer;
    IIALInputState const& mState;
    ZKPointerInterpreter& mPointer;
    int mSavedX = 0;
    int mSavedY = 0;
    bool mActive = false;
};
