/*
 * Turns a physics XML element into the writer's physics data, going from systems to bodies and
 * constraints, and from bodies to shapes, mass, properties and frames. Each shape is made twice:
 * as a writer reference for the file, and as a live kit object that serves the mass computation
 * and the checks on how the shape may be used. Bodies are remembered by name within their system,
 * so that later constraints find them and their placement. Problems go through fail, which sets a
 * flag for the whole builder; siblings are still processed, so one run can report several.
 */
#include "PhysicsBuilder.h"

#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConstraintData.h"
#include "physkit/hkpConstraintFrames.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpInertiaTensorComputer.h"
#include "physkit/hkpListShape.h"
#include "physkit/hkpMassProperties.h"
#include "physkit/hkpMotion.h"
#include "physkit/hkpPropertyValue.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpSphereShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
std::string physicsText(ZKUXMLNode const& element, char const* name)
{
    return element.getAttr(ZKStringToken(name), "");
}

bool physicsIs(ZKUXMLNode const& element, char const* tag)
{
    return element.getType() == ZKUXMLNode::ELEMENT && element.getName() == tag;
}

std::vector<float> physicsNumbers(ZKUXMLNode const& element, char const* name)
{
    std::vector<float> values;
    element.getAttrFloatSTLVector(ZKStringToken(name), values);
    return values;
}

float physicsNumber(ZKUXMLNode const& element, char const* name, float fallback)
{
    return element.getAttrFloat(ZKStringToken(name), fallback);
}

// Three numbers of the attribute, or the fallback when it is absent; false when it has another count.
bool physicsVector(ZKUXMLNode const& element, char const* name, float (&out)[3])
{
    std::vector<float> const v = physicsNumbers(element, name);
    if (v.empty())
        return true;
    if (v.size() != 3)
        return false;
    std::copy(v.begin(), v.end(), out);
    return true;
}

// The element's r (quaternion x y z w) or yaw (degrees about y); the identity without either.
void physicsRotation(ZKUXMLNode const& element, float (&out)[4])
{
    std::vector<float> const r = physicsNumbers(element, "r");
    std::vector<float> const yaw = physicsNumbers(element, "yaw");
    // Half the yaw in radians, hence 360 rather than 180: a yaw of 90 gives 0.785 and the
    // quaternion 0, 0.707, 0, 0.707.
    float const half = yaw.size() == 1 ? yaw[0] * 3.14159265f / 360.0f : 0.0f;
    float const fromYaw[4] = {0, std::sin(half), 0, std::cos(half)};
    std::copy(fromYaw, fromYaw + 4, out);
    // Only an r of exactly four numbers replaces the yaw rotation.
    if (r.size() == 4)
        std::copy(r.begin(), r.end(), out);
}

hkVector4 physicsVector4(float const (&v)[3])
{
    return {v[0], v[1], v[2], 0.0f};
}

hkTransform physicsTransform(float const (&t)[3], float const (&r)[4])
{
    hkTransform transform;
    hkQuaternion q;
    q.m_vec = {r[0], r[1], r[2], r[3]};
    transform.setRotation(q);
    transform.m_translation = physicsVector4(t);
    return transform;
}

void physicsStore(hkVector4 const& v, float (&out)[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

template <class F> void physicsChildren(ZKUXMLNode const& element, F&& f)
{
    // Nodes that are not elements, such as text, are skipped.
    for (ZKUXMLNode const* child = element.getFirstChild(); child; child = child->getNextSibling())
        if (child->getType() == ZKUXMLNode::ELEMENT)
            f(*child);
}

bool physicsIsShape(ZKUXMLNode const& e)
{
    return physicsIs(e, "sphere") || physicsIs(e, "box") || physicsIs(e, "capsule") ||
           physicsIs(e, "convex") || physicsIs(e, "mesh");
}
} // namespace

PhysicsBuilder::PhysicsBuilder(SceneFileWriter& writer, std::map<std::string, Triangles> const& meshes)
    : m_writer(writer), m_meshes(meshes)
{
}

PhysicsBuilder::~PhysicsBuilder()
{
    // Gives up the builder's references newest first, so a translated, transformed or list shape
    // goes before the shapes it was made from.
    for (auto shape = m_kitShapes.rbegin(); shape != m_kitShapes.rend(); ++shape)
        (*shape)->removeReference();
}

// Returns false in every case, so callers can return it directly or put it before a comma and
// return another value. The flag is not reset between systems or bodies: one failure makes build
// return false even if the rest succeeds.
bool PhysicsBuilder::fail(std::string const& what)
{
    std::fprintf(stderr, "scenetool: %s\n", what.c_str());
    m_failed = true;
    return false;
}

bool PhysicsBuilder::build(ZKUXMLNode const& physics, SceneFileWriter::Ref& data)
{
    float gravity[3] = {0, -9.8f, 0};
    if (!physicsVector(physics, "gravity", gravity))
        fail("physics: gravity needs three numbers");
    SceneFileWriter::Refs systems;
    physicsChildren(physics,
                    [&](ZKUXMLNode const& e)
                    {
                        if (physicsIs(e, "system"))
                            systems.push_back(system(e));
                    });
    data = m_writer.physicsData(gravity, physicsNumber(physics, "broadPhase", 1000.0f), systems);
    return !m_failed;
}

PhysicsBuilder::Ref PhysicsBuilder::system(ZKUXMLNode const& element)
{
    // Names are per system. Children are handled in document order, so a constraint finds only
    // bodies that stand before it in the same system.
    m_bodies.clear();
    SceneFileWriter::Refs bodies, constraints;
    physicsChildren(element,
                    [&](ZKUXMLNode const& e)
                    {
                        if (physicsIs(e, "body"))
                            bodies.push_back(body(e));
                        else if (physicsIs(e, "constraint"))
                            constraints.push_back(constraint(e));
                    });
    return m_writer.physicsSystem(physicsText(element, "name"), physicsNumber(element, "active", 1) != 0,
                                  bodies, constraints);
}

PhysicsBuilder::Ref PhysicsBuilder::body(ZKUXMLNode const& element)
{
    SceneFileWriter::Body body;
    body.name = physicsText(element, "name");
    // The name is the key for constraints. A missing name counts as the empty one, so a second
    // nameless body is refused too.
    if (m_bodies.count(body.name))
        return fail("body " + body.name + ": a second body of that name"), SceneFileWriter::kNone;
    std::string const motion = physicsText(element, "motion");
    // A body without a motion is fixed; an unknown word also falls to fixed here and is reported
    // below.
    body.motionType = motion == "dynamic"     ? hkpMotion::MOTION_DYNAMIC
                      : motion == "keyframed" ? hkpMotion::MOTION_KEYFRAMED
                                              : hkpMotion::MOTION_FIXED;
    if (!motion.empty() && motion != "dynamic" && motion != "keyframed" && motion != "fixed")
        fail("body " + body.name + ": no motion " + motion);
    body.filterInfo = static_cast<std::uint32_t>(physicsNumber(element, "layer", 0));
    body.friction = physicsNumber(element, "friction", body.friction);
    body.restitution = physicsNumber(element, "restitution", body.restitution);
    body.linearDamping = physicsNumber(element, "linearDamping", body.linearDamping);
    body.angularDamping = physicsNumber(element, "angularDamping", body.angularDamping);
    if (!physicsVector(element, "t", body.position) ||
        !physicsVector(element, "velocity", body.linearVelocity))
        fail("body " + body.name + ": t and velocity need three numbers");
    physicsRotation(element, body.rotation);
    Shape const shape = bodyShape(element);
    body.shape = shape.ref;
    // Fixed bodies skip this and keep the struct's initial mass values. A null kit means the shape
    // has already failed, so there is nothing to compute from.
    if (shape.kit && body.motionType != hkpMotion::MOTION_FIXED && !massProperties(element, shape.kit, body))
        return SceneFileWriter::kNone;
    // Testing for a filled localFrame comes before filling it, so a second frame is refused rather
    // than replacing the first.
    physicsChildren(element,
                    [&](ZKUXMLNode const& e)
                    {
                        if (physicsIs(e, "property"))
                            property(e, body);
                        else if (physicsIs(e, "frame") && body.localFrame != SceneFileWriter::kNone)
                            fail("body " + body.name + ": one root frame at most");
                        else if (physicsIs(e, "frame"))
                            body.localFrame = frame(e);
                    });
    Ref const ref = m_writer.rigidBody(body);
    // The placement is kept with the reference because constraint converts world pivots and axes
    // into this body's space. A body given up for its mass properties never gets here, so a
    // constraint naming it fails too.
    m_bodies[body.name] = {ref, physicsTransform(body.position, body.rotation)};
    return ref;
}

bool PhysicsBuilder::massProperties(ZKUXMLNode const& element, hkpShape const* shape,
                                    SceneFileWriter::Body& body)
{
    // Mass properties are worked out from a volume, and a triangle mesh need not enclose one.
    if (shape->getType() == HK_SHAPE_TRIANGLE_MESH)
        return fail("body " + body.name + ": a triangle mesh cannot move");
    hkpMassProperties mass;
    if (hkpInertiaTensorComputer::computeShapeVolumeMassProperties(
            shape, physicsNumber(element, "mass", 1.0f), mass) != HK_SUCCESS)
        return fail("body " + body.name + ": no mass properties for its shape");
    body.mass = mass.m_mass;
    physicsStore(mass.m_centerOfMass, body.centreOfMass);
    // Stored column by column: column 1 of the tensor lands in inertia[3] to inertia[5].
    for (int column = 0; column < 3; ++column)
    {
        hkVector4 const& c = mass.m_inertiaTensor.getColumn(column);
        float const values[3] = {c.x, c.y, c.z};
        std::copy(values, values + 3, body.inertia + column * 3);
    }
    return true;
}

bool PhysicsBuilder::property(ZKUXMLNode const& element, SceneFileWriter::Body& body)
{
    // Read as lists so that an absent attribute differs from a zero. The sizes of value and float
    // must add up to 1, which refuses both together, neither, or two numbers in one.
    std::vector<float> const key = physicsNumbers(element, "key");
    std::vector<float> const value = physicsNumbers(element, "value");
    std::vector<float> const real = physicsNumbers(element, "float");
    if (key.size() != 1 || value.size() + real.size() != 1)
        return fail("body " + body.name + ": a property needs a key and one value or float");
    hkpPropertyValue stored;
    if (value.size() == 1)
        stored.setInt(static_cast<int>(value[0]));
    else
        stored.setReal(real[0]);
    body.properties.emplace_back(static_cast<std::uint32_t>(key[0]), stored.m_data);
    return true;
}

PhysicsBuilder::Shape PhysicsBuilder::bodyShape(ZKUXMLNode const& element)
{
    std::vector<Shape> shapes;
    physicsChildren(element,
                    [&](ZKUXMLNode const& e)
                    {
                        if (physicsIsShape(e))
                            shapes.push_back(placedShape(e));
                    });
    if (shapes.empty())
        return fail("body " + physicsText(element, "name") + ": no shape"), Shape{};
    // A lone shape needs no list. After any failure the first is handed back as well, since a
    // failed shape has a null kit that must not go into hkpListShape; build returns false by then
    // anyway.
    if (shapes.size() == 1 || m_failed)
        return shapes[0];
    SceneFileWriter::Refs refs;
    std::vector<hkpShape const*> kits;
    for (Shape const& s : shapes)
    {
        refs.push_back(s.ref);
        kits.push_back(s.kit);
    }
    return keep(m_writer.listShape(refs), new hkpListShape(kits));
}

PhysicsBuilder::Shape PhysicsBuilder::placedShape(ZKUXMLNode const& element)
{
    Shape const shape = primitive(element);
    float centre[3] = {0, 0, 0}, rotation[4];
    if (!physicsVector(element, "centre", centre))
        return fail("a shape's centre needs three numbers"), Shape{};
    physicsRotation(element, rotation);
    // The identity has w 1, and that is what physicsRotation yields without r or yaw, so 1 means
    // unturned.
    bool const turned = rotation[3] != 1.0f;
    // An unplaced shape is passed on without a wrapper, and so is one that has already failed.
    if (!shape.kit || (!turned && centre[0] == 0 && centre[1] == 0 && centre[2] == 0))
        return shape;
    // The wrapping shapes take a convex child. A mesh does not pass the cast, so it has to stay
    // unmoved and unturned in its body.
    auto const* convex = dynamic_cast<hkpConvexShape const*>(shape.kit);
    if (!convex)
        return fail("only convex shapes can be moved within their body"), Shape{};
    if (!turned)
        return keep(m_writer.convexTranslateShape(shape.ref, centre),
                    new hkpConvexTranslateShape(convex, physicsVector4(centre)));
    return keep(m_writer.convexTransformShape(shape.ref, centre, rotation),
                new hkpConvexTransformShape(convex, physicsTransform(centre, rotation)));
}

PhysicsBuilder::Shape PhysicsBuilder::primitive(ZKUXMLNode const& e)
{
    // For a sphere the radius is its size, for a box, capsule or convex shape the shell around the
    // core, hence the separate defaults. A mesh does not use it.
    float const radius =
        physicsNumber(e, "radius", physicsIs(e, "sphere") ? 0.5f : hkConvexShapeDefaultRadius);
    if (physicsIs(e, "sphere"))
        return keep(m_writer.sphereShape(radius), new hkpSphereShape(radius));
    if (physicsIs(e, "box"))
    {
        // The shell lies within the authored size.
        float size[3] = {1, 1, 1}, half[3];
        if (!physicsVector(e, "size", size))
            return fail("a box's size needs three numbers"), Shape{};
        // For a side of 1 and a radius of 0.05 the half extent is 0.45, and the shell brings it
        // back to 0.5. The max keeps a side shorter than twice the radius from giving a negative
        // extent.
        for (int k = 0; k < 3; ++k)
            half[k] = std::max(size[k] / 2 - radius, 0.0f);
        return keep(m_writer.boxShape(half, radius), new hkpBoxShape(physicsVector4(half), radius));
    }
    if (physicsIs(e, "capsule"))
    {
        float a[3] = {0, 0, 0}, b[3] = {0, 1, 0};
        if (!physicsVector(e, "a", a) || !physicsVector(e, "b", b))
            return fail("a capsule's ends need three numbers each"), Shape{};
        return keep(m_writer.capsuleShape(a, b, radius),
                    new hkpCapsuleShape(physicsVector4(a), physicsVector4(b), radius));
    }
    if (physicsIs(e, "convex"))
    {
        std::vector<float> const points = physicsNumbers(e, "points");
        if (points.empty() || points.size() % 3 != 0)
            return fail("a convex shape needs points as x y z triples"), Shape{};
        // Unlike the box's size, the points go in as given: the radius is not taken off them.
        std::vector<hkVector4> vertices;
        for (std::size_t i = 0; i < points.size(); i += 3)
            vertices.push_back({points[i], points[i + 1], points[i + 2], 0.0f});
        return keep(m_writer.convexVerticesShape(points, {}, radius),
                    new hkpConvexVerticesShape(vertices, {}, radius));
    }
    auto const mesh = m_meshes.find(physicsText(e, "node"));
    if (mesh == m_meshes.end())
        return fail("a mesh shape names no node with a mesh: " + physicsText(e, "node")), Shape{};
    Triangles const& t = mesh->second;
    std::vector<hkVector4> vertices;
    // Adding 2 to i, rather than taking 2 from the size, keeps the unsigned arithmetic from
    // wrapping on an empty list; an incomplete last triple is dropped.
    for (std::size_t i = 0; i + 2 < t.xyz.size(); i += 3)
        vertices.push_back({t.xyz[i], t.xyz[i + 1], t.xyz[i + 2], 0.0f});
    std::vector<hkpSimpleMeshShape::Triangle> triangles;
    // The corners index the vertices in the order pushed above, so those must not be merged or
    // reordered.
    for (std::size_t i = 0; i + 2 < t.corners.size(); i += 3)
        triangles.push_back({static_cast<int>(t.corners[i]), static_cast<int>(t.corners[i + 1]),
                             static_cast<int>(t.corners[i + 2])});
    return keep(m_writer.meshShape(t.xyz, t.corners), new hkpSimpleMeshShape(vertices, triangles));
}

// Each new kit shape has to pass through here: the raw pointer is stored for the destructor, which
// gives back the reference.
PhysicsBuilder::Shape PhysicsBuilder::keep(Ref ref, hkpShape* kit)
{
    m_kitShapes.push_back(kit);
    return {ref, kit};
}

PhysicsBuilder::Ref PhysicsBuilder::frame(ZKUXMLNode const& element)
{
    // Children are written first because the parent's call takes their references; the recursion
    // follows nested frames down.
    SceneFileWriter::Refs children;
    physicsChildren(element,
                    [&](ZKUXMLNode const& e)
                    {
                        if (physicsIs(e, "frame"))
                            children.push_back(frame(e));
                    });
    float t[3] = {0, 0, 0}, r[4];
    if (!physicsVector(element, "t", t))
        fail("frame " + physicsText(element, "name") + ": t needs three numbers");
    physicsRotation(element, r);
    return m_writer.localFrame(physicsText(element, "name"), t, r, children);
}

PhysicsBuilder::Ref PhysicsBuilder::constraint(ZKUXMLNode const& element)
{
    // Pivots and axes are authored in the world and stored in each body's space.
    std::string const type = physicsText(element, "type");
    auto const a = m_bodies.find(physicsText(element, "a"));
    auto const b = m_bodies.find(physicsText(element, "b"));
    // An absent b means the world, whereas a b that names no known body is an error, so the text
    // decides and not the lookup.
    bool const toWorld = physicsText(element, "b").empty();
    if (a == m_bodies.end() || (!toWorld && b == m_bodies.end()))
        return fail("constraint: a and b name bodies of its system, b none for the world"),
               SceneFileWriter::kNone;
    hkTransform const& frameA = a->second.transform;
    // The identity makes body space equal to world space, so the world's side is stored as
    // authored.
    hkTransform const& frameB = toWorld ? hkTransform::getIdentity() : b->second.transform;
    SceneFileWriter::Constraint c;
    c.bodyA = a->second.ref;
    c.bodyB = toWorld ? SceneFileWriter::kNone : b->second.ref;
    float pivot[3] = {0, 0, 0}, first[3] = {1, 0, 0}, second[3] = {0, 1, 0};
    if (!physicsVector(element, "pivot", pivot) || !physicsVector(element, "axis", first) ||
        !physicsVector(element, "plane", second))
        return fail("constraint: pivot, axis and plane need three numbers each"), SceneFileWriter::kNone;
    // For an unrotated body A at 0 2 0 and a pivot of 0 3 0, pivotA becomes 0 1 0; with the world
    // as b, pivotB stays 0 3 0.
    physicsStore(hkpConstraintFrames::pointInBody(frameA, physicsVector4(pivot)), c.pivotA);
    physicsStore(hkpConstraintFrames::pointInBody(frameB, physicsVector4(pivot)), c.pivotB);
    // A point constraint needs only its pivots; its axes and limits keep the struct's initial
    // values.
    if (type == "point")
        return m_writer.constraint(c);
    if (type != "hinge" && type != "ragdoll")
        return fail("constraint: no type " + type), SceneFileWriter::kNone;
    bool const hinge = type == "hinge";
    c.type =
        hinge ? hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE : hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL;
    // The ragdoll stores its plane axes first, the hinge its axis.
    float const(&x)[3] = hinge ? first : second;
    float const(&y)[3] = hinge ? second : first;
    // Slots alternate between the bodies: 0 and 1 hold x as seen from A and B, 2 and 3 hold y. For
    // a ragdoll, slot 0 is thus the plane axis in A's space.
    physicsStore(hkpConstraintFrames::directionInBody(frameA, physicsVector4(x)), c.axes[0]);
    physicsStore(hkpConstraintFrames::directionInBody(frameB, physicsVector4(x)), c.axes[1]);
    physicsStore(hkpConstraintFrames::directionInBody(frameA, physicsVector4(y)), c.axes[2]);
    physicsStore(hkpConstraintFrames::directionInBody(frameB, physicsVector4(y)), c.axes[3]);
    // Limits are stored without their names, so the position in these tables tells them apart and
    // must not change. A missing one is stored as 0, which keeps the later ones in place.
    char const* const hingeLimits[] = {"min", "max", "friction"};
    char const* const ragdollLimits[] = {"twistMin", "twistMax", "cone", "planeMin", "planeMax", "friction"};
    for (char const* limit : hinge ? std::vector<char const*>(hingeLimits, hingeLimits + 3)
                                   : std::vector<char const*>(ragdollLimits, ragdollLimits + 6))
        c.limits.push_back(physicsNumber(element, limit, 0.0f));
    return m_writer.constraint(c);
}
