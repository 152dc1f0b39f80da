/*
 * Declares the kit's class records so that other code can refer to them by address with only a
 * forward declaration of hkClass. Reading a record's name or size needs the full class as well.
 */
#pragma once
// Class records of the kit's own stored classes; their names are the class names files and
// callers use ("hkxScene", "hkaAnimationContainer", ...).
class hkClass;

// The extern matters: a const object at namespace scope is otherwise local to its file, and the
// definitions would not be visible to the registry. A new record needs a declaration here and a
// matching definition.
extern hkClass const hkRootLevelContainerClass;
extern hkClass const hkxSceneClass;
extern hkClass const hkxNodeClass;
extern hkClass const hkxMeshClass;
extern hkClass const hkxMeshSectionClass;
extern hkClass const hkxMeshUserChannelInfoClass;
extern hkClass const hkxMaterialClass;
extern hkClass const hkxTextureInplaceClass;
extern hkClass const hkxSkinBindingClass;
extern hkClass const hkxCameraClass;
extern hkClass const hkxAttributeGroupClass;
extern hkClass const hkxSparselyAnimatedIntClass;
extern hkClass const hkxSparselyAnimatedBoolClass;
extern hkClass const hkxAnimatedFloatClass;
extern hkClass const hkxAnimatedVectorClass;
extern hkClass const hkaAnimationContainerClass;
extern hkClass const hkaSkeletonClass;
extern hkClass const hkaMeshBindingClass;
extern hkClass const hkaBoneAttachmentClass;
extern hkClass const hkaSkeletonMapperClass;
extern hkClass const hkpShapeClass;
extern hkClass const hkSimpleLocalFrameClass;
extern hkClass const hkpRigidBodyClass;
extern hkClass const hkpConstraintInstanceClass;
extern hkClass const hkpPhysicsSystemClass;
extern hkClass const hkpPhysicsDataClass;
extern hkClass const hkaRagdollInstanceClass;
