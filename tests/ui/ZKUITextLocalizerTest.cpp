/*
 * Checks the localizer that replaces tokens in braces by texts from cached string tables. A
 * table's path is built from the configured directory, the current locale and a file name, and
 * tables are added by direct calls or by a bus message naming a configuration. A second message
 * reloads them after the locale changes. The last test covers the translator for the Flash kit,
 * which wraps the same expansion with a limit on its input.
 */
#include "ui/UITestSupport.h"

#include "core/message/ZKUMessageManager.h"
#include "core/string/ZKULocale.h"
#include "flashkit/GFxTranslator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/ZKGUIFlashLocalizer.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

namespace
{
// A table file of (id, text) pairs.
std::vector<unsigned char> uiTable(std::vector<std::pair<std::string, std::u16string>> const& texts)
{
    std::vector<std::pair<std::string, unsigned>> entries;
    std::u16string area;
    for (auto const& [id, text] : texts)
    {
        // The index is taken before the length unit is appended. "My Zoo" at 0 uses 1 + 6 units,
        // so the next text starts at 7.
        entries.emplace_back(id, static_cast<unsigned>(area.size()));
        area.push_back(static_cast<char16_t>(text.size()));
        area += text;
    }
    return uiStringTableBytes(entries, area);
}

// Holds the bus, resources, locale and configuration that the localizers are built from.
// Localizers are locals of the tests, so they are gone before these members are.
class ZKUITextLocalizerTest : public testing::Test
{
protected:
    ZKUITextLocalizerTest()
    {
        // No registry runs in these tests, so the two message ids are set by hand before a
        // localizer is built. They are static, hence the destructor puts them back to 0 for the
        // tests that follow.
        ZKUIMessageVals::CacheLocalizedStringsFromFile = 10006;
        ZKUIMessageVals::ReloadLocalizedStrings = 10007;
        // SELF and NESTED hold tokens inside their own texts, to test repeated expansion. BOTH is
        // in two files with different texts, to show which table answers.
        mResources.files[u"ui/text/en/menu.uistr"] =
            uiTable({{"ZOO", u"My Zoo"}, {"SELF", u"[{id:SELF}]"}, {"NESTED", u"<{id:ZOO}>"}, {"BOTH", u"menu"}});
        mResources.files[u"ui/text/en/extra.uistr"] = uiTable({{"BOTH", u"extra"}, {"ONLY", u"only extra"}});
        mResources.files[u"ui/text/de/menu.uistr"] = uiTable({{"ZOO", u"Mein Zoo"}});
        mConfig->setProperty(kGUILocalizedTextDirectoryToken, ZKUnicodeString(u"UI/Text/"), static_cast<eAllocBucket>(4));
    }
    ~ZKUITextLocalizerTest() override
    {
        ZKUIMessageVals::CacheLocalizedStringsFromFile = 0;
        ZKUIMessageVals::ReloadLocalizedStrings = 0;
    }

    std::u16string translate(ZKUITextLocalizer const& localizer, char16_t const* in, bool* result = nullptr)
    {
        ZKUnicodeString out;
        bool const translated = localizer.translateText(ZKUnicodeString(in), out);
        if (result != nullptr)
        {
            *result = translated;
        }
        return std::u16string(out.c_str(), out.length());
    }

    ZKUMessageManager mBus;
    MemoryRawResourceManager mResources;
    ZKULocale mLocale{"en"};
    ZKURefCountedPtr<IZKPropertyMap> mConfig{ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4))};
};

TEST_F(ZKUITextLocalizerTest, TokensExpandFromTheTablesOfTheLocale)
{
    ZKUITextLocalizer localizer(mBus, mResources, mLocale, mConfig);
    localizer.cacheLocalizedStringsFromFile(u"menu.uistr");
    struct Case
    {
        char16_t const* in;
        char16_t const* out;
        bool result;
    };
    // An unknown id expands to nothing, {n} and {nonsense} to a newline, {} and {other} to
    // nothing, and a token without a closing brace ends with the text. The result tells whether a
    // token was met, not whether it was resolved: "a{id:GONE}b" gives true.
    for (Case const& c : {Case{u"Hello {id:ZOO}!", u"Hello My Zoo!", true}, Case{u"a{id:GONE}b", u"ab", true},
                          Case{u"{n}{nonsense}x", u"\n\nx", true}, Case{u"x{id:ZOO", u"xMy Zoo", true},
                          Case{u"{}{other}", u"", true}, Case{u"plain text", u"plain text", false},
                          Case{u"{id:NESTED}", u"<My Zoo>", true}})
    {
        bool result = false;
        EXPECT_EQ(translate(localizer, c.in, &result), c.out) << std::string(c.in, c.in + 3);
        EXPECT_EQ(result, c.result);
    }
    // Directory "UI/Text/", locale "en" and "menu.uistr" were joined, with a slash added after the
    // locale.
    EXPECT_EQ(mResources.asked.back(), u"UI/Text/en/menu.uistr");
}

TEST_F(ZKUITextLocalizerTest, ATextNamingItselfStopsAtTheNestingBoundWithAReport)
{
    UIReportCapture const reports;
    ZKUITextLocalizer localizer(mBus, mResources, mLocale, mConfig);
    localizer.cacheLocalizedStringsFromFile(u"menu.uistr");
    // Built from the inside out: each level adds one pair of brackets, and the token at the bound
    // expands to nothing, so the innermost pair is empty.
    std::u16string expected;
    for (unsigned i = 0; i < ZKUITextLocalizer::kMaxNesting; ++i)
    {
        expected = u"[" + expected + u"]";
    }
    EXPECT_EQ(translate(localizer, u"{id:SELF}"), expected);
    EXPECT_TRUE(reports.contains("deeper than 8 levels"));
}

TEST_F(ZKUITextLocalizerTest, TheFirstTableCachedAnswersAndRemovingTakesOneTable)
{
    ZKUITextLocalizer localizer(mBus, mResources, mLocale, mConfig);
    localizer.cacheLocalizedStringsFromFile(u"menu.uistr");
    localizer.cacheLocalizedStringsFromFile(u"extra.uistr");
    // Caching a file again adds another table instead of reusing the first, giving the order menu,
    // extra, menu.
    localizer.cacheLocalizedStringsFromFile(u"menu.uistr");
    EXPECT_EQ(translate(localizer, u"{id:BOTH}"), u"menu");
    // The last table fills the gap, so menu, extra, menu becomes menu, extra. Shifting the rest
    // down would have left extra in front and changed the answer.
    localizer.removeLocalizedStringsFromFile(u"menu.uistr");
    EXPECT_EQ(localizer.getTableCount(), 2u);
    EXPECT_EQ(translate(localizer, u"{id:BOTH}"), u"menu") << "the second copy moved to the front";
    localizer.removeLocalizedStringsFromFile(u"menu.uistr");
    EXPECT_EQ(translate(localizer, u"{id:BOTH}"), u"extra");
    // Removing a name that was never cached leaves the tables as they are.
    localizer.removeLocalizedStringsFromFile(u"nothing.uistr");
    EXPECT_EQ(localizer.getTableCount(), 1u);
}

TEST_F(ZKUITextLocalizerTest, MessagesCacheTablesOfAConfigurationAndReloadForANewLocale)
{
    // The localizer has to exist before the dispatch below, as it is the one that answers the
    // message.
    ZKUITextLocalizer localizer(mBus, mResources, mLocale, mConfig);
    ZKURefCountedPtr<IZKPropertyMap> const tables = ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4));
    ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector());
    list->addProperty(kPropertyType_unicodestring, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                       static_cast<eAllocBucket>(4), ZKUnicodeString(u"menu.uistr")));
    tables->setProperty(kGUILocalizedTextFileListToken, list, static_cast<eAllocBucket>(4));
    mResources.maps[u"config/menutext.xml"] = tables;
    ZKURefCountedPtr<IZKPropertyMap> const request = ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4));
    request->setProperty(kGUILocalizedTextResourceToken, ZKUResourceName(u"Config/MenuText.xml"),
                         static_cast<eAllocBucket>(4));
    // The request names a configuration, the configuration holds a list of files, and each listed
    // file becomes a table; here the list has one.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::CacheLocalizedStringsFromFile, request));
    ASSERT_EQ(localizer.getTableCount(), 1u);
    EXPECT_EQ(translate(localizer, u"{id:ZOO}"), u"My Zoo");

    mLocale.setName("de");
    // The table is read again by its file name, now under "de", so the count of tables and their
    // order need no work from the sender.
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::ReloadLocalizedStrings));
    EXPECT_EQ(translate(localizer, u"{id:ZOO}"), u"Mein Zoo");
}

TEST_F(ZKUITextLocalizerTest, TheKitTranslatorCutsItsInputAt1023Characters)
{
    GPtr<ZKGUIFlashLocalizer> const localizer =
        GPtr<ZKGUIFlashLocalizer>::Adopt(new ZKGUIFlashLocalizer(mBus, mResources, mLocale, mConfig));
    localizer->cacheLocalizedStringsFromFile(u"menu.uistr");
    GFxWStringBuffer result;
    EXPECT_FALSE(localizer->Translate(&result, u"no tokens"));
    ASSERT_TRUE(localizer->Translate(&result, u"{id:ZOO}"));
    EXPECT_EQ(result.GetString(), u"My Zoo");

    // A token starting at character 1020 is cut to "{id" and vanishes.
    std::u16string const longText = std::u16string(1020, u'a') + u"{id:ZOO}";
    ASSERT_TRUE(localizer->Translate(&result, longText.c_str()));
    EXPECT_EQ(result.GetString(), std::u16string(1020, u'a'));
    // The input is cut before expansion: 2003 characters become 1023, of which "{n}" turns into
    // one newline, leaving 1 + 1020.
    std::u16string const longer = u"{n}" + std::u16string(2000, u'b');
    ASSERT_TRUE(localizer->Translate(&result, longer.c_str()));
    EXPECT_EQ(result.GetString().size(), 1021u);
}
} // namespace
