/*
 * Reads typed attribute values and transforms from scene nodes. The getAttributeValue overloads go
 * through attributeOfClass, which builds on validHkxParameters, so the null and class checks lie
 * in one place and an object is cast only after its class name matched. World transforms are
 * composed from the local ones along the path from the root.
 */
#include "render/scene/ZKHavokHKXNodeUtil.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "physkit/hkClass.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxSparselyAnimatedBool.h"
#include "physkit/hkxSparselyAnimatedInt.h"

#include <cstring>
#include <vector>

namespace
{
// The attribute's object when its class is exactly className.
void const* attributeOfClass(hkxNode const* node, char const* name, char const* className)
{
    hkVariant const* variant = nullptr;
    hkClass const* klass = nullptr;
    // The order of the two tests matters: klass is set only when validHkxParameters succeeds,
    // which also ensures that its name is not null for strcmp.
    if (!ZKHavokHKXNodeUtil::validHkxParameters(node, name, variant, klass) ||
        std::strcmp(klass->getName(), className) != 0)
        return nullptr;
    return variant->m_object;
}
} // namespace

bool ZKHavokHKXNodeUtil::validHkxParameters(hkxNode const* node, char const* name, hkVariant const*& out,
                                            hkClass const*& outClass)
{
    if (node == nullptr || name == nullptr)
        return false;
    hkVariant const* const variant = node->findAttributeVariantByName(name);
    if (variant == nullptr || variant->m_class == nullptr || variant->m_class->getName() == nullptr)
        return false;
    // The outputs are written only after every check has passed, so a failed lookup leaves them as
    // they were.
    out = variant;
    outClass = variant->m_class;
    return true;
}

bool ZKHavokHKXNodeUtil::getAttributeValue(hkxNode const* node, char const* name, int& out)
{
    auto const* value =
        static_cast<hkxSparselyAnimatedInt const*>(attributeOfClass(node, name, "hkxSparselyAnimatedInt"));
    // An attribute can have the right class and still hold no key, so the count is tested before
    // the first key is read.
    if (value == nullptr || value->m_numInts < 1)
        return false;
    out = value->m_ints[0];
    return true;
}

bool ZKHavokHKXNodeUtil::getAttributeValue(hkxNode const* node, char const* name, float& out)
{
    auto const* value =
        static_cast<hkxAnimatedFloat const*>(attributeOfClass(node, name, "hkxAnimatedFloat"));
    if (value == nullptr || value->m_numFloats < 1)
        return false;
    out = value->m_floats[0];
    return true;
}

bool ZKHavokHKXNodeUtil::getAttributeValue(hkxNode const* node, char const* name, bool& out)
{
    auto const* value =
        static_cast<hkxSparselyAnimatedBool const*>(attributeOfClass(node, name, "hkxSparselyAnimatedBool"));
    if (value == nullptr || value->m_numBools < 1)
        return false;
    // The stored value is a number, and any value other than 0 counts as true.
    out = value->m_bools[0] != 0;
    return true;
}

hkxNode* ZKHavokHKXNodeUtil::getNodeForObject(hkxNode* root, void const* object)
{
    if (root == nullptr)
        return nullptr;
    // Objects are compared by address. A null object therefore matches the first node that has
    // nothing attached.
    if (root->m_object.m_object == object)
        return root;
    for (hkInt32 i = 0; i < root->m_numChildren; ++i)
    {
        if (hkxNode* const found = getNodeForObject(root->m_children[i], object))
            return found;
    }
    return nullptr;
}

void ZKHavokHKXNodeUtil::getLocalNodeTransform(hkxNode const& node, ZKUTransform& out)
{
    // The identity makes a node without key frames neutral in a product, so its children stay in
    // its parent's space.
    if (node.m_numKeyFrames < 1)
    {
        out.makeIdentity();
        return;
    }
    float m[16];
    node.m_keyFrames[0].get4x4ColumnMajor(m);
    // Read row by row, the column-major array is the transpose of the engine's layout.
    out = ZKUTransform(ZKUMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11],
                                 m[12], m[13], m[14], m[15]));
    // Undoes the swap of rows and columns: m[1] belongs to row 1, column 0 of the source, but was
    // passed as the second value of the first row.
    out.convert4x4ColumnMajor();
}

void ZKHavokHKXNodeUtil::getWorldNodeTransform(hkxNode const& root, hkxNode const& node, ZKUTransform& out)
{
    // This is also the result when the path turns out empty, since the loop then does not run.
    out.makeIdentity();
    std::vector<hkxNode const*> path;
    root.getPathToNode(&node, path);
    // The path has to run from the root down. For root, A and B, the product applies B's local
    // transform first, then A's, then the root's own.
    for (hkxNode const* step : path)
    {
        ZKUTransform local;
        getLocalNodeTransform(*step, local);
        // A parent's transform applies after its child's.
        local.mult(out, out);
    }
}
