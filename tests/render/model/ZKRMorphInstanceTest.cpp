/*
 * Checks which sections a morph instance hands out for one mesh section, and with which weight,
 * base section and base weight. Each case becomes a fresh description joined to one shared space,
 * and the instance is asked for the sections of a mesh name and section index. The results hold
 * plain pointers into the space, so they stay usable after the instance is gone only because the
 * space lives on.
 */
#include "render/model/ZKRMorphInstance.h"

#include "MorphMaps.h"
#include "core/file/ZKUResourceName.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphMeshSection.h"
#include "render/model/ZKRMorphSpaceFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// "Wide", "Thin" and "Base" on section 0 of the mesh "Body"; "Base" alone on section 1.
ZKURefCountedConstPtr<IZKRMorphSpace> bodySpace()
{
    MapPtr const file =
        morphSpaceFile({group("Body", {
                                          target("Wide", {section({{0, {1, 0, 0}}})}),
                                          target("Thin", {section({{0, {-1, 0, 0}}})}),
                                          target("Base", {section({{0, {0, 1, 0}}}), section({})}),
                                      })});
    return ZKRMorphSpaceFactory().create(ZKUResourceName(u"Body.pmp"), *file).get();
}

// The sections point into the space, which every test keeps for its whole run.
ZKURefCountedConstPtr<IZKRMorphSpace> const& sharedSpace()
{
    // The pointer object is created on first use and not deleted, so the space keeps its reference
    // until the program ends and no order of static destruction can pull it from under a result.
    static ZKURefCountedConstPtr<IZKRMorphSpace> const* const sSpace =
        new ZKURefCountedConstPtr<IZKRMorphSpace>(bodySpace());
    return *sSpace;
}

ZKRMorphInstance::MeshSectionInstances sectionsOf(std::vector<DescEntry> const& entries,
                                                  char const* mesh = "Body", int index = 0)
{
    // The instance takes the description over, so nothing is deleted here.
    auto* const desc = new ZKRMorphDesc;
    for (DescEntry const& e : entries)
    {
        desc->setWeightedMorphTarget(ZKStringToken(e.target), e.weight,
                                     e.base != nullptr ? ZKStringToken(e.base) : ZKStringToken());
    }
    ZKRMorphInstance const instance(sharedSpace(), desc);
    // The list starts with three blank entries. Tests that then find one entry, or none, also show
    // that the call replaces the contents instead of appending.
    ZKRMorphInstance::MeshSectionInstances out(3);
    instance.getWeightedSections(out, ZKStringToken(mesh), index);
    return out;
}

TEST(ZKRMorphInstanceTest, OnlyWeightsAboveTheToleranceContribute)
{
    // The two weights sit just on either side of the tolerance: 0.0055 is dropped and 0.0056 kept.
    // The difference of -1 in x proves that the one left is "Thin".
    ZKRMorphInstance::MeshSectionInstances const sections =
        sectionsOf({{"Wide", 0.0055f, nullptr}, {"Thin", 0.0056f, nullptr}});
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].weight, 0.0056f);
    EXPECT_EQ(sections[0].section->getDifference(0), ZKUVector3(-1, 0, 0));
    EXPECT_EQ(sections[0].baseSection, nullptr);
    EXPECT_TRUE(sectionsOf({{"Wide", -0.5f, nullptr}}).empty());
}

TEST(ZKRMorphInstanceTest, ABaseTakesItsDescribedWeightOrNone)
{
    struct Case
    {
        char const* name;
        std::vector<DescEntry> entries;
        bool hasBase;
        float baseWeight;
    } const cases[] = {
        {"described base", {{"Wide", 0.5f, "Base"}, {"Base", 0.25f, nullptr}}, true, 0.25f},
        {"base not described", {{"Wide", 0.5f, "Base"}}, true, 0.0f},
        {"base not in the space", {{"Wide", 0.5f, "Gone"}, {"Gone", 0.25f, nullptr}}, false, 0.0f},
    };
    for (Case const& c : cases)
    {
        ZKRMorphInstance::MeshSectionInstances const sections = sectionsOf(c.entries);
        // A described "Base" can appear in the list in its own right, so "Wide" is found by its
        // weight of 0.5, which no other entry in these cases has.
        auto const wide = std::ranges::find_if(sections, [](auto const& s) { return s.weight == 0.5f; });
        ASSERT_NE(wide, sections.end()) << c.name;
        EXPECT_EQ(wide->baseSection != nullptr, c.hasBase) << c.name;
        EXPECT_EQ(wide->baseWeight, c.baseWeight) << c.name;
    }
}

TEST(ZKRMorphInstanceTest, MissingMeshesAndSectionsContributeNothing)
{
    EXPECT_TRUE(sectionsOf({{"Wide", 1.0f, nullptr}}, "Tail").empty());
    EXPECT_TRUE(sectionsOf({{"Wide", 1.0f, nullptr}}, "Body", 1).empty());
    // "Wide" has no section 1 and gives nothing, while "Base" has one without vertices. That empty
    // section is still handed out, so callers must expect a vertex count of 0.
    ZKRMorphInstance::MeshSectionInstances const second = sectionsOf({{"Base", 1.0f, nullptr}}, "Body", 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].section->getVertexCount(), 0);
}
} // namespace
