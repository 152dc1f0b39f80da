/*
 * Defines one constant class record for each kit type, built from the type's own name and size.
 * The records have no parent and no member table, so member lookups on them find nothing. They are
 * constant-initialised, which lets the type registry take their addresses and read their names
 * during start-up, whatever order the program's files are initialised in.
 */
#include "physkit/hkKitClasses.h"

#include "physkit/hkClass.h"

#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxMaterial.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxMeshUserChannelInfo.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "physkit/hkxSkinBinding.h"
#include "physkit/hkxSparselyAnimatedBool.h"
#include "physkit/hkxSparselyAnimatedInt.h"
#include "physkit/hkxTextureInplace.h"

// The kit's classes are known by name and size; their members are the structs' own.
#define HK_KIT_CLASS(name) constinit hkClass const name##Class(#name, nullptr, sizeof(name), nullptr, 0)

// This expands to hkRootLevelContainerClass, named "hkRootLevelContainer". The type's full
// definition must be included above for sizeof, and constinit makes the build fail if the record
// would need run-time initialisation. Renaming a struct also changes the name its record is looked
// up by.
HK_KIT_CLASS(hkRootLevelContainer);
HK_KIT_CLASS(hkxScene);
HK_KIT_CLASS(hkxNode);
HK_KIT_CLASS(hkxMesh);
HK_KIT_CLASS(hkxMeshSection);
HK_KIT_CLASS(hkxMeshUserChannelInfo);
HK_KIT_CLASS(hkxMaterial);
HK_KIT_CLASS(hkxTextureInplace);
HK_KIT_CLASS(hkxSkinBinding);
HK_KIT_CLASS(hkxCamera);
HK_KIT_CLASS(hkxAttributeGroup);
HK_KIT_CLASS(hkxSparselyAnimatedInt);
HK_KIT_CLASS(hkxSparselyAnimatedBool);
HK_KIT_CLASS(hkxAnimatedFloat);
HK_KIT_CLASS(hkxAnimatedVector);
HK_KIT_CLASS(hkaAnimationContainer);
HK_KIT_CLASS(hkaSkeleton);
HK_KIT_CLASS(hkaMeshBinding);
HK_KIT_CLASS(hkaBoneAttachment);
// The hkBuiltinTypeRegistry constructor does not add this record or those below it; getClassByName
// finds them only after a separate addType call.
HK_KIT_CLASS(hkaSkeletonMapper);
HK_KIT_CLASS(hkpShape);
HK_KIT_CLASS(hkSimpleLocalFrame);
HK_KIT_CLASS(hkpRigidBody);
HK_KIT_CLASS(hkpConstraintInstance);
HK_KIT_CLASS(hkpPhysicsSystem);
HK_KIT_CLASS(hkpPhysicsData);
HK_KIT_CLASS(hkaRagdollInstance);
