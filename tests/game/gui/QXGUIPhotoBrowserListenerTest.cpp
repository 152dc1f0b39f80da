// The photo browser: the exhibit's photos and the zoo's gallery, a filter's photos, the export and
// leaving the gallery; and the photo references the movie shows them by.
#include "game/gui/screens/QXGUIPhotoBrowserListener.h"

#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUIPhotoUtilities.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/photo/QXPhotoRegistry.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKPhotoExporter.h"
#include "resource/ZKNullPhoto.h"
#include "resource/ZKPhotoInfo.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A photo of no picture with its own label and favourite mark.
class BrowserTestPhoto : public ZKNullPhoto
{
public:
    BrowserTestPhoto(unsigned int id, char16_t const* label, bool favorite) : mId(id)
    {
        mInfo.setLabel(ZKUnicodeString(label));
        mInfo.setFavorite(favorite);
    }
    unsigned int getId() const override { return mId; }
    IZKPhotoInfo& getPhotoInfo() override { return mInfo; }
    IZKPhotoInfo const& getPhotoInfo() const override { return mInfo; }

private:
    unsigned int mId;
    ZKPhotoInfo mInfo;
};

class BrowserTestCounter : public IQXCounter
{
public:
    int getCount(CountType type) const override { return type == kGalleryPhotos ? 50 : 10; }
};

// Exports every photo it is given when valid, and notes the ids.
class BrowserTestExporter : public IZKPhotoExporter
{
public:
    bool isValid() const override { return valid; }
    bool exportPhoto(IZKPhoto& photo) override
    {
        exported.push_back(photo.getId());
        return valid;
    }
    void showExportFolder() override { ++foldersShown; }

    bool valid = false;
    std::vector<unsigned int> exported;
    int foldersShown = 0;
};

class QXGUIPhotoBrowserListenerTest : public GameAppBusTest
{
protected:
    ~QXGUIPhotoBrowserListenerTest() override { QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow); }

    // Ids 3, 1 and 2, the middle one a favourite.
    void addThreePhotos()
    {
        mRegistry.addPhoto(new BrowserTestPhoto(3, u"Cub", false));
        mRegistry.addPhoto(new BrowserTestPhoto(1, u"Apple tree", false));
        mRegistry.addPhoto(new BrowserTestPhoto(2, u"Bath", true));
    }
    void photoAction(char const* action, unsigned int id)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
        map->setProperty(kPhotoIDToken, id, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::PhotoAction, map));
    }
    void filter(int id)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIListboxContentFilterIDToken, id, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::PhotoAction, map));
    }
    std::vector<std::string> takeCommands()
    {
        std::vector<std::string> commands;
        commands.swap(mLayout.commands);
        return commands;
    }

    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    // Before the browser, which looks its layout up as it is built.
    bool const mLayoutAdded = (mGUI.layouts["PhotoBrowser"] = &mLayout) != nullptr;
    ScreenTestEconomy mEconomy;
    ZKStringToken mFamily{"StrongHoofed"};
    QXGUIRankUpdater mRanks{mEconomy, mEconomy, mFamily};
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    QXPhotoRegistry mRegistry;
    BrowserTestCounter mCounter;
    BrowserTestExporter mExporter;
    QXGUIPhotoBrowserListener mBrowser{mBus,
                                       {mGUI, mRegistry, mRanks, *mFlow, mCounter, mRegistry, mExporter}};
};

std::string const kApple = "addPhoto(img://photo/1/0,img://photo/1/1,Apple tree,1,false,false)";
std::string const kBath = "addPhoto(img://photo/2/0,img://photo/2/1,Bath,2,false,true)";
std::string const kCub = "addPhoto(img://photo/3/0,img://photo/3/1,Cub,3,false,false)";
} // namespace

TEST_F(QXGUIPhotoBrowserListenerTest, TheGalleryAndTheExhibitShowTheirPhotosByLabelAndTheirSlotTotals)
{
    addThreePhotos();
    struct Case
    {
        char const* name;
        unsigned int activation;
        bool exporterValid;
        std::vector<std::string> commands;
    } const cases[] = {
        {"gallery",
         QXMessageTypes::ActivatePhotoGallery,
         false,
         {"setContext(0)", kApple, kBath, kCub, "setTotalPhotoSlots(50)", "updateUI()"}},
        {"gallery with an exporter",
         QXMessageTypes::ActivatePhotoGallery,
         true,
         {"showExportButton()", "setContext(0)", kApple, kBath, kCub, "setTotalPhotoSlots(50)",
          "updateUI()"}},
        {"exhibit",
         QXMessageTypes::ActivatePhotoBrowser,
         true,
         {"setContext(1)", "setExhibitMode(true)", kApple, kBath, kCub, "setAnimalLayoutData(StrongHoofed,,)",
          "setTotalPhotoSlots(10)", "updateUI()"}},
    };
    for (Case const& c : cases)
    {
        mExporter.valid = c.exporterValid;
        mLayout.open = false;
        HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
        mBus.dispatchMessage(ZKUMessage(c.activation));
        EXPECT_EQ(takeCommands(), c.commands) << c.name;
        mLayout.open = true;
        mBus.dispatchMessage(ZKUMessage(c.activation));
        EXPECT_EQ(takeCommands(), c.commands) << c.name << ": the photos are sent again";
        EXPECT_EQ(opened.types.size(), 1u) << c.name << ": an open browser is not opened again";
    }
}

TEST_F(QXGUIPhotoBrowserListenerTest, AFilterSendsItsPhotosThenUpdatesAndAnEmptyAlbumSendsNone)
{
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivatePhotoGallery));
    EXPECT_EQ(takeCommands(),
              (std::vector<std::string>{"setContext(0)", "setTotalPhotoSlots(50)", "updateUI()"}));
    filter(1);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"updateUI()"}));

    addThreePhotos();
    struct Case
    {
        int filter;
        std::vector<std::string> commands;
    } const cases[] = {
        {0, {kApple, kBath, kCub, "updateUI()"}},
        {1, {kCub, kBath, kApple, "updateUI()"}},
        {2, {kBath, "updateUI()"}},
        {7, {"updateUI()"}},
        {-1, {"updateUI()"}},
    };
    for (Case const& c : cases)
    {
        filter(c.filter);
        EXPECT_EQ(takeCommands(), c.commands) << "filter " << c.filter << ": no slot total is re-sent";
    }
}

TEST_F(QXGUIPhotoBrowserListenerTest, OnlyAPhotoTheAlbumHoldsIsExportedAndAFailedExportLeavesTheExhibitModeOn)
{
    addThreePhotos();
    mExporter.valid = true;
    photoAction("Export", 2);
    photoAction("Export", 99);
    photoAction("ShowExportFolder", 0);
    photoAction("Favorite", 2);
    EXPECT_EQ(mExporter.exported, (std::vector<unsigned int>{2}));
    EXPECT_EQ(mExporter.foldersShown, 1);
    EXPECT_EQ(takeCommands(),
              (std::vector<std::string>{"showExportResult(true)", "showExportResult(false)"}));

    // The exhibit mode shares the export result's argument.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivatePhotoBrowser));
    ASSERT_GE(mLayout.commands.size(), 2u);
    EXPECT_EQ(mLayout.commands[1], "setExhibitMode(true)");
}

TEST_F(QXGUIPhotoBrowserListenerTest, LeavingTheGalleryGoesBackToTheZooHubOnlyFromThePhotosState)
{
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum from;
        unsigned long stories;
        QXGUIStateIDs::QXGUIStateIDTypesEnum to;
    } const cases[] = {
        {QXGUIStateIDs::kPhotos, 1, QXGUIStateIDs::kZooHub},
        {QXGUIStateIDs::kFamilyHub, 0, QXGUIStateIDs::kFamilyHub},
    };
    for (Case const& c : cases)
    {
        mFlow->setCurrentState(c.from);
        SentMaps stories(mBus, {ZKAMsg::StartStory});
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoGalleryExited));
        ASSERT_EQ(stories.sent.size(), c.stories) << c.from;
        if (c.stories > 0)
        {
            EXPECT_EQ(stories.sent[0].second->getStringToken(kStoryIDToken),
                      ZKStringToken("TransitionToZooHub"));
        }
        EXPECT_EQ(mFlow->getCurrentState()->getID(), c.to);
    }
}

TEST_F(QXGUIPhotoBrowserListenerTest, WithoutItsLayoutTheBrowserSendsNothingButStillOpensAndExports)
{
    ScreenTestGUIManager none;
    QXGUIPhotoBrowserListener const lost(mBus,
                                         {none, mRegistry, mRanks, *mFlow, mCounter, mRegistry, mExporter});
    addThreePhotos();
    mExporter.valid = true;
    HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivatePhotoBrowser));
    photoAction("Export", 3);
    EXPECT_EQ(opened.types.size(), 2u) << "both browsers open the layout by name";
    EXPECT_EQ(mExporter.exported, (std::vector<unsigned int>{3, 3}));
}

TEST(QXGUIPhotoUtilitiesTest, APhotosThumbnailReferenceDiffersFromTheWholePhotosOnlyInTheLastNumber)
{
    struct Case
    {
        unsigned int id;
        char const* whole;
        char const* thumbnail;
    } const cases[] = {
        {7, "img://photo/7/0", "img://photo/7/1"},
        {0x80000001u, "img://photo/2147483649/0", "img://photo/2147483649/1"},
    };
    for (Case const& c : cases)
    {
        BrowserTestPhoto const photo(c.id, u"", false);
        ZKString whole;
        ZKString thumbnail;
        QXGUIPhotoUtilities::createGUIReferenceForPhoto(photo, false, whole);
        QXGUIPhotoUtilities::createGUIReferenceForPhoto(photo, true, thumbnail);
        EXPECT_STREQ(whole.c_str(), c.whole);
        EXPECT_STREQ(thumbnail.c_str(), c.thumbnail);
    }
}
