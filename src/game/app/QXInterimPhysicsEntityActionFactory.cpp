/*
 * Makes a new action that overrides nothing for the anti-gravity type and returns null for other
 * types, so callers must accept null; the description is not read.
 */
#include "game/app/QXInterimPhysicsEntityActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/IZKPhysicsEntityAction.h"

namespace
{
class InertAction final : public IZKPhysicsEntityAction
{
};
} // namespace

IZKPhysicsEntityAction* QXInterimPhysicsEntityActionFactory::createEntityAction(int type,
                                                                                IZKPropertyMap const&)
{
    return type == kAntiGravityAction ? new (kAllocBucketGeneral) InertAction() : nullptr;
}
