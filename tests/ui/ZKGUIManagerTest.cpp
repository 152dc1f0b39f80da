// The GUI manager over recording layouts: layout files from the configuration, deferred closes, the
// modal stack, input routing, full-screen drawing and exclusive display, and bad configurations.
#include "ui/GUITestSupport.h"
#include "ui/UITestSupport.h"

#include "console/SC.h"
#include "core/math/ZKURect.h"
#include "render/FakeRALDevice.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUILayoutFactory.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// Opens and closes at once and notes what the manager asks of it.
class RecordingGUILayout : public IZKGUILayout
{
public:
    // The manager and the log are held by reference, so both must outlive the layout. The data map
    // starts as a fresh test map, which gives getLayoutData something to return before the first
    // setLayoutData.
    RecordingGUILayout(ZKStringToken const& name, GUITestLayoutKeys const& keys, ZKGUIManager& manager,
                       std::vector<std::string>& log)
        : mName(name), mKeys(keys), mManager(manager), mLog(log), mData(guiTestMap())
    {
    }
    bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap>, IZKGUIManager&) override { return true; }
    ZKStringToken const& getName() const override { return mName; }
    void getPosition(int& x, int& y) const override { x = y = 0; }
    int getWidth() const override { return 0; }
    int getHeight() const override { return 0; }
    float getZ() const override { return mKeys.depth; }
    void setPosition(int, int) override {}
    void setWidth(int) override {}
    void setHeight(int) override {}
    // Visibility and openness are one flag here. An exclusive layout reports only a real change to
    // the manager, so closing an already closed one sends nothing, and other layouts just store
    // the flag.
    void setVisible(bool visible) override
    {
        if (visible != mOpen && mKeys.exclusive)
        {
            // The flag is written before the callback, so a manager that asks isOpen or isVisible
            // while handling the change gets the new state.
            mOpen = visible;
            mManager.handleExclusiveDisplayLayoutVisibilityChange(this, visible);
        }
        mOpen = visible;
    }
    bool isVisible() const override { return mOpen; }
    void setActive(bool) override {}
    bool isActive() const override { return mOpen; }
    // Hiding leaves mOpen alone: a hidden layout still answers isOpen with true and can come back
    // without being opened again.
    void setTemporarilyHidden(bool hidden) override
    {
        mHidden = hidden;
        // An open exclusive layout that is shown again reports itself visible once more, because
        // its mOpen never changed and setVisible would therefore stay silent.
        if (!hidden && mKeys.exclusive && mOpen)
        {
            mManager.handleExclusiveDisplayLayoutVisibilityChange(this, true);
        }
    }
    bool isTemporarilyHidden() const override { return mHidden; }
    bool isModal() const override { return mKeys.modal; }
    bool updatesOverModal() const override { return mKeys.overModal; }
    bool isFullScreen() const override { return mKeys.fullScreen; }
    bool isOpen() const override { return mOpen; }
    bool isExclusiveDisplay() const override { return mKeys.exclusive; }
    // The coordinates are ignored: an open layout claims any point, even one outside the window
    // such as (-50, -50), and a closed one claims none.
    bool isPointOverUI(int, int) const override { return mOpen; }
    // The note comes before setVisible, so "open" stands in the log ahead of anything the
    // manager's exclusive-display callback may cause. close keeps the same order.
    void open() override
    {
        note("open");
        setVisible(true);
    }
    void close() override
    {
        note("close");
        setVisible(false);
    }
    bool updateLogic(ZKURect const&) override { return mOpen && !mHidden; }
    void updateUserInput(ZKGUIMouseUpdater&) override { note("input"); }
    bool askIfMovieWillDisplay() const override { return true; }
    void draw() override { note("draw"); }
    void handleKeyboardInputEvent(IALButton const&, unsigned int, bool) override {}
    void handleUnicodeCharacterEvent(unsigned int) override {}
    void handleIMEEvent(IIALImeEvent const&) override {}
    void sendCommand(char const*, ZKURefCountedPtr<IZKPropertyVector> const*) override {}
    void sendCommand(ZKString const&, ZKURefCountedPtr<IZKPropertyVector> const*) override {}
    IZKPropertyMap* getLayoutData() override { return mData.get(); }
    // The call is logged even when no map comes with it. A null map leaves the present one in
    // place, so a layout keeps its data when it is opened without new data.
    void setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>&) override
    {
        note("data");
        if (data)
        {
            mData = data;
        }
    }
    // The layout's own address serves as its internal data, so the answer is true for this one
    // object only.
    bool hasInternalData(void const* data) const override { return data == this; }
    void onModalActivation() override {}
    void onModalDeactivation() override {}

private:
    // Entries have the form "Menu open": the layout's name, a space, then the call. The expected
    // vectors in the tests spell them this way.
    void note(char const* what) { mLog.push_back(std::string(mName.getStr().c_str()) + " " + what); }

    ZKStringToken mName;
    // A copy, since the factory fills a local set of keys that is gone once createLayout returns.
    GUITestLayoutKeys mKeys;
    ZKGUIManager& mManager;
    // One log shared by the layouts of a fixture, so the order of calls between different layouts
    // can be checked too.
    std::vector<std::string>& mLog;
    ZKURefCountedPtr<IZKPropertyMap> mData;
    bool mOpen = false;
    bool mHidden = false;
};

class RecordingGUILayoutFactory : public IZKGUILayoutFactory
{
public:
    RecordingGUILayoutFactory(ZKGUIManager& manager, std::vector<std::string>& log) : mManager(manager), mLog(log) {}
    // Turns the general section of a layout file into keys. An absent property falls back to depth
    // 0 or false; an absent section yields no layout at all.
    IZKGUILayout* createLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> file) override
    {
        // Counted before the section is checked, so this is the number of requests, including
        // those that end in a null result.
        ++made;
        ZKURefCountedPtr<IZKPropertyMap> const general = file->getPropertyMap(kGUIGeneralDataToken, nullptr);
        if (!general)
        {
            return nullptr;
        }
        GUITestLayoutKeys keys;
        keys.depth = general->getFloat(kGUIZDepthToken, 0.0f);
        keys.modal = general->getBool(kGUIModalToken, false);
        keys.fullScreen = general->getBool(kGUIFullScreenToken, false);
        keys.overModal = general->getBool(kGUIUpdateOverModalToken, false);
        keys.exclusive = general->getBool(kGUIExclusiveDisplayToken, false);
        // The factory keeps no pointer to the new layout; it is the caller's from here on.
        return new RecordingGUILayout(name, keys, mManager, mLog);
    }
    // Static, so a test can read it after the factory has been handed to the manager. It outlives
    // a single test, which is why the fixture's constructor sets it back to 0.
    static inline int made = 0;

private:
    ZKGUIManager& mManager;
    std::vector<std::string>& mLog;
};

class ZKGUIManagerTest : public testing::Test
{
protected:
    ZKGUIManagerTest() { RecordingGUILayoutFactory::made = 0; }

    // Layouts named by their file: "name.xml" under "gui/"; all of type "test".
    void addLayout(char const* name, GUITestLayoutKeys const& keys)
    {
        std::string const path = std::string("gui/") + name + ".xml";
        std::u16string key(path.begin(), path.end());
        // The resource is stored under a lower-case key while the configuration keeps the path as
        // given: "gui/DialogA.xml" is found under "gui/dialoga.xml". Only A to Z are shifted, by
        // 32.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
        mResources.maps[key] = guiTestLayoutFile("test", keys);
        // The path is copied but the name is kept as a bare pointer, so it has to be a literal or
        // otherwise live as long as the fixture.
        mFiles.emplace_back(name, path);
    }
    // The configuration is built from mFiles at this moment, so layouts must be added before this
    // call.
    ZKGUIManager& makeManager()
    {
        std::vector<std::u16string> wide;
        std::vector<std::pair<char const*, char16_t const*>> entries;
        // The entries point into the strings of this vector. Without the reserve, growth could
        // move a short string whose characters lie inside the object and leave earlier pointers
        // dangling.
        wide.reserve(mFiles.size());
        for (auto const& [name, path] : mFiles)
        {
            wide.emplace_back(path.begin(), path.end());
            entries.emplace_back(name, wide.back().c_str());
        }
        mManager = std::make_unique<ZKGUIManager>(mWindow, mDevice, mBus, mResources, mPointers,
                                                  guiTestManagerConfig(entries));
        // The factory needs the finished manager, so it is registered after construction. "test"
        // must match the type that addLayout writes into its files.
        mManager->addLayoutFactory(ZKStringToken("test"), new RecordingGUILayoutFactory(*mManager, mLog));
        return *mManager;
    }
    void send(unsigned int type, char const* name) { mBus.dispatchMessage(ZKGUIMessage(type, ZKStringToken(name))); }
    // Gives null for a layout that has not been loaded, and needs makeManager to have run.
    IZKGUILayout* layout(char const* name) const { return mManager->findUILayoutByName(ZKStringToken(name)); }
    // The log since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        // The layouts refer to mLog itself, so it is emptied in place and goes on collecting.
        taken.swap(mLog);
        return taken;
    }

    GUITestSAL mSAL;
    GUITestMessageTypes mTypes;
    ZKUMessageManager mBus;
    MemoryRawResourceManager mResources;
    FakeRALDevice mDevice;
    ZKURect mWindow{0, 0, 640, 480};
    ZKGUIMouseUpdater mPointers{2};
    std::vector<std::pair<char const*, std::string>> mFiles;
    std::vector<std::string> mLog;
    // Declared last and so destroyed first, while the bus, device, resources, window, pointers and
    // log that it and its layouts refer to still exist.
    std::unique_ptr<ZKGUIManager> mManager;
};

TEST_F(ZKGUIManagerTest, PrecachingLoadsEveryLayoutOnceAndASecondPrecacheLoadsNothingAgain)
{
    addLayout("Back", {-1.0f});
    addLayout("Menu", {5.0f});
    addLayout("Front", {5.0f});
    // The strap screen is not among the configured files. Its path comes from the console
    // language, here the US_ENG folder in lower case, so the language has to be set before
    // precaching.
    mResources.maps[u"ui/flash/wiistrapscreen/data/us_eng/wiistrapscreenlayout.xml"] =
        guiTestLayoutFile("test", {100.0f});
    ZKGUIManager& manager = makeManager();
    SCStandInSetLanguage(SC_LANG_ENGLISH);
    manager.precacheAllLayoutData();
    manager.precacheAllLayoutData();
    // Three configured layouts plus the strap screen make 4; a second round of loading would have
    // raised the count to 8.
    EXPECT_EQ(RecordingGUILayoutFactory::made, 4);
    std::vector<std::string> names;
    for (IZKGUILayout const* loaded : manager.getLayouts())
    {
        names.emplace_back(loaded->getName().getStr().c_str());
    }
    // Sorted by depth; equal depths keep their loading order (the file map's).
    ASSERT_EQ(names.size(), 4u);
    // Menu and Front share depth 5 and their order depends on the file map, so only the two ends
    // are checked: depth -1 first and depth 100 last.
    EXPECT_EQ(names.front(), "Back");
    EXPECT_EQ(names.back(), "WiiStrapScreen");
    EXPECT_FALSE(layout("Menu")->isOpen());
}

TEST_F(ZKGUIManagerTest, CloseTakesEffectAtTheNextUpdateAndAnOpenInTheSameFrameKeepsTheLayoutOpen)
{
    addLayout("Menu", {});
    makeManager();
    send(ZKUIMessageVals::OpenGUI, "Menu");
    EXPECT_EQ(take(), (std::vector<std::string>{"Menu data", "Menu open"}));

    send(ZKUIMessageVals::CloseGUI, "Menu");
    EXPECT_TRUE(layout("Menu")->isOpen());
    // This open arrives before the update that would carry out the close, and cancels it.
    send(ZKUIMessageVals::OpenGUI, "Menu");
    mManager->update();
    EXPECT_TRUE(layout("Menu")->isOpen());
    EXPECT_EQ(take(), (std::vector<std::string>{"Menu data", "Menu input"})) << "new data, no second open";

    send(ZKUIMessageVals::CloseGUI, "Menu");
    // Neither message loads a layout that is not there yet; the lookup below still finds nothing.
    send(ZKUIMessageVals::CloseGUI, "Unloaded");
    send(ZKUIMessageVals::SetGUIData, "Unloaded");
    mManager->update();
    EXPECT_FALSE(layout("Menu")->isOpen());
    EXPECT_EQ(layout("Unloaded"), nullptr);
    // The close is carried out before input is handed out, so the layout gets no "input" in the
    // update that closes it.
    EXPECT_EQ(take(), (std::vector<std::string>{"Menu close"}));
}

TEST_F(ZKGUIManagerTest, TheModalOpenedLastAmongEqualDepthsTakesInputWithTheLayoutsThatUpdateOverIt)
{
    addLayout("Hud", {1.0f});
    // The last flag lets this layout update over a modal, so it keeps getting input while Hud,
    // which lacks it, gets none.
    addLayout("Over", {9.0f, false, false, false, true});
    addLayout("DialogA", {5.0f, true});
    addLayout("DialogB", {5.0f, true});
    makeManager();
    for (char const* name : {"Hud", "Over", "DialogA", "DialogB"})
    {
        send(ZKUIMessageVals::OpenGUI, name);
    }
    EXPECT_EQ(mManager->getTopModalLayout(), layout("DialogB"));
    EXPECT_TRUE(mManager->isPositionOverVisibleLayout(-50, -50)) << "a modal covers the whole screen";
    // Drops the entries made by opening, leaving only those of the next update.
    take();
    mManager->update();
    EXPECT_EQ(take(), (std::vector<std::string>{"Over input", "DialogB input"}));

    send(ZKUIMessageVals::CloseGUI, "DialogB");
    mManager->update();
    EXPECT_EQ(mManager->getTopModalLayout(), layout("DialogA"));
    // DialogA takes over in the very update that closes DialogB, with no frame in between.
    EXPECT_EQ(take(), (std::vector<std::string>{"DialogB close", "Over input", "DialogA input"}));
}

TEST_F(ZKGUIManagerTest, AFullScreenLayoutHidesThePostSceneLayoutsBehindItButNotThePreSceneOnes)
{
    addLayout("Sky", {-2.0f});
    addLayout("Hud", {1.0f});
    addLayout("Screen", {5.0f, false, false, true});
    addLayout("Tip", {7.0f});
    makeManager();
    for (char const* name : {"Sky", "Hud", "Screen", "Tip"})
    {
        send(ZKUIMessageVals::OpenGUI, name);
    }
    EXPECT_TRUE(mManager->isObscuringViewOpen());
    take();
    // Collecting chooses the layouts and the later calls draw them. Sky, at depth -2, belongs to
    // the pass before the scene; the others, with positive depths, belong to the one after it.
    mManager->collectPreGameLayerRendering();
    mManager->collectPostGameLayerRendering();
    mManager->doPreGameLayerRendering();
    mManager->doPostGameLayerRendering();
    // Hud at depth 1 lies behind Screen at 5 and is left out. Tip at 7 is in front, so it is drawn
    // after Screen.
    EXPECT_EQ(take(), (std::vector<std::string>{"Sky draw", "Screen draw", "Tip draw"}));

    send(ZKUIMessageVals::ToggleDrawingGUI, "");
    mManager->collectPostGameLayerRendering();
    EXPECT_FALSE(mManager->hasPostGameLayerRendering());
    mManager->update();
    EXPECT_FALSE(take().empty()) << "layouts still update while drawing is off";
    send(ZKUIMessageVals::ToggleDrawingGUI, "");
    send(ZKUIMessageVals::CloseGUI, "Screen");
    mManager->update();
    EXPECT_FALSE(mManager->isObscuringViewOpen());
    // The selection has to be collected again after Screen closes, or Hud would not be in it.
    mManager->collectPostGameLayerRendering();
    // Discards the close and input entries of the update, so that only draws are compared.
    take();
    mManager->doPostGameLayerRendering();
    EXPECT_EQ(take(), (std::vector<std::string>{"Hud draw", "Tip draw"}));
}

TEST_F(ZKGUIManagerTest, AnExclusiveLayoutHidesLayoutsUpToItsDepthWhichReappearAtTheUpdateAfterItCloses)
{
    addLayout("Hud", {1.0f});
    addLayout("Peer", {4.0f});
    addLayout("Exclusive", {4.0f, false, false, false, false, true});
    addLayout("Front", {6.0f});
    makeManager();
    // Exclusive opens last, so the hiding is seen on layouts that are already open. Peer has the
    // same depth, 4, and is hidden as well; Front at 6 is not.
    for (char const* name : {"Hud", "Peer", "Front", "Exclusive"})
    {
        send(ZKUIMessageVals::OpenGUI, name);
    }
    EXPECT_TRUE(layout("Hud")->isTemporarilyHidden());
    EXPECT_TRUE(layout("Peer")->isTemporarilyHidden());
    EXPECT_FALSE(layout("Front")->isTemporarilyHidden());

    // A layout that finishes closing on its own (as a movie's outro ends) reports it; the others come
    // back at the next update.
    layout("Exclusive")->close();
    EXPECT_TRUE(layout("Hud")->isTemporarilyHidden()) << "not yet";
    // The direct close above reported the change through setVisible, but the hidden layouts are
    // restored only here.
    mManager->update();
    EXPECT_FALSE(layout("Hud")->isTemporarilyHidden());
    EXPECT_FALSE(layout("Peer")->isTemporarilyHidden());
}

TEST_F(ZKGUIManagerTest, BadConfigurationEntriesAndLayoutFilesAreReportedOnceAndSkipped)
{
    // The capture must exist before makeManager, because the two configuration entries are
    // reported while the manager is being built.
    UIReportCapture reports;
    addLayout("Good", {});
    mFiles.emplace_back("", "gui/noname.xml");
    mFiles.emplace_back("NoFile", "");
    mFiles.emplace_back("Unknown", "gui/unknown.xml");
    mFiles.emplace_back("Missing", "gui/missing.xml");
    mFiles.emplace_back("NoGeneral", "gui/nogeneral.xml");
    mResources.maps[u"gui/unknown.xml"] = guiTestLayoutFile("swf", {});
    ZKURefCountedPtr<IZKPropertyMap> const noGeneral = guiTestMap();
    // The type is known, so the factory is asked, but it finds no general section and returns
    // null.
    noGeneral->setProperty(kGUILayoutTypeToken, ZKStringToken("test"), kGUITestBucket);
    mResources.maps[u"gui/nogeneral.xml"] = noGeneral;
    makeManager();
    EXPECT_TRUE(reports.contains("GUIManagerConfig.xml: a GUILayoutFileMapping entry without GUIName"));
    EXPECT_TRUE(reports.contains("GUIManagerConfig.xml: a GUILayoutFileMapping entry without GUIFileName"));
    send(ZKUIMessageVals::OpenGUI, "Unknown");
    send(ZKUIMessageVals::OpenGUI, "Missing");
    send(ZKUIMessageVals::OpenGUI, "NoGeneral");
    send(ZKUIMessageVals::OpenGUI, "Good");
    EXPECT_TRUE(reports.contains("gui/nogeneral.xml has no GUIGeneralData: no test layout is made"));
    EXPECT_TRUE(reports.contains("gui/unknown.xml has an unknown GUILayoutType \"swf\""));
    EXPECT_TRUE(reports.contains("gui/missing.xml of Missing does not load"));
    // Two lines from the configuration and three from the failed opens; Good adds none.
    EXPECT_EQ(reports.lines().size(), 5u);
    // Failed loads leave no entry behind, so Good is the only layout in the list.
    EXPECT_EQ(mManager->getLayouts().size(), 1u);
    EXPECT_TRUE(layout("Good")->isOpen());

    UIReportCapture none;
    // A null configuration is accepted and reported, and the manager is still constructed.
    ZKGUIManager bare(mWindow, mDevice, mBus, mResources, mPointers, nullptr);
    EXPECT_TRUE(none.contains("GUIManagerConfig.xml is missing: only the strap screen can open"));
}

TEST(ZKGUIManagerStrapScreenTest, EachConsoleLanguageHasItsFolderAndOthersFallBackToEnglishWithOneLine)
{
    UIReportCapture reports;
    char const* const folders[] = {"US_JPN", "US_ENG", "US_GER", "US_FRA", "US_SPA", "US_ITA", "US_NED"};
    // The language number is the index into the list, so 0 gives US_JPN and 6 gives US_NED. 7 is
    // the first number past the end and takes the fallback.
    for (unsigned int language = 0; language < 7; ++language)
    {
        EXPECT_STREQ(ZKGUIManager::strapScreenFolder(language), folders[language]);
    }
    EXPECT_TRUE(reports.lines().empty());
    EXPECT_STREQ(ZKGUIManager::strapScreenFolder(7), "US_ENG");
    ASSERT_EQ(reports.lines().size(), 1u);
    EXPECT_EQ(reports.lines()[0], "*** Unsupported language detected, defaulting to [ ENGLISH ]\n");
}
} // namespace
