/*
 * Turns the bytes of a scene file into a container of named root objects whose records are built
 * through the caller's arena. read() checks the header, then reads the objects one after another
 * through readObject, and last the roots. The small readers near the top share one cursor, check
 * the bytes left and report a failure at once, so the functions that use them only pass false or
 * null upwards. An object may name only objects read before it, by index and kind, which rules out
 * cycles. Side tables keep tree heights, child marks and shape totals for the objects that need
 * them later.
 */
#include "physkit/hkSceneFileReader.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "console/ConsoleBigEndian.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkError.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkLoaderArena.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkSceneFileFormat.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpListShape.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpPointToPointConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttribute.h"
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
#include "physkit/zkFastMeshBuffer.h"
#include "physkit/zkMappingBuffer.h"
#include "physkit/zkSubMaterialIndex.h"
#include "physkit/zkVertexColorBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace hkSceneFileFormat;

namespace
{
// Slot order follows the kinds from kFastMeshBuffer to kVertexColorBuffer, since classOf indexes
// this table and its cache by kind - kFastMeshBuffer: kMappingBuffer is 10, so it has slot 2.
constexpr char const* kEngineClassNames[4] = {"zkFastMeshBuffer", "zkSubMaterialIndex", "zkMappingBuffer",
                                              "zkVertexColorBuffer"};
// Sizes in the file, not in memory: 16, 10 and 3 floats of four bytes. They are passed to count(),
// so they must agree with what matrix4, qsTransform and point consume.
constexpr std::size_t kMatrixBytes = 64;
constexpr std::size_t kQsBytes = 40;
constexpr std::size_t kVec3Bytes = 12;

// A reference to any object but the root entries.
constexpr std::initializer_list<std::uint8_t> kAnyKind = {kSparselyAnimatedInt,
                                                          kSparselyAnimatedBool,
                                                          kAnimatedFloat,
                                                          kAnimatedVector,
                                                          kAttributeGroup,
                                                          kTextureInplace,
                                                          kMaterial,
                                                          kFastMeshBuffer,
                                                          kSubMaterialIndex,
                                                          kMappingBuffer,
                                                          kVertexColorBuffer,
                                                          kMeshSection,
                                                          kMeshUserChannelInfo,
                                                          kMesh,
                                                          kCamera,
                                                          kSkinBinding,
                                                          kNode,
                                                          kScene,
                                                          kSkeleton,
                                                          kMeshBinding,
                                                          kBoneAttachment,
                                                          kAnimationContainer,
                                                          kShape,
                                                          kLocalFrame,
                                                          kRigidBody,
                                                          kConstraintInstance,
                                                          kPhysicsSystem,
                                                          kPhysicsData,
                                                          kSkeletonMapper,
                                                          kRagdollInstance};

// A body's motion types that a file may hold.
constexpr std::initializer_list<std::uint8_t> kSceneFileMotionTypes = {
    hkpMotion::MOTION_DYNAMIC, hkpMotion::MOTION_SPHERE_INERTIA, hkpMotion::MOTION_BOX_INERTIA,
    hkpMotion::MOTION_KEYFRAMED, hkpMotion::MOTION_FIXED};
} // namespace

// The data is not copied here, so the bytes must stay in place until read() is done.
hkSceneFileReader::hkSceneFileReader(std::uint8_t const* data, std::size_t size, hkLoader::Arena& arena)
    : m_data(data), m_size(size), m_arena(arena)
{
}

// The result is always false, so a caller can report and fail in one expression; functions that
// return a pointer write fail(...), nullptr for the same effect. The byte given is the cursor,
// which for a refused value already stands behind it.
bool hkSceneFileReader::fail(char const* what)
{
    std::string message = std::string("scene file: ") + what + " (at byte " + std::to_string(m_pos) + ")";
    hkError::report(kReportId, message.c_str());
    return false;
}

// The scalar readers get their bytes here, and this is where the cursor moves. On success at
// points into the file's own bytes; on failure neither at nor the cursor changes.
bool hkSceneFileReader::take(std::size_t bytes, std::uint8_t const*& at)
{
    // The cursor never passes m_size, so the subtraction cannot wrap, while m_pos + bytes could
    // for a huge request. Taking zero bytes at the very end is allowed, as an empty name or blob
    // needs.
    if (bytes > m_size - m_pos)
        return fail("the file ends early");
    at = m_data + m_pos;
    m_pos += bytes;
    return true;
}

bool hkSceneFileReader::u8(std::uint8_t& out)
{
    std::uint8_t const* at = nullptr;
    if (!take(1, at))
        return false;
    out = at[0];
    return true;
}

bool hkSceneFileReader::u16(std::uint16_t& out)
{
    std::uint8_t const* at = nullptr;
    if (!take(2, at))
        return false;
    out = ConsoleBigEndian::read16(at);
    return true;
}

bool hkSceneFileReader::u32(std::uint32_t& out)
{
    std::uint8_t const* at = nullptr;
    if (!take(4, at))
        return false;
    out = ConsoleBigEndian::read32(at);
    return true;
}

bool hkSceneFileReader::i32(std::int32_t& out)
{
    std::uint32_t bits;
    if (!u32(bits))
        return false;
    out = static_cast<std::int32_t>(bits);
    return true;
}

bool hkSceneFileReader::f32(float& out)
{
    std::uint32_t bits;
    if (!u32(bits))
        return false;
    // Copies the bit pattern instead of converting the number, so 0x3F800000 becomes 1.0. NaN and
    // infinity pass here; the physics readers go through real() to keep them out.
    std::memcpy(&out, &bits, 4);
    return true;
}

// Stops at the first failed read, so on false the tail of out is left unwritten.
bool hkSceneFileReader::floats(float* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!f32(out[i]))
            return false;
    return true;
}

bool hkSceneFileReader::vector4(hkVector4& out)
{
    return floats(&out.x, 4);
}

bool hkSceneFileReader::matrix4(hkMatrix4& out)
{
    float m[16];
    if (!floats(m, 16))
        return false;
    out.set4x4ColumnMajor(m);
    return true;
}

// Ten floats: translation x y z, rotation x y z w, scale x y z. The fourth components the file
// lacks are set to zero. The quaternion is kept as read, unlike in rotation(), which scales it to
// unit length.
bool hkSceneFileReader::qsTransform(hkQsTransform& out)
{
    float v[10];
    if (!floats(v, 10))
        return false;
    out.m_translation = {v[0], v[1], v[2], 0.0f};
    out.m_rotation.m_vec = {v[3], v[4], v[5], v[6]};
    out.m_scale = {v[7], v[8], v[9], 0.0f};
    return true;
}

// A name is a 16-bit length followed by that many bytes, without a terminator. The text is copied
// into the arena with a zero added: a name of 3 bytes takes 5 bytes of the file and 4 of the
// arena.
bool hkSceneFileReader::string(char const*& out)
{
    std::uint16_t length;
    std::uint8_t const* at = nullptr;
    if (!u16(length) || !take(length, at))
        return false;
    // The records hold plain C strings, so a zero inside would silently cut the name short.
    if (std::memchr(at, 0, length))
        return fail("a name holds a zero byte");
    // An empty name becomes null rather than an empty string, so code that uses the records must
    // expect null names.
    if (length == 0)
    {
        out = nullptr;
        return true;
    }
    char* text = static_cast<char*>(m_arena.allocate(length + 1u, 1));
    std::memcpy(text, at, length);
    out = text;
    return true;
}

// Reads an element count and refuses it before a caller allocates for it. elementBytes is the
// least an element can take in the file, so a count that passes keeps the later arrays in
// proportion to the file's size.
bool hkSceneFileReader::count(std::size_t elementBytes, std::uint32_t& out)
{
    if (!u32(out))
        return false;
    // Counts end up in hkInt32 fields, hence the upper bound. The product is taken in 64 bits:
    // 0x04000000 matrices of 64 bytes make 2^32, which would wrap to zero in 32 bits and pass.
    if (out > 0x7FFFFFFFu || std::uint64_t(out) * elementBytes > m_size - m_pos)
        return fail("a count runs past the end of the file");
    return true;
}

// Reads a reference as an index into m_objects. On success out is either the index of an object of
// one of the kinds or, when optional is true, possibly kNoObject, which the caller must test for
// before it looks into m_objects.
bool hkSceneFileReader::index(std::initializer_list<std::uint8_t> kinds, bool optional, std::uint32_t& out)
{
    if (!u32(out))
        return false;
    if (out == kNoObject)
        return optional || fail("a required object is missing");
    // The object being read is not in m_objects until it is complete, so it can name neither
    // itself nor a later one: while object 5 is read, only 0 to 4 pass.
    if (out >= m_objects.size())
        return fail("a reference to an object not yet read");
    // Callers cast the record's void pointer by kind alone, so a wrong kind would reinterpret one
    // type as another.
    if (std::find(kinds.begin(), kinds.end(), m_objects[out].kind) == kinds.end())
        return fail("a reference to an object of the wrong kind");
    return true;
}

// Collects the objects in a temporary vector, for owners that take them one by one through an add
// call. references() fills an array that the record keeps instead. Both refuse missing entries.
template <class T> bool hkSceneFileReader::referenceList(std::uint8_t kind, std::vector<T*>& out)
{
    std::uint32_t total;
    if (!count(4, total))
        return false;
    out.resize(total);
    for (std::uint32_t i = 0; i < total; ++i)
        if (!reference({kind}, false, out[i]))
            return false;
    return true;
}

template <class T> bool hkSceneFileReader::references(std::uint8_t kind, T**& out, hkInt32& n)
{
    std::uint32_t total;
    if (!count(4, total))
        return false;
    // The array comes from the arena because the record keeps pointing at it after this call.
    out = m_arena.makeArray<T*>(total);
    n = static_cast<hkInt32>(total);
    for (std::uint32_t i = 0; i < total; ++i)
        if (!reference({kind}, false, out[i]))
            return false;
    return true;
}

// Pairs an object of whatever kind with its class, so that it can be told apart later without a
// static type. A missing optional object leaves out as the caller had it.
bool hkSceneFileReader::variant(bool optional, hkVariant& out)
{
    std::uint32_t at;
    if (!index(kAnyKind, optional, at))
        return false;
    if (at != kNoObject)
        out = {m_objects[at].record, classOf(m_objects[at].kind)};
    return true;
}

// Gives the class that goes with a kind's record in a variant. Callers pass kinds of objects
// already read, which readObject has limited to the known ones, so the index stays within the
// table.
hkClass const* hkSceneFileReader::classOf(std::uint8_t kind)
{
    // The position is the kind number: kCamera is 15 and so is its slot. The nulls stand for 0,
    // which is no kind, and for the four engine kinds handled further down. A kind added after
    // kPhysicsData needs its entry in the matching place.
    static hkClass const* const kitClasses[] = {
        nullptr,
        &hkxSparselyAnimatedIntClass,
        &hkxSparselyAnimatedBoolClass,
        &hkxAnimatedFloatClass,
        &hkxAnimatedVectorClass,
        &hkxAttributeGroupClass,
        &hkxTextureInplaceClass,
        &hkxMaterialClass,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        &hkxMeshSectionClass,
        &hkxMeshUserChannelInfoClass,
        &hkxMeshClass,
        &hkxCameraClass,
        &hkxSkinBindingClass,
        &hkxNodeClass,
        &hkxSceneClass,
        &hkaSkeletonClass,
        &hkaMeshBindingClass,
        &hkaBoneAttachmentClass,
        &hkaAnimationContainerClass,
        &hkpShapeClass,
        &hkSimpleLocalFrameClass,
        &hkpRigidBodyClass,
        &hkpConstraintInstanceClass,
        &hkpPhysicsSystemClass,
        &hkpPhysicsDataClass,
    };
    // The numbers 29 to 39 are not in use, so the two kinds from 40 on are answered before the
    // table is indexed.
    if (kind == kSkeletonMapper)
        return &hkaSkeletonMapperClass;
    if (kind == kRagdollInstance)
        return &hkaRagdollInstanceClass;
    if (kind < kFastMeshBuffer || kind > kVertexColorBuffer)
        return kitClasses[kind];
    // The engine's classes: its own records when it registered them, else records of the name.
    hkClass const*& known = m_engineClasses[kind - kFastMeshBuffer];
    // Looked up once and then kept, so variants of one kind share one class pointer. A class made
    // here comes from the arena and carries just the name, which is what findObjectByType
    // compares.
    if (!known)
    {
        char const* name = kEngineClassNames[kind - kFastMeshBuffer];
        known = hkBuiltinTypeRegistry::getInstance().getClassByName(name);
        if (!known)
            known = m_arena.make<hkClass>(name, nullptr, 0, nullptr, 0);
    }
    return known;
}

// Order in the file: magic, version, object count, objects, roots. A null result means that a
// failure was reported on the way; a partly built container is not returned.
hkRootLevelContainer* hkSceneFileReader::read()
{
    std::uint8_t const* magic = nullptr;
    std::uint32_t version, objects;
    if (!take(4, magic))
        return nullptr;
    if (std::memcmp(magic, kMagic, 4) != 0)
        return fail("not a scene file"), nullptr;
    if (!u32(version))
        return nullptr;
    if (version < kFirstVersion || version > kVersion)
        return fail("a version this loader does not know"), nullptr;
    m_version = version;
    // An object takes at least its kind byte, so the count cannot exceed the bytes left, and the
    // tables sized from it stay bounded too.
    if (!count(1, objects))
        return nullptr;
    m_objects.reserve(objects);
    // The side tables get their full length now because the readers write to slot
    // m_objects.size(), that of the object being read, before it is added to m_objects.
    m_isChild.assign(objects, false);
    m_levels.assign(objects, 0);
    m_shapeParts.assign(objects, {});
    for (std::uint32_t i = 0; i < objects; ++i)
    {
        std::uint8_t kind;
        void* record = nullptr;
        if (!u8(kind))
            return nullptr;
        // A shape, kind 23, belongs to version 2, so a version 1 file that holds one is refused
        // although the code could read it.
        if (firstVersionOf(kind) > m_version)
            return fail("an object of a kind newer than the file's version"), nullptr;
        if (!readObject(kind, record))
            return nullptr;
        // Added only once its reader has succeeded. Its position here is the number by which later
        // objects and the roots refer to it.
        m_objects.push_back({kind, record});
    }
    hkRootLevelContainer* root = readRoots();
    // A file has to end exactly with its roots; leftover bytes mean that reader and writer
    // disagree on the layout.
    if (root && m_pos != m_size)
        return fail("bytes after the last root object"), nullptr;
    return root;
}

// Runs the reader for the kind. A null record means that the reader failed and has reported why,
// so nothing is reported a second time here.
bool hkSceneFileReader::readObject(std::uint8_t kind, void*& record)
{
    switch (kind)
    {
    case kSparselyAnimatedInt:
        record = readSparselyAnimatedInt();
        break;
    case kSparselyAnimatedBool:
        record = readSparselyAnimatedBool();
        break;
    case kAnimatedFloat:
        record = readAnimatedFloat();
        break;
    case kAnimatedVector:
        record = readAnimatedVector();
        break;
    case kAttributeGroup:
        record = readAttributeGroup();
        break;
    case kTextureInplace:
        record = readTextureInplace();
        break;
    case kMaterial:
        record = readMaterial();
        break;
    case kFastMeshBuffer:
        record = readFastMeshBuffer();
        break;
    case kSubMaterialIndex:
        record = readSubMaterialIndex();
        break;
    case kMappingBuffer:
        record = readMappingBuffer();
        break;
    case kVertexColorBuffer:
        record = readVertexColorBuffer();
        break;
    case kMeshSection:
        record = readMeshSection();
        break;
    case kMeshUserChannelInfo:
        record = readMeshUserChannelInfo();
        break;
    case kMesh:
        record = readMesh();
        break;
    case kCamera:
        record = readCamera();
        break;
    case kSkinBinding:
        record = readSkinBinding();
        break;
    case kNode:
        record = readNode();
        break;
    case kScene:
        record = readScene();
        break;
    case kSkeleton:
        record = readSkeleton();
        break;
    case kMeshBinding:
        record = readMeshBinding();
        break;
    case kBoneAttachment:
        record = readBoneAttachment();
        break;
    case kAnimationContainer:
        record = readAnimationContainer();
        break;
    case kSkeletonMapper:
        record = readSkeletonMapper();
        break;
    case kShape:
        record = readShape();
        break;
    case kLocalFrame:
        record = readLocalFrame();
        break;
    case kRigidBody:
        record = readRigidBody();
        break;
    case kConstraintInstance:
        record = readConstraintInstance();
        break;
    case kPhysicsSystem:
        record = readPhysicsSystem();
        break;
    case kPhysicsData:
        record = readPhysicsData();
        break;
    case kRagdollInstance:
        record = readRagdollInstance();
        break;
    default:
        return fail("an object of an unknown kind");
    }
    return record != nullptr;
}

// The file interleaves time and value, while the record keeps two arrays in step. A key takes
// eight bytes: four for the time, then four for the value.
void* hkSceneFileReader::readSparselyAnimatedInt()
{
    auto* value = m_arena.make<hkxSparselyAnimatedInt>();
    std::uint32_t n;
    if (!count(8, n))
        return nullptr;
    value->m_ints = m_arena.makeArray<hkInt32>(n);
    value->m_times = m_arena.makeArray<hkReal>(n);
    value->m_numInts = value->m_numTimes = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!f32(value->m_times[i]) || !i32(value->m_ints[i]))
            return nullptr;
    return value;
}

void* hkSceneFileReader::readSparselyAnimatedBool()
{
    auto* value = m_arena.make<hkxSparselyAnimatedBool>();
    std::uint32_t n;
    // Five bytes per key: a float time and one byte, where any value but zero counts as true.
    if (!count(5, n))
        return nullptr;
    value->m_bools = m_arena.makeArray<hkBool>(n);
    value->m_times = m_arena.makeArray<hkReal>(n);
    value->m_numBools = value->m_numTimes = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        std::uint8_t b;
        if (!f32(value->m_times[i]) || !u8(b))
            return nullptr;
        value->m_bools[i] = b != 0;
    }
    return value;
}

void* hkSceneFileReader::readAnimatedFloat()
{
    auto* value = m_arena.make<hkxAnimatedFloat>();
    std::uint32_t n;
    if (!count(4, n))
        return nullptr;
    value->m_floats = m_arena.makeArray<hkReal>(n);
    value->m_numFloats = static_cast<hkInt32>(n);
    return floats(value->m_floats, n) ? value : nullptr;
}

void* hkSceneFileReader::readAnimatedVector()
{
    auto* value = m_arena.make<hkxAnimatedVector>();
    std::uint32_t n;
    // Four floats per vector, w included, unlike the three that point() reads for the physics
    // data.
    if (!count(16, n))
        return nullptr;
    value->m_vectors = m_arena.makeArray<hkVector4>(n);
    value->m_numVectors = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!vector4(value->m_vectors[i]))
            return nullptr;
    return value;
}

void* hkSceneFileReader::readAttributeGroup()
{
    auto* group = m_arena.make<hkxAttributeGroup>();
    std::uint32_t n;
    // Six bytes is the least an attribute takes: two for the length of an empty name and four for
    // the reference to its value.
    if (!string(group->m_name) || !count(6, n))
        return nullptr;
    group->m_attributes = m_arena.makeArray<hkxAttribute>(n);
    group->m_numAttributes = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        hkxAttribute& attribute = group->m_attributes[i];
        std::uint32_t at;
        if (!string(attribute.m_name) ||
            !index({kSparselyAnimatedInt, kSparselyAnimatedBool, kAnimatedFloat, kAnimatedVector}, false, at))
            return nullptr;
        // The record alone does not tell which of the four animated kinds it is, so its class goes
        // with it.
        attribute.m_value = {m_objects[at].record, classOf(m_objects[at].kind)};
    }
    return group;
}

void* hkSceneFileReader::readTextureInplace()
{
    auto* texture = m_arena.make<hkxTextureInplace>();
    std::uint8_t const* type = nullptr;
    std::uint32_t n;
    std::uint8_t const* data = nullptr;
    // The four type bytes are taken as they are, without byte swapping or a terminator. The data
    // is copied further down, so the record does not depend on the file's bytes after loading.
    if (!take(4, type) || !string(texture->m_name) || !count(1, n) || !take(n, data))
        return nullptr;
    std::memcpy(texture->m_fileType, type, 4);
    texture->m_data = m_arena.makeArray<hkUint8>(n);
    texture->m_numData = static_cast<hkInt32>(n);
    std::memcpy(texture->m_data, data, n);
    return texture;
}

// Sub-materials are themselves materials read earlier, so a material cannot contain itself at any
// depth. A stage is a texture reference and a usage hint, four bytes each.
void* hkSceneFileReader::readMaterial()
{
    auto* material = m_arena.make<hkxMaterial>();
    std::uint32_t stages;
    if (!string(material->m_name) ||
        !references(kAttributeGroup, material->m_attributeGroups, material->m_numAttributeGroups) ||
        !count(8, stages))
        return nullptr;
    material->m_stages = m_arena.makeArray<hkxMaterial::TextureStage>(stages);
    material->m_numStages = static_cast<hkInt32>(stages);
    for (std::uint32_t i = 0; i < stages; ++i)
    {
        hkxMaterial::TextureStage& stage = material->m_stages[i];
        std::uint32_t at;
        if (!index({kTextureInplace}, true, at) || !i32(stage.m_usageHint))
            return nullptr;
        // A stage without a texture keeps the variant as the arena made it; its usage hint is read
        // all the same.
        if (at != kNoObject)
            stage.m_texture = {m_objects[at].record, classOf(kTextureInplace)};
    }
    if (!references(kMaterial, material->m_subMaterials, material->m_numSubMaterials))
        return nullptr;
    return material;
}

void* hkSceneFileReader::readFastMeshBuffer()
{
    auto* buffer = m_arena.make<zkFastMeshBuffer>();
    std::uint32_t blobBytes, indices;
    std::uint8_t const* blob = nullptr;
    if (!count(1, blobBytes) || !take(blobBytes, blob) || !count(2, indices))
        return nullptr;
    // The vertex blob is copied byte for byte, still in the file's byte order, to a 32-byte
    // aligned block. The indices after it are converted one by one.
    buffer->m_vertexBuffer = static_cast<hkInt8*>(m_arena.allocate(blobBytes, kVertexBlobAlignment));
    buffer->m_numVertexBuffer = static_cast<hkInt32>(blobBytes);
    std::memcpy(buffer->m_vertexBuffer, blob, blobBytes);
    buffer->m_indexBuffer = m_arena.makeArray<hkInt16>(indices);
    buffer->m_numIndexBuffer = static_cast<hkInt32>(indices);
    for (std::uint32_t i = 0; i < indices; ++i)
    {
        std::uint16_t index;
        if (!u16(index))
            return nullptr;
        // Keeps the 16 bits but makes the value signed: index 40000 is stored as -25536.
        buffer->m_indexBuffer[i] = static_cast<hkInt16>(index);
    }
    return buffer;
}

void* hkSceneFileReader::readSubMaterialIndex()
{
    auto* index = m_arena.make<zkSubMaterialIndex>();
    return u16(index->m_subMaterialIndex) ? index : nullptr;
}

void* hkSceneFileReader::readMappingBuffer()
{
    auto* buffer = m_arena.make<zkMappingBuffer>();
    std::uint32_t n;
    if (!u8(buffer->m_mappingChannelIndex) || !count(4, n))
        return nullptr;
    buffer->m_mappingData = m_arena.makeArray<hkUint32>(n);
    buffer->m_numMappingData = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!u32(buffer->m_mappingData[i]))
            return nullptr;
    return buffer;
}

// Colours are kept as whole 32-bit values; no channel is split out here.
void* hkSceneFileReader::readVertexColorBuffer()
{
    auto* buffer = m_arena.make<zkVertexColorBuffer>();
    std::uint32_t n;
    if (!count(4, n))
        return nullptr;
    buffer->m_vertexColorBuffer = m_arena.makeArray<hkInt32>(n);
    buffer->m_numVertexColorBuffer = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!i32(buffer->m_vertexColorBuffer[i]))
            return nullptr;
    return buffer;
}

void* hkSceneFileReader::readMeshSection()
{
    auto* section = m_arena.make<hkxMeshSection>();
    std::uint32_t n;
    // A section may lack a material, but a user channel must exist and be one of the four engine
    // buffer kinds.
    if (!reference({kMaterial}, true, section->m_material) || !count(4, n))
        return nullptr;
    section->m_userChannels = m_arena.makeArray<hkVariant>(n);
    section->m_numUserChannels = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        std::uint32_t at;
        if (!index({kFastMeshBuffer, kSubMaterialIndex, kMappingBuffer, kVertexColorBuffer}, false, at))
            return nullptr;
        section->m_userChannels[i] = {m_objects[at].record, classOf(m_objects[at].kind)};
    }
    return section;
}

// The class name is stored as plain text; nothing here compares it with a known class.
void* hkSceneFileReader::readMeshUserChannelInfo()
{
    auto* info = m_arena.make<hkxMeshUserChannelInfo>();
    if (!string(info->m_name) || !string(info->m_className) ||
        !references(kAttributeGroup, info->m_attributeGroups, info->m_numAttributeGroups))
        return nullptr;
    return info;
}

// Sections and channel infos are lists of earlier objects that are not marked as taken, so several
// meshes may share them.
void* hkSceneFileReader::readMesh()
{
    auto* mesh = m_arena.make<hkxMesh>();
    if (!references(kMeshSection, mesh->m_sections, mesh->m_numSections) ||
        !references(kMeshUserChannelInfo, mesh->m_userChannelInfos, mesh->m_numUserChannelInfos))
        return nullptr;
    return mesh;
}

void* hkSceneFileReader::readCamera()
{
    auto* camera = m_arena.make<hkxCamera>();
    std::uint8_t leftHanded;
    // The far distance comes before the near one in the file.
    if (!vector4(camera->m_from) || !vector4(camera->m_focus) || !vector4(camera->m_up) ||
        !f32(camera->m_fov) || !f32(camera->m_far) || !f32(camera->m_near) || !u8(leftHanded))
        return nullptr;
    camera->m_leftHanded = leftHanded != 0;
    return camera;
}

void* hkSceneFileReader::readSkinBinding()
{
    auto* binding = m_arena.make<hkxSkinBinding>();
    if (!reference({kMesh}, false, binding->m_mesh) || !matrix4(binding->m_initSkinTransform))
        return nullptr;
    return binding;
}

// A node holds, in file order, its name, an optional object, key frames, children and attribute
// groups. Its children were read before it, so trees are built from the leaves upwards.
void* hkSceneFileReader::readNode()
{
    auto* node = m_arena.make<hkxNode>();
    std::uint32_t object, keys, children;
    if (!string(node->m_name) || !index({kMesh, kCamera, kSkinBinding}, true, object) ||
        !count(kMatrixBytes, keys))
        return nullptr;
    if (object != kNoObject)
        node->m_object = {m_objects[object].record, classOf(m_objects[object].kind)};
    node->m_keyFrames = m_arena.makeArray<hkMatrix4>(keys);
    node->m_numKeyFrames = static_cast<hkInt32>(keys);
    for (std::uint32_t i = 0; i < keys; ++i)
        if (!matrix4(node->m_keyFrames[i]))
            return nullptr;
    if (!count(4, children))
        return nullptr;
    node->m_children = m_arena.makeArray<hkxNode*>(children);
    node->m_numChildren = static_cast<hkInt32>(children);
    // A leaf counts as one level. adoptChild raises this as needed, so children of height 1 and 3
    // make the node 4 levels high.
    std::uint32_t levels = 1;
    for (std::uint32_t i = 0; i < children; ++i)
    {
        std::uint32_t child;
        if (!index({kNode}, false, child) || !adoptChild(child, levels))
            return nullptr;
        node->m_children[i] = static_cast<hkxNode*>(m_objects[child].record);
    }
    // Kept for a parent that comes later in the file and reads it through adoptChild;
    // m_objects.size() is this node's own index.
    m_levels[m_objects.size()] = levels;
    if (!references(kAttributeGroup, node->m_attributeGroups, node->m_numAttributeGroups))
        return nullptr;
    return node;
}

// Marks an object as taken and works its height into the parent's. Nodes and local frames share
// both tables, which cannot clash because the slots go by object index.
bool hkSceneFileReader::adoptChild(std::uint32_t child, std::uint32_t& levels)
{
    // Each node or frame has one parent, so they form trees and every walk ends.
    if (m_isChild[child])
        return fail("a node or frame is the child of two parents");
    // Set as soon as the check passes, so a child listed twice under the same parent is refused as
    // well.
    m_isChild[child] = true;
    levels = std::max(levels, m_levels[child] + 1);
    // Children come first, so the tree's height is known here; walks stay shallow.
    if (levels > kMaxNodeLevels)
        return fail(("a tree deeper than " + std::to_string(kMaxNodeLevels) + " levels").c_str());
    return true;
}

void* hkSceneFileReader::readScene()
{
    auto* scene = m_arena.make<hkxScene>();
    // The root node is pointed to but not adopted, so a scene neither marks it as a child nor
    // counts as a level of the tree.
    if (!string(scene->m_modeller) || !reference({kNode}, true, scene->m_rootNode) ||
        !references(kMesh, scene->m_meshes, scene->m_numMeshes) ||
        !references(kMaterial, scene->m_materials, scene->m_numMaterials) ||
        !references(kCamera, scene->m_cameras, scene->m_numCameras) ||
        !references(kSkinBinding, scene->m_skinBindings, scene->m_numSkinBindings))
        return nullptr;
    return scene;
}

void* hkSceneFileReader::readSkeleton()
{
    auto* skeleton = m_arena.make<hkaSkeleton>();
    std::uint32_t bones;
    // At least 45 bytes per bone: name length, lock byte, parent index and a 40-byte pose.
    if (!string(skeleton->m_name) || !count(2 + 1 + 2 + kQsBytes, bones))
        return nullptr;
    // Parent indices are hkInt16, so 32767 bones is the limit; it also keeps the cast of i in the
    // parent check exact.
    if (bones > 0x7FFF)
        return fail("a skeleton with more bones than a bone index holds"), nullptr;
    skeleton->m_bones = m_arena.makeArray<hkaBone*>(bones);
    skeleton->m_parentIndices = m_arena.makeArray<hkInt16>(bones);
    skeleton->m_referencePose = m_arena.makeArray<hkQsTransform>(bones);
    skeleton->m_numBones = skeleton->m_numParentIndices = skeleton->m_numReferencePose =
        static_cast<hkInt32>(bones);
    for (std::uint32_t i = 0; i < bones; ++i)
    {
        hkaBone* bone = skeleton->m_bones[i] = m_arena.make<hkaBone>();
        std::uint8_t lock;
        std::uint16_t parent;
        if (!string(bone->m_name) || !u8(lock) || !u16(parent) || !qsTransform(skeleton->m_referencePose[i]))
            return nullptr;
        bone->m_lockTranslation = lock != 0;
        // 0xFFFF turns into -1, the one value accepted that names no bone. Bone 0 can have only
        // that, bone 3 anything from -1 to 2.
        skeleton->m_parentIndices[i] = static_cast<hkInt16>(parent);
        // A parent comes before its child, so parent chains end.
        if (skeleton->m_parentIndices[i] < -1 || skeleton->m_parentIndices[i] >= static_cast<hkInt16>(i))
            return fail("a bone whose parent does not come before it"), nullptr;
    }
    return skeleton;
}

// The skeleton is read before the map and the transforms, because both are checked against its
// bone count.
void* hkSceneFileReader::readMeshBinding()
{
    auto* binding = m_arena.make<hkaMeshBinding>();
    std::uint32_t map, transforms;
    if (!reference({kMesh}, false, binding->m_mesh) || !reference({kSkeleton}, false, binding->m_skeleton) ||
        !count(2, map))
        return nullptr;
    binding->m_boneMap = m_arena.makeArray<hkInt16>(map);
    binding->m_numBoneMap = static_cast<hkInt32>(map);
    for (std::uint32_t i = 0; i < map; ++i)
    {
        std::uint16_t bone;
        if (!u16(bone))
            return nullptr;
        // Values from 0x8000 up turn negative in the cast, so the test needs both bounds. The map
        // may have any length; only its entries are checked.
        binding->m_boneMap[i] = static_cast<hkInt16>(bone);
        if (binding->m_boneMap[i] < 0 || binding->m_boneMap[i] >= binding->m_skeleton->m_numBones)
            return fail("a bone map entry outside the skeleton"), nullptr;
    }
    if (!count(kMatrixBytes, transforms))
        return nullptr;
    // Skinning reads one transform per bone of the skeleton.
    if (transforms != static_cast<std::uint32_t>(binding->m_skeleton->m_numBones))
        return fail("a binding whose transforms do not match its skeleton's bones"), nullptr;
    binding->m_boneFromSkinMeshTransforms = m_arena.makeArray<hkMatrix4>(transforms);
    binding->m_numBoneFromSkinMeshTransforms = static_cast<hkInt32>(transforms);
    for (std::uint32_t i = 0; i < transforms; ++i)
        if (!matrix4(binding->m_boneFromSkinMeshTransforms[i]))
            return nullptr;
    return binding;
}

// The attached object is optional and may be of any kind, so it is kept as a variant with its
// class.
void* hkSceneFileReader::readBoneAttachment()
{
    auto* attachment = m_arena.make<hkaBoneAttachment>();
    std::uint16_t bone;
    if (!string(attachment->m_name) || !variant(true, attachment->m_attachment) || !u16(bone) ||
        !matrix4(attachment->m_boneFromAttachment))
        return nullptr;
    attachment->m_boneIndex = static_cast<hkInt16>(bone);
    return attachment;
}

// Each of the three lists may be empty, but an entry in a list may not be missing.
void* hkSceneFileReader::readAnimationContainer()
{
    auto* container = m_arena.make<hkaAnimationContainer>();
    if (!references(kSkeleton, container->m_skeletons, container->m_numSkeletons) ||
        !references(kBoneAttachment, container->m_attachments, container->m_numAttachments) ||
        !references(kMeshBinding, container->m_skins, container->m_numSkins))
        return nullptr;
    return container;
}

bool hkSceneFileReader::real(float& out)
{
    // Nothing non-finite reaches the simulation from a file.
    if (!f32(out))
        return false;
    return std::isfinite(out) || fail("a number of the physics data is not finite");
}

// Zero passes; where it makes no sense the caller refuses it itself, as readPhysicsData does for
// the broad phase size. NaN has already been stopped by real().
bool hkSceneFileReader::nonNegative(float& out)
{
    if (!real(out))
        return false;
    return out >= 0.0f || fail("a size, mass or material value of the physics data is negative");
}

// Three floats in the file; w is cleared first, so it ends up zero although the file has no value
// for it.
bool hkSceneFileReader::point(hkVector4& out)
{
    out = {};
    return real(out.x) && real(out.y) && real(out.z);
}

// The test is on the squared length, so 1e-12 stands for a length of 1e-6. The axis is passed on
// as read, without being made unit length.
bool hkSceneFileReader::axis(hkVector4& out)
{
    if (!point(out))
        return false;
    return out.x * out.x + out.y * out.y + out.z * out.z > 1e-12f || fail("an axis of length zero");
}

// Accepts a quaternion that is not of unit length and scales it: (0, 0, 0, 2) becomes (0, 0, 0,
// 1). A length near zero leaves no direction to keep and is refused before the division.
bool hkSceneFileReader::rotation(hkQuaternion& out)
{
    hkVector4& q = out.m_vec;
    if (!real(q.x) || !real(q.y) || !real(q.z) || !real(q.w))
        return false;
    float const length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-6f))
        return fail("a rotation of length zero");
    q = {q.x / length, q.y / length, q.z / length, q.w / length};
    return true;
}

// Translation first, then rotation. The quaternion goes through rotation() before it is handed on,
// because turning one into a matrix as hkRotation::set does relies on unit length.
bool hkSceneFileReader::placement(hkTransform& out)
{
    hkQuaternion q;
    if (!point(out.m_translation) || !rotation(q))
        return false;
    out.setRotation(q);
    return true;
}

// Reads one shape and records its totals for the shapes and bodies that use it later.
// readShapeOfType adds up the children in parts; this function counts the shape itself, checks the
// limits and stores the result.
void* hkSceneFileReader::readShape()
{
    std::uint8_t type;
    ShapeParts parts;
    if (!u8(type))
        return nullptr;
    hkpShape* shape = readShapeOfType(type, parts);
    if (!shape)
        return nullptr;
    // The shape comes back as a bare pointer, so it goes to the arena before a limit check below
    // can fail and drop it.
    m_arena.own(shape);
    // A child brings at least one leaf, so zero leaves means a shape without children: one level,
    // one leaf. A list of two spheres arrives with 1 level and 2 leaves and is stored with 2
    // levels and 2 leaves.
    if (parts.leaves == 0)
        parts = {1, 1, type == HK_SHAPE_TRIANGLE_MESH};
    else
        ++parts.levels;
    // Shapes may share children, so a few records could describe a vast tree: the kit's walks
    // over it stay shallow and short.
    if (parts.levels > kMaxShapeLevels)
        return fail(("a shape nested deeper than " + std::to_string(kMaxShapeLevels) + " levels").c_str()),
               nullptr;
    if (parts.leaves > kMaxShapeLeaves)
        return fail(("a shape of more than " + std::to_string(kMaxShapeLeaves) + " parts").c_str()), nullptr;
    m_shapeParts[m_objects.size()] = parts;
    // The record becomes a void pointer made from hkpShape*, so users must cast it back to exactly
    // that type before they go to a derived one.
    return shape;
}

// Reads a reference to an earlier shape and works its totals into parts: levels by maximum, leaves
// by sum, the mesh flag by or. A shape used twice counts twice.
hkpShape* hkSceneFileReader::childShape(ShapeParts& parts)
{
    std::uint32_t at;
    if (!index({kShape}, false, at))
        return nullptr;
    ShapeParts const& child = m_shapeParts[at];
    parts.levels = std::max(parts.levels, child.levels);
    // Held at one above the limit, which still fails in readShape but cannot grow any further
    // through a long list: 65536 + 65536 gives 65537.
    parts.leaves = std::min<std::uint64_t>(parts.leaves + child.leaves, kMaxShapeLeaves + 1);
    parts.mesh = parts.mesh || child.mesh;
    return static_cast<hkpShape*>(m_objects[at].record);
}

// Reads the fields of one type and creates the shape only after they have been read, so a failed
// read leaves no shape without an owner.
hkpShape* hkSceneFileReader::readShapeOfType(std::uint8_t type, ShapeParts& parts)
{
    float radius;
    hkVector4 a, b;
    switch (type)
    {
    case HK_SHAPE_SPHERE:
        return nonNegative(radius) ? new hkpSphereShape(radius) : nullptr;
    case HK_SHAPE_BOX:
        if (!nonNegative(a.x) || !nonNegative(a.y) || !nonNegative(a.z) || !nonNegative(radius))
            return nullptr;
        return new hkpBoxShape(a, radius);
    case HK_SHAPE_CAPSULE:
        return point(a) && point(b) && nonNegative(radius) ? new hkpCapsuleShape(a, b, radius) : nullptr;
    case HK_SHAPE_CONVEX_VERTICES:
        return readConvexVerticesShape();
    case HK_SHAPE_LIST:
    {
        std::uint32_t n;
        if (!count(4, n))
            return nullptr;
        // Without children parts would stay at zero leaves, and readShape would count the list as
        // a leaf.
        if (n == 0)
            return fail("a list shape without children"), nullptr;
        std::vector<hkpShape const*> children(n);
        for (hkpShape const*& child : children)
            if (!(child = childShape(parts)))
                return nullptr;
        return new hkpListShape(children);
    }
    case HK_SHAPE_CONVEX_TRANSLATE:
    case HK_SHAPE_CONVEX_TRANSFORM:
    {
        hkTransform transform;
        hkpShape const* child = childShape(parts);
        if (!child)
            return nullptr;
        // The kind kShape covers all shape types, so index() cannot tell whether the child is
        // convex; the run-time type can.
        auto const* convex = dynamic_cast<hkpConvexShape const*>(child);
        if (!convex)
            return fail("a transformed shape whose child is not convex"), nullptr;
        // Both types start with the child. A translation follows with three floats, a full
        // transform with seven.
        if (type == HK_SHAPE_CONVEX_TRANSLATE)
            return point(a) ? new hkpConvexTranslateShape(convex, a) : nullptr;
        return placement(transform) ? new hkpConvexTransformShape(convex, transform) : nullptr;
    }
    case HK_SHAPE_TRIANGLE_MESH:
        return readMeshShape();
    default:
        return fail("a shape of an unknown type"), nullptr;
    }
}

hkpShape* hkSceneFileReader::readConvexVerticesShape()
{
    std::uint32_t n, m;
    float radius;
    if (!count(kVec3Bytes, n))
        return nullptr;
    if (n == 0)
        return fail("a convex shape without vertices"), nullptr;
    std::vector<hkVector4> vertices(n), planes;
    for (hkVector4& v : vertices)
        if (!point(v))
            return nullptr;
    // Planes take four floats each, w included, and there may be none. The radius comes last,
    // after both lists.
    if (!count(16, m))
        return nullptr;
    planes.resize(m);
    for (hkVector4& plane : planes)
        if (!point(plane) || !real(plane.w))
            return nullptr;
    return nonNegative(radius) ? new hkpConvexVerticesShape(vertices, planes, radius) : nullptr;
}

hkpShape* hkSceneFileReader::readMeshShape()
{
    std::uint32_t n, m;
    if (!count(kVec3Bytes, n))
        return nullptr;
    std::vector<hkVector4> vertices(n);
    for (hkVector4& v : vertices)
        if (!point(v))
            return nullptr;
    if (!count(12, m))
        return nullptr;
    std::vector<hkpSimpleMeshShape::Triangle> triangles(m);
    // Goes through the three corner fields by pointer, so that one bounds check serves them all. A
    // corner is a 32-bit index, hence the 12 bytes per triangle.
    for (hkpSimpleMeshShape::Triangle& t : triangles)
        for (int* corner : {&t.m_a, &t.m_b, &t.m_c})
        {
            std::uint32_t at;
            if (!u32(at))
                return nullptr;
            // n is at most 0x7FFFFFFF after count(), so a corner below it fits the int. A mesh
            // without vertices can have no triangles.
            if (at >= n)
                return fail("a triangle corner outside the mesh's vertices"), nullptr;
            *corner = static_cast<int>(at);
        }
    return new hkpSimpleMeshShape(vertices, triangles);
}

void* hkSceneFileReader::readLocalFrame()
{
    char const* name = nullptr;
    hkTransform transform;
    std::uint32_t children;
    if (!string(name) || !placement(transform) || !count(4, children))
        return nullptr;
    // Handed to the arena at once, because reading the children can still fail.
    auto* frame = m_arena.own(new hkSimpleLocalFrame);
    frame->setName(name);
    frame->setTransform(transform);
    // Heights work as for nodes, through the same adoptChild and the same limit.
    std::uint32_t levels = 1;
    for (std::uint32_t i = 0; i < children; ++i)
    {
        std::uint32_t child;
        if (!index({kLocalFrame}, false, child) || !adoptChild(child, levels))
            return nullptr;
        frame->addChildFrame(static_cast<hkSimpleLocalFrame*>(m_objects[child].record));
    }
    m_levels[m_objects.size()] = levels;
    return frame;
}

// The description is read into info before the body is made. The properties and the local frame
// come after it in the file and are set on the finished body.
void* hkSceneFileReader::readRigidBody()
{
    char const* name = nullptr;
    hkpRigidBodyCinfo info;
    std::uint32_t shape;
    std::uint8_t motion;
    if (!string(name) || !index({kShape}, false, shape) || !point(info.m_position) ||
        !rotation(info.m_rotation) || !point(info.m_linearVelocity) || !point(info.m_angularVelocity) ||
        !u8(motion))
        return nullptr;
    // Checked as a raw byte, before the cast to the enum, so the body never gets a value outside
    // the list.
    if (std::find(kSceneFileMotionTypes.begin(), kSceneFileMotionTypes.end(), motion) ==
        kSceneFileMotionTypes.end())
        return fail("a body of an unknown motion type"), nullptr;
    hkMatrix3& inertia = info.m_inertiaTensor;
    if (!nonNegative(info.m_mass) || !point(info.m_centerOfMass) || !point(inertia.m_col0) ||
        !point(inertia.m_col1) || !point(inertia.m_col2) || !nonNegative(info.m_friction) ||
        !nonNegative(info.m_restitution) || !nonNegative(info.m_linearDamping) ||
        !nonNegative(info.m_angularDamping) || !nonNegative(info.m_maxLinearVelocity) ||
        !nonNegative(info.m_maxAngularVelocity) || !u32(info.m_collisionFilterInfo))
        return nullptr;
    // The mesh flag travels up through lists, so a list with a mesh somewhere inside is caught
    // too. Keyframed bodies count as moving here.
    if (motion != hkpMotion::MOTION_FIXED && m_shapeParts[shape].mesh)
        return fail("a moving body with a triangle mesh"), nullptr;
    // Only the diagonal is tested for its sign; the other entries may be negative. point() has
    // already refused NaN, for which these comparisons would be false.
    if (inertia.m_col0.x < 0.0f || inertia.m_col1.y < 0.0f || inertia.m_col2.z < 0.0f)
        return fail("a body with a negative moment of inertia"), nullptr;
    info.m_shape = static_cast<hkpShape*>(m_objects[shape].record);
    info.m_motionType = static_cast<hkpMotion::MotionType>(motion);
    auto* body = m_arena.own(new hkpRigidBody(info));
    body->setName(name);
    hkSimpleLocalFrame* frame = nullptr;
    if (!readProperties(*body) || !reference({kLocalFrame}, true, frame))
        return nullptr;
    if (frame)
        body->setLocalFrame(frame);
    return body;
}

// Twelve bytes per property: a key, then a 64-bit value in two halves, the high one first.
bool hkSceneFileReader::readProperties(hkpRigidBody& body)
{
    std::uint32_t n;
    if (!count(12, n))
        return false;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        std::uint32_t key, high, low;
        if (!u32(key) || !u32(high) || !u32(low))
            return false;
        // The body itself serves as the list of keys seen so far, so each property must be added
        // before the next one is checked.
        if (body.hasProperty(key))
            return fail("a body holds a property twice");
        hkpPropertyValue value;
        // Widened before the shift, as 32 bits could not hold the shifted half: high 1 and low 2
        // give 0x100000002.
        value.m_data = std::uint64_t(high) << 32 | low;
        body.addProperty(key, value);
    }
    return true;
}

void* hkSceneFileReader::readConstraintInstance()
{
    hkpRigidBody* a = nullptr;
    hkpRigidBody* b = nullptr;
    std::uint8_t priority, type;
    if (!reference({kRigidBody}, false, a) || !reference({kRigidBody}, true, b) || !u8(priority) || !u8(type))
        return nullptr;
    // The second body is optional and stays null without one. The first is required, so equal
    // pointers mean one body named twice.
    if (a == b)
        return fail("a constraint holds a body to itself"), nullptr;
    if (priority != hkpConstraintInstance::PRIORITY_PSI && priority != hkpConstraintInstance::PRIORITY_TOI)
        return fail("a constraint of an unknown priority"), nullptr;
    // The data comes back already handed to the arena, unlike a shape from readShapeOfType, so it
    // must not be handed over again.
    hkpConstraintData* data = readConstraintData(type);
    if (!data)
        return nullptr;
    return m_arena.own(new hkpConstraintInstance(
        a, b, data, static_cast<hkpConstraintInstance::ConstraintPriority>(priority)));
}

// The pivots come first whatever the type. A ball and socket ends there; the other two add four
// axes and then 3 or 6 limits.
hkpConstraintData* hkSceneFileReader::readConstraintData(std::uint8_t type)
{
    hkVector4 pivotA, pivotB, axisA, axisB, otherA, otherB;
    float limits[6] = {};
    // Fills the front of limits through real(), so the comparison of minimum and maximum never
    // meets a NaN, with which it would be false and let the pair pass.
    auto const readLimits = [&](int n)
    {
        for (int i = 0; i < n; ++i)
            if (!real(limits[i]))
                return false;
        return true;
    };
    if (!point(pivotA) || !point(pivotB))
        return nullptr;
    if (type == hkpConstraintData::CONSTRAINT_TYPE_BALLANDSOCKET)
    {
        auto* data = m_arena.own(new hkpPointToPointConstraintData);
        data->setInBodySpace(pivotA, pivotB);
        return data;
    }
    if (type != hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE &&
        type != hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL)
        return fail("a constraint of an unknown type"), nullptr;
    bool const hinge = type == hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE;
    if (!axis(axisA) || !axis(axisB) || !axis(otherA) || !axis(otherB) || !readLimits(hinge ? 3 : 6))
        return nullptr;
    // Minimum and maximum pairs: the hinge's angle, the ragdoll's twist and plane.
    if (limits[0] > limits[1] || (!hinge && limits[3] > limits[4]))
        return fail("a constraint limit whose minimum exceeds its maximum"), nullptr;
    if (hinge)
    {
        // Limits of a hinge in file order: minimum, maximum, friction torque.
        auto* data = m_arena.own(new hkpLimitedHingeConstraintData);
        data->setInBodySpace(pivotA, pivotB, axisA, axisB, otherA, otherB);
        data->setMinAngularLimit(limits[0]);
        data->setMaxAngularLimit(limits[1]);
        data->setMaxFrictionTorque(limits[2]);
        return data;
    }
    // Limits of a ragdoll in file order: twist minimum and maximum, cone, plane minimum and
    // maximum, friction torque.
    auto* data = m_arena.own(new hkpRagdollConstraintData);
    data->setInBodySpace(pivotA, pivotB, axisA, axisB, otherA, otherB);
    data->setTwistMinAngularLimit(limits[0]);
    data->setTwistMaxAngularLimit(limits[1]);
    data->setConeAngularLimit(limits[2]);
    data->setPlaneMinAngularLimit(limits[3]);
    data->setPlaneMaxAngularLimit(limits[4]);
    data->setMaxFrictionTorque(limits[5]);
    return data;
}

void* hkSceneFileReader::readPhysicsSystem()
{
    char const* name = nullptr;
    std::uint8_t active;
    std::vector<hkpRigidBody*> bodies;
    std::vector<hkpConstraintInstance*> constraints;
    // Both lists are read in full before the system is made, so a bad reference fails without
    // leaving a half-filled system. The entries are then added in file order.
    if (!string(name) || !u8(active) || !referenceList(kRigidBody, bodies) ||
        !referenceList(kConstraintInstance, constraints))
        return nullptr;
    auto* system = m_arena.own(new hkpPhysicsSystem);
    system->setName(name);
    system->setActive(active != 0);
    for (hkpRigidBody* body : bodies)
        system->addRigidBody(body);
    for (hkpConstraintInstance* constraint : constraints)
        system->addConstraint(constraint);
    return system;
}

void* hkSceneFileReader::readPhysicsData()
{
    hkpWorldCinfo info;
    float size;
    std::vector<hkpPhysicsSystem*> systems;
    if (!point(info.m_gravity) || !nonNegative(size) || !referenceList(kPhysicsSystem, systems))
        return nullptr;
    // nonNegative() has refused anything below zero, so only zero itself is left to catch.
    if (size == 0.0f)
        return fail("a broad phase of size zero"), nullptr;
    info.setBroadPhaseWorldSize(size);
    auto* data = m_arena.own(new hkpPhysicsData);
    data->setWorldCinfo(info);
    for (hkpPhysicsSystem* system : systems)
        data->addPhysicsSystem(system);
    return data;
}

// The roots come after all objects, so they may name any of them, and two roots may point to the
// same one.
hkRootLevelContainer* hkSceneFileReader::readRoots()
{
    auto* root = m_arena.make<hkRootLevelContainer>();
    std::uint32_t n;
    // Six bytes at least per root: the length of an empty name and an object reference.
    if (!count(6, n))
        return nullptr;
    root->m_namedVariants = m_arena.makeArray<hkRootLevelContainer::NamedVariant>(n);
    root->m_numNamedVariants = static_cast<hkInt32>(n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        hkRootLevelContainer::NamedVariant& entry = root->m_namedVariants[i];
        // A root must have an object, but its name may be empty and is then null.
        if (!string(entry.m_name) || !variant(false, entry.m_variant))
            return nullptr;
    }
    return root;
}
