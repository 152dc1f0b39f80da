#pragma once
#include "physkit/hkpUnaryAction.h"

#include <memory>
#include <vector>

class IZKHavokSpecificAction;

// A kit action over a list of bodies: in the world exactly while the list is not empty, pointed at
// its first body (the kit takes an action out with the body it points at, so removing that body
// points it at the next one). Each step its specific action, if any, works on every body.
class ZKHavokUnaryActionWrapper final : public hkpUnaryAction
{
public:
    ZKHavokUnaryActionWrapper(hkpWorld* world, std::unique_ptr<IZKHavokSpecificAction> action);
    ~ZKHavokUnaryActionWrapper() override;

    void addEntity(hkpEntity* entity);
    void removeEntity(hkpEntity* entity);
    void applyAction(hkStepInfo const& step) override;

    std::vector<hkpEntity*> const& getEntities() const { return mEntities; }
    bool isInWorld() const { return mInWorld; }

private:
    void leaveWorld();

    hkpWorld* mpWorld;
    bool mInWorld = false;
    std::unique_ptr<IZKHavokSpecificAction> mAction;
    std::vector<hkpEntity*> mEntities;
};
