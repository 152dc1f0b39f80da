#pragma once
#include "logic/rules/IZKActionFactory.h"

// Builds "AddCollisionMessage" (add) or "RemoveCollisionMessage" actions over the description's
// animal ("TransientEntityHandle") and "MessageTypeId" (default 0, the invalid type).
class JVRCollisionMessageActionFactory final : public IZKActionFactory
{
public:
    explicit JVRCollisionMessageActionFactory(bool add) : mAdd(add) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    bool mAdd;
};
