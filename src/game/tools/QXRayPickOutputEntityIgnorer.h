#pragma once
#include "entity/IZKRayPickOutputOperator.h"

class IZKEntity;

// Refuses the picks of one entity (the one the player carries); without one, refuses the picks of no
// entity and accepts the rest. The entity is only compared, never used.
class QXRayPickOutputEntityIgnorer : public IZKRayPickOutputOperator
{
public:
    explicit QXRayPickOutputEntityIgnorer(IZKEntity const* ignored = nullptr) : mpIgnored(ignored) {}

    void setEntity(IZKEntity const* ignored) { mpIgnored = ignored; }
    bool operator()(ZKRayPickOutput const& pick) const override;

private:
    IZKEntity const* mpIgnored;
};
