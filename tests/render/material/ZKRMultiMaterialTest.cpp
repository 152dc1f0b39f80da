/*
 * Checks materials of type multi, whose children name sub-material files and the mesh slots they
 * serve. The fixture puts small material files into an in-memory resource manager, and the tests
 * load a parent beside them and look at its slots, at what it passes on from its first
 * sub-material, and at how long it keeps them. Refused or failed children are counted through the
 * collected error reports, which add up within a test until they are cleared.
 */
#include "MaterialFileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Sub-material files "a", "b" and "c" beside the multi-material, on effects of sort priority 1, 2
// and 3.
class ZKRMultiMaterialTest : public MaterialFileTest
{
protected:
    ZKRMultiMaterialTest()
    {
        mResources.effects[u"effects/wiieffect.xml"] = [](std::vector<std::string>& log)
        { return &(new FakeRALEffect(log))->param("SortPriority", 4).texture("texture0"); };
        for (char const* sub : {"a", "b", "c"})
        {
            // For "a" this stores objects/animal/a.zkmat with the name a and the priority 'a' -
            // 'a' + 1 = 1; "c" gets 3. The differing priorities let a test tell which sub-material
            // answered.
            mResources
                .files[u"objects/animal/" + std::u16string(1, static_cast<char16_t>(sub[0])) + u".zkmat"] =
                std::string("<material fx=\"wiieffect\" name=\"") + sub +
                "\"><param name=\"SortPriority\" type=\"float\">" + std::to_string(sub[0] - 'a' + 1) +
                "</param></material>";
        }
    }
    // The parent lies in the same folder as the sub-materials, so a child can name its file as
    // plain "a.zkmat".
    ZKURefCountedPtr<IZKRMaterial> multi(std::string const& children)
    {
        return load(u"objects/animal/animal.zkmat", "<material type=\"multi\">" + children + "</material>");
    }
    // The name of the sub-material a mesh of the slot takes; "" when it keeps its own.
    static std::string forSlot(IZKRMaterial& material, unsigned int slot)
    {
        // The search goes in index order and stops at the first match, so of two sub-materials
        // with one slot the earlier is reported. The cast to a reference throws std::bad_cast if a
        // sub-material is of another class.
        for (unsigned int i = 0; i < material.getNumSubMaterials(); ++i)
        {
            if (material.getSubMaterialSlotIndex(i) == slot)
            {
                return dynamic_cast<ZKRMaterial&>(*material.getSubMaterial(i)).getName().getStr().c_str();
            }
        }
        return "";
    }
};

TEST_F(ZKRMultiMaterialTest, MeshesTakeTheFirstSubMaterialOfTheirSlot)
{
    struct Case
    {
        std::string children;
        std::string slot1, slot2, slot3;
    };
    for (
        Case const& c : {
            // The cases cover distinct slots; one slot named twice, where the first child wins; a
            // child without index, which takes slot 1, next to a file that does not exist; and a
            // child without a file, which must not block the later one for slot 3.
            Case{
                R"(<submaterial index="1">a.zkmat</submaterial><submaterial index="2">b.zkmat</submaterial>)",
                "a", "b", ""},
            Case{
                R"(<submaterial index="1">b.zkmat</submaterial><submaterial index="1">a.zkmat</submaterial>)",
                "b", "", ""},
            Case{R"(<submaterial>c.zkmat</submaterial><submaterial index="2">none.zkmat</submaterial>)", "c",
                 "", ""},
            Case{R"(<submaterial index="3"/><submaterial index="3">a.zkmat</submaterial>)", "", "", "a"},
        })
    {
        ZKURefCountedPtr<IZKRMaterial> const material = multi(c.children);
        ASSERT_TRUE(material) << c.children;
        EXPECT_EQ(forSlot(*material, 1), c.slot1) << c.children;
        EXPECT_EQ(forSlot(*material, 2), c.slot2) << c.children;
        EXPECT_EQ(forSlot(*material, 3), c.slot3) << c.children;
    }
    // Reports add up over the whole loop: one comes from none.zkmat in the third case and one from
    // the empty child in the fourth.
    EXPECT_EQ(mErrors.reports.size(), 2u) << "the sub-material that did not load, the one without a file";
}

TEST_F(ZKRMultiMaterialTest, EverythingElseIsTheFirstSubMaterials)
{
    // First means first in the file, not lowest slot. Here b leads with slot 2, so the priority is
    // 2 and not the 3 of c, which has slot 1.
    ZKURefCountedPtr<IZKRMaterial> const material =
        multi(R"(<submaterial index="2">b.zkmat</submaterial><submaterial index="1">c.zkmat</submaterial>)");
    ASSERT_TRUE(material);
    IZKRMaterial* const first = material->getSubMaterial(0);
    EXPECT_EQ(material->getSortPriority(), 2.0f);
    EXPECT_EQ(material->getEffect(), first->getEffect());
    EXPECT_EQ(material->getParam(RALEffectSemantic("SortPriority")),
              first->getParam(RALEffectSemantic("SortPriority")));
    EXPECT_EQ(material->getTexture(0), first->getTexture(0));
    ZKURefCountedPtr<IZKRMaterial> const copy = material->clone();
    ASSERT_NE(dynamic_cast<ZKRMaterial*>(copy.get()), nullptr) << "a plain copy of the first";
    EXPECT_EQ(copy->getSortPriority(), 2.0f);

    // A multi-material without children still loads, but it has nothing to pass on. Its effect and
    // its clone are null and its priority is 0, so callers have to be ready for null here.
    ZKURefCountedPtr<IZKRMaterial> const empty = multi("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getNumSubMaterials(), 0u);
    EXPECT_EQ(empty->getEffect(), nullptr);
    EXPECT_EQ(empty->clone(), nullptr);
    EXPECT_EQ(empty->getSortPriority(), 0.0f);
}

// The resource manager here caches nothing, so the multi-material's own references are all that
// keep its sub-materials; a released one would be read after it was freed.
TEST_F(ZKRMultiMaterialTest, HoldsItsSubMaterialsCounted)
{
    ZKURefCountedPtr<IZKRMaterial> const material = multi(R"(<submaterial index="1">a.zkmat</submaterial>)");
    ASSERT_TRUE(material);
    // With the files gone, the name and priority read below can only come from the sub-material
    // already held, not from loading it again.
    mResources.files.clear();
    EXPECT_EQ(forSlot(*material, 1), "a");
    EXPECT_EQ(material->getSortPriority(), 1.0f);
}

TEST_F(ZKRMultiMaterialTest, AnyOtherElementRejectsTheFile)
{
    // The valid submaterial in front does not save the file: the load as a whole gives null, with
    // a single report that names the unexpected element.
    EXPECT_FALSE(multi(R"(<submaterial>a.zkmat</submaterial><param name="x" type="float">1</param>)"));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("param"), std::string::npos) << mErrors.reports[0];
}
} // namespace

namespace
{
// A file that reaches itself again, through a sub-material or a mode, is read once and refused
// the second time, with a report, instead of without end.
TEST_F(ZKRMultiMaterialTest, AFileThatNamesItselfIsNotReadAgain)
{
    // The inner request for animal.zkmat comes while that file is still being read and is refused.
    // The parent drops that child and goes on, which leaves only a, in slot 2.
    ZKURefCountedPtr<IZKRMaterial> const material = multi(
        R"(<submaterial index="1">animal.zkmat</submaterial><submaterial index="2">a.zkmat</submaterial>)");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->getNumSubMaterials(), 1u);
    EXPECT_EQ(forSlot(*material, 2), "a");
    // Clearing here lets the count at the end cover the mode cycle alone. The two files below
    // replace the fixture's b and c, and each names the other as its material for mode m.
    mErrors.reports.clear();
    mResources.files[u"objects/animal/b.zkmat"] =
        R"(<material fx="wiieffect"><mode name="m" material="objects/animal/c.zkmat"/></material>)";
    mResources.files[u"objects/animal/c.zkmat"] =
        R"(<material fx="wiieffect"><mode name="m" material="objects/animal/b.zkmat"/></material>)";
    ZKURefCountedPtr<IZKRMaterial> const cycle =
        load(u"objects/animal/b.zkmat", mResources.files[u"objects/animal/b.zkmat"]);
    ASSERT_TRUE(cycle);
    // The chain is b, then c, then b again. The first two load, and c stays usable but has no
    // material for the mode because the second b was refused.
    ZKURefCountedPtr<IZKRMaterial> const c = cycle->getModeMaterial(mModes.getModeHandle("m"));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->getModeMaterial(mModes.getModeHandle("m")));
    EXPECT_EQ(mErrors.reports.size(), 2u) << "refused, and its mode material did not load";
}
} // namespace
