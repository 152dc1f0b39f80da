/*
 * Works out an ID from the flowing map, wraps the tracker so that this ID accompanies the changes,
 * and runs the one child against the wrapper instead of the real tracker. The kind of ID is
 * settled at construction from the source key's declared type, while the ID itself is read anew on
 * each run.
 */
#include "logic/gamestate/ZKAAnnotateIDOperatorComponent.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "logic/gamestate/ZKAAnnotateIDGameStateTracker.h"
#include "logic/gamestate/ZKAOperatorComponentChildren.h"
#include "property/keys/ZKPropKeys.h"

// mSourceType is looked up through mSourceKey, so mSourceKey must stay declared before it in the
// class.
ZKAAnnotateIDOperatorComponent::ZKAAnnotateIDOperatorComponent(IZKPropertyMap const& description,
                                                               IZKAGameStateOperatorLogger& logger,
                                                               ZKAOperatorComponentServices const& services)
    : mSourceKey(description.getPropertyKey(kSourceKeyToken)),
      mKeyToSet(description.getPropertyKey(kKeyToSetToken)), mSourceType(services.declaredType(mSourceKey)),
      mChild(ZKAOperatorComponentChildren::createOne(description, logger, services))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKAAnnotateIDOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                        IZKGameStateTracker& tracker)
{
    if (!mChild || !map)
    {
        return nullptr;
    }
    // The wrapper lives only for this call, so the child must not keep a reference to it.
    ZKAAnnotateIDGameStateTracker annotated(tracker, mKeyToSet, findID(*map));
    return mChild->operate(map, annotated);
}

unsigned int ZKAAnnotateIDOperatorComponent::findID(IZKPropertyMap const& map) const
{
    switch (mSourceType)
    {
    case kPropertyType_UnsignedInt:
        return map.getUnsignedInt(mSourceKey, 0u);
    case kPropertyType_EntityHandle:
        return map.getEntityHandle(mSourceKey).getGUID();
    case kPropertyType_EntityPointer:
    {
        IZKEntity const* const entity = map.getPropertyConst<IZKEntity*>(mSourceKey, nullptr);
        return entity != nullptr ? entity->getId() : 0;
    }
    default:
        return 0;
    }
}
