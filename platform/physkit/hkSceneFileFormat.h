#pragma once
// Constants of the scene file format (docs/scene-format.md), shared by the loader and the tool
// that writes the files.
#include <cstdint>

namespace hkSceneFileFormat
{
constexpr char kMagic[4] = {'Z', 'K', 'H', 'X'};
// The version written; every version from kFirstVersion on loads. Version 2 adds the physics
// data, version 3 skeleton mappers and ragdolls.
constexpr std::uint32_t kVersion = 3;
constexpr std::uint32_t kFirstVersion = 1;
constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;
// The most levels a node tree may have, root and leaf included: far above any authored scene, and
// low enough that walking a tree by recursion stays well inside any thread's stack.
constexpr std::uint32_t kMaxNodeLevels = 1024;
// The most levels of a shape (lists and transforms of shapes) and the most leaf shapes it may
// unfold to, each shared child counted at every use: the kit walks shapes by recursion and visits
// every leaf when it tests a pair.
constexpr std::uint32_t kMaxShapeLevels = 64;
constexpr std::uint64_t kMaxShapeLeaves = 65536;
// Alignment of a fast vertex blob in memory.
constexpr std::uint32_t kVertexBlobAlignment = 32;

// What an object record holds; the number is the record's first byte.
enum Kind : std::uint8_t
{
    kSparselyAnimatedInt = 1,
    kSparselyAnimatedBool = 2,
    kAnimatedFloat = 3,
    kAnimatedVector = 4,
    kAttributeGroup = 5,
    kTextureInplace = 6,
    kMaterial = 7,
    kFastMeshBuffer = 8,
    kSubMaterialIndex = 9,
    kMappingBuffer = 10,
    kVertexColorBuffer = 11,
    kMeshSection = 12,
    kMeshUserChannelInfo = 13,
    kMesh = 14,
    kCamera = 15,
    kSkinBinding = 16,
    kNode = 17,
    kScene = 18,
    kSkeleton = 19,
    kMeshBinding = 20,
    kBoneAttachment = 21,
    kAnimationContainer = 22,
    // From version 2: the physics data.
    kShape = 23,
    kLocalFrame = 24,
    kRigidBody = 25,
    kConstraintInstance = 26,
    kPhysicsSystem = 27,
    kPhysicsData = 28,
    kLastKind = kPhysicsData,
    // Animation records from version 3 on, numbered apart from the physics records.
    kSkeletonMapper = 40,
    kRagdollInstance = 41,
};

// The first version that holds a kind.
constexpr std::uint32_t firstVersionOf(std::uint8_t kind)
{
    return kind >= kSkeletonMapper ? 3 : kind > kAnimationContainer ? 2 : 1;
}
} // namespace hkSceneFileFormat
