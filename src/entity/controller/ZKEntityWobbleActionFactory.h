#pragma once
#include "logic/rules/IZKActionFactory.h"

class ZKEntityMeshTransformModifier;

// Makes wobble actions for the description's "TransientEntityHandle" with its "WobbleAmount" (0).
class ZKEntityWobbleActionFactory final : public IZKActionFactory
{
public:
    explicit ZKEntityWobbleActionFactory(ZKEntityMeshTransformModifier& modifier) : mModifier(modifier) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKEntityMeshTransformModifier& mModifier;
};
