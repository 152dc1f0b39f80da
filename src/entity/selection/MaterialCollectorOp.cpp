/*
 * Inserts only non-null materials, since the set's ordering dereferences what it compares.
 */
#include "entity/selection/MaterialCollectorOp.h"

ZKURefCountedPtr<IZKRMaterial> MaterialCollectorOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    if (material)
    {
        mMaterials.insert(material);
    }
    return material;
}
