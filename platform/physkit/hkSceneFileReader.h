#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkLoader.h"
#include "physkit/hkSceneFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class hkMatrix4;
class hkQsTransform;
class hkTransform;
class hkpConstraintData;
class hkpRigidBody;
class hkpShape;
struct hkQuaternion;
struct hkRootLevelContainer;
struct hkVector4;
struct hkaSkeleton;

// Reads one scene file held in memory into records made in an arena. The file is outside input:
// every count, length and reference is checked against what is left of it before it is used, and
// the first fault ends the read with a report.
class hkSceneFileReader
{
public:
    // The report id of damaged files.
    static constexpr int kReportId = 0x5343454E;

    hkSceneFileReader(std::uint8_t const* data, std::size_t size, hkLoader::Arena& arena);

    // The root container, or null after a report.
    hkRootLevelContainer* read();

private:
    struct Object
    {
        std::uint8_t kind;
        void* record;
    };
    // What a shape record unfolds to: its levels (1 for a leaf), its leaves counted once per use,
    // and whether a triangle mesh is among them.
    struct ShapeParts
    {
        std::uint32_t levels = 0;
        std::uint64_t leaves = 0;
        bool mesh = false;
    };

    bool fail(char const* what);
    bool take(std::size_t bytes, std::uint8_t const*& at);
    bool u8(std::uint8_t& out);
    bool u16(std::uint16_t& out);
    bool u32(std::uint32_t& out);
    bool i32(std::int32_t& out);
    bool f32(float& out);
    bool floats(float* out, std::size_t count);
    bool vector4(hkVector4& out);
    bool matrix4(hkMatrix4& out);
    bool qsTransform(hkQsTransform& out);
    bool string(char const*& out);
    // A count of elements of at least elementBytes each that the rest of the file can hold.
    bool count(std::size_t elementBytes, std::uint32_t& out);
    // An earlier object of one of kinds, or kNoObject when optional.
    bool index(std::initializer_list<std::uint8_t> kinds, bool optional, std::uint32_t& out);
    template <class T> bool reference(std::initializer_list<std::uint8_t> kinds, bool optional, T*& out);
    template <class T> bool references(std::uint8_t kind, T**& out, hkInt32& count);
    template <class T> bool referenceList(std::uint8_t kind, std::vector<T*>& out);
    // Physics numbers: finite, or the file is refused.
    bool real(float& out);
    bool nonNegative(float& out);
    bool point(hkVector4& out);
    bool axis(hkVector4& out);
    bool rotation(hkQuaternion& out);
    bool placement(hkTransform& out);
    // A child of at most one parent, whose tree stays within the level limit.
    bool adoptChild(std::uint32_t child, std::uint32_t& levels);
    bool variant(bool optional, hkVariant& out);
    hkClass const* classOf(std::uint8_t kind);

    bool readObject(std::uint8_t kind, void*& record);
    void* readSparselyAnimatedInt();
    void* readSparselyAnimatedBool();
    void* readAnimatedFloat();
    void* readAnimatedVector();
    void* readAttributeGroup();
    void* readTextureInplace();
    void* readMaterial();
    void* readFastMeshBuffer();
    void* readSubMaterialIndex();
    void* readMappingBuffer();
    void* readVertexColorBuffer();
    void* readMeshSection();
    void* readMeshUserChannelInfo();
    void* readMesh();
    void* readCamera();
    void* readSkinBinding();
    void* readNode();
    void* readScene();
    void* readSkeleton();
    void* readMeshBinding();
    void* readBoneAttachment();
    void* readAnimationContainer();
    // Skeleton mappers (hkSceneFileReaderMappers.cpp).
    void* readSkeletonMapper();
    bool mapperBone(hkaSkeleton const& skeleton, hkInt16& out);
    bool mapperTransform(hkQsTransform& out);
    void* readShape();
    hkpShape* readShapeOfType(std::uint8_t type, ShapeParts& parts);
    // A child shape, its parts added to the parent's.
    hkpShape* childShape(ShapeParts& parts);
    hkpShape* readConvexVerticesShape();
    hkpShape* readMeshShape();
    void* readLocalFrame();
    void* readRigidBody();
    bool readProperties(hkpRigidBody& body);
    void* readConstraintInstance();
    hkpConstraintData* readConstraintData(std::uint8_t type);
    void* readPhysicsSystem();
    void* readPhysicsData();
    // Ragdolls (hkSceneFileReaderRagdolls.cpp).
    void* readRagdollInstance();
    bool ragdollBody(hkQsTransform const& worldFromBone, class hkpRigidBody*& out);
    bool ragdollJoint(hkaSkeleton const& skeleton, std::vector<class hkpRigidBody*> const& bodies,
                      std::vector<bool>& jointed, class hkpConstraintInstance*& out);
    bool finiteVector(hkVector4& out);
    hkRootLevelContainer* readRoots();

    std::uint32_t m_version = 0;
    std::uint8_t const* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    hkLoader::Arena& m_arena;
    std::vector<Object> m_objects;
    std::vector<bool> m_isChild;
    // Per node record, the levels of its tree: 1 for a leaf.
    std::vector<std::uint32_t> m_levels;
    std::vector<ShapeParts> m_shapeParts;
    hkClass const* m_engineClasses[4] = {};
};

// Here, not in the reader's source: the mapper and ragdoll readers, compiled apart, use it too.
template <class T>
bool hkSceneFileReader::reference(std::initializer_list<std::uint8_t> kinds, bool optional, T*& out)
{
    std::uint32_t at;
    if (!index(kinds, optional, at))
        return false;
    out = at == hkSceneFileFormat::kNoObject ? nullptr : static_cast<T*>(m_objects[at].record);
    return true;
}
