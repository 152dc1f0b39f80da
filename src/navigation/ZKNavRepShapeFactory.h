#pragma once
#include "navigation/ZKNavTypes.h"

class ZKCullShape;
class ZKEntityHandle;
class ZKNavShape;
class ZKUVector3;

// Makes the graph's shapes: walkable circles with every setting of a navigation record, and the
// culling circles that cut them. Null when memory runs out.
class ZKNavRepShapeFactory
{
public:
    ZKNavShape* createNavShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                               ZKEntityHandle const& owner, bool anchor, bool blocking, eNavShapeType type,
                               bool interactable, eNavSystemShapeCategories category, bool filler, int index,
                               int teleportID, int climbSetID, int maxAnimalSize, int minAnimalSize,
                               float const& bias, bool const& notCuttable) const;
    ZKCullShape* createCullingShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                                    ZKEntityHandle const& owner, eNavSystemShapeCategories category) const;
};
