/*
 * Numbers the collision layers from 0 to 31 without gaps and declares the specialisations that
 * give them names as property values. The numbers are explicit, so reordering the lines changes
 * nothing, while changing a number alters the meaning of any value already held as an integer.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The collision layers of the physics world.
enum eZKCollisionLayer : int
{
    // Zero, and so what a value-initialised layer holds.
    kCollisionLayerNoInteractions = 0,
    kCollisionLayerAll = 1,
    kCollisionLayerGuidance = 2,
    kCollisionLayerRagdoll = 3,
    kCollisionLayerGameObject = 4,
    kCollisionLayerRestrictedMotion = 5,
    kCollisionLayerAllCollisionsExceptAnimal = 6,
    kCollisionLayerCollidesWithVisible = 7,
    kCollisionLayerBumpShape = 8,
    kCollisionLayerOnlyWithFloatables = 9,
    kCollisionLayerQuerySceneObject = 10,
    kCollisionLayerRayCollidesWithOnlyWorld = 11,
    kCollisionLayerKillPlane = 12,
    kCollisionLayerOnlyCursorPicking = 13,
    kCollisionLayerCollidesWithVisibleAndPicking = 14,
    kCollisionLayerTerrain = 15,
    kCollisionLayerRestrictAnimalAllowGameObjects = 16,
    kCollisionLayerInteractableShapes = 17,
    kCollisionLayerKeyframedRigidBody = 18,
    kCollisionLayerNoCollisionsExceptTerrain = 19,
    kCollisionLayerNoContactsGenerated = 20,
    kCollisionLayerGameObjectsCollisionOnly = 21,
    kCollisionLayerWater = 22,
    kCollisionLayerWaterSurface = 23,
    kCollisionLayerNavFeeler = 24,
    kCollisionLayerAir = 25,
    kCollisionLayerFloatable = 26,
    kCollisionLayerBuildSlot = 27,
    kCollisionLayerBuildToy = 28,
    kCollisionLayerRagdollGameObject = 29,
    kCollisionLayerBuildCursor = 30,
    kCollisionLayerTerrainAndAll = 31,
};

// Declared here so that including files use the specialisations from the source file; an implicit
// instantiation before such a declaration would make the program ill-formed, with no diagnostic
// required.
template <>
ZKUPropertyTraits<eZKCollisionLayer>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKCollisionLayer>::getEnumDesc();
