/*
 * Checks the scene file loader from both sides: which bytes it must refuse, and what it must
 * deliver from good ones. Bytes and the loader... helpers assemble small files record by record,
 * and the tests pass them to loadBytes, expecting either a root container or null with one report.
 * Records refer to each other by their position in the file, so a helper's object count and
 * indexes must agree with the records appended after it. Other tests read baked files under
 * kExhibit, cut or alter them, or look up the nodes, attributes, cameras and skeletons in them.
 * The last test adds a class to the process-wide type registry and loads a file again to see that
 * record used.
 */
#include "SceneFileTestSupport.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkSceneFileFormat.h"
#include "physkit/hkTypeInfo.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxMeshUserChannelInfo.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "physkit/hkxSparselyAnimatedInt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace
{
using namespace hkSceneFileFormat;

// ZK_SAMPLE_DISC has to expand to a string or string literal. The tests that use this path need
// the baked files on disk, while those built from Bytes need none.
std::string const kExhibit = std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/models/";

// Builds small files byte by byte.
struct Bytes
{
    // Left public so that a chain of calls can end in .b and hand over the finished file.
    std::vector<std::uint8_t> b;
    // The comma expression appends first and then yields *this, which is what lets the writers be
    // chained.
    Bytes& u8(std::uint8_t v) { return b.push_back(v), *this; }
    // High byte first: 0x1234 is written as 0x12, 0x34. u32 splits into two halves the same way,
    // so the whole format is big-endian whatever the host is.
    Bytes& u16(std::uint16_t v)
    {
        return u8(static_cast<std::uint8_t>(v >> 8)).u8(static_cast<std::uint8_t>(v));
    }
    Bytes& u32(std::uint32_t v)
    {
        return u16(static_cast<std::uint16_t>(v >> 16)).u16(static_cast<std::uint16_t>(v));
    }
    // A string is a 16-bit length followed by its bytes, with no terminator. "ab" becomes 00 02 61
    // 62. The length is cast down, so a string has to stay below 65536 bytes for the prefix to be
    // right.
    Bytes& str(std::string const& s)
    {
        u16(static_cast<std::uint16_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Twelve bytes: the four magic letters, the version and the object count. The count is written
    // as given and not worked out from the records, so a test has to keep it in step with what it
    // appends, or set it wrong on purpose.
    Bytes& header(std::uint32_t objects, std::uint32_t version = kVersion)
    {
        return u8('Z').u8('K').u8('H').u8('X').u32(version).u32(objects);
    }
    // Copies the bit pattern instead of converting the value, so NaN and infinity reach the file
    // unchanged.
    Bytes& f(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& f3(float x, float y, float z) { return f(x).f(y).f(z); }
    // A 32-bit zero is also the bit pattern of 0.0f, so this writes n floats of zero.
    Bytes& floats(int n)
    {
        for (int i = 0; i < n; ++i)
            u32(0);
        return *this;
    }
    // A node without object, key frames or groups, with the given children.
    Bytes& node(std::vector<std::uint32_t> const& children)
    {
        // The order is kind, name, object, key frame count, child count, child indexes and, last,
        // the group count. Children are record numbers and must name nodes written earlier,
        // because the loader refuses a reference to a record not yet read.
        u8(kNode).str("n").u32(kNoObject).u32(0).u32(static_cast<std::uint32_t>(children.size()));
        for (std::uint32_t c : children)
            u32(c);
        return u32(0);
    }
    // The parent is a 16-bit index in the same skeleton. 0xFFFF reads as -1 and marks a root,
    // while 0xFFFE reads as -2 and is refused.
    Bytes& bone(std::uint16_t parent) { return str("b").u8(0).u16(parent).floats(10); }
    // An identity qs transform.
    Bytes& qs()
    {
        // Ten floats: three of translation, four of rotation and three of scale. The six zeros
        // cover the translation and the rotation's x, y and z; 0x3F800000 is 1.0f, used for w and
        // the three scales.
        return floats(6).u32(0x3F800000).u32(0x3F800000).u32(0x3F800000).u32(0x3F800000);
    }
    // Two skeletons of two bones each (a root and its child), then a mapper's kind and skeletons.
    Bytes& mapperOfTwoSkeletons()
    {
        // The skeletons are records 0 and 1 and the mapper is record 2, hence a count of 3. The
        // caller has to go on with the mapped bone pairs, the chains and the unmapped bones, each
        // list led by its count, and then the root entries.
        header(3);
        for (int s = 0; s < 2; ++s)
            u8(kSkeleton).str("s").u32(2).bone(0xFFFF).bone(0);
        return u8(kSkeletonMapper).u32(0).u32(1);
    }
};

// A rigid body record, fixed by default, on the shape of record 0.
struct LoaderBodyBytes
{
    // A record number, not a shape type. It may point at a record of another kind to provoke the
    // wrong-kind report.
    std::uint32_t shape = 0;
    float position[3] = {0, 0, 0};
    // Stored as x, y, z, w, so the default is the identity. Setting w to 0 leaves a quaternion of
    // length zero.
    float rotation[4] = {0, 0, 0, 1};
    float velocity[3] = {0, 0, 0};
    // 7 is a fixed body. The tests also use 1 for a moving one and 3 as a value the loader does
    // not know.
    std::uint8_t motion = 7;
    float mass = 1;
    float inertiaY = 1;
    std::vector<std::uint32_t> propertyKeys;
    std::uint32_t frame = kNoObject;
};

// Appends one body record to b and returns b, so further records can follow. The fields have no
// tags, so the order of the writes here is the format: moving one shifts the meaning of those
// after it.
Bytes& loaderBody(Bytes& b, LoaderBodyBytes const& r)
{
    b.u8(kRigidBody).str("body").u32(r.shape);
    b.f3(r.position[0], r.position[1], r.position[2])
        .f(r.rotation[0])
        .f(r.rotation[1])
        .f(r.rotation[2])
        .f(r.rotation[3]);
    b.f3(r.velocity[0], r.velocity[1], r.velocity[2]).f3(0, 0, 0).u8(r.motion).f(r.mass).f3(0, 0, 0);
    // The first nine floats form a 3 by 3 inertia matrix with inertiaY in its middle. The default
    // of 1 makes it the identity, and -0.5 gives one negative moment on the diagonal.
    b.f3(1, 0, 0).f3(0, r.inertiaY, 0).f3(0, 0, 1).f(0.5f).f(0.4f).f(0).f(0.05f).f(200).f(200).u32(15);
    b.u32(static_cast<std::uint32_t>(r.propertyKeys.size()));
    // Twelve bytes per property: the key, then a zero and a one. The test that cuts a body short
    // relies on this size.
    for (std::uint32_t key : r.propertyKeys)
        b.u32(key).u32(0).u32(1);
    return b.u32(r.frame);
}

// Record 0 a sphere, record 1 a body on it, then what follows.
Bytes loaderSphereAndBody(std::uint32_t objects, LoaderBodyBytes const& r = {})
{
    // The count passed in covers the whole file, including these two records: 2 for this pair
    // alone, 4 when another body and a constraint follow.
    Bytes b;
    b.header(objects).u8(kShape).u8(1).f(0.5f);
    return loaderBody(b, r);
}

// A constraint between records 1 and b, with pivots at the origin.
Bytes& loaderConstraint(Bytes& b, std::uint32_t bodyB, std::uint8_t priority, std::uint8_t type)
{
    // The first body is fixed at record 1, where loaderSphereAndBody puts its body. This writes
    // the part shared by the constraint types; for a hinge, type 2, loaderHingeRest has to follow
    // directly.
    return b.u8(kConstraintInstance).u32(1).u32(bodyB).u8(priority).u8(type).f3(0, 0, 0).f3(0, 0, 0);
}

// Completes a hinge record. An axisX of 0 makes the first axis zero length, and min and max are
// written unchecked so that a test can swap them.
Bytes& loaderHingeRest(Bytes& b, float axisX, float min, float max)
{
    return b.f3(axisX, 0, 0).f3(1, 0, 0).f3(0, 1, 0).f3(0, 1, 0).f(min).f(max).f(0);
}

// A frame at the origin with the identity rotation. Its children are record numbers of frames
// written before it.
Bytes& loaderFrame(Bytes& b, std::vector<std::uint32_t> const& children)
{
    b.u8(kLocalFrame)
        .str("f")
        .f3(0, 0, 0)
        .f(0)
        .f(0)
        .f(0)
        .f(1)
        .u32(static_cast<std::uint32_t>(children.size()));
    for (std::uint32_t c : children)
        b.u32(c);
    return b;
}

// Ends a file with a root count of zero, so that a refused file fails for its damaged record and
// not for a missing root list. The parameter is a copy, which leaves the caller's bytes as they
// were.
Bytes loaderWithRoots(Bytes b)
{
    return b.u32(0);
}

// The report is a fragment searched for inside the loader's message, so the rest of the wording
// may change without breaking the test. The what text only labels a failure.
struct BadFile
{
    char const* what;
    std::vector<std::uint8_t> bytes;
    char const* report;
};
} // namespace

TEST(SceneFileLoaderTest, DamagedFilesFailWithAReportAndLoadNothing)
{
    // Apart from the truncated ones, the entries are meant to be well formed up to one fault, so
    // that the fragment shows which check caught it. The huge counts need refusing before memory
    // is set aside: 0xFFFFFFF0 would be -16 as a signed number and could slip under a plain upper
    // bound. The entry with a byte after a loaded ragdoll fails at the very end, when objects have
    // already been built and must be released again.
    BadFile const cases[] = {
        {"empty", {}, "ends early"},
        {"other magic", Bytes().u8('Z').u8('K').u8('H').u8('Y').u32(1).u32(0).u32(0).b, "not a scene file"},
        {"newer version", Bytes().header(0, kVersion + 1).u32(0).b, "version"},
        {"version zero", Bytes().header(0, 0).u32(0).b, "version"},
        {"more objects than bytes", Bytes().header(0x10000000).b, "count runs past"},
        {"unknown kind", Bytes().header(1).u8(99).u32(0).b, "unknown kind"},
        {"kind zero", Bytes().header(1).u8(0).u32(0).b, "unknown kind"},
        {"huge float count", Bytes().header(1).u8(kAnimatedFloat).u32(0x40000000).b, "count runs past"},
        {"count above the signed range", Bytes().header(1).u8(kAnimatedFloat).u32(0xFFFFFFF0).b,
         "count runs past"},
        {"name past the end", Bytes().header(1).u8(kAttributeGroup).u16(50).str("x").b, "ends early"},
        {"zero byte in a name", Bytes().header(1).u8(kAttributeGroup).u16(2).u8('a').u8(0).u32(0).u32(0).b,
         "zero byte"},
        {"reference to a later object",
         Bytes()
             .header(2)
             .u8(kAttributeGroup)
             .str("g")
             .u32(1)
             .str("a")
             .u32(1)
             .u8(kAnimatedFloat)
             .u32(0)
             .u32(0)
             .b,
         "not yet read"},
        {"reference of the wrong kind",
         Bytes()
             .header(2)
             .u8(kSubMaterialIndex)
             .u16(0)
             .u8(kAttributeGroup)
             .str("g")
             .u32(1)
             .str("a")
             .u32(0)
             .u32(0)
             .b,
         "wrong kind"},
        {"required reference missing", Bytes().header(1).u8(kSkinBinding).u32(kNoObject).floats(16).u32(0).b,
         "missing"},
        {"node with two parents", Bytes().header(3).node({}).node({0}).node({0}).u32(0).b, "two parents"},
        {"node its own child through a repeat", Bytes().header(2).node({}).node({0, 0}).u32(0).b,
         "two parents"},
        {"bone parent after the bone",
         Bytes().header(1).u8(kSkeleton).str("s").u32(2).bone(1).bone(0xFFFF).u32(0).b, "parent"},
        {"bone parent below -1", Bytes().header(1).u8(kSkeleton).str("s").u32(1).bone(0xFFFE).u32(0).b,
         "parent"},
        {"binding transforms not one per bone",
         Bytes()
             .header(3)
             .u8(kMesh)
             .u32(0)
             .u32(0)
             .u8(kSkeleton)
             .str("s")
             .u32(1)
             .bone(0xFFFF)
             .u8(kMeshBinding)
             .u32(0)
             .u32(1)
             .u32(0)
             .u32(2)
             .floats(32)
             .u32(0)
             .b,
         "transforms"},
        {"bone map outside the skeleton",
         Bytes()
             .header(3)
             .u8(kMesh)
             .u32(0)
             .u32(0)
             .u8(kSkeleton)
             .str("s")
             .u32(1)
             .bone(0xFFFF)
             .u8(kMeshBinding)
             .u32(0)
             .u32(1)
             .u32(1)
             .u16(1)
             .u32(1)
             .floats(16)
             .u32(0)
             .b,
         "bone map"},
        {"root entry without object", Bytes().header(0).u32(1).str("r").u32(kNoObject).b, "missing"},
        {"bytes after the roots", Bytes().header(0).u32(0).u8(0).b, "after the last root"},
        {"mapper bone outside its skeleton",
         Bytes().mapperOfTwoSkeletons().u32(1).u16(0).u16(2).qs().u32(0).u32(0).u32(0).b, "does not have"},
        {"mapper bone placed twice",
         Bytes().mapperOfTwoSkeletons().u32(2).u16(0).u16(1).qs().u16(1).u16(1).qs().u32(0).u32(0).u32(0).b,
         "placed twice"},
        {"mapper chain upside down",
         Bytes().mapperOfTwoSkeletons().u32(0).u32(1).u16(1).u16(0).u16(0).u16(1).qs().qs().u32(0).u32(0).b,
         "start is not above"},
        {"mapper unmapped bone also mapped",
         Bytes().mapperOfTwoSkeletons().u32(1).u16(0).u16(1).qs().u32(0).u32(1).u16(1).u32(0).b, "placed twice"},
        {"mapper rotation of no length",
         Bytes().mapperOfTwoSkeletons().u32(1).u16(0).u16(1).floats(10).u32(0).u32(0).u32(0).b, "no length"},
        {"mapper transform not finite",
         Bytes().mapperOfTwoSkeletons().u32(1).u16(0).u16(1).u32(0x7FC00000).floats(5).u32(0x3F800000).floats(3)
             .u32(0).u32(0).u32(0).b,
         "not finite"},
        {"ragdoll without a body per bone",
         Bytes().header(2).u8(kSkeleton).str("s").u32(2).bone(0xFFFF).bone(0).u8(kRagdollInstance).u32(0).u32(1)
             .u8(1).floats(8).u32(0x3F800000).u32(0x3F800000).u32(0).u32(0).u32(0).b,
         "one per bone"},
        {"ragdoll body of an unknown shape",
         Bytes().header(2).u8(kSkeleton).str("s").u32(1).bone(0xFFFF).u8(kRagdollInstance).u32(0).u32(1)
             .u8(9).floats(8).u32(0x3F800000).u32(0x3F800000).u32(0).u32(0).u32(0).b,
         "unknown shape"},
        {"ragdoll joint on the root",
         Bytes().header(2).u8(kSkeleton).str("s").u32(1).bone(0xFFFF).u8(kRagdollInstance).u32(0).u32(1)
             .u8(1).floats(8).u32(0x3F800000).u32(0x3F800000).u32(0).u32(1).u16(0).floats(13).u32(0).b,
         "without a parent"},
        {"ragdoll body without mass",
         Bytes().header(2).u8(kSkeleton).str("s").u32(1).bone(0xFFFF).u8(kRagdollInstance).u32(0).u32(1)
             .u8(1).floats(8).u32(0x3F800000).u32(0).u32(0).u32(0).u32(0).b,
         "positive radius and mass"},
        {"bytes after a loaded ragdoll (its bodies are let go)",
         Bytes().header(2).u8(kSkeleton).str("s").u32(1).bone(0xFFFF).u8(kRagdollInstance).u32(0).u32(1)
             .u8(1).floats(8).u32(0x3F800000).u32(0x3F800000).u32(0).u32(0).u32(0).u8(0).b,
         "after the last root"},
        {"mapper of a non-skeleton", Bytes().header(2).u8(kSkeleton).str("s").u32(0).u8(kSkeletonMapper).u32(0).u32(
                                         kNoObject).b, "missing"},
    };
    for (BadFile const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new collector and loader for each case, because the check below is for exactly one
        // message and earlier reports would spoil the count.
        KitReports reports;
        hkLoader loader;
        EXPECT_EQ(loadBytes(loader, c.bytes), nullptr);
        // Stops the test instead of carrying on, since the next line indexes messages[0]. The
        // cases after a failing one are then not run.
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_NE(reports.messages[0].find(c.report), std::string::npos) << reports.messages[0];
    }
}

TEST(SceneFileLoaderTest, DamagedPhysicsRecordsFailWithAReportAndLoadNothing)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    {
        // The undamaged sphere and body have to load without a report first. Otherwise the cases
        // built from them below could fail for a reason unrelated to their own damage.
        KitReports reports;
        hkLoader loader;
        ASSERT_NE(loadBytes(loader, loaderWithRoots(loaderSphereAndBody(2)).b), nullptr);
        ASSERT_TRUE(reports.messages.empty());
    }
    // Record 0 is a mesh of three vertices and one triangle with corners 0, 1, 2. The mesh itself
    // is valid; it is the moving body on it that must be refused.
    Bytes meshBody;
    meshBody.header(2).u8(kShape).u8(13).u32(3).f3(0, 0, 0).f3(1, 0, 0).f3(0, 0, 1).u32(1).u32(0).u32(1).u32(
        2);
    LoaderBodyBytes moving;
    moving.motion = 1;
    loaderBody(meshBody, moving);
    LoaderBodyBytes atInfinity;
    atInfinity.position[0] = inf;
    LoaderBodyBytes notFiniteVelocity;
    notFiniteVelocity.velocity[1] = nan;
    LoaderBodyBytes noRotation;
    noRotation.rotation[3] = 0;
    LoaderBodyBytes unknownMotion;
    unknownMotion.motion = 3;
    LoaderBodyBytes negativeMass;
    negativeMass.mass = -1;
    LoaderBodyBytes negativeInertia;
    negativeInertia.inertiaY = -0.5f;
    LoaderBodyBytes twice;
    // The repeated key 666 has 667 in between, so a check that compared only neighbouring keys
    // would miss it.
    twice.propertyKeys = {666, 667, 666};
    LoaderBodyBytes shapeIsFrame;
    // In the file built below, record 0 is the sphere, record 1 a frame and record 2 the body, so
    // shape 1 names a record that exists but is of the wrong kind.
    shapeIsFrame.shape = 1;
    Bytes frameAndBody;
    frameAndBody.header(3).u8(kShape).u8(1).f(1);
    loaderFrame(frameAndBody, {});
    loaderBody(frameAndBody, shapeIsFrame);
    // Frames 1 and 2 both claim frame 0 as their child, which would turn the tree into a graph
    // with a shared node.
    Bytes twoParents;
    twoParents.header(3);
    loaderFrame(twoParents, {});
    loaderFrame(twoParents, {0});
    loaderFrame(twoParents, {0});
    // Three records are enough here, as the constraint names body 1 at both ends. The other joint
    // files count four because the loop below appends a second body as record 2.
    Bytes selfJoint = loaderSphereAndBody(3);
    Bytes unknownJoint = loaderSphereAndBody(4);
    Bytes unknownPriority = loaderSphereAndBody(4);
    Bytes limitsSwapped = loaderSphereAndBody(4);
    Bytes zeroAxis = loaderSphereAndBody(4);
    for (Bytes* b : {&unknownJoint, &unknownPriority, &limitsSwapped, &zeroAxis})
        loaderBody(*b, {});
    // The last three arguments are the second body, the priority and the type. Type 5 and priority
    // 0 are the unknown values, each put beside a valid value for the other field.
    loaderConstraint(selfJoint, 1, 1, 0);
    loaderConstraint(unknownJoint, 2, 1, 5);
    loaderConstraint(unknownPriority, 2, 0, 0);
    // The inner call runs first and returns the same buffer, so the hinge part lands right behind
    // the constraint it belongs to. The limits are 1 and -1, a minimum above the maximum.
    loaderHingeRest(loaderConstraint(limitsSwapped, 2, 1, 2), 1, 1, -1);
    // kNoObject as the second body is no error in itself, so the report has to be about the axis.
    loaderHingeRest(loaderConstraint(zeroAxis, kNoObject, 2, 2), 0, -1, 1);
    Bytes noBroadPhase = loaderSphereAndBody(3);
    noBroadPhase.u8(kPhysicsData).f3(0, -9.8f, 0).f(0).u32(0);
    // The body ends in three properties of 12 bytes and a 4-byte frame reference. Cutting 10 bytes
    // removes the frame and 6 bytes of the last property, leaving 30 where the count of 3 needs
    // 36. The count check therefore reports before the repeated key can matter.
    std::vector<std::uint8_t> const cutBody = loaderSphereAndBody(2, twice).b;
    // 65 translates round a sphere; 18 lists each holding the one before twice (2^17 spheres).
    Bytes deepShape;
    // Translate i is record i + 1 and wraps record i, so the last one is 66 levels deep counting
    // the sphere, above the limit of 64.
    deepShape.header(66).u8(kShape).u8(1).f(1);
    for (std::uint32_t i = 0; i < 65; ++i)
        deepShape.u8(kShape).u8(11).u32(i).f3(0, 0, 0);
    Bytes wideShape;
    // Record 1 holds the sphere twice, record 2 holds record 1 twice, and so on, doubling each
    // time up to 2^18 = 262144 at record 18. The nesting is only 19 levels, so the depth limit
    // does not catch it and the limit of 65536 parts has to. The file itself takes under 300
    // bytes.
    wideShape.header(19).u8(kShape).u8(1).f(1);
    for (std::uint32_t i = 0; i < 18; ++i)
        wideShape.u8(kShape).u8(9).u32(2).u32(i).u32(i);
    // The system claims one body and names record 0, the sphere, instead of record 1.
    Bytes systemOfShapes = loaderSphereAndBody(3);
    systemOfShapes.u8(kPhysicsSystem).str("s").u8(1).u32(1).u32(0).u32(0);

    // The entries that end inside a record get no root list, since the loader must stop before it
    // would look for one. In the mesh cut in a corner, one triangle is announced but only 6 of its
    // 12 index bytes follow.
    BadFile const cases[] = {
        {"physics in a version-1 file", Bytes().header(1, 1).u8(kShape).u8(1).f(1).u32(0).b, "newer than"},
        {"sphere radius not finite", loaderWithRoots(Bytes().header(1).u8(kShape).u8(1).f(nan)).b,
         "not finite"},
        {"box size negative", loaderWithRoots(Bytes().header(1).u8(kShape).u8(4).f3(1, -1, 1).f(0.05f)).b,
         "negative"},
        {"capsule end infinite",
         loaderWithRoots(Bytes().header(1).u8(kShape).u8(5).f3(0, 0, 0).f3(0, inf, 0).f(1)).b, "not finite"},
        {"unknown shape type", loaderWithRoots(Bytes().header(1).u8(kShape).u8(2)).b, "unknown type"},
        {"list without children", loaderWithRoots(Bytes().header(1).u8(kShape).u8(9).u32(0)).b,
         "without children"},
        {"translate of a list",
         loaderWithRoots(Bytes()
                             .header(3)
                             .u8(kShape)
                             .u8(1)
                             .f(1)
                             .u8(kShape)
                             .u8(9)
                             .u32(1)
                             .u32(0)
                             .u8(kShape)
                             .u8(11)
                             .u32(1)
                             .f3(0, 0, 0))
             .b,
         "not convex"},
        {"convex shape without vertices",
         loaderWithRoots(Bytes().header(1).u8(kShape).u8(6).u32(0).u32(0).f(0)).b, "without vertices"},
        {"mesh corner outside its vertices",
         loaderWithRoots(Bytes().header(1).u8(kShape).u8(13).u32(1).f3(0, 0, 0).u32(1).u32(0).u32(0).u32(1))
             .b,
         "outside the mesh"},
        {"shape nested 66 deep", loaderWithRoots(deepShape).b, "deeper than 64 levels"},
        {"shape of 2^18 spheres", loaderWithRoots(wideShape).b, "more than 65536 parts"},
        {"mesh vertices past the end", Bytes().header(1).u8(kShape).u8(13).u32(0x10000000).b,
         "count runs past"},
        {"mesh cut in a corner", Bytes().header(1).u8(kShape).u8(13).u32(0).u32(1).u32(0).u16(0).b,
         "count runs past"},
        {"body at infinity", loaderWithRoots(loaderSphereAndBody(2, atInfinity)).b, "not finite"},
        {"body velocity not a number", loaderWithRoots(loaderSphereAndBody(2, notFiniteVelocity)).b,
         "not finite"},
        {"rotation of length zero", loaderWithRoots(loaderSphereAndBody(2, noRotation)).b, "length zero"},
        {"unknown motion type", loaderWithRoots(loaderSphereAndBody(2, unknownMotion)).b, "motion type"},
        {"negative mass", loaderWithRoots(loaderSphereAndBody(2, negativeMass)).b, "negative"},
        {"negative moment of inertia", loaderWithRoots(loaderSphereAndBody(2, negativeInertia)).b,
         "moment of inertia"},
        {"moving triangle mesh", loaderWithRoots(meshBody).b, "triangle mesh"},
        {"a property twice", loaderWithRoots(loaderSphereAndBody(2, twice)).b, "twice"},
        {"body on a frame for a shape", loaderWithRoots(frameAndBody).b, "wrong kind"},
        {"frame with two parents", loaderWithRoots(twoParents).b, "two parents"},
        {"body joined to itself", loaderWithRoots(selfJoint).b, "to itself"},
        {"unknown constraint type", loaderWithRoots(unknownJoint).b, "unknown type"},
        {"unknown constraint priority", loaderWithRoots(unknownPriority).b, "priority"},
        {"hinge limits swapped", loaderWithRoots(limitsSwapped).b, "minimum exceeds"},
        {"hinge axis of length zero", loaderWithRoots(zeroAxis).b, "length zero"},
        {"broad phase of size zero", loaderWithRoots(noBroadPhase).b, "size zero"},
        {"system listing a shape as a body", loaderWithRoots(systemOfShapes).b, "wrong kind"},
        {"body cut in its properties", {cutBody.begin(), cutBody.end() - 10}, "count runs past"},
    };
    for (BadFile const& c : cases)
    {
        SCOPED_TRACE(c.what);
        KitReports reports;
        hkLoader loader;
        EXPECT_EQ(loadBytes(loader, c.bytes), nullptr);
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_NE(reports.messages[0].find(c.report), std::string::npos) << reports.messages[0];
    }
}

// A chain of nodes, each the only child of the next, under a scene and one root entry.
std::vector<std::uint8_t> nodeChain(std::uint32_t levels)
{
    Bytes file;
    // One record per node and one for the scene. For levels = 3, nodes 0, 1 and 2 are followed by
    // the scene as record 3, giving a count of 4. At least one level is needed, as levels - 1
    // would wrap round at zero.
    file.header(levels + 1);
    // Node 0 is the leaf and the chain grows upwards from it, because a child has to be in the
    // file before its parent.
    file.node({});
    for (std::uint32_t i = 1; i < levels; ++i)
        file.node({i - 1});
    // The scene's root node is the last one written, levels - 1, and the root entry then names the
    // scene by its own index, levels.
    file.u8(kScene).str("m").u32(levels - 1).u32(0).u32(0).u32(0).u32(0);
    return file.u32(1).str("scene").u32(levels).b;
}

TEST(SceneFileLoaderTest, VersionOneFilesStillLoad)
{
    KitReports reports;
    hkLoader loader;
    Bytes file;
    // The version is given explicitly, so this keeps testing version 1 when kVersion goes up. It
    // has to stay free of physics records, which the loader refuses in such a file.
    file.header(2, 1).node({}).u8(kScene).str("m").u32(0).u32(0).u32(0).u32(0).u32(0);
    hkRootLevelContainer* root = loadBytes(loader, file.u32(1).str("Scene Data").u32(1).b);
    ASSERT_NE(root, nullptr);
    // The lookup goes by class name, not by the entry's name "Scene Data".
    EXPECT_NE(root->findObjectByType("hkxScene"), nullptr);
    EXPECT_EQ(root->findObjectByType("hkpPhysicsData"), nullptr);
    EXPECT_TRUE(reports.messages.empty());
}

TEST(SceneFileLoaderTest, NodeTreesDeeperThanTheLimitAreRefused)
{
    {
        KitReports reports;
        hkLoader loader;
        // The largest depth still allowed, to pin the limit from below; the loop further down
        // starts one level above it.
        hkRootLevelContainer* root = loadBytes(loader, nodeChain(kMaxNodeLevels));
        ASSERT_NE(root, nullptr);
        auto const* scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene"));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->findNodeByName("missing"), nullptr);
        hkxNode const* leaf = scene->m_rootNode;
        // Walks down in a loop rather than by recursion. The chain has a single child per node, so
        // child 0 leads to the leaf.
        while (leaf->m_numChildren != 0)
            leaf = leaf->m_children[0];
        std::vector<hkxNode const*> path;
        EXPECT_TRUE(scene->m_rootNode->getPathToNode(leaf, path));
        // The path counts both the root and the leaf, so its length is the number of levels and
        // not one less.
        EXPECT_EQ(path.size(), kMaxNodeLevels);
        EXPECT_TRUE(reports.messages.empty());
    }
    // A file of 1.4 MB whose search for a missing name would otherwise recurse 100,000 deep.
    for (std::uint32_t levels : {kMaxNodeLevels + 1, 100000u})
    {
        SCOPED_TRACE(levels);
        KitReports reports;
        hkLoader loader;
        EXPECT_EQ(loadBytes(loader, nodeChain(levels)), nullptr);
        ASSERT_EQ(reports.messages.size(), 1u);
        // The number is spelled out in the expected text, so a change to kMaxNodeLevels needs a
        // change here too.
        EXPECT_NE(reports.messages[0].find("deeper than 1024 levels"), std::string::npos)
            << reports.messages[0];
    }
}

TEST(SceneFileLoaderTest, EveryTruncationOfABakedFileFails)
{
    std::vector<std::uint8_t> const whole = readFileBytes(kExhibit + "exhibit/00_Retail/exhibit.hkx");
    // Guards against a pass without work: with an empty file the loop below would not run once.
    ASSERT_GT(whole.size(), 100u);
    // Tries every proper prefix, from no bytes up to one byte short of the file. The text of the
    // report is left unchecked because it depends on where the cut falls. The work grows with the
    // square of the file size, so a small file suits this best.
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        KitReports reports;
        hkLoader loader;
        ASSERT_EQ(loadBytes(loader, {whole.begin(), whole.begin() + static_cast<long>(size)}), nullptr)
            << size;
        ASSERT_EQ(reports.messages.size(), 1u) << size;
    }
}

TEST(SceneFileLoaderTest, FlippedBytesNeverReadOutsideTheFile)
{
    // Every byte of a baked file changed in turn: the loader either refuses the file or loads one
    // whose trees are well formed; the sanitizers catch any read outside the bytes.
    std::vector<std::uint8_t> const whole = readFileBytes(kExhibit + "exhibit/00_Retail/fence.hkx");
    ASSERT_GT(whole.size(), 100u);
    // Moves on by 7, so the offsets tried are 0, 7, 14 and so on, which keeps the number of loads
    // down. Each round starts from a new copy, so one byte at a time differs from the baked file.
    for (std::size_t at = 0; at < whole.size(); at += 7)
    {
        std::vector<std::uint8_t> bytes = whole;
        // Flips four of the eight bits, so the byte is certain to change: 0x01 becomes 0xA4.
        bytes[at] ^= 0xA5;
        KitReports reports;
        hkLoader loader;
        if (hkRootLevelContainer* root = loadBytes(loader, bytes))
        {
            auto* scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene"));
            if (scene)
            {
                // The result is not needed. The search is there to walk the node tree, where a bad
                // pointer or a cycle would show up.
                scene->findNodeByName("no such node");
            }
        }
        else
        {
            // A refusal still has to come with exactly one report. A file that loads is not
            // checked for reports, since a changed float or name may be harmless.
            EXPECT_EQ(reports.messages.size(), 1u) << at;
        }
    }
}

TEST(SceneFileLoaderTest, TheExhibitFilesLoadWithWhatTheSceneNeeds)
{
    struct Expect
    {
        // Relative to kExhibit. A zero in bones means that the bone count is not looked at, and
        // the files with a bone count also expect one skeleton, whose bones are the ones counted.
        char const* file;
        int meshes;
        int cameras;
        int skeletons;
        int bones;
    } const files[] = {
        {"exhibit/00_Retail/ground.hkx", 1, 0, 0, 0}, {"exhibit/00_Retail/fence.hkx", 1, 0, 0, 0},
        {"exhibit/00_Retail/rocks.hkx", 3, 0, 0, 0},  {"exhibit/00_Retail/water.hkx", 1, 0, 0, 0},
        {"exhibit/00_Retail/sky.hkx", 1, 0, 0, 0},    {"exhibit/00_Retail/exhibit.hkx", 0, 6, 1, 1},
        {"animal/00_Retail/animal.hkx", 3, 0, 1, 22}, // body, eyes and the collar an instance may wear
    };
    for (Expect const& e : files)
    {
        SCOPED_TRACE(e.file);
        hkLoader loader;
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(kExhibit + e.file));
        ASSERT_NE(root, nullptr);
        auto* scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene"));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->m_numMeshes, e.meshes);
        EXPECT_EQ(scene->m_numCameras, e.cameras);
        auto* animation =
            static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        // A file without an animation container counts as having no skeletons, so scenes of plain
        // meshes need no special case.
        EXPECT_EQ(animation ? animation->m_numSkeletons : 0, e.skeletons);
        if (e.bones)
        {
            EXPECT_EQ(animation->m_skeletons[0]->m_numBones, e.bones);
        }
    }
}

TEST(SceneFileLoaderTest, TheExhibitMarksAreWhereTheSceneLooks)
{
    // Returns the first integer of the attribute, or -1 if the node or the attribute is absent, so
    // a missing mark shows up as a wrong value instead of a crash. The cast does not check the
    // class, so use this for integer attributes alone.
    auto intAttribute = [](hkxNode const* node, char const* name)
    {
        hkVariant const* v = node ? node->findAttributeVariantByName(name) : nullptr;
        return v ? static_cast<hkxSparselyAnimatedInt*>(v->m_object)->m_ints[0] : -1;
    };
    hkLoader loader;
    auto* ground =
        static_cast<hkxScene*>(loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/ground.hkx"))
                                   ->findObjectByType("hkxScene"));
    EXPECT_EQ(intAttribute(ground->findNodeByName("Ground"), "hkSurfaceType"), 2);

    auto* fence =
        static_cast<hkxScene*>(loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/fence.hkx"))
                                   ->findObjectByType("hkxScene"));
    hkxNode const* edge = fence->findNodeByName("FenceEdge");
    ASSERT_NE(edge, nullptr);
    hkxAttributeGroup const* chain = edge->findAttributeGroupByName("EdgeVectorInfo");
    ASSERT_NE(chain, nullptr);
    // The variant holds an untyped object, and the cast relies on the group's first attribute
    // being a vector one. The edge is expected to carry five vectors.
    EXPECT_EQ(static_cast<hkxAnimatedVector*>(chain->m_attributes[0].m_value.m_object)->m_numVectors, 5);

    auto* rocks =
        static_cast<hkxScene*>(loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/rocks.hkx"))
                                   ->findObjectByType("hkxScene"));
    // Every rock mesh must have the bounding volume group on its first user channel info, so a
    // rock added to the file without one fails here.
    for (int i = 0; i < rocks->m_numMeshes; ++i)
    {
        hkxMeshUserChannelInfo const* info = rocks->m_meshes[i]->m_userChannelInfos[0];
        hkxAttributeGroup const* volumes = info->findAttributeGroupByName("ZKBoundingVolumes");
        ASSERT_NE(volumes, nullptr);
        EXPECT_STREQ(volumes->m_attributes[0].m_name, "0,Sphere");
    }

    hkRootLevelContainer* exhibitRoot =
        loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/exhibit.hkx"));
    auto* exhibit = static_cast<hkxScene*>(exhibitRoot->findObjectByType("hkxScene"));
    EXPECT_EQ(intAttribute(exhibit->findNodeByName("WaterTrigger"), "hkTriggerId"), 1);
    EXPECT_NE(exhibit->findNodeByName("AnimalSpot"), nullptr);
    hkxNode const* camera = exhibit->findNodeByName("ExhibitCamera");
    ASSERT_NE(camera, nullptr);
    for (char const* name : {"topCutOff", "bottomCutOff", "leftPan", "rightPan", "upPan", "downPan"})
        EXPECT_NE(camera->findAttributeVariantByName(name), nullptr) << name;
    auto* animation =
        static_cast<hkaAnimationContainer*>(exhibitRoot->findObjectByType("hkaAnimationContainer"));
    // The stage view's camera, then its opening flight's, the two side views' and the magic
    // moment's two views.
    ASSERT_EQ(animation->m_numAttachments, 6);
    char const* const names[] = {"ExhibitCamera", "PreRollCamera",     "WestCamera",
                                 "EastCamera",    "MagicMomentCamera", "MagicMomentSideCamera"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(animation->m_attachments[i]->m_name, names[i]);
        // The attachment is a variant, so its class record is what shows that the object behind it
        // is a camera.
        EXPECT_STREQ(animation->m_attachments[i]->m_attachment.m_class->getName(), "hkxCamera");
    }
}

TEST(SceneFileLoaderTest, EngineClassesComeWithTheirRegisteredRecords)
{
    hkLoader loader;
    hkRootLevelContainer* before = loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/sky.hkx"));
    // Fetches the class record of the first user channel in the first section of the first mesh,
    // the one place in the file where the engine's own class appears in this test.
    auto channel = [](hkRootLevelContainer* root)
    {
        auto* scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene"));
        return scene->m_meshes[0]->m_sections[0]->m_userChannels[0].m_class;
    };
    hkClass const* unregistered = channel(before);
    // Only the name is compared, so this also holds when the test is repeated in a process where
    // the class is already registered.
    EXPECT_STREQ(unregistered->getName(), "zkFastMeshBuffer");

    // Static because the registry gives back these very addresses, as the checks below show, and
    // outlives this test. The offsets 0 and 8 lie within the 16 bytes declared for the record.
    static hkClassMember const members[] = {
        {"vertexBuffer", nullptr, hkClassMember::TYPE_SIMPLEARRAY, hkClassMember::TYPE_INT8, 0},
        {"indexBuffer", nullptr, hkClassMember::TYPE_SIMPLEARRAY, hkClassMember::TYPE_INT16, 8},
    };
    static hkClass const record("zkFastMeshBuffer", nullptr, 16, members, 2);
    static hkTypeInfo const info("zkFastMeshBuffer", nullptr, nullptr, nullptr);
    // Has to come before the second load, which is expected to pick up the record. Nothing here
    // takes it out again, so later tests in the same process see it too.
    hkBuiltinTypeRegistry::getInstance().addType(&info, &record);
    // Compares addresses, not names: a record with the same name made up by the loader would not
    // do.
    EXPECT_EQ(channel(loadBytes(loader, readFileBytes(kExhibit + "exhibit/00_Retail/sky.hkx"))), &record);
    EXPECT_EQ(hkBuiltinTypeRegistry::getInstance().getTypeInfoByName("zkFastMeshBuffer"), &info);
    EXPECT_EQ(record.getMemberByName("indexBuffer")->getOffset(), 8);
    // Adding a class must leave the built-in ones reachable.
    EXPECT_STREQ(hkBuiltinTypeRegistry::getInstance().getClassByName("hkxNode")->getName(), "hkxNode");
}
