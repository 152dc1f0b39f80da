/*
 * Builds small in-memory scenes and checks how ZKGSceneCollisionNodes sorts their nodes into
 * trigger, query, surface type, surface sound, climbing radius and slide lists. Each child gets
 * its attributes in one group, the class under test is constructed from the finished scene, and
 * its lookups are then made by node name. Integer and bool lists hand back a collision node with
 * its value, while query and climbing lookups write to an output and report success. The second
 * test covers a scene with only a surface sound and the case of a null scene.
 */
#include "render/scene/ZKGSceneCollisionNodes.h"
#include "physkit/hkxScene.h"
#include "render/scene/KitRecords.h"
#include "render/scene/ZKGCollisionNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Attributes = std::vector<std::pair<std::string, hkVariant>>;

// A scene whose root holds one child per (name, attributes), in order.
struct AttributeScene
{
    // The attribute variants come from the caller's own KitRecords, while the nodes and groups
    // come from the records member here. In the tests the caller's records are declared first and
    // therefore outlive this scene.
    explicit AttributeScene(std::vector<std::pair<char const*, Attributes>> const& children)
    {
        std::vector<hkxNode*> nodes;
        for (auto const& [name, attributes] : children)
        {
            hkxNode* const node = records.node(name);
            records.setGroups(*node, {records.group("Attributes", attributes)});
            nodes.push_back(node);
        }
        // Children keep the order of the argument list, which lets a test tell two nodes of the
        // same name apart by their index under the root.
        scene.m_rootNode = records.node("Root", {}, nodes);
    }
    KitRecords records;
    hkxScene scene;
};
} // namespace

TEST(ZKGSceneCollisionNodesTest, EachListKeepsTheNodesItsAttributeRuleLetsIn)
{
    KitRecords r;
    // "Zero" separates two rules: a trigger id of 0 keeps the node out of the trigger list, yet a
    // query id of 0 is a valid query value. "WrongClass" swaps the value classes, a float trigger
    // id and an int climbing radius, so neither may be accepted.
    AttributeScene const s({
        {"Zero", {{"hkTriggerId", r.intValue({0})}, {"hkQueryId", r.intValue({0})}}},
        {"Both", {{"hkTriggerId", r.intValue({3})}, {"hkSurfaceType", r.intValue({2})}}},
        {"NoSlide", {{"hkSlide", r.boolValue(false)}}},
        {"Slide", {{"hkSlide", r.boolValue(true)}, {"hkClimbingRadius", r.floatValue({2.5f})}}},
        {"Twice", {{"hkSurfaceSound", r.intValue({4})}, {"hkQueryId", r.intValue({8})}}},
        {"Twice", {{"hkSurfaceSound", r.intValue({7})}, {"hkQueryId", r.intValue({9})}}},
        {"WrongClass", {{"hkTriggerId", r.floatValue({5.0f})}, {"hkClimbingRadius", r.intValue({1})}}},
    });
    ZKGSceneCollisionNodes const nodes(&s.scene);
    using Getter = ZKGCollisionNode* (ZKGSceneCollisionNodes::*)(ZKStringToken const&) const;
    struct Case
    {
        char const* name;
        // A pointer to member lets one loop run lookups on different lists. It fits the four
        // getters that share this signature; the query and climbing lookups have an output
        // parameter and are checked separately below.
        Getter list;
        int value; // -1: not in the list
    };
    Case const cases[] = {
        {"Zero", &ZKGSceneCollisionNodes::getTrigger, -1},
        {"Both", &ZKGSceneCollisionNodes::getTrigger, 3},
        {"Both", &ZKGSceneCollisionNodes::getSurfaceType, 2},
        {"NoSlide", &ZKGSceneCollisionNodes::getSlides, -1},
        {"Slide", &ZKGSceneCollisionNodes::getSlides, 1},
        {"Twice", &ZKGSceneCollisionNodes::getSoundSurface, 7},
        {"WrongClass", &ZKGSceneCollisionNodes::getTrigger, -1},
        {"Absent", &ZKGSceneCollisionNodes::getSurfaceType, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKGCollisionNode const* const found = (nodes.*c.list)(ZKStringToken(c.name));
        // A negative value stands for a lookup that must give null, so the loop moves on before
        // the pointer is dereferenced.
        if (c.value < 0)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getValue(), c.value);
        // The name is compared through the found node, which shows that the collision node refers
        // to the scene's node and not just to a matching value.
        EXPECT_STREQ(found->getNode()->m_name, c.name);
    }
    // The later of two nodes of one name is found, its own node and value.
    EXPECT_EQ(nodes.getSoundSurface(ZKStringToken("Twice"))->getNode(), s.scene.m_rootNode->m_children[5]);

    // Starting from -1 proves that the 0 of "Zero" was really written. "Twice" then gives 9,
    // because the later node replaces the earlier one's 8.
    int query = -1;
    EXPECT_TRUE(nodes.getQueryAttribute(ZKStringToken("Zero"), query));
    EXPECT_EQ(query, 0);
    EXPECT_TRUE(nodes.getQueryAttribute(ZKStringToken("Twice"), query));
    EXPECT_EQ(query, 9);
    float radius = -1.0f;
    EXPECT_TRUE(nodes.getClimbingAttribute(ZKStringToken("Slide"), radius));
    EXPECT_EQ(radius, 2.5f);
    // Unknown names and attributes of the wrong class leave the outputs alone.
    query = -1;
    radius = -1.0f;
    EXPECT_FALSE(nodes.getQueryAttribute(ZKStringToken("Both"), query));
    EXPECT_FALSE(nodes.getClimbingAttribute(ZKStringToken("WrongClass"), radius));
    EXPECT_EQ(query, -1);
    EXPECT_EQ(radius, -1.0f);
    // One accepted node is enough for each flag: "Both" supplies a trigger and a surface type,
    // "Zero" and "Twice" queries, and "Slide" the climbing radius and the slide.
    EXPECT_TRUE(nodes.hasTriggers() && nodes.hasQueries() && nodes.hasSurfaceType() &&
                nodes.hasClimbingRadius() && nodes.hasSlides());
}

TEST(ZKGSceneCollisionNodesTest, OnlySurfaceSoundsOrNoSceneLeaveTheOtherListsEmpty)
{
    KitRecords r;
    AttributeScene const s({{"Gravel", {{"hkSurfaceSound", r.intValue({5})}}}});
    ZKGSceneCollisionNodes const sounds(&s.scene);
    // A null scene is a valid argument and behaves like a scene without collision attributes.
    ZKGSceneCollisionNodes const none(nullptr);
    for (ZKGSceneCollisionNodes const* nodes : {&sounds, &none})
    {
        EXPECT_FALSE(nodes->hasTriggers());
        EXPECT_FALSE(nodes->hasQueries());
        EXPECT_FALSE(nodes->hasSurfaceType());
        EXPECT_FALSE(nodes->hasClimbingRadius());
        EXPECT_FALSE(nodes->hasSlides());
    }
    // The sound list has no flag in the loop above, so it is checked by lookup. The assertion
    // guards the dereference on the next line.
    ASSERT_NE(sounds.getSoundSurface(ZKStringToken("Gravel")), nullptr);
    EXPECT_EQ(sounds.getSoundSurface(ZKStringToken("Gravel"))->getValue(), 5);
    EXPECT_EQ(none.getSoundSurface(ZKStringToken("Gravel")), nullptr);
}
