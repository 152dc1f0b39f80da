#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKErrorHandler;

// Builds "SetMovementInfo" from "TargetEntityType", "AlignTargetEntityType" (perception slots,
// default None; a value outside the slots is ignored and reported) and "MoveMode" (default
// NoMovementMode), over the description's animal's "MovementInfo".
class JVRSetMovementInfoFactory final : public IZKActionFactory
{
public:
    // errors (may be null) hears of slots out of range.
    explicit JVRSetMovementInfoFactory(IZKErrorHandler* errors) : mpErrors(errors) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKErrorHandler* mpErrors;
};
