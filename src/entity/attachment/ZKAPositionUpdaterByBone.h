#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/attachment/IZKAPositionUpdater.h"

class IZKEntity;

// The position of one of the entity's animated bones, facing along the entity's local Z axis
// (not the bone's). An entity without that bone gives its own position.
class ZKAPositionUpdaterByBone : public IZKAPositionUpdater
{
public:
    ZKAPositionUpdaterByBone(IZKEntity const& entity, ZKStringToken const& boneName)
        : mEntity(entity), mBoneName(boneName)
    {
    }

    void getPositionInfo(ZKUVector3& position, ZKUVector3& direction) override;

private:
    IZKEntity const& mEntity;
    ZKStringToken mBoneName;
};
