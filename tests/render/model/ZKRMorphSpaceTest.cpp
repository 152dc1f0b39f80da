/*
 * Checks how a morph space is built from nested property maps: groups hold named targets, and
 * targets hold sections found by their position. Each test builds a file in memory, passes it
 * through the factory and looks the result up by group, target and index. Position is the rule
 * that matters most here, because an index stands for a mesh section: an empty or unusable section
 * must keep its slot, or those after it would morph the wrong part. Groups or targets that lack a
 * name or list are left out without spoiling the rest.
 */
#include "render/model/ZKRMorphSpace.h"

#include "MorphMaps.h"
#include "core/file/ZKUResourceName.h"
#include "render/model/ZKRMorphMeshSection.h"
#include "render/model/ZKRMorphSpaceFactory.h"

#include <gtest/gtest.h>

namespace
{
ZKURefCountedPtr<IZKRMorphSpace> build(MapPtr const& file)
{
    return ZKRMorphSpaceFactory().create(ZKUResourceName(u"Animals/Test.pmp"), *file);
}

ZKRMorphMeshSection const* sectionOf(IZKRMorphSpace const& space, char const* group, char const* name,
                                     int index)
{
    // Null comes back both for a missing target and for a missing section, so tests that must tell
    // the two apart ask the space for the target directly. The returned pointer is used only while
    // the space is held.
    IZKRMorphTarget const* const target = space.getMorphTarget(ZKStringToken(group), ZKStringToken(name));
    return target != nullptr ? target->getMeshSection(index) : nullptr;
}

TEST(ZKRMorphSpaceTest, ReadsGroupsTargetsAndSectionsInSectionOrder)
{
    // "Wide" gets three sections. The middle one is a bare map with a section size of 6 and no
    // vertex data, so the last one is found at index 2 only if the middle one keeps its slot.
    ZKURefCountedPtr<IZKRMorphSpace> const space = build(morphSpaceFile({
        group("Body", {target("Wide", {section({{1, {0.5f, 0, 0}}, {3, {0, 1, 2}}}),
                                       with(newMap(), kSectionSizeToken, 6), section({{0, {1, 1, 1}}})})}),
        group("Head", {target("Wide", {})}),
    }));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getResourceType(), kResourceTypeMorphSpace);
    EXPECT_EQ(IZKRMorphSpace::getStaticResourceType(), 10);

    ZKRMorphMeshSection const* const first = sectionOf(*space, "Body", "Wide", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getVertexCount(), 2);
    // Vertex numbers are sparse: the second entry belongs to vertex 3, not to vertex 1.
    EXPECT_EQ(first->getVertexIndex(1), 3);
    EXPECT_EQ(first->getDifference(1), ZKUVector3(0, 1, 2));
    // A section without vertices still takes its position.
    ZKRMorphMeshSection const* const empty = sectionOf(*space, "Body", "Wide", 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getVertexCount(), 0);
    EXPECT_EQ(empty->getSectionSize(), 6);
    ASSERT_NE(sectionOf(*space, "Body", "Wide", 2), nullptr);
    EXPECT_EQ(sectionOf(*space, "Body", "Wide", 2)->getDifference(0), ZKUVector3(1, 1, 1));
    EXPECT_EQ(sectionOf(*space, "Body", "Wide", 3), nullptr);

    // A target without sections is there; missing groups and targets are not.
    EXPECT_NE(space->getMorphTarget(ZKStringToken("Head"), ZKStringToken("Wide")), nullptr);
    EXPECT_EQ(sectionOf(*space, "Head", "Wide", 0), nullptr);
    EXPECT_EQ(space->getMorphTarget(ZKStringToken("Tail"), ZKStringToken("Wide")), nullptr);
    EXPECT_EQ(space->getMorphTarget(ZKStringToken("Body"), ZKStringToken("Thin")), nullptr);
}

TEST(ZKRMorphSpaceTest, TheLaterOfTwoTargetsOfOneNameIsFound)
{
    ZKURefCountedPtr<IZKRMorphSpace> const space = build(morphSpaceFile({
        group("Body",
              {target("Wide", {section({{0, {1, 0, 0}}})}), target("Wide", {section({{0, {2, 0, 0}}})})}),
        group("Body", {target("Thin", {section({{0, {3, 0, 0}}})})}),
    }));
    ASSERT_NE(sectionOf(*space, "Body", "Wide", 0), nullptr);
    // The two targets differ only in x, 1 against 2, so reading 2 shows that the later one is
    // found.
    EXPECT_EQ(sectionOf(*space, "Body", "Wide", 0)->getDifference(0), ZKUVector3(2, 0, 0));
    // A second group of the same name adds to the first.
    EXPECT_NE(sectionOf(*space, "Body", "Thin", 0), nullptr);
}

TEST(ZKRMorphSpaceTest, GroupsAndTargetsWithoutTheirNameOrListAreSkipped)
{
    // This target has a proper section list but no name. "Thin" follows it in the same group and
    // must still be found.
    MapPtr const unnamedTarget = withMaps(newMap(), kMorphMeshSectionsToken, {section({{0, {1, 0, 0}}})});
    ZKURefCountedPtr<IZKRMorphSpace> const space = build(morphSpaceFile({
        withMaps(newMap(), kMorphTargetsToken, {target("Wide", {})}),
        with(newMap(), kNameToken, ZKStringToken("Tail")),
        group("Body", {unnamedTarget, target("Thin", {})}),
    }));
    EXPECT_EQ(space->getMorphTarget(ZKStringToken(""), ZKStringToken("Wide")), nullptr);
    EXPECT_EQ(space->getMorphTarget(ZKStringToken("Tail"), ZKStringToken("Wide")), nullptr);
    EXPECT_NE(space->getMorphTarget(ZKStringToken("Body"), ZKStringToken("Thin")), nullptr);
    // A file without groups is an empty space.
    EXPECT_TRUE(build(newMap()));
}

// Lists that do not hold the section's vertex count leave it without vertices, in its place.
TEST(ZKRMorphSpaceTest, ASectionWhoseListsDoNotMatchItsCountHasNoVertices)
{
    struct Case
    {
        char const* name;
        // At most one of the two keys is set in each case. With both null the lists stay whole and
        // only the count is wrong.
        ZKPropertyKey const* removed;
        ZKPropertyKey const* replaced;
        int count;
    } const cases[] = {
        {"no indices", &kVertIndicesToken, nullptr, 2},
        {"no differences", &kVertDifsToken, nullptr, 2},
        {"an index too few", nullptr, &kVertIndicesToken, 2},
        {"a difference short", nullptr, &kVertDifsToken, 2},
        {"a count above the lists", nullptr, nullptr, 3},
        {"a negative count", nullptr, nullptr, -1},
    };
    for (Case const& c : cases)
    {
        // Two vertices need two indices and 2 x 3 = 6 difference floats; each case upsets one of
        // these numbers.
        MapPtr const bad = section({{0, {1, 0, 0}}, {1, {0, 1, 0}}});
        bad->setProperty(kNumVertsToken, c.count, kAllocBucketGeneral);
        if (c.removed != nullptr)
        {
            bad->removeProperty(*c.removed);
        }
        // This compares addresses, not key values, so a case must point at these very key objects
        // for its replacement to happen.
        if (c.replaced == &kVertIndicesToken)
        {
            bad->setProperty(kVertIndicesToken, ZKPropertyIntList{0}, kAllocBucketGeneral);
        }
        if (c.replaced == &kVertDifsToken)
        {
            // Five floats are one short of the six that two vertices need, so the second
            // difference would lack its z.
            bad->setProperty(kVertDifsToken, ZKPropertyFloatList{1, 0, 0, 0, 1}, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<IZKRMorphSpace> const space =
            build(morphSpaceFile({group("Body", {target("Wide", {bad, section({{4, {1, 0, 0}}})})})}));
        ASSERT_NE(sectionOf(*space, "Body", "Wide", 0), nullptr) << c.name;
        EXPECT_EQ(sectionOf(*space, "Body", "Wide", 0)->getVertexCount(), 0) << c.name;
        // The good section behind the bad one must still be at index 1, which its vertex index of
        // 4 proves.
        ASSERT_NE(sectionOf(*space, "Body", "Wide", 1), nullptr) << c.name;
        EXPECT_EQ(sectionOf(*space, "Body", "Wide", 1)->getVertexIndex(0), 4) << c.name;
    }
}
} // namespace
