/*
 * Connects the collision layer numbers with the names used for them as property values. The
 * constructor fills a description with one number and text pair per layer, and getEnumDesc builds
 * that description once and returns the same object to every caller. The pairs are written by
 * hand, so a layer added to the enumeration gets no name here until a line is added for it.
 */
#include "property/keys/eZKCollisionLayer.h"

// Each text is the enumerator without its kCollisionLayer prefix, for example "Water" for
// kCollisionLayerWater, 22. The texts are separate literals: renaming an enumerator leaves its
// text as it was.
template <>
ZKUPropertyTraits<eZKCollisionLayer>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kCollisionLayerNoInteractions, "NoInteractions"});
    addEnumValue({kCollisionLayerAll, "All"});
    addEnumValue({kCollisionLayerGuidance, "Guidance"});
    addEnumValue({kCollisionLayerRagdoll, "Ragdoll"});
    addEnumValue({kCollisionLayerGameObject, "GameObject"});
    addEnumValue({kCollisionLayerRestrictedMotion, "RestrictedMotion"});
    addEnumValue({kCollisionLayerAllCollisionsExceptAnimal, "AllCollisionsExceptAnimal"});
    addEnumValue({kCollisionLayerCollidesWithVisible, "CollidesWithVisible"});
    addEnumValue({kCollisionLayerBumpShape, "BumpShape"});
    addEnumValue({kCollisionLayerOnlyWithFloatables, "OnlyWithFloatables"});
    addEnumValue({kCollisionLayerQuerySceneObject, "QuerySceneObject"});
    addEnumValue({kCollisionLayerRayCollidesWithOnlyWorld, "RayCollidesWithOnlyWorld"});
    addEnumValue({kCollisionLayerKillPlane, "KillPlane"});
    addEnumValue({kCollisionLayerOnlyCursorPicking, "OnlyCursorPicking"});
    addEnumValue({kCollisionLayerCollidesWithVisibleAndPicking, "CollidesWithVisibleAndPicking"});
    addEnumValue({kCollisionLayerTerrain, "Terrain"});
    addEnumValue({kCollisionLayerRestrictAnimalAllowGameObjects, "RestrictAnimalAllowGameObjects"});
    addEnumValue({kCollisionLayerInteractableShapes, "InteractableShapes"});
    addEnumValue({kCollisionLayerKeyframedRigidBody, "KeyframedRigidBody"});
    addEnumValue({kCollisionLayerNoCollisionsExceptTerrain, "NoCollisionsExceptTerrain"});
    addEnumValue({kCollisionLayerNoContactsGenerated, "NoContactsGenerated"});
    addEnumValue({kCollisionLayerGameObjectsCollisionOnly, "GameObjectsCollisionOnly"});
    addEnumValue({kCollisionLayerWater, "Water"});
    addEnumValue({kCollisionLayerWaterSurface, "WaterSurface"});
    addEnumValue({kCollisionLayerNavFeeler, "NavFeeler"});
    addEnumValue({kCollisionLayerAir, "Air"});
    addEnumValue({kCollisionLayerFloatable, "Floatable"});
    addEnumValue({kCollisionLayerBuildSlot, "BuildSlot"});
    addEnumValue({kCollisionLayerBuildToy, "BuildToy"});
    addEnumValue({kCollisionLayerRagdollGameObject, "RagdollGameObject"});
    addEnumValue({kCollisionLayerBuildCursor, "BuildCursor"});
    addEnumValue({kCollisionLayerTerrainAndAll, "TerrainAndAll"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKCollisionLayer>::getEnumDesc()
{
    // Constructed on the first call, so code that runs during static initialisation in another
    // source file can already use it. C++ makes concurrent first calls wait for the single
    // construction, and the returned reference stays valid until static destruction at exit.
    static ZKUPropertyEnumDescTyped const sDesc("eZKCollisionLayer");
    return sDesc;
}
