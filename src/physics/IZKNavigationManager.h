#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyVector;
class ZKEntityHandle;
class ZKULineSegment;
class ZKUTransform;
class ZKUVector3;

// The ground a navigation shape stands for.
enum eNavShapeType : int
{
    kNavShapeLand = 0,
    kNavShapeWater = 1,
};

// The navigation system's shape categories; the game registers its shapes in the first.
enum eNavSystemShapeCategories : int
{
    kNavShapeCategoryDefault = 0,
};

// The navigation graph of a setting as the game's entities feed it: circular nav shapes, culling
// shapes and feeler lines, registered under a parent handle (null for a top-level entity) and the
// entity's own handle.
class IZKNavigationManager
{
public:
    virtual ~IZKNavigationManager() = default;
    // direction may be null (the shape has none).
    virtual void addNavShape(ZKUVector3 const& position, float radius,
                             ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                             ZKURefCountedPtr<IZKPropertyVector> const& climbSets, ZKUVector3 const* direction,
                             ZKEntityHandle const& parent, ZKEntityHandle const& entity, bool anchor,
                             bool blocking, eNavShapeType type, bool interactable,
                             eNavSystemShapeCategories category, int teleportID, int climbSetID, int animalSize,
                             int minAnimalSize, float const& bias, bool const& doNotCut) = 0;
    virtual void addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity,
                                 ZKUVector3 const& position, float radius, eNavShapeType type) = 0;
    // Feeler lines along the edge, distance long; the edge is moved by transform when applyTransform.
    virtual void constructNavFeelers(ZKULineSegment const* edge, float const& distance, ZKUTransform const& transform,
                                     bool applyTransform) = 0;
    // Removes everything registered under the pair.
    virtual void removeNavShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity) = 0;
    // Registers the entity as a tree that nearby climbing shapes lead up.
    virtual void addTreeInfo(ZKEntityHandle const& entity) = 0;
    // Whether an animal can walk to the entity over the graph; diameter gets the size of the shape
    // found there. A manager without a graph reaches nothing.
    virtual bool isReachable(ZKEntityHandle const& entity, float& diameter) const
    {
        (void)entity, (void)diameter;
        return false;
    }
};
