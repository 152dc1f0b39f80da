// Flash layouts made by the real layout factory through the manager factory, playing movies on the
// kit stand-in: the open and close handshake with the game's pause and modal announcements, a movie
// that does not load, queued initializers, the calls movies make to the game, forced actions and the
// curve tolerance.
#include "ui/GUITestSupport.h"
#include "ui/UITestSupport.h"

#include "console/SC.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURect.h"
#include "core/string/ZKULocale.h"
#include "flashkit/GFxMovieView.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/FakeRALDevice.h"
#include "support/HostAllocations.h"
#include "render/device/RALSetupInfo.h"
#include "ui/IZKGFxRendererCreator.h"
#include "ui/IZKGUIURLImageLoader.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/ZKFlashMovieLayoutFactory.h"
#include "ui/ZKFlashToGameInterpreter.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKGUIManagerFactory.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>

namespace
{
// Serves as both clocks the manager is given; each frame lasts 1/30 second whatever the real time.
class FlashLayoutFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

GFxMovieArgument flashLayoutArg(GFxMovieArgument::Kind kind, char const* text)
{
    return GFxMovieArgument{kind, text};
}

// A stage-sized rectangle; "initialize" and "requestStop" note what they got; the other functions
// make the calls to the game a test asks for.
std::vector<std::uint8_t> flashLayoutMovie()
{
    using A = GFxMovieAction;
    GFxMovieData movie;
    // The stage has the size of the test window, so one movie unit is one pixel.
    movie.width = 640;
    movie.height = 480;
    movie.frameCount = 10;
    movie.elements.push_back(FlashKitElement(GFxMovieElement::Kind_Rect, "background", 0, 0, 640, 480));
    auto function = [&movie](char const* name, std::vector<GFxMovieAction> actions)
    { movie.functions.push_back(GFxMovieFunction{name, std::move(actions)}); };
    auto s = [](char const* text) { return flashLayoutArg(GFxMovieArgument::Kind_String, text); };
    // Keeps the three values passed at start as one text, "false 640 480" in the tests: the
    // widescreen flag, the width and the height.
    function("initialize", {FlashKitAction(A::Op_SetVariable, "init", {s("$1 $2 $3")})});
    // Notes the request without answering it. That lets a test look at a layout that is closing
    // but still open, until it calls "finish" itself.
    function("requestStop", {FlashKitAction(A::Op_SetVariable, "stops", {s("asked")})});
    function("finish", {FlashKitAction(A::Op_CallGame, "closeMe")});
    // Unlike "finish", which reports that the movie is done, this asks the game to start closing
    // the layout.
    function("askClose", {FlashKitAction(A::Op_CallGame, "sendCloseMeRequest")});
    // The tag is cut off in the middle, so the text cannot be parsed as a message.
    function("badMessage", {FlashKitAction(A::Op_CallGame, "sendGameMessage", {s("<Message type=")})});
    function("first", {FlashKitAction(A::Op_SetVariable, "order", {s("first")})});
    // Writes over the variable that "first" sets, so the value left tells which of the two ran
    // last.
    function("second", {FlashKitAction(A::Op_SetVariable, "order", {s("$1 second")})});
    return FlashKitBytes(movie);
}

// Builds a manager with three layouts from files in memory: a modal, pausing Dialog, a plain
// Panel, and a Broken one that pauses but whose movie is missing. Tests send messages over the
// bus, call update() and then look at the layouts, at movie variables or at a message log.
class ZKFlashMovieLayoutTest : public testing::Test
{
protected:
    ZKFlashMovieLayoutTest()
    {
        // Stored in lower case although the layouts say "UI/test.zuim", because the resource
        // manager looks names up after normalising them.
        mResources.files[u"ui/test.zuim"] = flashLayoutMovie();
        addLayout("Dialog", {5.0f, true, true}, "UI/test.zuim");
        addLayout("Panel", {2.0f}, "UI/test.zuim");
        addLayout("Broken", {3.0f, false, true}, "UI/missing.zuim");
        // The files, layouts and this configuration have to be in place before the manager is
        // created and told to load them below.
        mResources.maps[u"config/ui/guimanagerconfig.xml"] = guiTestManagerConfig(
            {{"Dialog", u"gui/dialog.xml"}, {"Panel", u"gui/panel.xml"}, {"Broken", u"gui/broken.xml"}});
        mSetup.width = 640;
        mSetup.height = 480;
        std::vector<IZKGUIURLImageLoader*> none;
        ZKGUIManagerFactory::Services const services{mBus,  mWindow, mDevice, mSetup, mResources, mMaps,
                                                     mPointers, mTime, mTime};
        // No renderer creator is passed, so the movies here run without one.
        mManager.reset(ZKGUIManagerFactory().createGUIManager(services, none, mLocale, nullptr));
        // Takes the reports made while precaching, and ends with the constructor, so a capture
        // made by a test starts with an empty list.
        UIReportCapture noStrapScreen;
        mManager->precacheAllLayoutData();
    }
    // Stores the file under the name the configuration uses: "Dialog" gives "gui/dialog.xml". Just
    // the letters A to Z are lowered, which is enough for these names, and the characters are then
    // widened one by one.
    void addLayout(char const* name, GUITestLayoutKeys const& keys, char const* movie)
    {
        std::string lower = std::string("gui/") + name + ".xml";
        for (char& c : lower)
        {
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        mResources.maps[std::u16string(lower.begin(), lower.end())] = guiTestLayoutFile("flash", keys, movie);
    }
    // Dispatches at once instead of queueing, so the manager has handled the message when this
    // returns; closing still needs an update() afterwards.
    void send(unsigned int type, char const* name, ZKURefCountedPtr<IZKPropertyMap> data = nullptr)
    {
        mBus.dispatchMessage(ZKGUIMessage(type, ZKStringToken(name), std::move(data)));
    }
    // The name must be one from the configuration. A layout of another class makes the reference
    // cast throw std::bad_cast, which fails the test at that point.
    ZKFlashMovieLayout& layout(char const* name) const
    {
        return dynamic_cast<ZKFlashMovieLayout&>(*mManager->findUILayoutByName(ZKStringToken(name)));
    }
    std::string variable(char const* name, char const* variableName) const
    {
        GFxValue value;
        GFxMovieView* const view = layout(name).getMovieView();
        return view != nullptr && view->GetVariable(&value, variableName) ? value.ToText() : "<none>";
    }
    // A SetGUIData map queueing the named movie functions, the second with one argument.
    static ZKURefCountedPtr<IZKPropertyMap> initializers(char const* function, char const* argument)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = guiTestMap();
        entry->setProperty(kGUIFlashFunctionNameToken, ZKString(function), kGUITestBucket);
        // With no argument the parameter key is left out entirely, instead of storing an empty
        // list.
        if (argument != nullptr)
        {
            ZKURefCountedPtr<IZKPropertyVector> const params(new ZKPropertyVector());
            params->addProperty(kPropertyType_string,
                                ZKPropertyValueFactory::private_create_calledFromMacro(kGUITestBucket, ZKString(argument)));
            entry->setProperty(kGUIFlashFunctionParamsToken, params, kGUITestBucket);
        }
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector());
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kGUITestBucket, entry));
        ZKURefCountedPtr<IZKPropertyMap> const data = guiTestMap();
        data->setProperty(kGUIFlashInitializersToken, list, kGUITestBucket);
        return data;
    }

    // These two come first so that text conversion and message types are ready for the members
    // below and outlast them.
    GUITestSAL mSAL;
    GUITestMessageTypes mTypes;
    ZKUMessageManager mBus;
    MemoryRawResourceManager mResources;
    FakeRALDevice mDevice;
    RALSetupInfo mSetup;
    ZKURect mWindow{0, 0, 640, 480};
    ZKPropertyMapFactory mMaps;
    ZKGUIMouseUpdater mPointers{1};
    FlashLayoutFrameTime mTime;
    ZKULocale mLocale{"en"};
    // Last, because the manager is given references to the members above and must be destroyed
    // before them.
    std::unique_ptr<IZKGUIManager> mManager;
};

// Follows one close from start to end. The message marks the layout, an update asks the movie to
// stop, the movie answers with closeMe, and the next update closes the layout and sends the
// announcements.
TEST_F(ZKFlashMovieLayoutTest, ACloseWaitsForTheMoviesCloseMeAndThenUnpausesAndAnnouncesTheModalsEnd)
{
    GUITestMessageLog log(mBus);
    send(ZKUIMessageVals::OpenGUI, "Dialog");
    // The modal announcement comes before the pause when opening; on closing, the unpause comes
    // first and the modal's end last.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Activate", "Pause"}));
    EXPECT_EQ(variable("Dialog", "init"), "false 640 480");
    EXPECT_EQ(mManager->getTopModalLayout(), &layout("Dialog"));

    send(ZKUIMessageVals::CloseGUI, "Dialog");
    // Updating twice shows that waiting has no limit of one frame: the layout stays open for as
    // long as the movie does not answer.
    mManager->update();
    mManager->update();
    EXPECT_EQ(variable("Dialog", "stops"), "asked");
    EXPECT_TRUE(layout("Dialog").isOpen()) << "the movie has not answered";
    // A layout that is closing no longer counts as the top modal one, even though it is still
    // open.
    EXPECT_EQ(mManager->getTopModalLayout(), nullptr);

    // The movie makes its call from inside its own function, and the layout does not close during
    // that call but at the update that follows.
    layout("Dialog").sendCommand("finish", nullptr);
    EXPECT_TRUE(layout("Dialog").isOpen()) << "closes at the next update";
    mManager->update();
    EXPECT_FALSE(layout("Dialog").isOpen());
    EXPECT_FALSE(layout("Dialog").hasMovie()) << "unloaded when inactive";
    // "Close Dialog" is the request itself, logged when it was sent; the two announcements after
    // it come from the manager's side.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Activate", "Pause", "Close Dialog", "UnPause", "Deactivate"}));

    // Opened again while stopping: the movie restarts without a second pause.
    send(ZKUIMessageVals::OpenGUI, "Dialog");
    send(ZKUIMessageVals::CloseGUI, "Dialog");
    mManager->update();
    send(ZKUIMessageVals::OpenGUI, "Dialog");
    EXPECT_TRUE(layout("Dialog").isOpen());
    // One pause from the first open and one from the second. The open sent during the closing adds
    // none, as the game was still paused by this layout.
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "Pause"), 2);
}

TEST_F(ZKFlashMovieLayoutTest, ALayoutWhoseMovieDoesNotLoadStillUnpausesTheGameWhenClosed)
{
    // Collects the report about the missing file, which is checked at the end.
    UIReportCapture reports;
    GUITestMessageLog log(mBus);
    // Broken was not opened yet, so the log holds just the request; an UnPause here would lift a
    // pause this layout did not make.
    send(ZKUIMessageVals::CloseGUI, "Broken");
    mManager->update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Close Broken"})) << "closed already: no UnPause";
    log.entries.clear();
    send(ZKUIMessageVals::OpenGUI, "Broken");
    EXPECT_FALSE(layout("Broken").hasMovie());
    EXPECT_FALSE(layout("Broken").isVisible());
    // The layout counts as open and has paused the game although it has no movie and is not
    // visible, so it must also be able to close again.
    EXPECT_TRUE(layout("Broken").isOpen());
    send(ZKUIMessageVals::CloseGUI, "Broken");
    // One update is enough, as there is no movie whose closeMe has to be awaited.
    mManager->update();
    EXPECT_FALSE(layout("Broken").isOpen());
    send(ZKUIMessageVals::CloseGUI, "Broken");
    mManager->update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Pause", "Close Broken", "UnPause", "Close Broken"}))
        << "a second close has nothing to undo";
    EXPECT_TRUE(reports.contains("missing.zuim"));
}

TEST_F(ZKFlashMovieLayoutTest, InitializersQueuedBeforeAnOpenRunInArrivalOrderOnceBeforeInitialize)
{
    // The layout has no movie yet, so the calls are kept in its data until it opens.
    send(ZKUIMessageVals::SetGUIData, "Panel", initializers("first", nullptr));
    send(ZKUIMessageVals::SetGUIData, "Panel", initializers("second", "then"));
    send(ZKUIMessageVals::OpenGUI, "Panel");
    // "second" writes over what "first" stored, and its argument "then" comes through as $1. The
    // reverse order would leave "first".
    EXPECT_EQ(variable("Panel", "order"), "then second");
    ZKURefCountedPtr<IZKPropertyVector> const queue =
        layout("Panel").getLayoutData()->getPropertyVector(kGUIFlashInitializersToken, nullptr);
    ASSERT_TRUE(queue);
    // The list itself stays but is empty, so opening the layout again would not repeat the calls.
    EXPECT_EQ(queue->size(), 0u);
}

TEST_F(ZKFlashMovieLayoutTest, MoviesAskToBeClosedAndMalformedMessagesSendNothingWithOneReport)
{
    GUITestMessageLog log(mBus);
    // Panel is neither modal nor pausing, so opening it adds nothing to the log.
    send(ZKUIMessageVals::OpenGUI, "Panel");
    UIReportCapture reports;
    layout("Panel").sendCommand("badMessage", nullptr);
    // Delivers what is queued, to show that the broken text did not even leave a message waiting.
    mBus.update();
    EXPECT_EQ(reports.lines().size(), 1u);
    EXPECT_TRUE(log.entries.empty());

    // The movie's request becomes a close message on the bus queue. It arrives with the bus
    // update, and the manager's update then asks the movie to stop, as for a close sent by the
    // game.
    layout("Panel").sendCommand("askClose", nullptr);
    EXPECT_TRUE(log.entries.empty()) << "queued";
    mBus.update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Close Panel"}));
    mManager->update();
    EXPECT_EQ(variable("Panel", "stops"), "asked");
}

TEST_F(ZKFlashMovieLayoutTest, ForcedActionsCallTheNamedLayoutsFunctionAndAModalActionWithoutAModalIsIgnored)
{
    send(ZKUIMessageVals::OpenGUI, "Panel");
    ZKURefCountedPtr<IZKPropertyMap> const force = guiTestMap();
    force->setProperty(kGUIActionToForceToken, ZKString("first"), kGUITestBucket);
    // The map names no layout here. With no modal layout open there is no target, so the action is
    // dropped and the variable stays unset.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::ForceModalGUIAction, force));
    EXPECT_EQ(variable("Panel", "order"), "<none>");
    // The same map is used again, now with the name the plain action needs to find its layout.
    force->setProperty(kGUINameToken, ZKStringToken("Panel"), kGUITestBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::ForceGUIAction, force));
    EXPECT_EQ(variable("Panel", "order"), "first");
}

TEST_F(ZKFlashMovieLayoutTest, GameDataIsAnsweredOnlyWhenStoredWithTheTypeTheMovieAsksFor)
{
    // The layout was not opened; its data can be filled and read without a movie.
    IZKPropertyMap& data = *layout("Panel").getLayoutData();
    data.setProperty(ZKPropertyKey(ZKStringToken("Count")), 7, kGUITestBucket);
    data.setProperty(ZKPropertyKey(ZKStringToken("Shown")), true, kGUITestBucket);
    data.setProperty(ZKPropertyKey(ZKStringToken("Speed")), 0.5f, kGUITestBucket);
    data.setProperty(ZKPropertyKey(ZKStringToken("Title")), ZKUnicodeString(u"Zoo"), kGUITestBucket);
    data.setProperty(ZKPropertyKey(ZKStringToken("Token")), ZKStringToken("Zoo"), kGUITestBucket);
    struct Case
    {
        char const* key;
        char const* type;
        char const* answer;
    };
    // The stored type has to match the asked one, with no conversion: Count is an int, so "float"
    // and "unsigned int" get nothing. A title stored as a unicode string answers to "string", a
    // string token does not. Missing keys and unknown type names also give undefined.
    for (Case const& c : {Case{"Count", "int", "7"}, Case{"Shown", "bool", "true"}, Case{"Speed", "float", "0.5"},
                          Case{"Title", "string", "Zoo"}, Case{"Token", "string", "<undefined>"},
                          Case{"Count", "float", "<undefined>"}, Case{"Count", "unsigned int", "<undefined>"},
                          Case{"Gone", "int", "<undefined>"}, Case{"Count", "colour", "<undefined>"},
                          Case{"", "int", "<undefined>"}})
    {
        GFxValue const answer =
            ZKFlashToGameInterpreter::readGameData(&layout("Panel"), GFxValue(c.key), GFxValue(c.type));
        EXPECT_EQ(answer.IsUndefined() ? "<undefined>" : answer.ToText(), c.answer) << c.key << " as " << c.type;
    }
    // Without a layout there is no data to look in, and the answer is undefined as well.
    EXPECT_TRUE(ZKFlashToGameInterpreter::readGameData(nullptr, GFxValue("Count"), GFxValue("int")).IsUndefined());
}

TEST_F(ZKFlashMovieLayoutTest, AWarmFrameOfUpdatesAndDrawingListsTakesNoMemory)
{
    send(ZKUIMessageVals::OpenGUI, "Panel");
    send(ZKUIMessageVals::OpenGUI, "Dialog");
    // One frame in order: update, collect both drawing lists, then draw the later one.
    auto frame = [this]
    {
        mManager->update();
        mManager->collectPreGameLayerRendering();
        mManager->collectPostGameLayerRendering();
        mManager->doPostGameLayerRendering();
    };
    // Three frames let lists and buffers grow to their working size before the count is taken.
    for (int warm = 0; warm < 3; ++warm)
    {
        frame();
    }
    // Stops the fake device from noting calls, so that its own record does not add to the count.
    mDevice.recording = false;
    unsigned long const before = hostAllocations();
    for (int i = 0; i < 20; ++i)
    {
        frame();
    }
    EXPECT_EQ(hostAllocations(), before);
    // Shows that the frames had something to draw, so the unchanged count does not come from idle
    // frames.
    EXPECT_TRUE(mManager->hasPostGameLayerRendering());
}

TEST(ZKFlashMovieLayoutFactoryTest, MoviesAreToldWidescreenOnlyBeyondFourByThreeAndFontStylesMapByName)
{
    // 640 by 480 and 608 by 456 are both exactly 4:3 and do not count as wide, while 854 by 480 is
    // about 1.78. A height of 0 gives false.
    EXPECT_FALSE(ZKFlashMovieLayoutFactory::isWidescreen(640, 480));
    EXPECT_FALSE(ZKFlashMovieLayoutFactory::isWidescreen(608, 456));
    EXPECT_TRUE(ZKFlashMovieLayoutFactory::isWidescreen(854, 480));
    EXPECT_FALSE(ZKFlashMovieLayoutFactory::isWidescreen(640, 0));
    EXPECT_EQ(ZKFlashMovieLayoutFactory::fontStyle(ZKStringToken("Normal")), 0u);
    EXPECT_EQ(ZKFlashMovieLayoutFactory::fontStyle(ZKStringToken("BoldItalic")), 3u);
    // Names that are not known give 4, which keeps them apart from the known styles, such as 0 for
    // Normal and 3 for BoldItalic.
    EXPECT_EQ(ZKFlashMovieLayoutFactory::fontStyle(ZKStringToken("Heavy")), 4u);
    EXPECT_EQ(ZKFlashMovieLayoutFactory::fontStyle(ZKStringToken()), 4u);
}
} // namespace

namespace
{
// A renderer step that always starts.
class FlashLayoutRendererCreator : public IZKGFxRendererCreator
{
public:
    // Makes a new renderer per call and passes its ownership to the caller.
    GPtr<GRenderer> createRenderer() override
    {
        return GPtr<GRenderer>::Adopt(new FlashKitRecordingRenderer);
    }
};
} // namespace

// Curves are flattened to the manager configuration's tolerance (5 pixels when it names none), and a
// layout's own tolerance replaces it when above 0; both are kept within 0.000001 ... 1000000.
TEST_F(ZKFlashMovieLayoutTest, CurveTolerancesComeFromTheManagerAndTheLayoutWithinTheirBounds)
{
    struct Case
    {
        // A negative number leaves the key out of the configuration, while a NaN is really written
        // to it.
        float manager;
        // Here it is NaN that leaves the key out; 0 and negative numbers are written, to show that
        // they do not replace the manager's value.
        float layout;
        float expected;
    };
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: no manager value gives 5; a layout value of 0 keeps the manager's 2; 2000000 is
    // lowered to 1000000 and -3 is ignored; 0.5 wins over a NaN; a layout value is lowered in the
    // same way; and a manager value of 0 is raised to 0.000001.
    for (Case const c : {Case{-1.0f, 0.0f, 5.0f}, Case{2.0f, 0.0f, 2.0f}, Case{2000000.0f, -3.0f, 1000000.0f},
                         Case{nan, 0.5f, 0.5f}, Case{2.0f, 2000000.0f, 1000000.0f}, Case{0.0f, nan, 0.000001f}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const config = guiTestManagerConfig({{"Curve", u"gui/curve.xml"}});
        if (c.manager >= 0.0f || std::isnan(c.manager))
            config->setProperty(kFlashMaxCurvePixelErrorToken, c.manager, kGUITestBucket);
        // Replaces the fixture's configuration in the shared resources. The manager built below
        // reads the new one, so each case needs a manager of its own.
        mResources.maps[u"config/ui/guimanagerconfig.xml"] = config;
        ZKURefCountedPtr<IZKPropertyMap> const file = guiTestLayoutFile("flash", {}, "UI/test.zuim");
        if (!std::isnan(c.layout))
            file->getPropertyMap(kGUIFlashDataToken, nullptr)
                ->setProperty(kFlashMaxCurvePixelErrorToken, c.layout, kGUITestBucket);
        mResources.maps[u"gui/curve.xml"] = file;
        std::vector<IZKGUIURLImageLoader*> none;
        // Declared before the manager, which gets a pointer to it, so it is destroyed after the
        // manager.
        FlashLayoutRendererCreator renderer;
        std::unique_ptr<IZKGUIManager> const manager(ZKGUIManagerFactory().createGUIManager(
            {mBus, mWindow, mDevice, mSetup, mResources, mMaps, mPointers, mTime, mTime}, none, mLocale, &renderer));
        UIReportCapture noStrapScreen;
        manager->precacheAllLayoutData();
        auto const* const layout = dynamic_cast<ZKFlashMovieLayout*>(manager->findUILayoutByName(ZKStringToken("Curve")));
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(layout, nullptr);
        // This comparison allows a few steps of float precision instead of a fixed distance, so it
        // is as strict for 0.000001 as for 1000000.
        EXPECT_FLOAT_EQ(layout->getMaxCurvePixelError(), c.expected) << c.manager << " " << c.layout;
    }
}
