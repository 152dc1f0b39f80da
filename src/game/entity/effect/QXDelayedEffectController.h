#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"

class IZKPropertyMapOperator;
class ZKUTimekeeper;

// Runs its operator on the entity once, on the first frame more than the delay after it was armed:
// by a reset, by being put down (its own "EntityBeingHeld" false, or its parent's), or by a message
// of its reset type. Being picked up disarms it. An entity gone from the world is skipped.
class QXDelayedEffectController : public ZKController
{
public:
    // resetType 0: none; being held is then heard on the entity's own GUID.
    QXDelayedEffectController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                              unsigned int resetType, ZKUTimekeeper const& timekeeper, unsigned int delayMs,
                              ZKURefCountedPtr<IZKPropertyMapOperator> op, bool initiallyActive);

    void update() override;
    void processMessage(ZKUMessage const& message) override;
    // Arms the effect: it fires the delay from now.
    void reset();

private:
    void initializeParent();

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    unsigned int mParentGUID = 0;
    unsigned int mResetType;
    ZKUTimekeeper const& mTimekeeper;
    unsigned int mDelay;
    // 0: not armed.
    unsigned int mFireTime = 0;
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    bool mParentPending = true;
};
