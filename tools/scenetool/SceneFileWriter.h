/*
 * Builds the whole file in memory and hands it over at the end. Callers work from the bottom up:
 * they write the innermost objects, pass the returned indices to the objects that use them, name
 * the top ones with root and call finish last. The small structs carry the fields of records that
 * would need too many parameters. An index means something only to the writer that returned it.
 */
#pragma once
// Writes a scene file (docs/scene-format.md) record by record. Each call appends one object
// record and returns its index; references name indices of earlier records, kNone for none.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SceneFileWriter
{
public:
    using Ref = std::uint32_t;
    using Refs = std::vector<Ref>;
    // Indices count up from 0, so the highest 32-bit value is free to mean no object.
    static constexpr Ref kNone = 0xFFFFFFFFu;

    // A bone's index is its position in the list given to skeleton, and parent refers to the same
    // list. The default pose is the identity: no translation, a rotation w of 1 and a scale of 1.
    struct Bone
    {
        std::string name;
        int parent = -1;
        float qs[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}; // translation, rotation x y z w, scale
    };
    struct Stage
    {
        Ref texture = kNone;
        int usageHint = 0;
    };
    // The defaults describe an unrotated body at rest at the origin, so a caller sets just what
    // differs. Shape and localFrame may stay kNone, which is stored as such.
    struct Body
    {
        std::string name;
        Ref shape = kNone;
        float position[3] = {0, 0, 0};
        // The identity quaternion, with w last.
        float rotation[4] = {0, 0, 0, 1};
        float linearVelocity[3] = {0, 0, 0};
        float angularVelocity[3] = {0, 0, 0};
        std::uint8_t motionType = 1;
        float mass = 0;
        float centreOfMass[3] = {0, 0, 0};
        float inertia[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // column by column
        float friction = 0.5f;
        float restitution = 0.4f;
        float linearDamping = 0;
        float angularDamping = 0.05f;
        float maxLinearVelocity = 200;
        float maxAngularVelocity = 200;
        std::uint32_t filterInfo = 0;
        // Key and value pairs, stored in this order with duplicates kept.
        std::vector<std::pair<std::uint32_t, std::uint64_t>> properties;
        Ref localFrame = kNone;
    };
    // Pivots and axes in each body's own space; limits as the type takes them.
    struct Constraint
    {
        Ref bodyA = kNone;
        Ref bodyB = kNone;
        std::uint8_t priority = 1;
        // Also selects the record's layout: with 0 the axes are left out.
        std::uint8_t type = 0;
        float pivotA[3] = {0, 0, 0};
        float pivotB[3] = {0, 0, 0};
        float axes[4][3] =
            {}; // ragdoll: plane A, plane B, twist A, twist B; hinge: axis A, B, perpendicular A, B
        // Stored without a count, so its length must suit the type.
        std::vector<float> limits;
    };

    Ref sparselyAnimatedInt(int value);
    Ref sparselyAnimatedBool(bool value);
    Ref animatedFloat(std::vector<float> const& values);
    Ref animatedVector(std::vector<float> const& xyzw);
    Ref attributeGroup(std::string const& name, std::vector<std::pair<std::string, Ref>> const& attributes);
    Ref textureInplace(char const (&fileType)[4], std::string const& name,
                       std::vector<std::uint8_t> const& data);
    Ref material(std::string const& name, Refs const& groups, std::vector<Stage> const& stages,
                 Refs const& subMaterials);
    Ref fastMeshBuffer(std::vector<std::uint8_t> const& blob, std::vector<std::uint16_t> const& indices);
    Ref subMaterialIndex(std::uint16_t index);
    Ref vertexColorBuffer(std::vector<std::uint32_t> const& colours);
    Ref meshSection(Ref material, Refs const& userChannels);
    Ref meshUserChannelInfo(std::string const& name, std::string const& className, Refs const& groups);
    Ref mesh(Refs const& sections, Refs const& userChannelInfos);
    Ref camera(float const (&from)[3], float const (&focus)[3], float const (&up)[3], float fov,
               float farDistance, float nearDistance);
    Ref skinBinding(Ref mesh, float const (&initSkinTransform)[16]);
    Ref node(std::string const& name, Ref object, float const (&keyFrame)[16], Refs const& children,
             Refs const& groups);
    Ref scene(std::string const& modeller, Ref rootNode, Refs const& meshes, Refs const& materials,
              Refs const& cameras, Refs const& skinBindings);
    Ref skeleton(std::string const& name, std::vector<Bone> const& bones);
    // Each matrix in boneFromSkinMesh must hold at least 16 floats.
    Ref meshBinding(Ref mesh, Ref skeleton, std::vector<std::int16_t> const& boneMap,
                    std::vector<std::vector<float>> const& boneFromSkinMesh);
    Ref boneAttachment(std::string const& name, Ref object, int bone, float const (&boneFromAttachment)[16]);
    Ref animationContainer(Refs const& skeletons, Refs const& attachments, Refs const& skins);
    Ref sphereShape(float radius);
    Ref boxShape(float const (&halfExtents)[3], float radius);
    Ref capsuleShape(float const (&a)[3], float const (&b)[3], float radius);
    Ref convexVerticesShape(std::vector<float> const& xyz, std::vector<float> const& planesXyzw,
                            float radius);
    Ref listShape(Refs const& children);
    Ref convexTranslateShape(Ref child, float const (&translation)[3]);
    Ref convexTransformShape(Ref child, float const (&translation)[3], float const (&rotation)[4]);
    // Takes three floats per vertex and three corners per triangle; an incomplete last one is
    // dropped.
    Ref meshShape(std::vector<float> const& xyz, std::vector<std::uint32_t> const& corners);
    Ref localFrame(std::string const& name, float const (&translation)[3], float const (&rotation)[4],
                   Refs const& children);
    Ref rigidBody(Body const& body);
    Ref constraint(Constraint const& constraint);
    Ref physicsSystem(std::string const& name, bool active, Refs const& bodies, Refs const& constraints);
    Ref physicsData(float const (&gravity)[3], float broadPhaseSize, Refs const& systems);

    // Skeleton mappers (SceneFileWriterMappers.cpp). Transforms are qs: translation, rotation
    // x y z w, scale.
    struct SimpleMapping
    {
        // These members have no defaults, so a mapping should be declared with {} to start from
        // zeros, as SceneBuilder::mapper does.
        int boneA, boneB;
        // The pose of b's bone in the space of a's bone.
        float aFromB[10];
    };
    struct ChainMapping
    {
        // Indices of the first and last bone on each side: the A pair in skeleton a, the B pair in
        // skeleton b.
        int startA, endA, startB, endB;
        float startAFromB[10], endAFromB[10];
    };
    // Both skeletons must have been written first. The unmapped indices belong to skeleton B.
    Ref skeletonMapper(Ref skeletonA, Ref skeletonB, std::vector<SimpleMapping> const& simple,
                       std::vector<ChainMapping> const& chains, std::vector<int> const& unmapped);

    // Ragdolls (SceneFileWriterRagdolls.cpp): one body per bone, in bone order. Shape 1 sphere (a
    // centre), 2 capsule (a to b), 3 box (a centre, b half extents).
    struct RagdollBody
    {
        // 0 is none of the shapes above, so it has to be set before the body is written.
        int shape = 0;
        float a[3] = {}, b[3] = {};
        float radius = 0, mass = 0;
        std::uint32_t filter = 0;
    };
    // The bone is an index into the skeleton and so also into the list of bodies, which has the
    // same order. Each range is a minimum and a maximum.
    struct RagdollJoint
    {
        int bone = 0;
        float twistAxis[3] = {}, planeAxis[3] = {};
        float cone = 0, twistMin = 0, twistMax = 0, planeMin = 0, planeMax = 0;
    };
    Ref ragdollInstance(Ref skeleton, std::vector<RagdollBody> const& bodies,
                        std::vector<RagdollJoint> const& joints);

    // Names an object as an entry point of the file, by the index its record returned.
    void root(std::string const& name, Ref object);
    // The whole file; false (with a message on standard error) when a name or array was too long.
    bool finish(std::vector<std::uint8_t>& out) const;

private:
    // Has to be the first write of each record, since it also hands out the index.
    Ref begin(std::uint8_t kind);
    void u8(std::uint8_t v) { m_records.push_back(v); }
    void u16(std::uint16_t v);
    // Static, as it touches no member: finish uses it on the caller's buffer.
    static void put32(std::uint32_t v, std::vector<std::uint8_t>& to);
    void u32(std::uint32_t v) { put32(v, m_records); }
    void f32(float v);
    void floats(float const* v, std::size_t n);
    // Not static like put32, because a name that cannot be stored has to set m_tooLong.
    void string(std::string const& s, std::vector<std::uint8_t>& to);
    void string(std::string const& s) { string(s, m_records); }
    void refs(Refs const& list);

    // The record bytes without the header, in index order.
    std::vector<std::uint8_t> m_records;
    std::vector<std::uint8_t> m_roots;
    // The number of records begun so far, and thus the index of the next one.
    std::uint32_t m_objects = 0;
    std::uint32_t m_rootCount = 0;
    // Once set it stays set, so a single bad name makes finish fail however many good records
    // follow.
    bool m_tooLong = false;
};
