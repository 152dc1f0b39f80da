/*
 * Checks how attributes are read from scene nodes, how collision nodes are made from them, how bit
 * flags are expanded into lists and how node transforms combine along a path. The first two tests
 * share a node with one attribute for each value class and for each way a read can fail. The flag
 * test finds the node that holds a given object and reads that node's attribute. The transform
 * test follows a chain of three nodes and also tries a node outside the tree.
 */
#include "render/scene/ZKHavokHKXNodeUtil.h"
#include "core/math/ZKUTransform.h"
#include "render/scene/KitRecords.h"
#include "render/scene/ZKGCollisionNode.h"
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"

#include <gtest/gtest.h>

namespace
{
// A node with int, float and bool attributes, one without keys and one without a class.
struct AttributeNode
{
    AttributeNode()
    {
        hkVariant classless = records.intValue({5});
        // Only the class pointer is cleared and the int value stays, so a reader must judge by the
        // class and not by the object being present.
        classless.m_class = nullptr;
        records.setGroups(*node, {records.group("Attributes", {{"hkHideId", records.intValue({0x1F})},
                                                               {"zero", records.intValue({0})},
                                                               {"noKeys", records.intValue({})},
                                                               {"depth", records.floatValue({2.5f, 9.0f})},
                                                               {"on", records.boolValue(true)},
                                                               {"off", records.boolValue(false)},
                                                               {"classless", classless}})});
    }
    // Must stay ahead of node, whose initialiser calls records; members are initialised in the
    // order of their declaration.
    KitRecords records;
    hkxNode* node = records.node("n");
};
} // namespace

TEST(ZKHavokHKXNodeUtilTest, AttributesReadTheFirstKeyOfTheirOwnClassOnly)
{
    AttributeNode a;
    int i = -1;
    float f = -1.0f;
    bool b = false;
    EXPECT_TRUE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "hkHideId", i));
    EXPECT_EQ(i, 0x1F);
    EXPECT_TRUE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "depth", f));
    // "depth" has the keys 2.5 and 9, and the first one counts.
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "on", b));
    EXPECT_TRUE(b);

    // Wrong class, no keys, no class, no such attribute, no node: false, outputs untouched.
    i = -1;
    // Both outputs go back to -1 so that the checks at the end catch a write by any of the failing
    // calls.
    f = -1.0f;
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "depth", i));
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "hkHideId", f));
    // A bool is not accepted as an int either: there is no conversion between classes.
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "on", i));
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "noKeys", i));
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "classless", i));
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(a.node, "absent", i));
    EXPECT_FALSE(ZKHavokHKXNodeUtil::getAttributeValue(nullptr, "hkHideId", i));
    EXPECT_EQ(i, -1);
    EXPECT_EQ(f, -1.0f);
}

TEST(ZKHavokHKXNodeUtilTest, CollisionNodesPairANodeWithItsAttribute)
{
    AttributeNode a;
    struct Case
    {
        char const* what;
        ZKGCollisionNode* made;
        int value;
    };
    float depth = 0.0f;
    int hide = 0;
    // The nodes are created while this table is initialised, and the same calls fill depth and
    // hide. The float case expects the node value 0, because its 2.5 is delivered through the
    // output only.
    Case const cases[] = {
        {"int not 0", ZKGCollisionNode::create(a.node, "hkHideId"), 0x1F},
        {"int read out", ZKGCollisionNode::createAttributeNodeInt(a.node, "zero", hide), 0},
        {"float read out", ZKGCollisionNode::createAttributeNode(a.node, "depth", depth), 0},
        {"bool true", ZKGCollisionNode::createBoolNode(a.node, "on"), 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.made, nullptr);
        EXPECT_EQ(c.made->getNode(), a.node);
        EXPECT_EQ(c.made->getValue(), c.value);
        // Each node made above is released here through its own deleteThis.
        c.made->deleteThis();
    }
    EXPECT_EQ(depth, 2.5f);
    EXPECT_EQ(hide, 0);

    // A value of 0 is refused by create but accepted by createAttributeNodeInt, as the table
    // shows. The remaining calls fail for a wrong class, a false bool and a missing attribute.
    EXPECT_EQ(ZKGCollisionNode::create(a.node, "zero"), nullptr);
    EXPECT_EQ(ZKGCollisionNode::create(a.node, "depth"), nullptr);
    EXPECT_EQ(ZKGCollisionNode::createBoolNode(a.node, "off"), nullptr);
    EXPECT_EQ(ZKGCollisionNode::createAttributeNode(a.node, "hkHideId", depth), nullptr);
    EXPECT_EQ(ZKGCollisionNode::createAttributeNodeInt(a.node, "absent", hide), nullptr);
}

TEST(ZKHavokHKXNodeUtilTest, FlagFieldsListTheSetLowBitsOfTheObjectsNode)
{
    KitRecords records;
    // These ints only lend distinct addresses to act as objects; their values are not looked at.
    int meshA = 0;
    int meshB = 0;
    int skin = 0;
    hkxNode* a = records.node("a", {&meshA, nullptr});
    hkxNode* b = records.node("b", {&meshB, nullptr});
    // A node that holds a mesh through a skin binding is not the mesh's node.
    hkxNode* bound = records.node("bound", {&skin, nullptr});
    hkxNode* root = records.node("root", {}, {bound, a, b});
    records.setGroups(*a, {records.group("Attributes", {{"hkHideId", records.intValue({0x1F})}})});
    records.setGroups(*b, {records.group("Attributes", {{"hkHideId", records.intValue({0x2A})}})});

    // 0x1F has bits 0 to 4 set, but the field covers the four low bits, so {0, 1, 2, 3} is
    // expected. 0x2A is binary 101010, with bits 1, 3 and 5, of which 1 and 3 remain.
    struct Case
    {
        void* object;
        char const* attribute;
        std::vector<int> expected;
    } const cases[] = {
        {&meshA, "hkHideId", {0, 1, 2, 3}},
        {&meshB, "hkHideId", {1, 3}}, // bit 5 is above the field
        {&meshA, "absent", {}},
        {&skin, "hkHideId", {}},
    };
    ZKGHKXFlagFieldAttributeLoader const loader;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        // The 7 already in the field must survive in front, since the loader appends. For a
        // missing attribute or an object without a node it stays the only entry.
        ZKGHKXFlagFieldAttributeLoader::Field field = {7};
        loader.loadFieldFromAttribute(root, c.object, c.attribute, field);
        std::vector<int> expected = {7};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(std::vector<int>(field.begin(), field.end()), expected);
    }
    EXPECT_EQ(ZKHavokHKXNodeUtil::getNodeForObject(root, &meshB), b);
    // The address of the local pointer is held by no node, so the search runs through the whole
    // tree and gives null.
    EXPECT_EQ(ZKHavokHKXNodeUtil::getNodeForObject(root, &root), nullptr);
}

TEST(ZKHavokHKXNodeUtilTest, WorldTransformIsTheProductAlongThePath)
{
    KitRecords records;
    hkxNode* leaf = records.node("leaf");
    hkxNode* mid = records.node("mid", {}, {leaf});
    hkxNode* root = records.node("root", {}, {mid});
    hkxNode* stranger = records.node("stranger");
    // Column-major key frames: the root moves by (10, 0, 0); mid turns a quarter about +Y and moves
    // up by 1; the leaf sits 2 along its parent's +X.
    float const rootFrame[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    // Four values make one column: +X goes to (0, 0, -1), +Y stays, +Z goes to (1, 0, 0), and the
    // last column is the move (0, 1, 0).
    float const midFrame[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1};
    float const leafFrame[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    root->m_keyFrames[0].set4x4ColumnMajor(rootFrame);
    mid->m_keyFrames[0].set4x4ColumnMajor(midFrame);
    leaf->m_keyFrames[0].set4x4ColumnMajor(leafFrame);

    ZKUTransform local;
    ZKHavokHKXNodeUtil::getLocalNodeTransform(*mid, local);
    EXPECT_EQ(local(0, 2), 1.0f); // row-major: column 2 (forward) is the image of +Z, here +X
    EXPECT_EQ(local(2, 0), -1.0f);
    EXPECT_EQ(local(1, 3), 1.0f);

    ZKUTransform world;
    ZKHavokHKXNodeUtil::getWorldNodeTransform(*root, *leaf, world);
    // The leaf's 2 along +X, turned by mid, lands along -Z; then mid's and the root's moves.
    ZKUVector3 const origin = world.transformPosition(ZKUVector3(0, 0, 0));
    // Step by step from the leaf: (2, 0, 0) is turned to (0, 0, -2), mid's move makes it (0, 1,
    // -2), and the root's gives (10, 1, -2).
    EXPECT_NEAR(origin.x, 10.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 1.0f, 1e-5f);
    EXPECT_NEAR(origin.z, -2.0f, 1e-5f);

    // The stranger is not below the root. The output still holds the leaf's result from before, so
    // the checks show that it is reset to identity and not left alone.
    ZKHavokHKXNodeUtil::getWorldNodeTransform(*root, *stranger, world);
    EXPECT_EQ(world.getTranslation().x, 0.0f);
    EXPECT_EQ(world(0, 0), 1.0f);
}
