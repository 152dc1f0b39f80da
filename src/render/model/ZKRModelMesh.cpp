/*
 * Searches the list linearly; duplicates do no harm and an empty list matches nothing.
 */
#include "render/model/ZKRModelMesh.h"

#include <algorithm>

bool ZKRModelMesh::isHiddenDuringType(int type) const
{
    return std::ranges::find(mHiddenTypes, type) != mHiddenTypes.end();
}
