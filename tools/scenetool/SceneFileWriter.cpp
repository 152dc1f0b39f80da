/*
 * Serialises scene objects into one big-endian byte stream. A record is a kind byte followed by
 * its fields in a fixed order, with no length or end mark, so the order of the writes in each
 * function is the file format itself. Objects point at one another by index, which means that
 * whatever a record refers to has to be written before it. Named roots gather in a buffer of their
 * own, and finish joins header, records and roots. A string that cannot be stored sets a flag
 * instead of stopping the caller, and finish then refuses the file.
 */
#include "SceneFileWriter.h"

#include "physkit/hkSceneFileFormat.h"
#include "physkit/hkpShape.h"

#include <cstdio>
#include <cstring>

using namespace hkSceneFileFormat;

// Opens a record and returns its index, the number of records begun before it: the first gets 0,
// the next 1. It has to come before the record's fields, and another record must not be begun
// until those are complete, or their bytes would mix.
SceneFileWriter::Ref SceneFileWriter::begin(std::uint8_t kind)
{
    u8(kind);
    return m_objects++;
}

// High byte first: 0x1234 is stored as 12 34.
void SceneFileWriter::u16(std::uint16_t v)
{
    u8(static_cast<std::uint8_t>(v >> 8));
    u8(static_cast<std::uint8_t>(v));
}

// Appends to the buffer it is given, as the records, the roots and the final header all need it.
// High byte first: 0x01020304 becomes 01 02 03 04. The shift is signed because the loop ends when
// it drops below zero.
void SceneFileWriter::put32(std::uint32_t v, std::vector<std::uint8_t>& to)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        to.push_back(static_cast<std::uint8_t>(v >> shift));
}

void SceneFileWriter::f32(float v)
{
    // Copying the bits with memcpy avoids the undefined behaviour of reading a float through an
    // integer pointer. 1.0f has the bits 0x3F800000 and is stored as 3F 80 00 00.
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

// Writes no count. Where the number of floats can vary, the caller has to store it first or the
// reader must know it from elsewhere.
void SceneFileWriter::floats(float const* v, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        f32(v[i]);
}

// Stores a 16-bit length and then the bytes without a terminator: "Hip" becomes 00 03 48 69 70.
void SceneFileWriter::string(std::string const& s, std::vector<std::uint8_t>& to)
{
    // The length must fit its 16 bits, and a name with a zero byte inside is refused too. Nothing
    // is written for such a name, so the record is left malformed; m_tooLong makes sure that
    // finish never hands it out.
    if (s.size() > 0xFFFF || s.find('\0') != std::string::npos)
    {
        std::fprintf(stderr, "scenetool: the name \"%.40s...\" cannot be stored\n", s.c_str());
        m_tooLong = true;
        return;
    }
    to.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    to.push_back(static_cast<std::uint8_t>(s.size()));
    to.insert(to.end(), s.begin(), s.end());
}

// A count and then the indices; an empty list is just four zero bytes.
void SceneFileWriter::refs(Refs const& list)
{
    u32(static_cast<std::uint32_t>(list.size()));
    for (Ref r : list)
        u32(r);
}

// Holds a constant as a list of one entry: the count 1, a float 0 and the value. A negative value
// keeps its two's complement bits, so -1 is stored as FF FF FF FF.
SceneFileWriter::Ref SceneFileWriter::sparselyAnimatedInt(int value)
{
    Ref r = begin(kSparselyAnimatedInt);
    u32(1);
    f32(0.0f);
    u32(static_cast<std::uint32_t>(value));
    return r;
}

SceneFileWriter::Ref SceneFileWriter::sparselyAnimatedBool(bool value)
{
    Ref r = begin(kSparselyAnimatedBool);
    u32(1);
    f32(0.0f);
    // The value takes one byte here, not four as in the int record.
    u8(value ? 1 : 0);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::animatedFloat(std::vector<float> const& values)
{
    Ref r = begin(kAnimatedFloat);
    u32(static_cast<std::uint32_t>(values.size()));
    floats(values.data(), values.size());
    return r;
}

SceneFileWriter::Ref SceneFileWriter::animatedVector(std::vector<float> const& xyzw)
{
    Ref r = begin(kAnimatedVector);
    // The count is in vectors of four floats, and a leftover part of a vector is dropped so that
    // count and data agree: 10 floats give a count of 2 and 8 floats.
    u32(static_cast<std::uint32_t>(xyzw.size() / 4));
    floats(xyzw.data(), xyzw.size() / 4 * 4);
    return r;
}

SceneFileWriter::Ref
SceneFileWriter::attributeGroup(std::string const& name,
                                std::vector<std::pair<std::string, Ref>> const& attributes)
{
    Ref r = begin(kAttributeGroup);
    string(name);
    u32(static_cast<std::uint32_t>(attributes.size()));
    // Each attribute is its name followed by the index of its value record, so the values are
    // written before the group.
    for (auto const& [attribute, value] : attributes)
    {
        string(attribute);
        u32(value);
    }
    return r;
}

SceneFileWriter::Ref SceneFileWriter::textureInplace(char const (&fileType)[4], std::string const& name,
                                                     std::vector<std::uint8_t> const& data)
{
    Ref r = begin(kTextureInplace);
    // Exactly four characters, with no length in front. A four-letter string literal does not bind
    // to this parameter, since its terminator makes it five characters long.
    for (char c : fileType)
        u8(static_cast<std::uint8_t>(c));
    string(name);
    u32(static_cast<std::uint32_t>(data.size()));
    m_records.insert(m_records.end(), data.begin(), data.end());
    return r;
}

SceneFileWriter::Ref SceneFileWriter::material(std::string const& name, Refs const& groups,
                                               std::vector<Stage> const& stages, Refs const& subMaterials)
{
    Ref r = begin(kMaterial);
    string(name);
    refs(groups);
    u32(static_cast<std::uint32_t>(stages.size()));
    // A stage without a texture still takes its place in the list, with kNone as the index.
    for (Stage const& stage : stages)
    {
        u32(stage.texture);
        u32(static_cast<std::uint32_t>(stage.usageHint));
    }
    refs(subMaterials);
    return r;
}

// The blob's size is in bytes, but the second count is in indices of two bytes each: three indices
// give a count of 3 and six bytes. The blob is copied as it stands, with no change of byte order,
// so its layout is up to the caller.
SceneFileWriter::Ref SceneFileWriter::fastMeshBuffer(std::vector<std::uint8_t> const& blob,
                                                     std::vector<std::uint16_t> const& indices)
{
    Ref r = begin(kFastMeshBuffer);
    u32(static_cast<std::uint32_t>(blob.size()));
    m_records.insert(m_records.end(), blob.begin(), blob.end());
    u32(static_cast<std::uint32_t>(indices.size()));
    for (std::uint16_t i : indices)
        u16(i);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::subMaterialIndex(std::uint16_t index)
{
    Ref r = begin(kSubMaterialIndex);
    u16(index);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::vertexColorBuffer(std::vector<std::uint32_t> const& colours)
{
    Ref r = begin(kVertexColorBuffer);
    u32(static_cast<std::uint32_t>(colours.size()));
    // Each colour is written as one 32-bit number, so its highest byte comes first in the file.
    for (std::uint32_t c : colours)
        u32(c);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::meshSection(Ref material, Refs const& userChannels)
{
    Ref r = begin(kMeshSection);
    u32(material);
    refs(userChannels);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::meshUserChannelInfo(std::string const& name,
                                                          std::string const& className, Refs const& groups)
{
    Ref r = begin(kMeshUserChannelInfo);
    string(name);
    string(className);
    refs(groups);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::mesh(Refs const& sections, Refs const& userChannelInfos)
{
    Ref r = begin(kMesh);
    refs(sections);
    refs(userChannelInfos);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::camera(float const (&from)[3], float const (&focus)[3],
                                             float const (&up)[3], float fov, float farDistance,
                                             float nearDistance)
{
    Ref r = begin(kCamera);
    // Each vector is padded with a zero to four floats, so the three take 48 bytes.
    for (float const* v : {from, focus, up})
    {
        floats(v, 3);
        f32(0.0f);
    }
    f32(fov);
    f32(farDistance);
    f32(nearDistance);
    u8(0);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::skinBinding(Ref mesh, float const (&initSkinTransform)[16])
{
    Ref r = begin(kSkinBinding);
    u32(mesh);
    floats(initSkinTransform, 16);
    return r;
}

// Children are given by index, so a tree is written from its leaves up and the root node last. The
// 1 goes with the single keyFrame matrix that follows it.
SceneFileWriter::Ref SceneFileWriter::node(std::string const& name, Ref object, float const (&keyFrame)[16],
                                           Refs const& children, Refs const& groups)
{
    Ref r = begin(kNode);
    string(name);
    u32(object);
    u32(1);
    floats(keyFrame, 16);
    refs(children);
    refs(groups);
    return r;
}

// Ties together records that all exist by now: the root node and the lists are indices, so this
// comes after the objects it names.
SceneFileWriter::Ref SceneFileWriter::scene(std::string const& modeller, Ref rootNode, Refs const& meshes,
                                            Refs const& materials, Refs const& cameras,
                                            Refs const& skinBindings)
{
    Ref r = begin(kScene);
    string(modeller);
    u32(rootNode);
    refs(meshes);
    refs(materials);
    refs(cameras);
    refs(skinBindings);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::skeleton(std::string const& name, std::vector<Bone> const& bones)
{
    Ref r = begin(kSkeleton);
    string(name);
    u32(static_cast<std::uint32_t>(bones.size()));
    for (Bone const& bone : bones)
    {
        string(bone.name);
        u8(0);
        // Narrowed to 16 bits: a parent of -1 becomes FFFF, and a real parent index has to stay
        // below that.
        u16(static_cast<std::uint16_t>(bone.parent));
        floats(bone.qs, 10);
    }
    return r;
}

// The bone map and the matrices are separate lists, each with its own count.
SceneFileWriter::Ref SceneFileWriter::meshBinding(Ref mesh, Ref skeleton,
                                                  std::vector<std::int16_t> const& boneMap,
                                                  std::vector<std::vector<float>> const& boneFromSkinMesh)
{
    Ref r = begin(kMeshBinding);
    u32(mesh);
    u32(skeleton);
    u32(static_cast<std::uint32_t>(boneMap.size()));
    for (std::int16_t bone : boneMap)
        u16(static_cast<std::uint16_t>(bone));
    u32(static_cast<std::uint32_t>(boneFromSkinMesh.size()));
    // Sixteen floats are read from each matrix whatever its size, so each vector must hold at
    // least that many.
    for (auto const& m : boneFromSkinMesh)
        floats(m.data(), 16);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::boneAttachment(std::string const& name, Ref object, int bone,
                                                     float const (&boneFromAttachment)[16])
{
    Ref r = begin(kBoneAttachment);
    string(name);
    u32(object);
    // Narrowed to 16 bits like a bone's parent, so the index must fit.
    u16(static_cast<std::uint16_t>(bone));
    floats(boneFromAttachment, 16);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::animationContainer(Refs const& skeletons, Refs const& attachments,
                                                         Refs const& skins)
{
    Ref r = begin(kAnimationContainer);
    refs(skeletons);
    refs(attachments);
    refs(skins);
    return r;
}

// All shapes share the kind kShape; the byte after it tells which shape it is and so which fields
// follow.
SceneFileWriter::Ref SceneFileWriter::sphereShape(float radius)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_SPHERE);
    f32(radius);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::boxShape(float const (&halfExtents)[3], float radius)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_BOX);
    floats(halfExtents, 3);
    f32(radius);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::capsuleShape(float const (&a)[3], float const (&b)[3], float radius)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_CAPSULE);
    floats(a, 3);
    floats(b, 3);
    f32(radius);
    return r;
}

// Counts are in whole vertices of three floats and whole planes of four; leftovers are dropped.
// Eight floats in xyz give 2 vertices and 6 floats.
SceneFileWriter::Ref SceneFileWriter::convexVerticesShape(std::vector<float> const& xyz,
                                                          std::vector<float> const& planesXyzw, float radius)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_CONVEX_VERTICES);
    u32(static_cast<std::uint32_t>(xyz.size() / 3));
    floats(xyz.data(), xyz.size() / 3 * 3);
    u32(static_cast<std::uint32_t>(planesXyzw.size() / 4));
    floats(planesXyzw.data(), planesXyzw.size() / 4 * 4);
    f32(radius);
    return r;
}

// The children are shape records written earlier, and the list holds just their indices.
SceneFileWriter::Ref SceneFileWriter::listShape(Refs const& children)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_LIST);
    refs(children);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::convexTranslateShape(Ref child, float const (&translation)[3])
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_CONVEX_TRANSLATE);
    u32(child);
    floats(translation, 3);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::convexTransformShape(Ref child, float const (&translation)[3],
                                                           float const (&rotation)[4])
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_CONVEX_TRANSFORM);
    u32(child);
    floats(translation, 3);
    floats(rotation, 4);
    return r;
}

// Corners are indices into the vertices, three to a triangle. Seven corners give a count of 2 and
// six indices; the seventh is dropped so that the count matches the data.
SceneFileWriter::Ref SceneFileWriter::meshShape(std::vector<float> const& xyz,
                                                std::vector<std::uint32_t> const& corners)
{
    Ref r = begin(kShape);
    u8(HK_SHAPE_TRIANGLE_MESH);
    u32(static_cast<std::uint32_t>(xyz.size() / 3));
    floats(xyz.data(), xyz.size() / 3 * 3);
    u32(static_cast<std::uint32_t>(corners.size() / 3));
    for (std::size_t i = 0; i < corners.size() / 3 * 3; ++i)
        u32(corners[i]);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::localFrame(std::string const& name, float const (&translation)[3],
                                                 float const (&rotation)[4], Refs const& children)
{
    Ref r = begin(kLocalFrame);
    string(name);
    floats(translation, 3);
    floats(rotation, 4);
    refs(children);
    return r;
}

// The fields follow the format's order, which is not quite that of the Body struct's members
// elsewhere, so a new member needs its place chosen here as well as there.
SceneFileWriter::Ref SceneFileWriter::rigidBody(Body const& body)
{
    Ref r = begin(kRigidBody);
    string(body.name);
    u32(body.shape);
    floats(body.position, 3);
    floats(body.rotation, 4);
    floats(body.linearVelocity, 3);
    floats(body.angularVelocity, 3);
    u8(body.motionType);
    f32(body.mass);
    floats(body.centreOfMass, 3);
    floats(body.inertia, 9);
    for (float v : {body.friction, body.restitution, body.linearDamping, body.angularDamping,
                    body.maxLinearVelocity, body.maxAngularVelocity})
        f32(v);
    u32(body.filterInfo);
    u32(static_cast<std::uint32_t>(body.properties.size()));
    for (auto const& [key, value] : body.properties)
    {
        u32(key);
        // The 64-bit value goes out as two halves, high half first, which matches the byte order
        // of the rest: 0x0000000100000002 becomes 00000001 and then 00000002.
        u32(static_cast<std::uint32_t>(value >> 32));
        u32(static_cast<std::uint32_t>(value));
    }
    u32(body.localFrame);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::constraint(Constraint const& c)
{
    Ref r = begin(kConstraintInstance);
    u32(c.bodyA);
    u32(c.bodyB);
    u8(c.priority);
    u8(c.type);
    floats(c.pivotA, 3);
    floats(c.pivotB, 3);
    // The type decides the layout. Type 0 has pivots but no axes, while any other type stores all
    // four, 48 bytes, even those left at zero.
    if (c.type != 0)
        for (auto const& axis : c.axes)
            floats(axis, 3);
    // No count is stored with the limits, so their number has to be the one that the type implies.
    floats(c.limits.data(), c.limits.size());
    return r;
}

SceneFileWriter::Ref SceneFileWriter::physicsSystem(std::string const& name, bool active, Refs const& bodies,
                                                    Refs const& constraints)
{
    Ref r = begin(kPhysicsSystem);
    string(name);
    u8(active ? 1 : 0);
    refs(bodies);
    refs(constraints);
    return r;
}

SceneFileWriter::Ref SceneFileWriter::physicsData(float const (&gravity)[3], float broadPhaseSize,
                                                  Refs const& systems)
{
    Ref r = begin(kPhysicsData);
    floats(gravity, 3);
    f32(broadPhaseSize);
    refs(systems);
    return r;
}

// Goes to m_roots and not m_records, so roots can be named between records without disturbing the
// stream or the indices. The object must have been written already, as its index is needed here.
void SceneFileWriter::root(std::string const& name, Ref object)
{
    string(name, m_roots);
    put32(object, m_roots);
    ++m_rootCount;
}

// The object and root counts stand in front of their data but are known only at the end, which is
// why both parts are buffered until now. On success any earlier content of out is replaced; on
// failure out is left alone. The writer itself does not change.
bool SceneFileWriter::finish(std::vector<std::uint8_t>& out) const
{
    if (m_tooLong)
        return false;
    out.assign(kMagic, kMagic + 4);
    put32(kVersion, out);
    put32(m_objects, out);
    out.insert(out.end(), m_records.begin(), m_records.end());
    put32(m_rootCount, out);
    out.insert(out.end(), m_roots.begin(), m_roots.end());
    return true;
}
