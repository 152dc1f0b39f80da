// The animal import list over an exporter of the test's own: the options listed, an imported
// animal shown on the info screen, options that import nothing or do not exist, and the way back.
#include "game/gui/screens/QXGUIAnimalImportListener.h"
#include "core/string/ZKUnicodeString.h"
#include "game/gui/AnimalScreensTestSupport.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/photo/IQXAnimalExporter.h"
#include "game/photo/IQXAnimalImportOption.h"

#include <algorithm>
#include <deque>

namespace
{
// An option that imports a given GUID (0 for nothing).
class TestImportOption : public IQXAnimalImportOption
{
public:
    TestImportOption(char16_t const* name, unsigned int imports) : mName(name), mImports(imports) {}
    ZKUnicodeString const& getDisplayName() const override { return mName; }
    unsigned int getThumbnailGUID() const override { return 0; }
    unsigned int importAnimal() override
    {
        // The call is counted even when the option yields 0, so a test can tell an option that was
        // asked and gave nothing from one that was not reached.
        ++imported;
        return mImports;
    }

    int imported = 0;

private:
    ZKUnicodeString mName;
    unsigned int mImports;
};

// Offers its options to every family and counts what it is asked.
class TestExporter : public IQXAnimalExporter
{
public:
    bool isValid() const override { return true; }
    bool hasExistingFile(ZKURefCountedPtr<IZKPropertyMap>) override { return false; }
    bool exportAnimal(ZKURefCountedPtr<IZKPropertyMap>, ZKURefCountedPtr<ZKRTexture>) override
    {
        return false;
    }
    void loadImportOptions(ZKStringToken const&, std::vector<IQXAnimalImportOption*>& out) override
    {
        // The list receives pointers to the deque's own elements. The exporter goes on owning
        // them, so an option must not be removed while a listener still holds the list.
        for (TestImportOption& option : options)
            out.push_back(&option);
    }
    void destroyImportOptions(std::vector<IQXAnimalImportOption*>& out) override
    {
        // The count is taken before clear(), which would leave a size of 0. Nothing is deleted
        // here, because the pointers lead into options.
        destroyed += out.size();
        out.clear();
    }
    void showExportFolder() override { ++folderShown; }
    bool import(ZKUnicodeString const&, ZKStringToken const&) override { return false; }

    // A deque keeps its elements in place when emplace_back adds another, so pointers already
    // handed out by loadImportOptions stay valid.
    std::deque<TestImportOption> options;
    unsigned long destroyed = 0;
    int folderShown = 0;
};

class QXGUIAnimalImportListenerTest : public AnimalScreensTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below use its gui and screens.
        AnimalScreensTest::SetUp();
        gui.layouts["AnimalGallery"] = &layout;
        gui.layouts["AnimalInfoScreen"] = &infoLayout;
        // The order gives the slot numbers: slot 0 is Pip, which yields the GUID 90001, and slot 1
        // is Dot, which yields 0.
        exporter.options.emplace_back(u"Pip", 90001u);
        exporter.options.emplace_back(u"Dot", 0u);
        QXGUI3DAnimalViewHandlerParams const& params = *screens.getViewHandlerParams();
        // The family is set before the activation message, since the list is filled on opening and
        // names this family in its first command.
        params.preparer.setCurrentFamily(ZKStringToken("StrongHoofed"));
        import.emplace(params, QXGUIAnimalImportListener::Services{gui, infoScreen, exporter,
                                                                   screens.getAnimalCap(), ranks, animals});
        import->processMessage(ZKUMessage(QXMessageTypes::ActivateAnimalImportScreen));
    }
    void TearDown() override
    {
        // The pen is emptied and the listener destroyed while the base fixture still stands,
        // because the listener was built from its gui, info screen and pen.
        screens.getViewPreparer()->unprepareAnimalViewSetting();
        import.reset();
        AnimalScreensTest::TearDown();
    }
    // A call without a slot passes nullopt on. The listener then reports the option number as the
    // size of the list, one past the last slot.
    void choose(char const* action, std::optional<unsigned int> slot = std::nullopt)
    {
        act(QXMessageTypes::AnimalGalleryGUIAction, action, slot);
    }

    // The exporter and both layouts are declared before import. Members are destroyed in reverse
    // order, so they outlive the listener that works with them.
    TestExporter exporter;
    ScreenTestLayout layout;
    ScreenTestLayout infoLayout;
    std::optional<QXGUIAnimalImportListener> import;
};
} // namespace

TEST_F(QXGUIAnimalImportListenerTest, OpeningListsTheOptionsForTheFamilyOnShow)
{
    EXPECT_TRUE(import->isActive());
    // The whole log is compared, so a changed order or one extra command fails the test. The two
    // items come in the exporter's order, between the context and the closing updateUI().
    EXPECT_EQ(layout.commands,
              (std::vector<std::string>{"setAnimalLayoutData(StrongHoofed,,{id:AN_STRONGHOOFED_IMPORT})",
                                        "setCurrentContext(1)", "addImportItem(Pip,)", "addImportItem(Dot,)",
                                        "updateUI()"}));
}

// An imported animal is shown from the gallery repository; an option that imports nothing, or one
// the list does not have, shows nothing.
TEST_F(QXGUIAnimalImportListenerTest, OnlyAnImportThatYieldsAnAnimalShowsItsInfoScreen)
{
    // The stored animal has the GUID that Pip's import returns, so the info screen has a record to
    // show once slot 0 is chosen.
    addAnimal({90001, u"Pip", 2});
    std::size_t const reports = start.writer.lines.size();
    // Three choices that must show nothing: slot 1 exists but yields 0, slot 5 is past the end,
    // and the last names no slot at all.
    choose("ImportSlotSelected", 1u);
    choose("ImportSlotSelected", 5u);
    choose("ImportSlotSelected");
    EXPECT_EQ(exporter.options[1].imported, 1);
    EXPECT_FALSE(infoScreen.isOpen());
    EXPECT_TRUE(infoLayout.commands.empty());
    // Three choices leave two reports. Dot's empty import is not reported, and the missing slot
    // reads as 2, the size of the list.
    EXPECT_EQ(reportsSince(reports),
              (std::vector<std::string>{"Animal import: no option 5 among 2; ignored.",
                                        "Animal import: no option 2 among 2; ignored."}));
    choose("ImportSlotSelected", 0u);
    EXPECT_EQ(exporter.options[0].imported, 1);
    EXPECT_TRUE(infoScreen.isOpen());
    // The test stops here on an empty log, because front() and back() need an element.
    ASSERT_FALSE(infoLayout.commands.empty());
    EXPECT_EQ(infoLayout.commands.front(), "setContext(0)");
    EXPECT_EQ(infoLayout.commands[1], "setAnimalInfo(Pip,2,,0)");
    // The success command comes last, after the screen has been given its context and the animal.
    EXPECT_EQ(infoLayout.commands.back(), "importSucceeded()");
}

// Closing the info screen leaves the list while the family has room; "backClicked" gives the options
// back and brings the gallery again.
TEST_F(QXGUIAnimalImportListenerTest, ClosingTheInfoScreenKeepsTheListAndBackReturnsToTheGallery)
{
    addAnimal({90001, u"Pip", 2});
    choose("ImportSlotSelected", 0u);
    // The folder is asked for while the info screen is still open, which shows that the list goes
    // on handling its actions underneath.
    choose("ShowExportFolder");
    EXPECT_EQ(exporter.folderShown, 1);
    // This is the condition for the list to stay: with a full family the checks below would not
    // describe the same case.
    ASSERT_FALSE(screens.getAnimalCap().isFull(ZKStringToken("StrongHoofed")));
    act(QXMessageTypes::AnimalInfoAction, "Back");
    EXPECT_FALSE(infoScreen.isOpen());
    EXPECT_TRUE(import->isActive());
    // Listening starts after the info screen has closed, so the messages of that step stay out of
    // the comparison below.
    HeardMessages heard(bus, {ZKUIMessageVals::CloseGUI, QXMessageTypes::ActivateAnimalGalleryScreen});
    choose("backClicked");
    EXPECT_FALSE(import->isActive());
    // Both options, Pip and Dot, went back through destroyImportOptions in the course of closing.
    EXPECT_EQ(exporter.destroyed, 2u);
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{ZKUIMessageVals::CloseGUI,
                                                      QXMessageTypes::ActivateAnimalGalleryScreen}));
}
