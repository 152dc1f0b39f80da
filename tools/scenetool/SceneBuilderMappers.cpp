// Skeleton mappers of a scene description: which bones of skeleton a drive which of skeleton b.
// Each mapping's a-from-b transform is taken from the two skeletons' reference poses, so a
// reference pose of a maps onto the reference pose of b.
#include "SceneBuilder.h"

#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"

#include <algorithm>

namespace
{
// There is no separate check for a missing attribute: the default text goes on to the name lookups
// like any other value.
std::string sceneBuilderMapperText(ZKUXMLNode const& element, char const* name)
{
    return element.getAttr(ZKStringToken(name), "");
}

// Computes inverse(modelA) * modelB, the pose of b's bone as seen from a's bone, and flattens it
// as translation, rotation x y z w, scale. With no rotation and unit scale, a at x = 1 and b at x
// = 3 give a translation x of 2.
void sceneBuilderMapperQs(hkQsTransform const& modelA, hkQsTransform const& modelB, float (&out)[10])
{
    hkQsTransform aFromB;
    aFromB.setMulInverseMul(modelA, modelB);
    float const qs[10] = {aFromB.m_translation.x,    aFromB.m_translation.y,    aFromB.m_translation.z,
                          aFromB.m_rotation.m_vec.x, aFromB.m_rotation.m_vec.y, aFromB.m_rotation.m_vec.z,
                          aFromB.m_rotation.m_vec.w, aFromB.m_scale.x,          aFromB.m_scale.y,
                          aFromB.m_scale.z};
    std::copy(qs, qs + 10, out);
}
} // namespace

// Resolves a name to its position in skeleton.bones, which is the bone index used in the file;
// with duplicate names the first one wins. On failure out keeps its old value. The ragdoll code
// resolves its bones through this method too.
bool SceneBuilder::mapperBone(Skeleton const& skeleton, std::string const& name, std::string const& what,
                              int& out)
{
    auto const found = std::find(skeleton.bones.begin(), skeleton.bones.end(), name);
    if (found == skeleton.bones.end())
        return fail("mapper: " + what + " names no bone of its skeleton (\"" + name + "\")");
    out = static_cast<int>(found - skeleton.bones.begin());
    return true;
}

// Both skeletons must already be in m_skeletons, since their records are referred to by index. The
// children are gathered into local lists first, so a mapper that fails adds nothing to the writer.
bool SceneBuilder::mapper(ZKUXMLNode const& element)
{
    auto const a = m_skeletons.find(sceneBuilderMapperText(element, "a"));
    auto const b = m_skeletons.find(sceneBuilderMapperText(element, "b"));
    if (a == m_skeletons.end() || b == m_skeletons.end())
        return fail("mapper: needs skeletons a and b");
    Skeleton const& from = a->second;
    Skeleton const& to = b->second;
    std::vector<SceneFileWriter::SimpleMapping> simple;
    std::vector<SceneFileWriter::ChainMapping> chains;
    std::vector<int> unmapped;
    bool ok = true;
    // Testing ok in the loop condition ends the walk at the first child that fails.
    for (ZKUXMLNode const* e = element.getFirstChild(); e && ok; e = e->getNextSibling())
    {
        if (e->getType() != ZKUXMLNode::ELEMENT)
            continue;
        ZKStringToken const& kind = e->getName();
        if (kind == "simple")
        {
            SceneFileWriter::SimpleMapping m{};
            ok = mapperBone(from, sceneBuilderMapperText(*e, "a"), "a simple mapping's a", m.boneA) &&
                 mapperBone(to, sceneBuilderMapperText(*e, "b"), "a simple mapping's b", m.boneB);
            // The indices are valid for model only once both lookups succeed, and this relies on
            // model running parallel to bones. A failed mapping is still pushed, but the lists are
            // dropped at the check after the loop.
            if (ok)
                sceneBuilderMapperQs(from.model[m.boneA], to.model[m.boneB], m.aFromB);
            simple.push_back(m);
        }
        else if (kind == "chain")
        {
            SceneFileWriter::ChainMapping m{};
            ok = mapperBone(from, sceneBuilderMapperText(*e, "startA"), "a chain's startA", m.startA) &&
                 mapperBone(from, sceneBuilderMapperText(*e, "endA"), "a chain's endA", m.endA) &&
                 mapperBone(to, sceneBuilderMapperText(*e, "startB"), "a chain's startB", m.startB) &&
                 mapperBone(to, sceneBuilderMapperText(*e, "endB"), "a chain's endB", m.endB);
            if (ok)
            {
                // Only the two ends of a chain get transforms; the bones between them are not
                // recorded.
                sceneBuilderMapperQs(from.model[m.startA], to.model[m.startB], m.startAFromB);
                sceneBuilderMapperQs(from.model[m.endA], to.model[m.endB], m.endAFromB);
            }
            chains.push_back(m);
        }
        else if (kind == "unmapped")
        {
            int bone = 0;
            // Unmapped bones are looked up in skeleton b, the driven side.
            ok = mapperBone(to, sceneBuilderMapperText(*e, "b"), "an unmapped bone", bone);
            unmapped.push_back(bone);
        }
        else
            ok = fail("mapper: an unknown element (only simple, chain and unmapped)");
    }
    if (!ok)
        return false;
    m_writer.root("SkeletonMapper", m_writer.skeletonMapper(from.ref, to.ref, simple, chains, unmapped));
    return true;
}
