#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

#include <vector>

class IQXEntityOnCursorEffectHandler;
class IZKEntity;
class IZKPhysicsConstraint;
class IZKPhysicsConstraintFactory;
class IZKPropertyMap;
class IZKSettingManager;
class IZKUForceFeedbackManager;
class ZKEntityTracker;
class ZKToolPlaneCursorLocationHandler;
class ZKUVector3;

// Carries one entity on a player's pointer: the entity's bodies are pulled towards the tool-plane
// point under the pointer, never below kMinTargetHeight, and stop short of a game object in the way.
// "PutEntityOnCursor" for this player takes an entity (by its GUID in the current setting);
// "TakeEntityOffCursor" for it, another player taking it, or the mode ending lets it go. Listens
// also while inactive, so an entity can be put on the pointer before the mode starts. The tracker
// is shared with the player's throw handler.
class QXEntityOnCursorHandler : public ZKUListener, public IZKAInputHandler
{
public:
    static constexpr float kMinTargetHeight = 0.2f;
    // How far short of an obstacle the entity stops.
    static constexpr float kObstacleClearance = 0.01f;

    QXEntityOnCursorHandler(IZKUMessageHandler& handler, IZKUForceFeedbackManager& forceFeedback,
                            IZKSettingManager const& settings, ZKEntityTracker& tracker,
                            IZKPhysicsConstraintFactory& constraints, ZKToolPlaneCursorLocationHandler& toolPlane,
                            int player);
    ~QXEntityOnCursorHandler() override;

    void processMessage(ZKUMessage const& message) override;
    // The hand cursor goes onto the player's cursor stack.
    void activate() override;
    // Lets the entity go, then takes the hand cursor off.
    void deactivate() override;
    // Moves the pull target to the pointer's point.
    void update() override;

    void addItemToHandler(IZKEntity* entity);
    // Nothing, and no message, unless a live entity is carried.
    void removeItemFromHandler();
    void moveItemToTargetPosition(IZKEntity* entity, ZKUVector3 const& target);

    ZKUTransform const& getConstraintTarget() const { return mConstraintTarget; }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    void onPutEntityOnCursor(IZKPropertyMap const& request);
    // The tool-plane point with its height raised to kMinTargetHeight.
    ZKUVector3 raisedCursorLocation() const;
    void sendBeingHeld(IZKEntity& entity, bool held);

    ZKURefCountedPtr<IZKPropertyMap> mPushMap;
    ZKURefCountedPtr<IZKPropertyMap> mPopMap;
    IZKSettingManager const& mSettings;
    ZKEntityTracker& mTracker;
    int mPlayer;
    ZKUTransform mConstraintTarget;
    IZKPhysicsConstraint* mpConstraint;
    ZKToolPlaneCursorLocationHandler& mToolPlane;
    std::vector<IQXEntityOnCursorEffectHandler*, ZKAllocator<IQXEntityOnCursorEffectHandler*, kAllocBucket>>
        mEffectHandlers;
};
