#pragma once
#include "entity/attachment/IZKAPositionUpdater.h"

class IZKEntity;

// The entity's own position, facing along its local Z axis.
class ZKAPositionUpdaterByBaseTransform : public IZKAPositionUpdater
{
public:
    explicit ZKAPositionUpdaterByBaseTransform(IZKEntity const& entity) : mEntity(entity) {}

    void getPositionInfo(ZKUVector3& position, ZKUVector3& direction) override;

private:
    IZKEntity const& mEntity;
};
