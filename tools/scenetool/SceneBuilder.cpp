/*
 * Turns a parsed scene description into scene, physics and animation data by walking its elements
 * and passing the results to one SceneFileWriter, whose references tie the written objects
 * together. Names are resolved through maps filled along the way, so the passes in build run in a
 * fixed order: materials and skeletons, then nodes with their meshes, then what refers to those.
 * Node frames are written local, while world matrices travel down the recursion to place unskinned
 * vertices. An error sets a shared flag and work continues where it can, so one run can report
 * several problems.
 */
#include "SceneBuilder.h"

#include "MeshShapes.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
using Ref = SceneFileWriter::Ref;
using Refs = SceneFileWriter::Refs;
// Used twice in mesh: as the name of the user channel and as the name of the attribute group
// inside it.
constexpr char const* kBoundingVolumes = "ZKBoundingVolumes";
// The group that collects attributes placed directly under a node, outside a group element.
constexpr char const* kNodeAttributes = "Attributes";

// Callers that pass no fallback take an empty result to mean that the attribute was not given.
std::string text(ZKUXMLNode const& element, char const* name, char const* fallback = "")
{
    return element.getAttr(ZKStringToken(name), fallback);
}

bool is(ZKUXMLNode const& element, char const* tag)
{
    return element.getType() == ZKUXMLNode::ELEMENT && element.getName() == tag;
}

// The count is left to the caller to check: an empty or wrongly sized list is how a missing or
// malformed attribute shows itself here.
std::vector<float> numbers(ZKUXMLNode const& element, char const* name)
{
    std::vector<float> values;
    element.getAttrFloatSTLVector(ZKStringToken(name), values);
    return values;
}

// Copies only when exactly N numbers were read and otherwise leaves out as it was. Callers rely on
// this for defaults: they fill the array first, as with a camera's up of 0 1 0, and may then
// ignore the result.
template <std::size_t N> bool numbersInto(ZKUXMLNode const& element, char const* name, float (&out)[N])
{
    std::vector<float> const values = numbers(element, name);
    if (values.size() != N)
        return false;
    std::copy(values.begin(), values.end(), out);
    return true;
}

// The element's t, r (quaternion x y z w) or yaw (degrees about y), and s (one or three values).
hkQsTransform transformOf(ZKUXMLNode const& element)
{
    hkQsTransform t;
    std::vector<float> v = numbers(element, "t");
    // A list of the wrong length is passed over without a message, here and for the other
    // attributes, so that part of the transform keeps its initial value.
    if (v.size() == 3)
        t.m_translation = {v[0], v[1], v[2], 0};
    v = numbers(element, "r");
    if (v.size() == 4)
        t.m_rotation.m_vec = {v[0], v[1], v[2], v[3]};
    v = numbers(element, "yaw");
    if (v.size() == 1)
    {
        // A quaternion holds half the angle, hence 360 rather than 180. A yaw of 90 gives half =
        // 0.785 radians and the rotation (0, 0.707, 0, 0.707). Read after r, a yaw replaces a
        // quaternion given on the same element.
        float const half = v[0] * 3.14159265f / 360.0f;
        t.m_rotation.m_vec = {0, std::sin(half), 0, std::cos(half)};
    }
    v = numbers(element, "s");
    if (v.size() == 1)
        t.m_scale = {v[0], v[0], v[0], 0};
    else if (v.size() == 3)
        t.m_scale = {v[0], v[1], v[2], 0};
    return t;
}

// Sixteen floats, column by column: the element at a row and column is m[col * 4 + row], and the
// translation sits at 12, 13 and 14. The matrix helpers below depend on this layout.
std::vector<float> matrixOf(hkQsTransform const& t)
{
    std::vector<float> m(16);
    t.get4x4ColumnMajor(m.data());
    return m;
}

// Computes a times b for column vectors, so b acts first and a second. node passes the parent's
// world matrix as a and the local one as b; swapping them would apply the parent's transform
// before the child's own.
std::vector<float> multiply(std::vector<float> const& a, std::vector<float> const& b)
{
    std::vector<float> m(16, 0.0f);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                m[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
    return m;
}

// The inverse of an affine column-major matrix.
std::vector<float> inverseAffine(std::vector<float> const& m)
{
    // The letters name the 3x3 part row by row, although m is stored by columns. That part must be
    // invertible, so a bone may not have a zero scale on an axis.
    float const a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float const det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The adjugate divided by the determinant, stored row by row, unlike the matrices passed in
    // and out.
    float const r[9] = {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                        (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                        (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    std::vector<float> out(16, 0.0f);
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
            out[col * 4 + row] = r[row * 3 + col];
        // The inverse translation is the old one taken through the inverted 3x3 part and negated.
        // With a uniform scale of 2 and a translation of 6 along x, this gives -3: the point 1
        // goes to 8, and 8 * 0.5 - 3 returns it to 1.
        out[12 + row] = -(r[row * 3] * m[12] + r[row * 3 + 1] * m[13] + r[row * 3 + 2] * m[14]);
    }
    out[15] = 1.0f;
    return out;
}

// Works in temporaries because each output row reads all three input components. The normal leaves
// out the translation, being a direction, and is brought back to unit length since the matrix may
// scale it. A zero normal stays as it is, which avoids a division by zero.
void transformVertex(SceneVertex& v, std::vector<float> const& m)
{
    float p[3], n[3];
    for (int row = 0; row < 3; ++row)
    {
        p[row] =
            m[row] * v.position[0] + m[4 + row] * v.position[1] + m[8 + row] * v.position[2] + m[12 + row];
        n[row] = m[row] * v.normal[0] + m[4 + row] * v.normal[1] + m[8 + row] * v.normal[2];
    }
    float const length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k)
    {
        v.position[k] = p[k];
        v.normal[k] = length > 0 ? n[k] / length : n[k];
    }
}

std::vector<float> identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Visits direct children only, in document order, and skips nodes that are not elements, such as
// text between tags. Deeper levels are reached by the callers' own recursion.
template <class F> void forChildren(ZKUXMLNode const& element, F&& f)
{
    for (ZKUXMLNode const* child = element.getFirstChild(); child; child = child->getNextSibling())
        if (child->getType() == ZKUXMLNode::ELEMENT)
            f(*child);
}
} // namespace

// Returns false so that a bool method can report and leave in one statement. Methods that return a
// reference write "return fail(...), kNone" instead, using the comma operator to discard the
// false. The flag is what finally stops the output, so a caller may also ignore the result and
// carry on.
bool SceneBuilder::fail(std::string const& what)
{
    std::fprintf(stderr, "scenetool: %s\n", what.c_str());
    m_failed = true;
    return false;
}

bool SceneBuilder::build(ZKUXMLNode const& scene, std::vector<std::uint8_t>& file)
{
    if (!is(scene, "scene"))
        return fail("the description is no <scene>");
    // Materials and skeletons come first wherever they stand in the description, because section
    // and mesh look them up by name while the nodes are being built. Only top-level materials
    // enter this list; nested ones are reached through their parents.
    Refs materials;
    forChildren(scene,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "material"))
                        materials.push_back(material(e));
                    else if (is(e, "skeleton"))
                        skeleton(e);
                });
    Refs children;
    forChildren(scene,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "node"))
                        children.push_back(node(e, identity()));
                });
    // The root has an identity frame, which agrees with the identity passed above as the parent
    // matrix of the top-level nodes.
    std::vector<float> const rootFrame = identity();
    float frame[16];
    std::copy(rootFrame.begin(), rootFrame.end(), frame);
    Ref const root = m_writer.node(text(scene, "root", "root"), SceneFileWriter::kNone, frame, children, {});
    Refs skins;
    for (Skin const& skin : m_skins)
    {
        // mesh records a skin only after finding its skeleton, so this lookup succeeds.
        Skeleton const& s = m_skeletons.at(skin.skeleton);
        std::vector<std::int16_t> map;
        // The map is the identity, bone i to bone i, because section already stores positions in
        // the skeleton's bone list as the vertices' bone indices. The inverse matrices follow the
        // same order.
        for (std::size_t i = 0; i < s.bones.size(); ++i)
            map.push_back(static_cast<std::int16_t>(i));
        skins.push_back(m_writer.meshBinding(skin.mesh, s.ref, map, s.boneFromModel));
    }
    // These wait until the nodes are done: attachment searches the objects that node has
    // registered.
    forChildren(scene,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "attachment"))
                        attachment(e);
                    else if (is(e, "mapper"))
                        mapper(e);
                    else if (is(e, "ragdoll"))
                        ragdoll(e);
                });
    // The mesh, camera and skin binding lists are filled while the nodes are built, so the scene
    // object can only be written after that pass.
    Ref const sceneRef = m_writer.scene(text(scene, "modeller", "scenetool"), root, m_meshes, materials,
                                        m_cameras, m_skinBindings);
    m_writer.root("Scene Data", sceneRef);
    // The builder keeps a reference to the triangle map rather than a copy. The map is complete by
    // now, so a triangle-mesh shape can name a node from anywhere in the scene.
    PhysicsBuilder physics(m_writer, m_triangles);
    forChildren(scene,
                [&](ZKUXMLNode const& e)
                {
                    Ref data;
                    if (!is(e, "physics"))
                        return;
                    if (!physics.build(e, data))
                        m_failed = true;
                    m_writer.root("Physics Data", data);
                });
    if (!m_skeletonOrder.empty() || !m_attachments.empty())
    {
        Refs skeletons;
        // Goes by the order list so that skeletons are written as the description lists them,
        // whatever order the name lookup uses.
        for (std::string const& name : m_skeletonOrder)
            skeletons.push_back(m_skeletons.at(name).ref);
        m_writer.root("Animation Data", m_writer.animationContainer(skeletons, m_attachments, skins));
    }
    // The flag is tested first, so finish is not called once anything has failed.
    return !m_failed && m_writer.finish(file);
}

// Recurses into nested materials, which are written before their parent because the parent needs
// their references. Each one is also registered by name, so a section can name a nested material
// directly; a later material with the same name replaces the earlier one in the lookup.
SceneFileWriter::Ref SceneBuilder::material(ZKUXMLNode const& element)
{
    Refs subMaterials, groups;
    std::vector<SceneFileWriter::Stage> stages;
    forChildren(
        element,
        [&](ZKUXMLNode const& e)
        {
            // Stages keep document order across both kinds. An embedded element brings its own
            // texture object, while a plain stage takes a slot with no texture.
            if (is(e, "material"))
                subMaterials.push_back(material(e));
            else if (is(e, "embedded"))
                stages.push_back({m_writer.textureInplace({'P', 'N', 'G', ' '}, text(e, "name"), {}), 0});
            else if (is(e, "stage"))
                stages.push_back({SceneFileWriter::kNone, 0});
        });
    std::vector<std::pair<std::string, Ref>> parameters;
    // An absent parameter is left out rather than written as false. When present, only the text
    // "1" counts as true, so "true" would be written as false.
    for (char const* parameter : {"ShadowCaster", "IsBillboarding"})
        if (!text(element, parameter).empty())
            parameters.emplace_back(parameter,
                                    m_writer.sparselyAnimatedBool(text(element, parameter) == "1"));
    if (!parameters.empty())
        groups.push_back(m_writer.attributeGroup("MaterialParameters", parameters));
    std::string const name = text(element, "name");
    Ref const ref = m_writer.material(name, groups, stages, subMaterials);
    m_materials[name] = ref;
    return ref;
}

// Builds the bone list for the file, then poses a temporary skeleton to get model-space
// transforms. The inverses serve skinned meshes later. The result is true even after a bad parent,
// which is reported through the failure flag instead.
bool SceneBuilder::skeleton(ZKUXMLNode const& element)
{
    std::string const name = text(element, "name");
    std::vector<SceneFileWriter::Bone> bones;
    Skeleton s;
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    if (!is(e, "bone"))
                        return;
                    SceneFileWriter::Bone bone;
                    bone.name = text(e, "name");
                    std::string const parent = text(e, "parent");
                    // s.bones holds only the bones read so far, so a parent must stand before its
                    // children. This keeps parent indices lower than the bone's own. If names
                    // repeat, the latest earlier bone is taken.
                    for (std::size_t i = 0; i < s.bones.size() && !parent.empty(); ++i)
                        if (s.bones[i] == parent)
                            bone.parent = static_cast<int>(i);
                    if (!parent.empty() && bone.parent < 0)
                        fail("bone " + bone.name + ": the parent " + parent + " is not an earlier bone");
                    hkQsTransform const t = transformOf(e);
                    // The order is fixed: translation in 0 to 2, rotation x y z w in 3 to 6, scale
                    // in 7 to 9. The pose below is read back by the same positions.
                    float const qs[10] = {t.m_translation.x,    t.m_translation.y,    t.m_translation.z,
                                          t.m_rotation.m_vec.x, t.m_rotation.m_vec.y, t.m_rotation.m_vec.z,
                                          t.m_rotation.m_vec.w, t.m_scale.x,          t.m_scale.y,
                                          t.m_scale.z};
                    std::copy(qs, qs + 10, bone.qs);
                    bones.push_back(bone);
                    s.bones.push_back(bone.name);
                });
    // The bind pose is the reference pose: each bone's inverse model-space transform.
    std::vector<hkaBone> boneRecords(bones.size());
    // boneRecords has its full size before addresses are taken, since growing it later would leave
    // these pointers dangling.
    std::vector<hkaBone*> bonePointers;
    std::vector<hkInt16> parents;
    std::vector<hkQsTransform> pose(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        bonePointers.push_back(&boneRecords[i]);
        parents.push_back(static_cast<hkInt16>(bones[i].parent));
        pose[i].m_translation = {bones[i].qs[0], bones[i].qs[1], bones[i].qs[2], 0};
        pose[i].m_rotation.m_vec = {bones[i].qs[3], bones[i].qs[4], bones[i].qs[5], bones[i].qs[6]};
        pose[i].m_scale = {bones[i].qs[7], bones[i].qs[8], bones[i].qs[9], 0};
    }
    hkaSkeleton record;
    record.m_numBones = record.m_numParentIndices = record.m_numReferencePose =
        static_cast<hkInt32>(bones.size());
    // The record only borrows these arrays, so they must stay alive and unresized for as long as
    // the pose is used.
    record.m_bones = bonePointers.data();
    record.m_parentIndices = parents.data();
    record.m_referencePose = pose.data();
    hkaPose reference(&record);
    // The local transforms have to be set before model space is asked for, which chains them from
    // parent to child. With a root at y = 1 and a child at y = 2, both unrotated and unscaled, the
    // child lies at y = 3 and its inverse moves by -3.
    reference.setToReferencePose();
    for (hkQsTransform const& model : reference.getSyncedPoseModelSpace())
        s.boneFromModel.push_back(inverseAffine(matrixOf(model)));
    s.model = reference.getSyncedPoseModelSpace();
    s.ref = m_writer.skeleton(name, bones);
    m_skeletons[name] = s;
    m_skeletonOrder.push_back(name);
    return true;
}

// Chooses by tag and by count together. An int or bool needs exactly one number, a float takes one
// or more, and a vector needs whole triples. Anything else, including an unknown tag, ends in the
// failure at the bottom.
SceneFileWriter::Ref SceneBuilder::attributeValue(ZKUXMLNode const& e)
{
    std::vector<float> const values = numbers(e, "value");
    if (is(e, "int") && values.size() == 1)
        return m_writer.sparselyAnimatedInt(static_cast<int>(values[0]));
    if (is(e, "bool") && values.size() == 1)
        return m_writer.sparselyAnimatedBool(values[0] != 0);
    if (is(e, "float") && !values.empty())
        return m_writer.animatedFloat(values);
    if (is(e, "vector") && !values.empty() && values.size() % 3 == 0)
    {
        std::vector<float> xyzw;
        // Each triple is padded to four floats with a zero, so six numbers become eight.
        for (std::size_t i = 0; i < values.size(); i += 3)
            xyzw.insert(xyzw.end(), {values[i], values[i + 1], values[i + 2], 0.0f});
        return m_writer.animatedVector(xyzw);
    }
    fail("attribute " + text(e, "name") + ": the value does not fit its kind");
    return SceneFileWriter::kNone;
}

// Directly under a node only the four attribute tags and group are considered, since meshes,
// cameras and child nodes stand beside them. Inside a group every child element is taken as an
// attribute, so a stray tag there is an error.
SceneFileWriter::Refs SceneBuilder::attributeGroups(ZKUXMLNode const& element)
{
    Refs groups;
    std::vector<std::pair<std::string, Ref>> loose;
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "int") || is(e, "bool") || is(e, "float") || is(e, "vector"))
                        loose.emplace_back(text(e, "name"), attributeValue(e));
                    else if (is(e, "group"))
                    {
                        std::vector<std::pair<std::string, Ref>> attributes;
                        forChildren(e, [&](ZKUXMLNode const& a)
                                    { attributes.emplace_back(text(a, "name"), attributeValue(a)); });
                        groups.push_back(m_writer.attributeGroup(text(e, "name"), attributes));
                    }
                });
    // The loose attributes go in front of the named groups, wherever they stood in the element.
    if (!loose.empty())
        groups.insert(groups.begin(), m_writer.attributeGroup(kNodeAttributes, loose));
    return groups;
}

// The local matrix is written with the node, while the world matrix only serves the meshes below
// it and the recursion. A node has one object: with several meshes or cameras, the last one is
// attached, though all are written.
SceneFileWriter::Ref SceneBuilder::node(ZKUXMLNode const& element, std::vector<float> const& parentWorld)
{
    std::string const name = text(element, "name");
    std::vector<float> const local = matrixOf(transformOf(element));
    std::vector<float> const world = multiply(parentWorld, local);
    Ref object = SceneFileWriter::kNone;
    Refs children;
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "mesh"))
                    {
                        // Must be set before mesh runs, because section files the collision
                        // triangles under this name.
                        m_meshNode = name;
                        object = mesh(e, world);
                    }
                    else if (is(e, "camera"))
                    {
                        float from[3], focus[3], up[3] = {0, 1, 0};
                        if (!numbersInto(e, "from", from) || !numbersInto(e, "focus", focus))
                            fail("camera " + name + ": from and focus need three numbers each");
                        // Optional: without three numbers, up stays at the y axis set above.
                        numbersInto(e, "up", up);
                        object = m_writer.camera(from, focus, up, e.getAttrFloat(ZKStringToken("fov"), 0.8f),
                                                 e.getAttrFloat(ZKStringToken("far"), 500.0f),
                                                 e.getAttrFloat(ZKStringToken("near"), 0.1f));
                        m_cameras.push_back(object);
                    }
                });
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "node"))
                        children.push_back(node(e, world));
                });
    Refs const groups = attributeGroups(element);
    float frame[16];
    std::copy(local.begin(), local.end(), frame);
    // A mesh that failed gives no object and is not registered, so an attachment naming this node
    // fails too.
    if (object != SceneFileWriter::kNone)
        m_nodeObjects[name] = object;
    return m_writer.node(name, object, frame, children, groups);
}

// Gives the node either the mesh itself or, for a skinned one, a skin binding that wraps it. In
// both cases the mesh is added to the scene's list; the binding goes into a list of its own.
SceneFileWriter::Ref SceneBuilder::mesh(ZKUXMLNode const& element, std::vector<float> const& world)
{
    std::string const skinName = text(element, "skin");
    Skeleton const* skin = nullptr;
    if (!skinName.empty())
    {
        auto found = m_skeletons.find(skinName);
        if (found == m_skeletons.end())
            return fail("mesh: no skeleton " + skinName), SceneFileWriter::kNone;
        // The pointer stays good because skeletons are all added in an earlier pass, before the
        // first node.
        skin = &found->second;
    }
    Refs sections;
    std::vector<std::pair<std::string, Ref>> volumes;
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    if (is(e, "section"))
                        sections.push_back(section(e, skin, world));
                    else if (is(e, "bounds"))
                    {
                        // The key joins the section's number and the kind of volume: a sphere for
                        // section 2 is stored as "2,Sphere". One bounds element may give both a
                        // sphere and a box.
                        std::string const at = text(e, "section", "0");
                        std::vector<float> const sphere = numbers(e, "sphere"), box = numbers(e, "box");
                        if (!sphere.empty())
                            volumes.emplace_back(at + ",Sphere", m_writer.animatedFloat(sphere));
                        if (!box.empty())
                            volumes.emplace_back(at + ",AABox", m_writer.animatedFloat(box));
                    }
                });
    Refs infos;
    if (!volumes.empty())
        infos.push_back(m_writer.meshUserChannelInfo(kBoundingVolumes, "",
                                                     {m_writer.attributeGroup(kBoundingVolumes, volumes)}));
    Ref const mesh = m_writer.mesh(sections, infos);
    m_meshes.push_back(mesh);
    if (!skin)
        return mesh;
    // The mesh and skeleton name are kept for build, which writes the bone mapping once the nodes
    // are done.
    m_skins.push_back({mesh, skinName});
    std::vector<float> const init = identity();
    float frame[16];
    std::copy(init.begin(), init.end(), frame);
    Ref const binding = m_writer.skinBinding(mesh, frame);
    m_skinBindings.push_back(binding);
    return binding;
}

// Gathers the shapes of a section into one vertex and index list, adjusts them, and writes them as
// a single buffer. Unskinned vertices get the node's world matrix; skinned ones stay as authored
// and carry bone indices and weights.
SceneFileWriter::Ref SceneBuilder::section(ZKUXMLNode const& element, Skeleton const* skin,
                                           std::vector<float> const& world)
{
    std::vector<SceneVertex> vertices;
    std::vector<std::uint16_t> indices;
    bool colours = false;
    forChildren(element,
                [&](ZKUXMLNode const& e)
                {
                    // Marks where this shape's vertices begin, so that its texture region, colour
                    // and weights leave earlier shapes in the section alone.
                    std::size_t const first = vertices.size();
                    float centre[3] = {0, 0, 0};
                    numbersInto(e, "centre", centre);
                    ShapeOut out{vertices, indices};
                    auto number = [&](char const* name, float fallback)
                    { return e.getAttrFloat(ZKStringToken(name), fallback); };
                    if (is(e, "box"))
                    {
                        float size[3] = {1, 1, 1};
                        numbersInto(e, "size", size);
                        std::string const bonesText = text(e, "bones");
                        // Only the first bone counts here: "hip knee" gives "hip", and a name
                        // without a space is taken whole. The call comes before the box is made,
                        // while size can still change.
                        m_proportions.resize(bonesText.substr(0, bonesText.find(' ')), size);
                        MeshShapes::box(out, centre, size);
                    }
                    else if (is(e, "grid"))
                    {
                        std::vector<float> const dip = numbers(e, "dip");
                        std::vector<MeshShapes::GridDip> dips;
                        if (dip.size() % 5 != 0)
                            fail("grid: a dip needs five numbers each (x0 z0 x1 z1 depth)");
                        // The condition takes complete groups of five only, so a faulty list is
                        // not read past its end.
                        for (std::size_t k = 0; k + 5 <= dip.size(); k += 5)
                            dips.push_back({dip[k], dip[k + 1], dip[k + 2], dip[k + 3], dip[k + 4]});
                        MeshShapes::grid(out, centre, number("width", 1), number("depth", 1),
                                         static_cast<int>(number("cells", 1)), number("wave", 0), dips);
                    }
                    else if (is(e, "cylinder"))
                        MeshShapes::cylinder(out, centre, number("radius", 0.5f), number("height", 1),
                                             static_cast<int>(number("segments", 8)));
                    else if (is(e, "sphere") || is(e, "dome"))
                        MeshShapes::sphere(
                            out, centre, number("radius", 0.5f), static_cast<int>(number("segments", 8)),
                            static_cast<int>(number("rings", 4)), is(e, "dome"), number("inward", 0) != 0);
                    else
                        return;
                    // A texture region: the shape's coordinates, 0 to 1, mapped into (u0 v0 u1 v1).
                    float region[4];
                    // With the region 0.5 0 1 0.5, a coordinate pair of 0.5 0.5 becomes 0.75 0.25.
                    if (numbersInto(e, "uv", region))
                        for (std::size_t v = first; v < vertices.size(); ++v)
                            for (int k = 0; k < 2; ++k)
                                vertices[v].uv[k] = region[k] + vertices[v].uv[k] * (region[k + 2] - region[k]);
                    float rgba[4];
                    if (numbersInto(e, "colour", rgba))
                    {
                        // One coloured shape switches on colours for the whole section, because
                        // its vertices share one format. The components are cast to bytes, so they
                        // must lie between 0 and 255.
                        colours = true;
                        for (std::size_t v = first; v < vertices.size(); ++v)
                            for (int k = 0; k < 4; ++k)
                                vertices[v].colour[k] = static_cast<std::uint8_t>(rgba[k]);
                    }
                    std::vector<float> const weights = numbers(e, "weights");
                    std::vector<std::string> bones;
                    // Splits at single spaces. Two in a row would give an empty name, which then
                    // fails the bone lookup.
                    for (std::string rest = text(e, "bones"); !rest.empty();)
                    {
                        std::size_t const space = rest.find(' ');
                        bones.push_back(rest.substr(0, space));
                        rest = space == std::string::npos ? "" : rest.substr(space + 1);
                    }
                    if (skin && (bones.empty() || bones.size() > 4 || bones.size() != weights.size()))
                        fail("a skinned shape needs one to four bones and a weight for each");
                    for (std::size_t b = 0; skin && b < bones.size() && b < 4 && b < weights.size(); ++b)
                    {
                        auto found = std::find(skin->bones.begin(), skin->bones.end(), bones[b]);
                        if (found == skin->bones.end())
                            fail("no bone " + bones[b]);
                        for (std::size_t v = first; v < vertices.size(); ++v)
                        {
                            // The index is the bone's place in the skeleton, which the identity
                            // map in build relies on.
                            vertices[v].bones[b] = static_cast<std::uint32_t>(found - skin->bones.begin());
                            vertices[v].weights[b] = weights[b];
                        }
                    }
                });
    // The limit applies to one section, not the whole mesh: 65535 vertices pass and 65536 do not.
    // A larger mesh can be split into several sections.
    if (vertices.size() > 0xFFFF)
        return fail("a section holds more vertices than 16-bit indices reach"), SceneFileWriter::kNone;
    // Unskinned vertices are stored in model space.
    if (!skin)
        for (SceneVertex& v : vertices)
            transformVertex(v, world);
    // The device takes triangles wound clockwise on screen as front faces: the shapes wind the
    // other way seen from outside, so each triangle is written with its last two corners swapped.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
    // Triangles are kept for physics only from unskinned meshes. This follows the two steps above,
    // so they hold placed vertices and swapped corners.
    if (!skin)
    {
        PhysicsBuilder::Triangles& triangles = m_triangles[m_meshNode];
        // Sections of one node share a list, so corners are shifted by the vertices already there:
        // after a section of 24 vertices, index 0 of the next becomes 24.
        auto const first = static_cast<std::uint32_t>(triangles.xyz.size() / 3);
        for (SceneVertex const& v : vertices)
            triangles.xyz.insert(triangles.xyz.end(), v.position, v.position + 3);
        for (std::uint16_t i : indices)
            triangles.corners.push_back(first + i);
    }
    std::vector<std::uint8_t> blob;
    if (!buildFastVertexBlob(vertices, colours, skin != nullptr, blob))
        return fail("a vertex blob the engine refuses"), SceneFileWriter::kNone;
    // The vertex and index buffer is the first channel, and the sub-material index follows only
    // when exactly one number is given.
    Refs channels{m_writer.fastMeshBuffer(blob, indices)};
    std::vector<float> const sub = numbers(element, "subMaterial");
    if (sub.size() == 1)
        channels.push_back(m_writer.subMaterialIndex(static_cast<std::uint16_t>(sub[0])));
    std::string const materialName = text(element, "material");
    // A section without a material name is allowed and is written with no material, while a name
    // that is not found is an error.
    Ref material = SceneFileWriter::kNone;
    if (!materialName.empty())
    {
        auto found = m_materials.find(materialName);
        if (found == m_materials.end())
            return fail("no material " + materialName), SceneFileWriter::kNone;
        material = found->second;
    }
    return m_writer.meshSection(material, channels);
}

// Fixes a node's object to a bone with an offset taken from the element's own transform. The node
// must hold a mesh or camera, since only those are registered. For a skinned mesh the object is
// its skin binding.
bool SceneBuilder::attachment(ZKUXMLNode const& element)
{
    std::string const name = text(element, "name");
    auto skeleton = m_skeletons.find(text(element, "skeleton"));
    auto object = m_nodeObjects.find(text(element, "node"));
    if (skeleton == m_skeletons.end() || object == m_nodeObjects.end())
        return fail("attachment " + name + ": needs a skeleton and a node with an object");
    std::vector<std::string> const& bones = skeleton->second.bones;
    auto bone = std::find(bones.begin(), bones.end(), text(element, "bone"));
    if (bone == bones.end())
        return fail("attachment " + name + ": no such bone");
    std::vector<float> const offset = matrixOf(transformOf(element));
    float frame[16];
    std::copy(offset.begin(), offset.end(), frame);
    // The bone is written as its position in the skeleton's list, so the third bone becomes 2.
    m_attachments.push_back(
        m_writer.boneAttachment(name, object->second, static_cast<int>(bone - bones.begin()), frame));
    return true;
}
