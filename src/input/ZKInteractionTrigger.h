#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandledPtr.h"
#include "entity/IZKEntity.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "input/ZKInteractionSender.h"

class IZKPropertyMap;
class ZKInteractionModeType;
class ZKInteractionType;
class ZKSurfaceTypeAttributeMapper;

// Follows the entity under a player's cursor for one interaction mode: "Activate" when the cursor
// reaches an entity, "Deactivate" when it leaves it, finds another, or the entity leaves the world.
// Frozen, it keeps its entity whatever the cursor does. Updated once a frame by its owner.
class ZKInteractionTrigger : public ZKUListener
{
public:
    ZKInteractionTrigger(IZKRayPickOutputFinder const& finder, ZKInteractionModeType const& mode,
                         IZKUMessageHandler& bus, int playerId, IZKRayPickOutputFinder::Operators const& operators,
                         ZKSurfaceTypeAttributeMapper const* surfaces);
    ~ZKInteractionTrigger() override;

    void update();
    void freeze(bool frozen) { mFrozen = frozen; }
    bool isFrozen() const { return mFrozen; }
    // False without a current entity. A mode changed since the entity was activated first moves the
    // entity to the new mode's responses ("Deactivate", then "Activate").
    bool sendInteractionToCurrentEntity(ZKInteractionType const& type);
    void setInteractionEnt(IZKEntity* entity);
    IZKEntity* getInteractionEnt() const { return mCurrent.get(); }
    void unsetInteractionEnt();
    // The parameters sent with every interaction: the hit under the cursor.
    ZKURefCountedPtr<IZKPropertyMap> const& getParameters() const { return mParameters; }

    void processMessage(ZKUMessage const& message) override;

private:
    void handleEntityRemovedFromWorld(ZKUMessage const& message);
    void send(IZKEntity& entity, ZKInteractionType const& type);

    IZKRayPickOutputFinder const& mFinder;
    ZKInteractionModeType const& mMode;
    ZKInteractionSender mSender;
    // A safe pointer: an entity destroyed without leaving the world first reads as none.
    ZKUSafeHandledPtr<IZKEntity> mCurrent;
    ZKIdentifier mActivatedMode;
    [[maybe_unused]] int mPlayerId;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
    bool mFrozen = false;
    IZKRayPickOutputFinder::Operators const& mOperators;
};
