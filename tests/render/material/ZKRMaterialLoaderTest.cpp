/*
 * Feeds small XML texts to the material loader and checks the materials, resource requests and
 * error reports that come out. The fixture registers effects as factories keyed by path, so a test
 * can add, swap or clear them before its next load. Requests and reports pile up in mResources and
 * mErrors, so the table-driven tests that count or search them clear them at the head of a case
 * and see the outcome of that one load. Parameter values are read back through the material's own
 * getParam, not taken from the fake effect.
 */
#include "MaterialFileTestSupport.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// An effect of four parameters (alpha blending, sort priority, a vector and a word) and two texture
// slots, the first defaulting to "textures/default"; "effects/nosort.xml" lacks the sort priority.
class ZKRMaterialLoaderTest : public MaterialFileTest
{
protected:
    ZKRMaterialLoaderTest()
    {
        // The third path has no extension because that is exactly what the loader asks for.
        // "effects/water.xml" is left out here, so a test can see a known effect that fails to
        // load.
        for (char16_t const* name : {u"effects/wiieffect.xml", u"effects/decon.xml", u"effects/gfxui"})
        {
            mResources.effects[name] = [](std::vector<std::string>& log) { return lit(log, true); };
        }
        mResources.effects[u"effects/nosort.xml"] = [](std::vector<std::string>& log)
        { return lit(log, false); };
        mResources.addTexture(u"textures/default");
    }
    // Sizes are in bytes: 16 holds the four floats of the vector, 4 a single word or float. The
    // order of the calls fixes the parameter and texture handles, so texture0 is slot 0 and
    // texture1 slot 1. The log is held by reference and must outlive the effect.
    static FakeRALEffect* lit(std::vector<std::string>& log, bool sortPriority)
    {
        auto* effect = new FakeRALEffect(log);
        effect->param("AlphaBlendEnable", 4).param("Vector", 16).param("Word", 4);
        if (sortPriority)
        {
            effect->param("SortPriority", 4);
        }
        effect->texture("texture0", u"textures/default").texture("texture1");
        return effect;
    }
    // A plain material on the fallback effect with the given children.
    ZKURefCountedPtr<ZKRMaterial> withChildren(std::string const& children)
    {
        return loadPlain("<material fx=\"wiieffect\">" + children + "</material>");
    }
    // Reads a parameter as N values of type T. The parameter must exist, since the pointer from
    // getParam is used unchecked, and N times sizeof(T) should match its size: four floats for the
    // 16-byte Vector, one word for the 4-byte Word. The array starts zeroed, so nothing undefined
    // is compared if less is written.
    template <class T, std::size_t N>
    static std::array<T, N> value(IZKRMaterial const& material, char const* name)
    {
        std::array<T, N> out{};
        ZKRMaterialParamValue read{out.data(), sizeof out};
        material.getParam(RALEffectSemantic(name))->getValue(read);
        return out;
    }
};

// A value outside the table falls back to the default effect and is reported by name; the default
// effect's own name is no fault.
TEST_F(ZKRMaterialLoaderTest, TheEffectNameChoosesTheEffectFile)
{
    struct Case
    {
        char const* fx;
        char16_t const* effect;
        bool reported;
    };
    // Names match in any letter case, and "decon_test1" shares the file of "decon". "plain_effect"
    // is outside the table, so it ends at the default and is reported. "Water" is in the table but
    // has no factory here: its file is requested, no unknown-name report is made and the load
    // gives no material.
    for (Case const& c : {Case{"DECON", u"effects/decon.xml", false}, Case{"decon_test1", u"effects/decon.xml", false},
                          Case{"gfxui", u"effects/gfxui", false}, Case{"plain_effect", u"effects/wiieffect.xml", true},
                          Case{"WiiEffect", u"effects/wiieffect.xml", false}, Case{"Water", u"effects/water.xml", false}})
    {
        mResources.requests.clear();
        mErrors.reports.clear();
        ZKURefCountedPtr<IZKRMaterial> const material =
            load(u"materials/m.zkmat", std::string("<material fx=\"") + c.fx + "\"/>");
        std::vector<std::u16string> const effects = mResources.requested(kResourceTypeFx);
        ASSERT_FALSE(effects.empty()) << c.fx;
        // Just the first request is compared, so whatever the loader may ask for after a failed
        // effect does not disturb the case.
        EXPECT_EQ(effects.front(), c.effect) << c.fx;
        // A material is expected exactly when the chosen path has a factory, which in this table
        // fails for water alone.
        EXPECT_EQ(static_cast<bool>(material), mResources.effects.contains(c.effect)) << c.fx;
        std::string const unknown =
            std::string("Material file materials/m.zkmat names no effect we have; it is drawn with the default "
                        "effect: ") +
            c.fx;
        // Counts exact matches of the full text, so a report about something else, such as an
        // effect that did not load, is not mistaken for the unknown-name report.
        EXPECT_EQ(std::ranges::count(mErrors.reports, unknown), c.reported ? 1 : 0) << c.fx;
    }
}

TEST_F(ZKRMaterialLoaderTest, ParametersAreWrittenByTheirKindAndBadTextIsSkipped)
{
    // One number of 1024 digits, longer than the loader accepts for a piece of a vector. The whole
    // vector is then left unwritten and reported, although the other three pieces are good.
    std::string const longPiece(1024, '1');
    struct Case
    {
        std::string param;
        std::array<float, 4> vector;
        std::uint32_t word;
        bool sortByDistance;
        float sortPriority;
        bool reported;
    };
    std::array<float, 4> const untouched{};
    // Parameter names ignore letter case but the bool text does not: "True" counts as false,
    // without a report. Any non-zero dword turns blending on, and with it sorting by distance. A
    // vector of three pieces is refused, while the fifth of five is dropped. Words are clamped and
    // truncated, so -5 gives 0 and 7.9 gives 7. An unknown type or empty text is reported, but a
    // name the effect lacks is skipped silently.
    for (Case const& c : {
             Case{R"(<param name="alphablendenable" type="bool">true</param>)", untouched, 0, true, 0, false},
             Case{R"(<param name="AlphaBlendEnable" type="bool">True</param>)", untouched, 0, false, 0,
                  false},
             Case{R"(<param name="AlphaBlendEnable" type="dword">2</param>)", untouched, 0, true, 0, false},
             Case{R"(<param name="SortPriority" type="float">3.5</param>)", untouched, 0, false, 3.5f, false},
             Case{R"(<param name="Vector" type="vector4">1,2,3</param>)", untouched, 0, false, 0, true},
             Case{R"(<param name="Vector" type="vector4">1,2,3,4,5</param>)",
                  {1, 2, 3, 4},
                  0,
                  false,
                  0,
                  false},
             Case{"<param name=\"Vector\" type=\"vector4\">" + longPiece + ",2,3,4</param>", untouched, 0,
                  false, 0, true},
             Case{R"(<param name="Word" type="dword">-5</param>)", untouched, 0, false, 0, false},
             Case{R"(<param name="Word" type="dword">7.9</param>)", untouched, 7, false, 0, false},
             Case{R"(<param name="Word" type="colour">7</param>)", untouched, 0, false, 0, true},
             Case{R"(<param name="Word" type="dword"/>)", untouched, 0, false, 0, true},
             Case{R"(<param name="Missing" type="dword">7</param>)", untouched, 0, false, 0, false},
         })
    {
        mErrors.reports.clear();
        ZKURefCountedPtr<ZKRMaterial> const material = withChildren(c.param);
        // A bad parameter costs only itself: the material must still load, whatever the text was.
        ASSERT_TRUE(material) << c.param;
        EXPECT_EQ((value<float, 4>(*material, "Vector")), c.vector) << c.param;
        EXPECT_EQ((value<std::uint32_t, 1>(*material, "Word")[0]), c.word) << c.param;
        EXPECT_EQ(material->getSortByDistance(), c.sortByDistance) << c.param;
        EXPECT_EQ(material->getSortPriority(), c.sortPriority) << c.param;
        // The exact count also catches a second report for the same fault, or one made for a value
        // that was accepted.
        EXPECT_EQ(mErrors.reports.size(), c.reported ? 1u : 0u) << c.param;
    }
}

TEST_F(ZKRMaterialLoaderTest, SortPriorityNeedsTheEffectsParameter)
{
    // "x" is not a known effect name, so both loads in this test go to effects/wiieffect.xml. That
    // makes it enough to swap the factory under that one path between them.
    ZKURefCountedPtr<IZKRMaterial> const material =
        load(u"materials/m.zkmat",
             R"(<material fx="x"><param name="SortPriority" type="float">3</param></material>)");
    // Only later loads see the new factory; the first material keeps the effect it was built with,
    // which has the parameter.
    mResources.effects[u"effects/wiieffect.xml"] = mResources.effects[u"effects/nosort.xml"];
    ZKURefCountedPtr<IZKRMaterial> const without =
        load(u"materials/n.zkmat",
             R"(<material fx="x"><param name="SortPriority" type="float">3</param></material>)");
    ASSERT_TRUE(material && without);
    EXPECT_EQ(material->getSortPriority(), 3.0f);
    EXPECT_EQ(without->getSortPriority(), 0.0f);
}

TEST_F(ZKRMaterialLoaderTest, TexturePathsFollowTheMaterialsFolder)
{
    struct Case
    {
        char16_t const* material;
        char const* text;
        char16_t const* texture;
    };
    // A text containing a textures folder, in either letter case, is used as written. Otherwise
    // the file name is joined to the material's folder, after dropping a last folder called
    // materials: data/Materials/m.zkmat with t.tpl gives data/t.tpl, while objects/rock keeps its
    // folder. With nothing before Materials the joined path keeps its slash, giving /t.tpl.
    for (Case const& c : {Case{u"data/Materials/m.zkmat", "t.tpl", u"data/t.tpl"},
                          Case{u"data/Materials/m.zkmat", "Textures/t.tpl", u"Textures/t.tpl"},
                          Case{u"data/materials/m.zkmat", "sub/textures/t", u"sub/textures/t"},
                          Case{u"Materials/m.zkmat", "t.tpl", u"/t.tpl"},
                          Case{u"objects/rock/rock.zkmat", "t.tpl", u"objects/rock/t.tpl"}})
    {
        mResources.requests.clear();
        // The returned material is not needed. None of these textures is registered, but the
        // request is recorded even when the load finds nothing.
        load(c.material, std::string("<material fx=\"x\"><param name=\"texture0\" type=\"texture\">") +
                             c.text + "</param></material>");
        std::vector<std::u16string> const textures =
            mResources.requested(IZKRTexture::getStaticResourceType());
        ASSERT_FALSE(textures.empty());
        EXPECT_EQ(textures.front(), c.texture);
    }
}

TEST_F(ZKRMaterialLoaderTest, EverySlotEndsWithATexture)
{
    mResources.addTexture(u"textures/grass.tpl");
    struct Case
    {
        std::string children;
        char16_t const* first;
        char16_t const* second;
    };
    // Slot 0 declares a default, so it shows that texture both when nothing is given and when the
    // given file cannot be loaded. Slot 1 declares none and must then get the missing texture. A
    // name matching no slot, such as texture7, changes neither.
    for (Case const& c : {Case{"", u"textures/default", nullptr},
                          Case{R"(<param name="texture1" type="texture">textures/grass.tpl</param>)",
                               u"textures/default", u"textures/grass.tpl"},
                          Case{R"(<param name="texture0" type="texture">Textures/none.tpl</param>)",
                               u"textures/default", nullptr},
                          Case{R"(<param name="texture7" type="texture">textures/grass.tpl</param>)",
                               u"textures/default", nullptr}})
    {
        ZKURefCountedPtr<ZKRMaterial> const material = withChildren(c.children);
        ASSERT_TRUE(material);
        ASSERT_EQ(material->numTextures(), 2u);
        ASSERT_NE(material->getTexture(0), nullptr);
        ASSERT_NE(material->getTexture(1), nullptr);
        EXPECT_EQ(material->getTexture(0)->getResourceName(), ZKUResourceName(c.first)) << c.children;
        if (c.second != nullptr)
        {
            EXPECT_EQ(material->getTexture(1)->getResourceName(), ZKUResourceName(c.second)) << c.children;
        }
        else
        {
            // Textures served by path are NamedTexture objects, so a failed cast on a non-null
            // pointer shows that the slot was filled from elsewhere.
            EXPECT_EQ(dynamic_cast<NamedTexture const*>(material->getTexture(1)), nullptr)
                << "the missing texture";
        }
    }
}

TEST_F(ZKRMaterialLoaderTest, BadFilesAreRejectedWithAReport)
{
    // In order: XML that does not parse, a wrong root element, no fx, an empty fx, a name of 256
    // characters and the MULTI type. Each must give no material and exactly one report naming the
    // file.
    for (std::string const& text :
         {std::string("<material"), std::string("<effect fx=\"x\"/>"), std::string("<material/>"),
          std::string("<material fx=\"\"/>"), "<material fx=\"" + std::string(256, 'x') + "\"/>",
          std::string(R"(<material fx="x" type="MULTI"><param name="a" type="float">1</param></material>)")})
    {
        mErrors.reports.clear();
        EXPECT_FALSE(load(u"materials/bad.zkmat", text)) << text;
        ASSERT_EQ(mErrors.reports.size(), 1u) << text;
        EXPECT_NE(mErrors.reports[0].find("materials/bad.zkmat"), std::string::npos) << mErrors.reports[0];
    }
    // 255 characters is the longest name accepted. It matches no known effect, so the material
    // loads on the default one.
    EXPECT_TRUE(load(u"materials/long.zkmat", "<material fx=\"" + std::string(255, 'x') + "\"/>"));
    // With no factories left, even a known name has nothing to load, and the default cannot step
    // in either.
    mResources.effects.clear();
    EXPECT_FALSE(load(u"materials/noeffect.zkmat", "<material fx=\"decon\"/>"))
        << "an effect that does not load";
}

// Values that would reach nothing in the effect are reported, once each: a scroller's offsets
// without a texture transform the effect takes, and a value set on a parameter the effect ignores.
TEST_F(ZKRMaterialLoaderTest, ValuesThatReachNothingInTheEffectAreReported)
{
    struct Case
    {
        bool transform;
        bool active;
        char const* reported;
    };
    for (Case const& c :
         {Case{true, true, nullptr}, Case{false, false, "TextureTransform"},
          Case{true, false, "\"param\" that reaches nothing in its effect: TextureTransform0"}})
    {
        // The case is captured by value, so the stored factory does not depend on the loop
        // variable after the iteration ends.
        mResources.effects[u"effects/water.xml"] = [c](std::vector<std::string>& log)
        {
            auto* effect = new FakeRALEffect(log);
            effect->param("ScrollSpeedU0", 4);
            if (c.transform)
            {
                effect->param("TextureTransform0", 64);
                // Index 1 is TextureTransform0, the second parameter added, so this line must stay
                // behind both param calls.
                effect->paramAt(1).inactive = !c.active;
            }
            return effect;
        };
        mErrors.reports.clear();
        ZKURefCountedPtr<IZKRMaterial> const material =
            load(u"materials/water.zkmat",
                 R"(<material fx="water"><param name="ScrollSpeedU0" type="float">0.5</param>)"
                 R"(<param name="TextureTransform0" type="float">1</param></material>)");
        ASSERT_TRUE(material) << c.transform << c.active;
        ASSERT_NE(static_cast<ZKRMaterial const&>(*material).getUVScroller(), nullptr);
        // A good transform gives no report. Without the parameter only the scroller reports, since
        // setting a name the effect lacks is silent. With an inactive one, both the written value
        // and the scroller report, making two.
        std::size_t const expected = c.reported == nullptr ? 0 : !c.transform ? 1 : 2;
        ASSERT_EQ(mErrors.reports.size(), expected) << c.transform << c.active;
        for (std::string const& report : mErrors.reports)
        {
            EXPECT_NE(report.find("materials/water.zkmat"), std::string::npos) << report;
            EXPECT_NE(report.find("TextureTransform"), std::string::npos) << report;
        }
        if (expected == 2)
        {
            // The report on the written value comes first, before the scroller's, so the order of
            // the two is part of the check.
            EXPECT_NE(mErrors.reports[0].find(c.reported), std::string::npos) << mErrors.reports[0];
        }
    }
}

TEST_F(ZKRMaterialLoaderTest, ModeMaterialsAreLoadedAsWrittenUnderTheModesHandle)
{
    mResources.files[u"Materials/Shadow.zkmat"] = "<material fx=\"decon\" name=\"shadow\"/>";
    // The second mode names no material. It is reported and skipped, and the material itself still
    // loads.
    ZKURefCountedPtr<ZKRMaterial> const material =
        withChildren(R"(<mode name="ShadowDepthMap" material="Materials/Shadow.zkmat"/><mode name="x"/>)");
    ASSERT_TRUE(material);
    // The handle is asked for in lower case while the file writes ShadowDepthMap; both spellings
    // must give one handle for the lookup to succeed.
    ZKURefCountedPtr<IZKRMaterial> const shadow =
        material->getModeMaterial(mModes.getModeHandle("shadowdepthmap"));
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->getResourceName(), ZKUResourceName(u"Materials/Shadow.zkmat"));
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the mode without a material";
}
} // namespace
