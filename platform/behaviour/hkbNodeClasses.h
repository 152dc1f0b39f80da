#pragma once

class hkClass;

// The class records of the kit's node bases, the parents of the engine's node classes: a counted
// object, a node, a modifier (its member `enable`), a generator and a transition effect (its
// members `selfTransitionMode` and `eventMode`).
extern hkClass const hkReferencedObjectClass;
extern hkClass const hkbNodeClass;
extern hkClass const hkbModifierClass;
extern hkClass const hkbGeneratorClass;
extern hkClass const hkbTransitionEffectClass;
// The blender's members a graph variable can drive (its blend parameter); the reader binds by it.
extern hkClass const hkbBlenderGeneratorClass;
// Records embedded in the ragdoll nodes: the powered controller's control data and the rigid-body
// controller's gains (hkaKeyFrameHierarchyUtility::ControlData).
extern hkClass const hkbPoweredRagdollControlDataClass;
extern hkClass const hkaKeyFrameHierarchyUtilityControlDataClass;

// The byte offset of a member in objects of its class, for member records of classes that are not
// plain records (offsetof covers only those).
template <class Class, class Type> int hkbMemberOffset(Type Class::*member)
{
    alignas(Class) static unsigned char storage[sizeof(Class)];
    auto const* object = reinterpret_cast<Class const*>(storage);
    return static_cast<int>(reinterpret_cast<unsigned char const*>(&(object->*member)) - storage);
}
