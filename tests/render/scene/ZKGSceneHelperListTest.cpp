#include "render/scene/ZKGSceneHelperList.h"
#include "core/string/ZKStringToken.h"
#include "physkit/hkxScene.h"
#include "render/scene/KitRecords.h"

#include <gtest/gtest.h>

namespace
{
void translate(hkxNode* node, float x, float y, float z)
{
    hkReal const m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    node->m_keyFrames[0].set4x4ColumnMajor(m);
}

// Root > Parent (0, 5, 0) > Spot (1, 0, 0), with nodes that are no helpers and a name used twice.
struct HelperScene
{
    HelperScene()
    {
        hkxNode* const spot = records.node("Spot");
        translate(spot, 1, 0, 0);
        hkxNode* const parent = records.node("Parent", {}, {spot});
        translate(parent, 0, 5, 0);
        // A quarter turn about z carries the child's (1, 0, 0) to (0, 1, 0).
        hkxNode* const arm = records.node("Arm");
        translate(arm, 1, 0, 0);
        hkxNode* const turned = records.node("Turned", {}, {arm});
        hkReal const quarterTurn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        turned->m_keyFrames[0].set4x4ColumnMajor(quarterTurn);
        hkxNode* const noKeys = records.node("NoKeys");
        noKeys->m_numKeyFrames = 0;
        hkxNode* const twiceFirst = records.node("Twice");
        hkxNode* const twiceLater = records.node("Twice");
        translate(twiceLater, 0, 0, 7);
        // A mesh whose node is a helper's name is still no helper, nor is a node without a name.
        hkxNode* const mesh = records.node("Mesh", {records.mesh({}), &hkxMeshClass});
        scene.m_rootNode = records.node(
            "Root", {}, {parent, turned, noKeys, twiceFirst, twiceLater, mesh, records.node("")});
    }
    KitRecords records;
    hkxScene scene;
};
} // namespace

TEST(ZKGSceneHelperListTest, HelpersAreNamedAnimatedEmptyNodesAtTheirWorldTransform)
{
    HelperScene s;
    ZKGSceneHelperList const helpers(s.scene);
    struct Case
    {
        char const* name;
        bool helper;
        ZKUVector3 at;
    };
    Case const cases[] = {
        {"Root", true, {0, 0, 0}},  {"Parent", true, {0, 5, 0}},
        {"Spot", true, {1, 5, 0}},  {"Arm", true, {0, 1, 0}},
        {"Twice", true, {0, 0, 7}}, {"NoKeys", false, {}},
        {"Mesh", false, {}},        {"", false, {}},
        {"Absent", false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKUTransform at;
        at.setTranslation(ZKUVector3(-9, -9, -9));
        EXPECT_EQ(helpers.getHelperLocation(ZKStringToken(c.name), at), c.helper);
        EXPECT_EQ(at.getTranslation(), c.helper ? c.at : ZKUVector3(-9, -9, -9));
        EXPECT_EQ(helpers.getHelperIndex(ZKStringToken(c.name)) >= 0, c.helper);
    }
    // Helpers are appended in walk order; the first "Twice" stays, unreachable by name.
    EXPECT_EQ(helpers.getHelperIndex(ZKStringToken("Twice")), 6);
    ZKUTransform first;
    ASSERT_TRUE(helpers.getHelperLocation(5ul, first));
    EXPECT_EQ(first.getTranslation(), ZKUVector3(0, 0, 0));
    EXPECT_FALSE(helpers.getHelperLocation(7ul, first));

    EXPECT_EQ(ZKGSceneHelperList::countDescendents(s.scene.m_rootNode), 10u);
    EXPECT_EQ(ZKGSceneHelperList::countDescendents(nullptr), 0u);
}
