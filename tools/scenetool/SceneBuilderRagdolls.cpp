// Ragdolls of a scene description: a body on every bone of a skeleton and joints between bones
// and their parents.
#include "SceneBuilder.h"

#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"

#include <algorithm>

namespace
{
std::string sceneBuilderRagdollText(ZKUXMLNode const& element, char const* name)
{
    return element.getAttr(ZKStringToken(name), "");
}

// Exactly count numbers of the attribute into out.
bool sceneBuilderRagdollNumbers(ZKUXMLNode const& element, char const* name, float* out, std::size_t count)
{
    std::vector<float> values;
    element.getAttrFloatSTLVector(ZKStringToken(name), values);
    // The count is strict: two or four numbers where three are wanted are refused, and out is left
    // as it was.
    if (values.size() != count)
        return false;
    std::copy(values.begin(), values.end(), out);
    return true;
}
} // namespace

// The mass and the sizes of the chosen shape are chained through ok, so reading stops at the first
// bad one. Out may then be partly filled, which is harmless only because the caller gives up the
// whole ragdoll on false.
bool SceneBuilder::ragdollBody(ZKUXMLNode const& e, SceneFileWriter::RagdollBody& out)
{
    std::string const shape = sceneBuilderRagdollText(e, "shape");
    bool ok = sceneBuilderRagdollNumbers(e, "mass", &out.mass, 1);
    if (shape == "sphere")
    {
        out.shape = 1;
        ok = ok && sceneBuilderRagdollNumbers(e, "centre", out.a, 3) &&
             sceneBuilderRagdollNumbers(e, "radius", &out.radius, 1);
    }
    else if (shape == "capsule")
    {
        out.shape = 2;
        ok = ok && sceneBuilderRagdollNumbers(e, "from", out.a, 3) &&
             sceneBuilderRagdollNumbers(e, "to", out.b, 3) &&
             sceneBuilderRagdollNumbers(e, "radius", &out.radius, 1);
    }
    else if (shape == "box")
    {
        out.shape = 3;
        // A box takes no radius attribute; it gets this fixed one.
        out.radius = 0.01f;
        ok = ok && sceneBuilderRagdollNumbers(e, "centre", out.a, 3) &&
             sceneBuilderRagdollNumbers(e, "size", out.b, 3);
        // The description gives full edge lengths, the record half extents: a size of 2 4 6
        // becomes 1 2 3.
        for (float& half : out.b)
            half *= 0.5f;
    }
    else
        ok = false;
    // The filter is optional. Unless the attribute holds exactly one number, out keeps its default
    // of 0; a fraction is dropped, so 3.7 is stored as 3.
    float filter = 0;
    if (ok && sceneBuilderRagdollNumbers(e, "filter", &filter, 1))
        out.filter = static_cast<std::uint32_t>(filter);
    return ok || fail("ragdoll: a body needs a shape (sphere, capsule, box), its sizes and a mass");
}

bool SceneBuilder::ragdollJoint(ZKUXMLNode const& e, Skeleton const& skeleton,
                                SceneFileWriter::RagdollJoint& out)
{
    float twist[2] = {}, plane[2] = {};
    // The chain stops at the first missing or malformed value. An unknown bone goes through fail
    // twice, once in mapperBone with its name and once here.
    if (!mapperBone(skeleton, sceneBuilderRagdollText(e, "bone"), "a ragdoll joint", out.bone) ||
        !sceneBuilderRagdollNumbers(e, "twistAxis", out.twistAxis, 3) ||
        !sceneBuilderRagdollNumbers(e, "planeAxis", out.planeAxis, 3) ||
        !sceneBuilderRagdollNumbers(e, "cone", &out.cone, 1) ||
        !sceneBuilderRagdollNumbers(e, "twist", twist, 2) ||
        !sceneBuilderRagdollNumbers(e, "plane", plane, 2))
        return fail("ragdoll: a joint needs a bone, twistAxis, planeAxis, cone, twist and plane");
    // Both ranges are written as minimum, then maximum: a twist of "-30 45" gives twistMin -30 and
    // twistMax 45.
    out.twistMin = twist[0];
    out.twistMax = twist[1];
    out.planeMin = plane[0];
    out.planeMax = plane[1];
    return true;
}

// Needs its skeleton to be registered in m_skeletons beforehand. The writer is touched only after
// all children have been read and checked, so a failure leaves no partial ragdoll record.
bool SceneBuilder::ragdoll(ZKUXMLNode const& element)
{
    auto const found = m_skeletons.find(sceneBuilderRagdollText(element, "skeleton"));
    if (found == m_skeletons.end())
        return fail("ragdoll: no skeleton " + sceneBuilderRagdollText(element, "skeleton"));
    Skeleton const& skeleton = found->second;
    // One slot per bone, filled by bone index, so the bodies end up in bone order whatever their
    // order in the description.
    std::vector<SceneFileWriter::RagdollBody> bodies(skeleton.bones.size());
    std::vector<bool> given(skeleton.bones.size(), false);
    std::vector<SceneFileWriter::RagdollJoint> joints;
    for (ZKUXMLNode const* e = element.getFirstChild(); e; e = e->getNextSibling())
    {
        if (e->getType() != ZKUXMLNode::ELEMENT)
            continue;
        if (e->getName() == "body")
        {
            int bone = 0;
            if (!mapperBone(skeleton, sceneBuilderRagdollText(*e, "bone"), "a ragdoll body", bone) ||
                !ragdollBody(*e, bodies[static_cast<std::size_t>(bone)]))
                return false;
            // The second body has already overwritten the slot by now, but that does not matter as
            // the build of this ragdoll ends here.
            if (given[static_cast<std::size_t>(bone)])
                return fail("ragdoll: two bodies on one bone");
            given[static_cast<std::size_t>(bone)] = true;
        }
        else if (e->getName() == "joint")
        {
            joints.emplace_back();
            if (!ragdollJoint(*e, skeleton, joints.back()))
                return false;
        }
        else
            return fail("ragdoll: an unknown element (only body and joint)");
    }
    // The record has no room for a gap in bone order. With three bones and bodies on bones 0 and
    // 2, given[1] is still false and the ragdoll is refused.
    if (std::find(given.begin(), given.end(), false) != given.end())
        return fail("ragdoll: every bone of its skeleton needs a body");
    m_writer.root("Ragdoll Instance", m_writer.ragdollInstance(skeleton.ref, bodies, joints));
    return true;
}
