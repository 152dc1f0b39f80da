/*
 * Checks flip-book textures loaded from XML: how long a frame lasts, which frame a bind shows and
 * which files are turned away. A test writes an animation file, loads it, sets the fake clock and
 * asks frameShown which frame file's device texture got bound. Binding is what moves the animation
 * on, so the order of clock settings and frameShown calls matters. Reports land in one list shared
 * by the tests, which the fixture empties before each.
 */
#include "render/material/ZKRAnimatedTexture.h"
#include "TextureLoadingTestSupport.h"
#include "render/device/IRALTexture.h"
#include "render/material/ZKRTexture.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The lambda that fills this captures nothing, so the list must be reachable without a fixture
// object. It outlives each fixture, hence the clear in the constructor.
std::vector<std::string> sReports;

class ZKRAnimatedTextureTest : public TextureLoadingTest
{
protected:
    ZKRAnimatedTextureTest()
    {
        sReports.clear();
        mPrevious = OSStandInSetReportHandler([](char const* text) { sReports.emplace_back(text); });
        for (char16_t const* frame : {u"f0.tpl", u"f1.tpl", u"f2.tpl", u"f3.tpl"})
        {
            addFile(frame, tpl(gxPackColor(10, 20, 30, 255)));
        }
    }
    ~ZKRAnimatedTextureTest() override { OSStandInSetReportHandler(mPrevious); }

    // The frame the texture binds now: the index of its device texture among the frame files'.
    int frameShown(IZKRTexture const& animated) const
    {
        // This bind may advance the animation, so the next call starts from the frame and the time
        // this one left behind.
        IRALTexture* const bound = boundBy(animated);
        for (int i = 0; i < 4; ++i)
        {
            std::u16string const name = u"f" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".tpl";
            // All four files hold the same colour, so a frame is known only by its device texture.
            // That needs load to return the texture the animation already holds.
            ZKURefCountedPtr<IZKRTexture> const frame = load(name.c_str());
            if (frame && bound == frame->getRALTexture())
            {
                return i;
            }
        }
        return -1;
    }
    ZKURefCountedPtr<ZKRAnimatedTexture> loadAnimated(char16_t const* name, std::string const& text)
    {
        addFile(name, text);
        ZKURefCountedPtr<IZKRTexture> const texture = load(name);
        return dynamic_cast<ZKRAnimatedTexture*>(texture.get());
    }
    static std::string frames(unsigned int count, std::string const& timeAttribute = "")
    {
        std::string text = "<anim" + timeAttribute + "><frames>";
        for (unsigned int i = 0; i < count; ++i)
        {
            text += "<frame>f" + std::to_string(i) + ".tpl</frame>";
        }
        return text + "</frames></anim>";
    }

    OSStandInReportHandler mPrevious = nullptr;
};

TEST_F(ZKRAnimatedTextureTest, EachFrameTakesItsShareOfTheCycle)
{
    // The interval is the cycle time over the frame count, with 1000 taken when time is absent or
    // empty: 1000 / 4 = 250, and 1000 / 3 gives 333. It does not fall below 1, as -5 over two
    // frames and 2 over three frames show.
    struct Case
    {
        char const* time;
        unsigned int frames;
        unsigned int interval;
    } const cases[] = {{"", 4, 250},           {" time=\"1000\"", 3, 333},
                       {" time=\"\"", 4, 250}, {" time=\"600\"", 2, 300},
                       {" time=\"-5\"", 2, 1}, {" time=\"2\"", 3, 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.time);
        // Set before the load, because frame 0 is timed from there: with four frames, 5249 still
        // shows it and 5250 shows frame 1.
        mClock.now = 5000;
        // The case's index picks the file name, animb.zkat for the second, so a cached texture of
        // an earlier case cannot answer.
        ZKURefCountedPtr<ZKRAnimatedTexture> const texture = loadAnimated(
            (u"anim" + std::u16string(1, static_cast<char16_t>(u'a' + (&c - cases))) + u".zkat").c_str(),
            frames(c.frames, c.time));
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->getNumFrames(), c.frames);
        EXPECT_EQ(texture->getInterval(), c.interval);
        mClock.now = 5000 + c.interval - 1;
        EXPECT_EQ(frameShown(*texture), 0);
        mClock.now = 5000 + c.interval;
        EXPECT_EQ(frameShown(*texture), 1);
    }
}

TEST_F(ZKRAnimatedTextureTest, LateBindsSkipTheFramesThatFellDueAndDropTheRest)
{
    mClock.now = 0;
    ZKURefCountedPtr<ZKRAnimatedTexture> const texture = loadAnimated(u"w.zkat", frames(3, " time=\"3000\""));
    ASSERT_TRUE(texture);
    // An advance takes the whole intervals since the last one, then counts anew from the bind's
    // own time. At 9100 that is (9100 - 2100) / 1000 = 7 steps from frame 2, and (2 + 7) % 3 = 0.
    struct Step
    {
        unsigned int now;
        int frame;
    } const steps[] = {
        {500, 0},   // half an interval
        {1100, 1},  // 1.1 intervals: the next frame, counted from here
        {2050, 1},  // 0.95 of an interval since: the 0.1 left over was lost
        {2100, 2},  // a whole interval since the advance
        {9100, 0},  // seven intervals late: seven frames on, wrapping
        {9000, 0},  // a clock behind the last advance moves nothing
        {10100, 1}, // one interval after the last advance
    };
    for (Step const& s : steps)
    {
        mClock.now = s.now;
        EXPECT_EQ(frameShown(*texture), s.frame) << s.now;
    }
    // A pause of two million intervals is one step.
    mClock.now = 10100 + 2000002000u;
    // 2000002000 / 1000 makes 2000002 steps on from frame 1, which ends on frame 2.
    EXPECT_EQ(frameShown(*texture), (1 + 2000002) % 3);
}

TEST_F(ZKRAnimatedTextureTest, TheLongestCyclesNeitherOverflowNorAdvanceEarly)
{
    mClock.now = 0;
    ZKURefCountedPtr<ZKRAnimatedTexture> const one =
        loadAnimated(u"one.zkat", frames(1, " time=\"4294967295\""));
    ZKURefCountedPtr<ZKRAnimatedTexture> const two =
        loadAnimated(u"two.zkat", frames(2, " time=\"4294967295\""));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getInterval(), 4294967295u);
    EXPECT_EQ(two->getInterval(), 2147483648u);
    // At 2147483648 a full interval of the two-frame texture has gone by, yet frame 0 is expected:
    // a gap that large moves nothing, just like a clock that has fallen behind.
    for (unsigned int now : {1000u, 2147483647u, 2147483648u, 4294967295u})
    {
        mClock.now = now;
        EXPECT_EQ(frameShown(*one), 0) << now;
        EXPECT_EQ(frameShown(*two), 0) << now;
    }
}

TEST_F(ZKRAnimatedTextureTest, FramesAreTheLeadingTextOfTheFirstFramesElementsChildren)
{
    // Only f2.tpl becomes a frame. The first b has its text inside a child and the second has
    // none, missing.tpl and f0 cannot be loaded, and neither the other element nor the second
    // frames element counts.
    ZKURefCountedPtr<ZKRAnimatedTexture> const texture =
        loadAnimated(u"mixed.zkat", "<root time=\"400\"><other><f>f3.tpl</f></other><frames>"
                                    "<a>f2.tpl</a><b><c>f1.tpl</c></b><b/><c>missing.tpl</c><d>f0</d>"
                                    "</frames><frames><e>f1.tpl</e></frames></root>");
    addFile(u"f0", tpl(gxPackColor(1, 2, 3, 255)));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getNumFrames(), 1u) << "f0 was added after the load";
    EXPECT_EQ(frameShown(*texture), 2);
    EXPECT_TRUE(sReports.empty());
}

TEST_F(ZKRAnimatedTextureTest, AFrameMayBeAnimatedItselfAndTheSizeIsTheFramesSum)
{
    mClock.now = 0;
    ZKURefCountedPtr<ZKRAnimatedTexture> const inner =
        loadAnimated(u"inner.zkat", frames(2, " time=\"100\""));
    ZKURefCountedPtr<ZKRAnimatedTexture> const outer =
        loadAnimated(u"outer.zkat", "<o time=\"1000\"><frames><f>inner.zkat</f><f>f3.tpl</f></frames></o>");
    ASSERT_TRUE(inner && outer);
    ASSERT_EQ(outer->getNumFrames(), 2u);
    EXPECT_EQ(outer->getCurrentTexture(), ZKURefCountedPtr<IZKRTexture>(inner));
    // The outer interval is 500 and the inner one 50, so at 60 the outer is still on its first
    // frame while the inner has moved on to f1.tpl.
    mClock.now = 60;
    EXPECT_EQ(frameShown(*outer), 1) << "the inner texture's second frame";
    EXPECT_EQ(outer->getResourceSize(), 0u);

    class Sized : public IZKRTexture
    {
    public:
        explicit Sized(unsigned int size) : IZKRTexture(ZKUResourceName(u"sized")), mSize(size) {}
        void bind(RALEffectTextureInfo const&) const override {}
        unsigned int getResourceSize() const override { return mSize; }

    private:
        unsigned int mSize;
    };
    ZKRAnimatedTexture summed(ZKUResourceName(u"s.zkat"), 1000);
    summed.addAnimFrame(new Sized(3));
    summed.addAnimFrame(new Sized(4));
    EXPECT_EQ(summed.getResourceSize(), 7u);
}

TEST_F(ZKRAnimatedTextureTest, WithoutFramesThePlaceholderIsBound)
{
    for (std::string const text :
         {"<anim/>", "<anim><frames/></anim>", "<anim><frames><f>absent.tpl</f></frames></anim>"})
    {
        SCOPED_TRACE(text);
        // Each round reuses the file name, so a texture cached in the last one would hide the new
        // text.
        mpManager->cache.clear();
        ZKURefCountedPtr<ZKRAnimatedTexture> const texture = loadAnimated(u"empty.zkat", text);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getNumFrames(), 0u);
        EXPECT_EQ(texture->getCurrentTexture(), nullptr);
        IRALTexture* const bound = boundBy(*texture);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->getTextureInfo().width, 8u) << "the pink placeholder";
    }
    // Built without the loader, the texture binds nothing, so the placeholder above comes from
    // loading.
    ZKRAnimatedTexture bare(ZKUResourceName(u"bare.zkat"), 1000);
    EXPECT_EQ(boundBy(bare), nullptr);
}

TEST_F(ZKRAnimatedTextureTest, FilesThatLeadBackToThemselvesLoseThatFrameWithAReport)
{
    ZKURefCountedPtr<ZKRAnimatedTexture> const self =
        loadAnimated(u"self.zkat", "<a><frames><f>self.zkat</f><f>f1.tpl</f></frames></a>");
    ASSERT_TRUE(self);
    EXPECT_EQ(self->getNumFrames(), 1u);
    ASSERT_EQ(sReports.size(), 1u);
    EXPECT_NE(sReports[0].find("self.zkat"), std::string::npos) << sReports[0];

    sReports.clear();
    // Has to exist before a.zkat is loaded, since that load opens it. The chain a, b, a is cut at
    // its last link: b loses a and keeps f2.tpl, while a keeps both b and f1.tpl.
    addFile(u"b.zkat", "<b><frames><f>a.zkat</f><f>f2.tpl</f></frames></b>");
    ZKURefCountedPtr<ZKRAnimatedTexture> const a =
        loadAnimated(u"a.zkat", "<a><frames><f>b.zkat</f><f>f1.tpl</f></frames></a>");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->getNumFrames(), 2u);
    auto const* b = dynamic_cast<ZKRAnimatedTexture const*>(a->getCurrentTexture().get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getNumFrames(), 1u);
    EXPECT_EQ(sReports.size(), 1u);
}

TEST_F(ZKRAnimatedTextureTest, UnreadableFilesGiveNoTexture)
{
    for (std::string const text : {"", "<!-- nothing -->", "not xml"})
    {
        addFile(u"bad.zkat", text);
        mpManager->cache.clear();
        EXPECT_FALSE(load(u"bad.zkat")) << text;
    }
}

// The reader keeps the part of a tree read before a fault; a loader must not build a flip-book
// from it.
TEST_F(ZKRAnimatedTextureTest, FilesThatDoNotParseGiveNoTextureAndAReportNamingThem)
{
    // Both texts hold one complete frame ahead of the fault: the first closes frames with a tag in
    // another case, the second breaks off inside its second frame.
    struct Case
    {
        char16_t const* name;
        char const* text;
    } const cases[] = {
        {u"malformed.zkat", "<anim><frames><frame>f0.tpl</frame></Frames></anim>"},
        {u"truncated.zkat", "<anim time=\"500\"><frames><frame>f0.tpl</frame><frame>f1.t"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        sReports.clear();
        EXPECT_FALSE(loadAnimated(c.name, c.text));
        ASSERT_EQ(sReports.size(), 1u);
        std::string const file(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_NE(sReports[0].find(file), std::string::npos) << sReports[0];
    }
}

} // namespace
