// The animal editor's option pictures and the URLs its movie asks them by.
#include "game/photo/QXEditorIcons.h"

#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/GameAppTestSupport.h"
#include "game/photo/QXEditorIconUrlLoader.h"
#include "game/photo/QXGUIEditorIconUtilities.h"
#include "render/IZKScreenShotGenerator.h"
#include "render/material/ZKRTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A new texture per shot, named by the shot's number; none while broken.
class EditorIconsTestScreen : public IZKScreenShotGenerator
{
public:
    ZKURefCountedPtr<IZKRTexture> generate(int width, int height) override
    {
        // The request is noted before the broken check, so failed shots are counted too.
        asked.push_back(std::to_string(width) + "x" + std::to_string(height));
        if (broken)
            return nullptr;
        // The number is a single character after '0', so names stay readable digits up to the
        // ninth shot.
        std::u16string const name = u"shot" + std::u16string(1, char16_t(u'0' + asked.size()));
        return ZKURefCountedPtr<IZKRTexture>(new ZKRTexture(ZKUResourceName(name.c_str())));
    }

    std::vector<std::string> asked;
    bool broken = false;
};

class QXEditorIconsTest : public GameAppBusTest
{
protected:
    static std::vector<ZKString> parts(std::initializer_list<char const*> list)
    {
        return std::vector<ZKString>(list.begin(), list.end());
    }

    EditorIconsTestScreen mScreen;
    // Holds a reference to the screen, which is therefore declared above it.
    QXEditorIcons mIcons{mScreen};
};

TEST_F(QXEditorIconsTest, EachPreparedGridHoldsTheShotsMadeForItsOptionsOnly)
{
    // Five options make the indexes 0 to 4 valid, so the request for 5 below takes no shot.
    mIcons.prepareFor(5);
    EXPECT_FALSE(mIcons.hasImage(2));
    mIcons.addCurrentAt(2);
    mIcons.addCurrentAt(5);
    EXPECT_EQ(mScreen.asked, (std::vector<std::string>{"128x128"}))
        << "no shot for an index outside the grid";
    ASSERT_TRUE(mIcons.hasImage(2));
    // This extra reference outlives the icon's replacement, which lets the last check see whether
    // the icons still hold the texture.
    ZKURefCountedPtr<ZKRTexture> const first = mIcons.getImage(2);
    EXPECT_FALSE(mIcons.getImage(5));
    EXPECT_FALSE(mIcons.getImage(1));

    mIcons.addCurrentAt(2);
    EXPECT_NE(mIcons.getImage(2).get(), first.get()) << "a new shot replaces the old";
    mScreen.broken = true;
    mIcons.addCurrentAt(3);
    EXPECT_FALSE(mIcons.hasImage(3)) << "no view, no picture";

    // Preparing again empties the grid, index 2 included, although it had a picture.
    mIcons.prepareFor(8);
    for (unsigned long index = 0; index < 8; ++index)
        EXPECT_FALSE(mIcons.hasImage(index)) << index;
    mScreen.broken = false;
    mIcons.addCurrentAt(7);
    mIcons.clear();
    EXPECT_FALSE(mIcons.hasImage(7));
    // A count of 1 is the test's own reference.
    EXPECT_EQ(first->getRefCount(), 1) << "the pictures of the earlier grids are let go";
}

TEST_F(QXEditorIconsTest, TheMoviesUrlsServeTheIconAtTheirIndex)
{
    mIcons.prepareFor(3);
    mIcons.addCurrentAt(0);
    mIcons.addCurrentAt(2);
    ZKURefCountedPtr<ZKRTexture> const placeholder(new ZKRTexture(ZKUResourceName(u"missing")));
    QXEditorIconUrlLoader loader(mIcons, placeholder);
    EXPECT_EQ(loader.getType(), ZKStringToken("editor"));
    struct Case
    {
        std::initializer_list<char const*> parts;
        // Borrowed: the icons and the placeholder pointer keep these textures alive while the
        // cases run.
        ZKRTexture* expected;
    };
    // Icons 0 and 2 have pictures. A negative index is taken as 0, so "-4" gives icon 0; an index
    // without a picture (1), one past the grid (3) or a missing one gives nothing; text that is
    // not a whole number in range gives the placeholder.
    Case const cases[] = {
        {{"img:", "editor", "2"}, mIcons.getImage(2).get()},
        {{"img:", "editor", "0"}, mIcons.getImage(0).get()},
        {{"img:", "editor", "-4"}, mIcons.getImage(0).get()},
        {{"img:", "editor", "1"}, nullptr},
        {{"img:", "editor", "3"}, nullptr},
        {{"img:", "editor"}, nullptr},
        {{"img:", "editor", "two"}, placeholder.get()},
        {{"img:", "editor", "2.5"}, placeholder.get()},
        // 2^32 + 2 would be icon 2 once cut to 32 bits.
        {{"img:", "editor", "4294967298"}, placeholder.get()},
    };
    // Pointers are compared, so the loader has to hand out the stored texture itself, not an equal
    // one.
    for (Case const& c : cases)
        EXPECT_EQ(loader.loadUrl(parts(c.parts)).get(), c.expected) << c.parts.size() << " parts";

    ZKString reference;
    QXGUIEditorIconUtilities::createGUIReferenceForIcon(12, reference);
    EXPECT_STREQ(reference.c_str(), "img://editor/12");
}

} // namespace
