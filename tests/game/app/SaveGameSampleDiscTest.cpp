// Save games on the program's services over the sample disc and the flash-storage stand-in: the
// files made before the game starts, a zoo saved and loaded again (also by a second program on the
// same storage), damaged files, storage failures and their dialogs.
#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/string/ZKString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "game/photo/QXPhotoSystem.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "game/setting/QXZooData.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "game/setting/save/QXSavedUserSettings.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "resource/ZKAGameState.h"
#include "resource/IZKGameDataSaver.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/IZKStreamWriter.h"
#include "resource/ZKAGameUserSettings.h"
#include "sound/IZKSoundManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include "console/NAND.h"
#include "support/RecordingErrorHandler.h"
#include "console/OS.h"

#include "flashkit/GFxMovieRoot.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/IZKGUIManager.h"
#include "game/gui/QXUIManager.h"
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Shared by the tests that unlock a family and then look for it in a zoo or an index. The name
// must be one the sample disc holds, or the search below finds nothing.
ZKStringToken const kSaveGameDiscFamily("StrongHoofed");
// The animal families the sample disc holds.
constexpr std::size_t kSaveGameDiscFamilies = 11;

// Whether a list of families holds the sample family, unlocked.
bool saveGameDiscFamilyUnlocked(QXZooData::FamilySnapshot const& families)
{
    // Both conditions have to hold for the same element, so a listed but locked family gives
    // false, and so does an empty list.
    return std::ranges::any_of(families, [](QXBasicAnimalFamily const& family)
                               { return family.getFamilyName() == kSaveGameDiscFamily && family.isUnlocked(); });
}

// Turns the game's wide text into something the checks can compare and print. The result is built
// from a C string, so it owns its characters after the local string is gone and ends at the first
// NUL.
std::string saveGameDiscNarrow(ZKUnicodeString const& text)
{
    ZKString narrow;
    narrow.convert(text.c_str());
    return narrow.c_str();
}

// Each call gives a new empty map, so one test step cannot see the keys of another. The tests fill
// it as input, or load it empty with version 0 to put an object back to its new-game state.
ZKURefCountedPtr<IZKPropertyMap> saveGameDiscMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The storage dialogs the serializer opens or changes, and whether the game may enter the zoo.
class SaveGameDiscDialogs : public ZKUListener
{
public:
    // The five types subscribed here, the five in the destructor's list and the branches of
    // processMessage belong together. A type added here without its own branch falls through to
    // the cast to a property map message.
    explicit SaveGameDiscDialogs(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageActivate, this);
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageUpdateContents, this);
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageDeactivate, this);
        bus.subscribeToMessage(ZKAMsg::EnterZoo, this);
        bus.subscribeToMessage(ZKAMsg::SendDelayedMessage, this);
    }
    // Takes the listener off the bus while it still exists. The bus has to outlive this object,
    // which Program ensures by declaring the dialogs after the services.
    ~SaveGameDiscDialogs() override
    {
        for (unsigned int type : {QXMessageTypes::ErrorMessageActivate, QXMessageTypes::ErrorMessageUpdateContents,
                                  QXMessageTypes::ErrorMessageDeactivate, ZKAMsg::EnterZoo, ZKAMsg::SendDelayedMessage})
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    // Sorts messages by type: entering the zoo and closing a dialog are only counted, a delayed
    // message leaves its delay, and opening or changing a dialog adds one line to texts.
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::EnterZoo)
        {
            ++enteredZoo;
            return;
        }
        if (type == QXMessageTypes::ErrorMessageDeactivate)
        {
            ++closed;
            return;
        }
        // The cast is unchecked and relies on the two map-less branches above having returned. The
        // three types that get this far are read as property map messages.
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        if (type == ZKAMsg::SendDelayedMessage)
        {
            // A delayed message without a delay is recorded as -1, so it still shows up in the
            // list and cannot pass for an expected delay such as 250.
            delays.push_back(map->getInt(kDelayToken, -1));
            return;
        }
        // Folds a dialog into one string, the text first and then each button label in brackets,
        // in button order. An out-of-space dialog becomes "{id:PLWII_OUTOFSPACE} [{id:PLWII_OK}]",
        // while one without buttons is the bare text. The label vector is dereferenced without a
        // check, so the message must carry one even when it is empty.
        std::string shown = saveGameDiscNarrow(map->getUnicodeString(kErrorTextToken, ZKUnicodeString()));
        for (PropertyTypeValuePair const& label : *map->getPropertyVector(kGUIActionToForceParametersToken))
        {
            shown += " [" + saveGameDiscNarrow(label.value->get<ZKUnicodeString>()) + "]";
        }
        texts.push_back(shown);
    }

    // Opened and changed dialogs go into the same list in order of arrival, so back() is what the
    // player would be looking at last. Tests clear it between steps to check one step alone.
    std::vector<std::string> texts;
    std::vector<int> delays;
    int enteredZoo = 0;
    int closed = 0;
};

// The program's services on flash storage that outlives them, so a second program finds the first
// one's files.
class SaveGameSampleDiscTest : public ::testing::Test
{
protected:
    // The console's home directory is an absolute path. Its leading slash is cut off because
    // joining an absolute path to a folder would drop the folder, and the result would point
    // outside the test's storage.
    std::filesystem::path home() const
    {
        char path[kNANDHomeDirCapacity];
        NANDGetHomeDir(path);
        return mFlash.path() / std::string(path).substr(1);
    }
    // A file that cannot be opened reads as an empty string, so a size of 0 stands for both an
    // absent and an empty file. Tests that need to tell them apart ask the file system.
    std::string fileBytes(char const* name) const
    {
        std::ifstream in(home() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes to the host folder directly, past the console's file calls and their faults and
    // quota. The stream is a temporary that closes at the end of the statement, so the bytes are
    // there for the next read.
    void writeBytes(char const* name, std::string const& bytes) const
    {
        std::ofstream(home() / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The program's services over this test's flash storage.
    struct Program
    {
        // The order matters. The storage root is set before the services exist, because they
        // already look at the storage while starting up. The dialog recorder comes last, so
        // whatever start-up itself shows is not in its lists.
        explicit Program(StandInFolder const& flash)
        {
            NANDStandInSetRoot(flash.path().string().c_str());
            services.emplace(start.args, start.writer, start.factoryFactory, start.serviceFactory);
            // The main menu's choice of slot 0: on storage without the index yet, a new zoo.
            char home[kNANDHomeDirCapacity];
            // The index file decides between the two starts: with it, slot 0 is loaded as a saved
            // zoo, and without it the starting instances of a new game are loaded. This is how a
            // second Program on the same folder picks up the first one's zoo.
            NANDGetHomeDir(home);
            if (std::filesystem::exists(flash.path() / std::string(home).substr(1) / "ZooIndex"))
                loadSlotZeroZoo(*services);
            else
                services->getSettingManager().getInstanceDataManager().loadGameStartingInstancesConfig();
            saves = &services->getSaveGameSystem();
            dialogs.emplace(services->getMessageHandler());
        }
        // Prepares the files; when some are missing, creates them as the delayed message would.
        void prepareAndCreate()
        {
            // A false result leaves the creation to a delayed message. Sending that message here
            // makes the files at once, so tests need not run the clock. When the files are all
            // there, nothing is sent.
            if (!saves->getSerializer().prepareSaveData())
            {
                services->getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::CreateGameFilesNow));
            }
        }
        // Searches every line written since this program started, and lines are never removed. A
        // match proves the text was written at some point, not that the latest step wrote it.
        bool reported(std::string const& text) const
        {
            return std::ranges::any_of(start.writer.lines, [&](std::string const& line)
                                       { return line.find(text) != std::string::npos; });
        }

        // The order of these members is the order of their lifetimes. The services are built from
        // start's arguments, writer and factories, and the dialogs listen on the services' bus.
        // Destruction runs backwards, so the recorder unsubscribes from a live bus and the
        // services go before what they were built from. The saves pointer refers into the services
        // and owns nothing.
        SampleDiscServices start;
        std::optional<QXServiceLayer> services;
        QXSaveGameSystem* saves = nullptr;
        std::optional<SaveGameDiscDialogs> dialogs;
    };

    void TearDown() override
    {
        // The fault and the quota are set through free functions and are not tied to a test
        // object. Resetting them here also covers a test that stopped early at a failed assertion,
        // so the next one starts with working, roomy storage.
        NANDStandInClearFault();
        NANDStandInSetQuota(0x7FFFFFFF, 0x7FFFFFFF);
    }

    // Belongs to the test and not to a Program, so files stay when a Program ends and the next one
    // in the same test finds them.
    StandInFolder mFlash;
};

// The zoo data file's blocks, in order, from the compound block behind the file-version block.
std::vector<int> saveGameDiscBlockTypes(std::string const& bytes)
{
    // Numbers in the save files are stored with the highest byte first. The cast to unsigned char
    // keeps bytes from 0x80 up from turning negative before they are shifted.
    auto const u16at = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]));
    };
    auto const u32at = [&](std::size_t at) {
        return (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    std::vector<int> types;
    // The magic fills bytes 0 to 3 and the file-version block bytes 4 to 17, which is 6 bytes of
    // type and size plus 8 of content. The compound block therefore starts at 18 with its type,
    // which must be 1, then its size at 20 and its version at 24. A shorter file or another type
    // gives an empty list.
    if (bytes.size() < 28 || u16at(18) != 1)
    {
        return types;
    }
    // A block's size counts what follows the size field, version included. The compound's content
    // thus begins at 24, and its first inner block at 28, behind the 4-byte version.
    std::size_t const end = 24 + u32at(20);
    // Each inner block has a 2-byte type, a 4-byte size and that many bytes of content, so a block
    // of size 20 at 28 is followed by one at 28 + 6 + 20 = 54. The walk stops when 10 bytes of
    // type, size and version no longer fit in the compound or in the file. A step is at least 6
    // bytes, so even a size of 0 moves on.
    for (std::size_t at = 28; at + 10 <= end && at + 10 <= bytes.size(); at += 6 + u32at(at + 2))
    {
        types.push_back(u16at(at));
    }
    return types;
}
} // namespace

TEST_F(SaveGameSampleDiscTest, EmptyStorageGetsItsFilesAndBannerBehindTheCreatingDialogThenTheZoo)
{
    Program program(mFlash);
    // False does not mean failure here: the notice is up and the creation is queued with a delay
    // of 250. The checks before the dispatch show that the zoo stays closed until then.
    EXPECT_FALSE(program.saves->getSerializer().prepareSaveData());
    EXPECT_EQ(program.dialogs->texts, (std::vector<std::string>{"{id:PLWII_CREATINGDATA}"}));
    EXPECT_EQ(program.dialogs->delays, (std::vector<int>{250}));
    EXPECT_EQ(program.dialogs->enteredZoo, 0) << "the creation waits for the delayed message";
    program.services->getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::CreateGameFilesNow));
    EXPECT_EQ(program.dialogs->enteredZoo, 1);
    EXPECT_EQ(program.dialogs->closed, 1);

    struct Expected
    {
        char const* name;
        std::size_t size;
    };
    // Three files per slot and two shared ones, each checked at its full size. A new file already
    // takes all its room and begins with the magic and twelve zero bytes, so it holds no game yet.
    for (Expected const& file : {Expected{"ZooIndex", 0x4000}, Expected{"Locale", 1024}, Expected{"ZooInfo0", 0xFC000},
                                 Expected{"ZooPhot0", 0xE0000}, Expected{"ZooThmb0", 0x140000},
                                 Expected{"ZooInfo1", 0xFC000}, Expected{"ZooPhot1", 0xE0000},
                                 Expected{"ZooThmb1", 0x140000}, Expected{"ZooInfo2", 0xFC000},
                                 Expected{"ZooPhot2", 0xE0000}, Expected{"ZooThmb2", 0x140000}})
    {
        std::string const bytes = fileBytes(file.name);
        EXPECT_EQ(bytes.size(), file.size) << file.name;
        EXPECT_EQ(bytes.substr(0, 16), std::string("10KZ") + std::string(12, '\0')) << file.name;
    }
    std::string const banner = fileBytes("banner.bin");
    // An assertion and not an expectation, since substr throws when it starts past the end of a
    // shorter string. The size is a 160-byte header, a 24576-byte texture and four pictures of
    // 4608 bytes: 160 + 24576 + 18432 = 43168.
    ASSERT_EQ(banner.size(), 43168u);
    std::string const title = banner.substr(32, 16);
    // The title is stored as two bytes a character, high byte first, so eight letters take 16
    // bytes. The explicit length is needed because the literal starts with a NUL and would
    // otherwise give an empty string.
    EXPECT_EQ(title, std::string("\0P\0e\0l\0l\0a\0m\0o\0r", 16));
    EXPECT_NE(banner.substr(160, 24576), std::string(24576, '\0')) << "the banner texture's texels";
    // Compares the first of the four small pictures with the last, which lies three pictures
    // further on.
    EXPECT_EQ(banner.substr(160 + 24576, 4608), banner.substr(160 + 24576 + 3 * 4608, 4608));
    EXPECT_TRUE(program.reported("Save files created: 12 [ZooIndex, Locale, ZooInfo0, ZooPhot0, ZooThmb0, "
                                 "ZooInfo1, ZooPhot1, ZooThmb1, ZooInfo2, ZooPhot2, ZooThmb2, banner.bin], "
                                 "9863168 bytes"));
    EXPECT_EQ(program.services->getReportCount(), 0u);

    // Everything there at full size: nothing to show, the game goes on at once.
    program.dialogs->texts.clear();
    EXPECT_TRUE(program.saves->getSerializer().prepareSaveData());
    EXPECT_TRUE(program.dialogs->texts.empty());
}

// The story's moves wait for the save files: the game state has them prepared at start-up and lets
// the story go on (one "GoToStoryState" with the story asked for) only once they are all there; with
// the files present it goes on at once, in this program and the next.
TEST_F(SaveGameSampleDiscTest, TheGameStateLetsTheStoryGoOnOnceTheSaveFilesArePrepared)
{
    // Keeps the story name of each move in order, so a test sees both how many moves were made and
    // where they led. It unsubscribes in its destructor and must therefore go before the program
    // whose bus it uses.
    class StoryMoves : public ZKUListener
    {
    public:
        explicit StoryMoves(IZKUMessageHandler& bus) : ZKUListener(bus)
        {
            bus.subscribeToMessage(ZKAMsg::GoToStoryState, this);
        }
        ~StoryMoves() override { getMessageHandler().unsubscribeToMessage(ZKAMsg::GoToStoryState, this); }
        void processMessage(ZKUMessage const& message) override
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
            stories.push_back(map->getStringToken(kStoryIDToken).getStr().c_str());
        }
        std::vector<std::string> stories;
    };
    // Asks for the save files on behalf of a story, as a story change would, then runs the bus
    // once before the test looks at the recorded moves.
    auto const prepare = [](Program& program, char const* story)
    {
        program.services->getMessageHandler().dispatchMessage(
            ZKUStringTokenMessage(ZKAMsg::PrepareSaveData, ZKStringToken(story)));
        program.services->getMessageHandler().update();
    };
    {
        Program program(mFlash);
        ZKAGameState const& state = program.services->getGameState();
        EXPECT_EQ(state.getState(), ZKAGameState::kPreparingSaveData) << "start-up found no files";
        EXPECT_EQ(fileBytes("ZooIndex").size(), 0u);
        StoryMoves const moves(program.services->getMessageHandler());
        // The story asked for while files are being prepared is remembered, not dropped: no move
        // is sent yet, and the one sent after the creation still names "MainMenu".
        prepare(program, "MainMenu");
        EXPECT_TRUE(moves.stories.empty()) << "still waiting for the files";
        program.services->getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::CreateGameFilesNow));
        program.services->getMessageHandler().update();
        EXPECT_EQ(state.getState(), ZKAGameState::kStoryStateAdvanced);
        EXPECT_EQ(moves.stories, (std::vector<std::string>{"MainMenu"}));
        EXPECT_EQ(fileBytes("ZooIndex").size(), 0x4000u);
        prepare(program, "SampleOpening");
        EXPECT_EQ(moves.stories, (std::vector<std::string>{"MainMenu", "SampleOpening"}));
        // The recorder began listening after start-up, so it has not seen what start-up showed. An
        // empty list means that neither the creation nor the second request opened a further
        // dialog.
        EXPECT_TRUE(program.dialogs->texts.empty());
    }
    Program next(mFlash);
    EXPECT_EQ(next.services->getGameState().getState(), ZKAGameState::kStoryStateAdvanced);
    EXPECT_EQ(next.services->getReportCount(), 0u);
}

// A full save writes the zoo data before the index; a second program on the same storage loads
// slot 0 at start-up instead of the new game.
TEST_F(SaveGameSampleDiscTest, ASavedZooLoadsAgainInTheSameProgramAndTheNext)
{
    {
        // The inner scope ends this program before the second one starts, so the two share only
        // the files on the storage.
        Program first(mFlash);
        first.prepareAndCreate();
        QXZooData& zoo = first.services->getZooData();
        ZKURefCountedPtr<IZKPropertyMap> const named = saveGameDiscMap();
        named->setProperty(kZooNameToken, ZKUnicodeString(u"Hilltop Zoo"), kAllocBucketGeneral);
        // The second argument is the file version the map is read as. Version 11 is the one the
        // zoo data file itself carries, as the 0x0B in its first bytes shows below.
        zoo.loadFromPropertyMap(*named, 11);
        first.services->getAnimalGameData().unlockFamily(kSaveGameDiscFamily);
        first.saves->getTutorialShown().setShown();
        // Creating the files does not fill a slot. The slot counts as empty until a save has
        // succeeded, although its files already have their full size.
        EXPECT_TRUE(first.saves->getManager().slotIsEmpty());
        first.saves->getManager().save();
        EXPECT_FALSE(first.saves->getManager().slotIsEmpty());
        EXPECT_EQ(saveGameDiscNarrow(first.saves->getIndex().getSaveGameZooName(0)), "Hilltop Zoo");
        EXPECT_EQ(first.saves->getIndex().getAnimalFamilyList(0).size(), kSaveGameDiscFamilies);
        EXPECT_TRUE(saveGameDiscFamilyUnlocked(first.saves->getIndex().getAnimalFamilyList(0)));

        std::string const bytes = fileBytes("ZooInfo0");
        EXPECT_EQ(bytes.size(), 0xFC000u);
        // After the magic comes the file-version block: type 4, size 8, block version 2, file
        // version 11. The literal holds NULs, so its length of 18 is given explicitly.
        EXPECT_EQ(bytes.substr(0, 18), std::string("10KZ\0\x04\0\0\0\x08\0\0\0\x02\0\0\0\x0B", 18));
        EXPECT_EQ(saveGameDiscBlockTypes(bytes), (std::vector<int>{7, 15, 2, 6, 5, 14, 16, 18}));

        // Back to a new game's state, then the slot's game again.
        zoo.loadFromPropertyMap(*saveGameDiscMap(), 0);
        first.saves->getTutorialShown().loadFromPropertyMap(*saveGameDiscMap(), 0);
        EXPECT_TRUE(first.saves->getManager().load());
        EXPECT_EQ(saveGameDiscNarrow(zoo.getZooName()), "Hilltop Zoo");
        EXPECT_TRUE(saveGameDiscFamilyUnlocked(zoo.getAnimalFamilyList()));
        EXPECT_TRUE(first.saves->getTutorialShown().wasShown());
        EXPECT_EQ(first.services->getReportCount(), 0u);
    }
    // No explicit load follows. Building the program finds the index and loads slot 0, so the
    // checks below look at the result of start-up alone.
    Program second(mFlash);
    EXPECT_TRUE(second.reported("Save game: slot 0 loaded: zoo \"Hilltop Zoo\", "));
    EXPECT_EQ(saveGameDiscNarrow(second.services->getZooData().getZooName()), "Hilltop Zoo");
    EXPECT_TRUE(saveGameDiscFamilyUnlocked(second.services->getZooData().getAnimalFamilyList()));
    EXPECT_TRUE(second.saves->getTutorialShown().wasShown());
    EXPECT_EQ(second.saves->getIndex().getLastSlot(), 0u);
    EXPECT_EQ(second.services->getReportCount(), 0u);
}

// A short file is made again, and only it: the other slots' games stay.
TEST_F(SaveGameSampleDiscTest, AShortFileIsMadeAgainAloneAndTheOtherSlotsKeepTheirGames)
{
    Program program(mFlash);
    program.prepareAndCreate();
    ZKURefCountedPtr<IZKPropertyMap> const named = saveGameDiscMap();
    named->setProperty(kZooNameToken, ZKUnicodeString(u"Hilltop Zoo"), kAllocBucketGeneral);
    program.services->getZooData().loadFromPropertyMap(*named, 11);
    program.saves->getManager().save();
    std::string const saved = fileBytes("ZooInfo0");
    // Cuts the file from 0xFC000 to 4096 bytes. Its start is still intact, so it is the size alone
    // that marks it as damaged.
    writeBytes("ZooInfo1", fileBytes("ZooInfo1").substr(0, 4096));

    // The first creation already left a notice and an entry to the zoo. Both records are reset so
    // that the checks below describe the second preparation only.
    program.dialogs->texts.clear();
    program.dialogs->enteredZoo = 0;
    program.prepareAndCreate();
    EXPECT_EQ(program.dialogs->texts, (std::vector<std::string>{"{id:PLWII_CORRUPTCRE}"}));
    EXPECT_EQ(program.dialogs->enteredZoo, 1);
    EXPECT_EQ(fileBytes("ZooInfo1").size(), 0xFC000u);
    // The comparison is made inside EXPECT_TRUE so that a failure does not print two strings of a
    // megabyte each.
    EXPECT_TRUE(fileBytes("ZooInfo0") == saved) << "an intact slot is not wiped";
    EXPECT_TRUE(program.reported("Save files created: 1 [ZooInfo1], 1032192 bytes"));
}

// Flash files are outside input: a short or malformed zoo data file counts as no data, and the
// zoo reads the new game's defaults; a damaged one is reported.
TEST_F(SaveGameSampleDiscTest, ADamagedZooDataFileLoadsAsANewGame)
{
    Program program(mFlash);
    program.prepareAndCreate();
    ZKURefCountedPtr<IZKPropertyMap> const named = saveGameDiscMap();
    named->setProperty(kZooNameToken, ZKUnicodeString(u"Hilltop Zoo"), kAllocBucketGeneral);
    QXZooData& zoo = program.services->getZooData();
    zoo.loadFromPropertyMap(*named, 11);
    program.saves->getManager().save();
    std::string const good = fileBytes("ZooInfo0");

    struct Case
    {
        char const* what;
        std::string bytes;
        bool reported;
    };
    std::string longBlock = good;
    // Offset 20 is the highest byte of the compound block's size. With 0x7F there the block claims
    // more than two billion bytes, in a file of 1032192.
    longBlock[20] = '\x7F';
    std::string longInner = good;
    // The first inner block starts at 28 and its size at 30, so 0x40 there makes it claim at least
    // 1073741824 bytes, far past the end of the compound around it.
    longInner[30] = '\x40';
    // The last case is exactly how a freshly created slot looks: full size, the magic and zeros.
    // It is an empty slot and not damage, so it is the one case that must load nothing without a
    // report.
    Case const cases[] = {
        {"truncated", good.substr(0, 0x1000), true},
        {"compound longer than the file", longBlock, true},
        {"inner block longer than the compound", longInner, true},
        {"only the magic", std::string("10KZ") + std::string(0xFC000 - 4, '\0'), false},
    };
    for (Case const& c : cases)
    {
        writeBytes("ZooInfo0", c.bytes);
        // The name is put back before each load, so finding the default name afterwards shows that
        // the failed load reset the zoo and did not just leave it alone.
        zoo.loadFromPropertyMap(*named, 11);
        // Reports add up over the program's life, so each case compares with the count taken just
        // before its load.
        std::size_t const reports = program.services->getReportCount();
        EXPECT_FALSE(program.saves->getManager().load()) << c.what;
        EXPECT_EQ(saveGameDiscNarrow(zoo.getZooName()), "{id:UI_DEFAULTZOO}") << c.what;
        EXPECT_EQ(program.services->getReportCount() > reports, c.reported) << c.what;
    }
    // With the good bytes back the same program loads the zoo again, so the failed loads left
    // nothing behind that blocks a later one.
    writeBytes("ZooInfo0", good);
    EXPECT_TRUE(program.saves->getManager().load());
    EXPECT_EQ(saveGameDiscNarrow(zoo.getZooName()), "Hilltop Zoo");
}

// The zoo data is written before the index, which describes the slot only after a good write; the
// reset handler hears that the save is done in every case, and a light save with nothing changed
// writes nothing.
TEST_F(SaveGameSampleDiscTest, TheIndexFollowsOnlyAGoodZooDataWriteAndEverySaveEnds)
{
    Program program(mFlash);
    program.prepareAndCreate();
    QXSaveGameManager& manager = program.saves->getManager();
    // The index takes 0x4000 bytes and the zoo data 0xFC000, together 0x100000 or 1048576. The
    // answer is still false, so the limit has to be passed and not merely reached.
    EXPECT_FALSE(manager.wouldNextSaveBeOneMegabyte(IQXSaveGameManager::kSaveAll))
        << "index and zoo data are exactly a megabyte";
    EXPECT_FALSE(manager.wouldNextSaveBeOneMegabyte(IQXSaveGameManager::kSaveChanged));

    std::string const index = fileBytes("ZooIndex");
    // The handler is told that a save is under way before the save runs. Finding it no longer in
    // progress afterwards shows that the save itself reported its end, here even though it had
    // nothing to write.
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    manager.saveAndPrepareForNextSetting(IQXSaveGameManager::kSaveChanged, nullptr);
    EXPECT_FALSE(ResetShutdownHandler::isSaveInProgress());
    EXPECT_TRUE(fileBytes("ZooIndex") == index) << "a light save with nothing changed writes nothing";
    EXPECT_EQ(fileBytes("ZooInfo0").substr(0, 16), std::string("10KZ") + std::string(12, '\0'));

    // The storage refuses the zoo data's write (its temporary file's place is taken by a folder):
    // the index still holds no game.
    std::filesystem::path const blocked = mFlash.path() / "tmp" / "ZooInfo0" / "taken";
    // Creates a folder named ZooInfo0 where the temporary file would go. The inner folder keeps it
    // from being empty, so a plain delete does not clear the place.
    std::filesystem::create_directories(blocked);
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    manager.save();
    EXPECT_FALSE(ResetShutdownHandler::isSaveInProgress());
    EXPECT_TRUE(manager.slotIsEmpty());
    EXPECT_TRUE(fileBytes("ZooIndex") == index);
    // back() on an empty vector is undefined, so the test stops here if no dialog was shown.
    ASSERT_FALSE(program.dialogs->texts.empty());
    EXPECT_TRUE(program.dialogs->texts.back().ends_with(" [{id:PLWII_OK}]")) << program.dialogs->texts.back();
    EXPECT_TRUE(program.reported("ZooInfo0 is not saved"));

    // Removes the ZooInfo0 folder with its content but leaves tmp itself. The next save then
    // succeeds, which shows that one failed write does not switch saving off.
    std::filesystem::remove_all(blocked.parent_path());
    manager.save();
    EXPECT_FALSE(manager.slotIsEmpty());
    EXPECT_TRUE(fileBytes("ZooIndex") != index);
}

// Storage that cannot take the files leads to the console's data management; any other failure
// offers Retry and Cancel, and after Cancel every save and load is refused.
TEST_F(SaveGameSampleDiscTest, StorageFailuresAtPreparationShowTheirDialogsAndButtons)
{
    // Static because the handler is a lambda without captures, which can use a static local but
    // not an ordinary one. The handler found before is put back at the end of the test, since it
    // is global to the process.
    static int exitCode = -1;
    OSStandInExitHandler const previous = OSStandInSetExitHandler([](int code) { exitCode = code; });
    Program program(mFlash);
    QXWiiGameDataSerializer& serializer = program.saves->getSerializer();
    IZKUMessageHandler& bus = program.services->getMessageHandler();
    // Plays the player's part by sending the response message a dialog would send. The slot index
    // key carries the dialog's id and the integer key the button, counted from 0 in the order of
    // the labels: with Retry and Cancel, 0 is Retry and 1 is Cancel.
    auto const answer = [&](unsigned int id, int button) {
        ZKURefCountedPtr<IZKPropertyMap> const response = saveGameDiscMap();
        response->setProperty(kSlotIndexToken, id, kAllocBucketGeneral);
        response->setProperty(kIntValueToken, button, kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageResponse, response));
    };
    // The id is made from the pointer to this base of the serializer, and an answer must carry the
    // same id to be heard. The test relies on that below, where id + 1 is ignored and id is acted
    // on.
    unsigned int const id = QXErrorMessageManager::generateID(static_cast<QXGameDataSerializer*>(&serializer));

    // Leaves far too little room for the twelve files, so preparation stops with a dialog that has
    // only an OK button, and saving stays disabled.
    NANDStandInSetQuota(10, 100);
    EXPECT_FALSE(serializer.prepareSaveData());
    EXPECT_EQ(program.dialogs->texts, (std::vector<std::string>{"{id:PLWII_OUTOFSPACE} [{id:PLWII_OK}]"}));
    EXPECT_FALSE(serializer.isSavingEnabled());
    answer(id + 1, 0);
    EXPECT_EQ(exitCode, -1) << "another dialog's answer";
    answer(id, 0);
    EXPECT_EQ(exitCode, kOSExitDataManager);
    NANDStandInSetQuota(0x7FFFFFFF, 0x7FFFFFFF);

    // Busy storage when asked for room (after the check's two calls per file: a left temporary
    // file and the file itself): Retry prepares again, Cancel plays on without saving.
    constexpr u32 kCheckCalls = 24;
    program.dialogs->texts.clear();
    // Twelve files with two calls each make 24 calls, so the one that fails is the first after the
    // check. The number has to change with the list of files or with the calls made per file, or
    // the fault hits another step.
    NANDStandInFailCall(kCheckCalls, kNANDResultBusy);
    EXPECT_FALSE(serializer.prepareSaveData());
    EXPECT_EQ(program.dialogs->texts.back(), "{id:PLWII_SYSTEMBUSY} [{id:PLWII_RETRY}] [{id:PLWII_CANCEL}]");
    // The fault is armed again before the answer because Retry starts over with the whole check.
    // It needs the same 24 calls to get back to the request for room and meet the busy storage
    // there.
    NANDStandInFailCall(kCheckCalls, kNANDResultBusy);
    answer(id, 0);
    EXPECT_EQ(program.dialogs->texts.back(), "{id:PLWII_SYSTEMBUSY} [{id:PLWII_RETRY}] [{id:PLWII_CANCEL}]");
    // Cancel lets the game enter the zoo without files. From then on a save only shows the dialog
    // that saving is disabled, leaves the slot empty, and a load returns false.
    answer(id, 1);
    EXPECT_EQ(program.dialogs->enteredZoo, 1);
    EXPECT_FALSE(std::filesystem::exists(home() / "ZooIndex")) << "nothing is created after Cancel";
    program.saves->getManager().save();
    EXPECT_TRUE(program.saves->getManager().slotIsEmpty());
    EXPECT_EQ(program.dialogs->texts.back(), "{id:PLWII_SAVEDISABLE} [{id:PLWII_OK}]");
    EXPECT_FALSE(program.saves->getManager().load());
    OSStandInSetExitHandler(previous);
}

// A star animal's thumbnail goes when the star is stripped for a save and comes back when the star
// is restored. The texture map refuses a destroyed id until a save has let go of it, which the
// thumbnails file's save does.
TEST_F(SaveGameSampleDiscTest, AStarsThumbnailComesBackAfterTheSaveThatStrippedIt)
{
    Program program(mFlash);
    program.prepareAndCreate();
    QXInstanceDataManager& instances = program.services->getSettingManager().getInstanceDataManager();
    ZKURefCountedPtr<IZKPropertyMap> const star = saveGameDiscMap();
    // The thumbnail is filed under the animal's id from this map, so the same number 4242 is used
    // in the later has and remove calls.
    star->setProperty(kGUIDToken, 4242u, kAllocBucketGeneral);
    ZKUResourceName const image(ZKUnicodeString(u"Textures/sampleIconsTexture.tpl"));
    instances.loadThumbnailAndMoveToTextureMap(image, *star);
    ASSERT_TRUE(instances.hasThumbnail(4242));

    // Removing destroys the id but does not free it for use, so loading the same picture straight
    // away has no effect. Code that strips and restores a star needs a save in between.
    instances.removeThumbnail(4242);
    instances.loadThumbnailAndMoveToTextureMap(image, *star);
    EXPECT_FALSE(instances.hasThumbnail(4242)) << "refused while no save has let go of the destroyed id";

    instances.removeThumbnail(4242);
    // Even the light kind of save is enough here: it writes the thumbnails file, and that releases
    // the destroyed id, so the load after it is accepted.
    program.saves->getManager().saveAndPrepareForNextSetting(IQXSaveGameManager::kSaveChanged, nullptr);
    instances.loadThumbnailAndMoveToTextureMap(image, *star);
    EXPECT_TRUE(instances.hasThumbnail(4242));
    EXPECT_EQ(program.services->getReportCount(), 0u);
}

// The index by file version: names and flags from any version, families from version 8 on; version
// 0 (no file) touches nothing but the last slot. A deleted slot keeps the last slot pointing at it;
// a slot list shorter than the slots leaves the rest as they are.
TEST_F(SaveGameSampleDiscTest, TheIndexReadsWhatItsFileVersionHolds)
{
    Program program(mFlash);
    program.prepareAndCreate();
    QXSaveGameIndex& index = program.saves->getIndex();
    ZKURefCountedPtr<IZKPropertyMap> const named = saveGameDiscMap();
    named->setProperty(kZooNameToken, ZKUnicodeString(u"Hilltop Zoo"), kAllocBucketGeneral);
    program.services->getZooData().loadFromPropertyMap(*named, 11);
    program.services->getAnimalGameData().unlockFamily(kSaveGameDiscFamily);
    // Only slot 1 is filled, which also makes it the last slot. Slots 0 and 2 stay empty, so the
    // saved map holds both kinds of entry.
    index.saveGame(1);
    ZKURefCountedPtr<IZKPropertyMap> const saved = saveGameDiscMap();
    index.saveToPropertyMap(*saved);
    // Element 0 of the vector is slot 0. Its name and enabled keys must be absent altogether, not
    // written as blank or false, so the pointers are compared with null.
    ZKURefCountedPtr<IZKPropertyMap> const emptySlot =
        saved->getPropertyVector(kZooVectorToken)->getTypeValuePair(0)->value->get<ZKURefCountedPtr<IZKPropertyMap>>();
    EXPECT_EQ(emptySlot->getPropertyPointerConst<ZKUnicodeString>(kZooNameToken), nullptr)
        << "an empty slot's name is not written";
    EXPECT_EQ(emptySlot->getPropertyPointerConst<bool>(kEnabledToken), nullptr);

    struct Case
    {
        unsigned int version;
        char const* name;
        bool exists;
        std::size_t families;
        unsigned int lastSlot;
    };
    // The order of the cases matters, since they load into the same index one after another.
    // Version 7 leaves the family list empty, and version 0 changes only the last slot, so its row
    // expects the name and the flag from before and the 0 families left by version 7.
    for (Case const& c : {Case{11, "Hilltop Zoo", true, kSaveGameDiscFamilies, 1},
                          Case{8, "Hilltop Zoo", true, kSaveGameDiscFamilies, 1},
                          Case{7, "Hilltop Zoo", true, 0, 1}, Case{0, "Hilltop Zoo", true, 0, 0}})
    {
        index.loadFromPropertyMap(*saved, c.version);
        EXPECT_EQ(saveGameDiscNarrow(index.getSaveGameZooName(1)), c.name) << c.version;
        EXPECT_EQ(index.gameExists(1), c.exists) << c.version;
        EXPECT_EQ(index.getAnimalFamilyList(1).size(), c.families) << c.version;
        EXPECT_EQ(index.getLastSlot(), c.lastSlot) << c.version;
        EXPECT_EQ(saveGameDiscNarrow(index.getSaveGameZooName(0)), "None") << c.version;
    }

    index.saveGame(2);
    index.deleteGame(2);
    EXPECT_FALSE(index.gameExists(2));
    EXPECT_EQ(index.getLastSlot(), 2u);
    EXPECT_EQ(saveGameDiscNarrow(index.getSaveGameZooName(2)), "None");

    // A list with a single empty element for three slots. Slot 0 is read from it, while slots 1
    // and 2 have no element and keep what they held. The last slot of 9 lies outside the three and
    // becomes 0.
    ZKURefCountedPtr<IZKPropertyVector> const shortList(new (kAllocBucketGeneral) ZKPropertyVector);
    shortList->addProperty(kPropertyType_propertymap,
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, saveGameDiscMap()));
    ZKURefCountedPtr<IZKPropertyMap> const damaged = saveGameDiscMap();
    damaged->setProperty(kZooVectorToken, shortList, kAllocBucketGeneral);
    damaged->setProperty(kSlotIndexToken, 9u, kAllocBucketGeneral);
    index.loadFromPropertyMap(*damaged, 8);
    EXPECT_EQ(saveGameDiscNarrow(index.getSaveGameZooName(1)), "Hilltop Zoo") << "kept: no element for it";
    EXPECT_EQ(index.getLastSlot(), 0u) << "a slot out of range";
}

namespace
{
// A "Locale" block as an older or a damaged game may have written it.
struct SaveGameDiscLocaleBlock final : IZKGameDataSaver
{
    // These four values decide what the block claims and what it holds. The name is a borrowed
    // pointer, so its characters have to outlive the block.
    unsigned int version;
    bool hasLocale;
    char const* name;
    float volume;

    SaveGameDiscLocaleBlock(unsigned int v, bool has, char const* n, float vol)
        : version(v), hasLocale(has), name(n), volume(vol)
    {
    }
    // The order of the writes is the file format: a flag, the name only when the flag is set, and
    // the volume only from version 2 on. A version 1 block thus ends after the name.
    void save(IZKStreamWriter& writer) override
    {
        writer.writeBool(hasLocale);
        if (hasLocale)
        {
            writer.writeString(ZKString(name));
        }
        if (version >= 2)
        {
            writer.writeFloat(volume);
        }
    }
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockUserSettings; }
    unsigned int getVersion() const override { return version; }
};
} // namespace

// The language chosen once is the language of the next program; choosing the current one writes
// nothing.
TEST_F(SaveGameSampleDiscTest, TheChosenLanguageIsKeptInTheLocaleFileForTheNextProgram)
{
    {
        Program first(mFlash);
        first.prepareAndCreate();
        std::string const empty = fileBytes("Locale");
        ASSERT_EQ(empty.size(), 1024u);
        QXSavedUserSettings& saved = first.saves->getSavedUserSettings();
        // Choosing the locale already in use must not count as a choice: hasLocale stays false and
        // the file keeps its empty content byte for byte.
        saved.set(first.services->getUserSettings().getLocale());
        EXPECT_FALSE(saved.hasLocale());
        EXPECT_TRUE(fileBytes("Locale") == empty) << "the current language writes nothing";

        saved.set(ZKIdentifier(ZKStringToken("FR")));
        EXPECT_TRUE(saved.hasLocale());
        // The size of 15 counts a version of 4 bytes, the flag, a count of 4, two letters and a
        // float of 4. The literal is split before "FR" because F is a hexadecimal digit and would
        // otherwise be read as part of the escape before it.
        std::string const bytes = fileBytes("Locale");
        // Block 17, version 2: has-locale, "FR" with its count, the volume 1.0.
        EXPECT_EQ(bytes.substr(18, 21), std::string("\0\x11\0\0\0\x0F\0\0\0\x02\x01\0\0\0\x02"
                                                     "FR\x3F\x80\0\0",
                                                     21));
        EXPECT_EQ(first.services->getReportCount(), 0u);
    }
    Program second(mFlash);
    EXPECT_EQ(second.services->getUserSettings().getLocale().getToken().getStr(), ZKString("FR"));
    EXPECT_TRUE(second.saves->getSavedUserSettings().hasLocale());
    EXPECT_EQ(second.services->getReportCount(), 0u);
}

// What each saved block gives the user settings and the sound: older versions have no volume, and a
// damaged name or volume is not taken.
TEST_F(SaveGameSampleDiscTest, SavedUserSettingsTakeWhatTheirBlockVersionHolds)
{
    Program program(mFlash);
    program.prepareAndCreate();
    IZKSoundManager* const sound = program.services->getSoundManager();
    ASSERT_NE(sound, nullptr);
    // The table below stores only the pointer to these characters, so the string must stay alive
    // and unchanged until the loop is done.
    std::string const longName(32, 'x');
    float const nan = std::nanf("");
    // The loop sets "US" and 1.0 before each load, so those values in a row mean that nothing was
    // taken from the block. An over-long name loses the volume as well, while a volume that is not
    // a number leaves the language in force.
    struct Case
    {
        char const* what;
        SaveGameDiscLocaleBlock block;
        char const* locale;
        float volume;
    } const cases[] = {
        {"version 1: the language only", {1, true, "DE", 0.25f}, "DE", 1.0f},
        {"no language chosen: the volume only", {2, false, "", 0.25f}, "US", 0.25f},
        {"an over-long name: the block counts as absent", {2, true, longName.c_str(), 0.25f}, "US", 1.0f},
        {"a volume that is not a number is absent", {2, true, "DE", nan}, "DE", 1.0f},
    };
    // The files here get their own error handler, so what they report about damaged blocks does
    // not go to the program's.
    RecordingErrorHandler errors;
    QXSaveGameFileSerializer files(errors);
    for (Case const& c : cases)
    {
        // A copy, because the table is const and save is not a const method.
        SaveGameDiscLocaleBlock block = c.block;
        ASSERT_TRUE(files.write(program.saves->getSerializer(), ZKUnicodeString(u"Locale"), 1024, 2, block));
        ZKAGameUserSettings settings;
        // Fresh settings and a reset sound level for each case, so a value taken from one block
        // cannot pass for the result of the next.
        settings.setLocale(ZKIdentifier(ZKStringToken("US")));
        sound->setGlobalVolumeLevel(1.0f);
        QXSavedUserSettings saved(program.saves->getSerializer(), files, settings, sound);
        saved.load();
        EXPECT_EQ(settings.getLocale().getToken().getStr(), ZKString(c.locale)) << c.what;
        EXPECT_FLOAT_EQ(settings.getVolume(), c.volume) << c.what;
        EXPECT_FLOAT_EQ(sound->getGlobalVolumeLevel(), c.volume) << c.what;
    }
}

// Photos taken in the exhibit go to the slot's photographs file with the next save, and only once
// they are on storage do they leave memory; a later setting that asks for them gets them back as
// they were, and the zoo data counts them for the gallery.
TEST_F(SaveGameSampleDiscTest, PhotosReachTheirFileBeforeLeavingMemoryAndComeBackWhenAskedFor)
{
    std::vector<Bytes> taken;
    {
        Program program(mFlash);
        program.prepareAndCreate();
        QXPhotoSystem& photos = program.services->getPhotoSystem();
        IZKUMessageHandler& bus = program.services->getMessageHandler();
        for (int i = 0; i < 2; ++i)
        {
            // Each picture is taken and its freeze ended before the next one is asked for, so the
            // loop leaves two photos in the album.
            bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, 0));
            bus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFreezeEnded));
        }
        IZKPhotoCollection& album = photos.getPhotoCollection();
        ASSERT_EQ(album.getPhotoCount(), 2u);
        // One photo gets a label and the other the favourite mark, so that both values and their
        // defaults make the trip through the file.
        album.getPhotoAt(0)->getPhotoInfo().setLabel(u"Hilltop");
        album.getPhotoAt(1)->getPhotoInfo().setFavorite(true);
        // Keeps each photo as the bytes it would be saved as. Comparing those bytes after the
        // reload covers the id, the picture, the label and the favourite mark in one step.
        for (unsigned long i = 0; i < 2; ++i)
            taken.push_back(writeWith([&](IZKStreamWriter& w) { w.writeBlock(*album.getPhotoAt(i)); }, 32768));

        // The storage refuses the photographs: they stay, still to be saved.
        std::filesystem::path const blocked = mFlash.path() / "tmp" / "ZooPhot0" / "taken";
        std::filesystem::create_directories(blocked);
        QXSaveGameManager& manager = program.saves->getManager();
        // The index and the zoo data alone come to exactly a megabyte. Photos waiting to be saved
        // add their own file, which takes the total past the limit.
        EXPECT_TRUE(manager.wouldNextSaveBeOneMegabyte(IQXSaveGameManager::kSaveChanged));
        manager.save();
        EXPECT_TRUE(program.reported("ZooPhot0 is not saved"));
        // A refused write must not cost the player the pictures: they stay in memory and stay
        // marked as unsaved, so the next save tries them again.
        EXPECT_EQ(album.getPhotoCount(), 2u);
        EXPECT_TRUE(photos.isDirty());
        EXPECT_EQ(photos.getGallerySlots().getUsedSlots(), 0u) << "the gallery counts only photos on storage";

        std::filesystem::remove_all(blocked.parent_path());
        manager.save();
        EXPECT_EQ(album.getPhotoCount(), 0u) << "the photos left with the setting";
        EXPECT_FALSE(photos.isDirty());
        EXPECT_EQ(photos.getGallerySlots().getUsedSlots(), 2u);
        // The same header as the zoo data file, except that the file version in the last four
        // bytes is 1 here and not 11. Each kind of file counts its own versions.
        EXPECT_EQ(fileBytes("ZooPhot0").substr(0, 18), std::string("10KZ\0\x04\0\0\0\x08\0\0\0\x02\0\0\0\x01", 18));

        ZKURefCountedPtr<IZKPropertyMap> const gallery = saveGameDiscMap();
        // Photos are brought back only for a setting whose map asks for them with this key. The
        // saves above passed no such request and left the album empty.
        gallery->setProperty(kLoadPhotosToken, true, kAllocBucketGeneral);
        manager.saveAndPrepareForNextSetting(IQXSaveGameManager::kSaveChanged, gallery);
        ASSERT_EQ(album.getPhotoCount(), 2u);
        for (unsigned long i = 0; i < 2; ++i)
            EXPECT_TRUE(writeWith([&](IZKStreamWriter& w) { w.writeBlock(*album.getPhotoAt(i)); }, 32768) ==
                        taken[i])
                << "id, picture, label and favourite of photo " << i;
        ASSERT_TRUE(album.getPhotoAt(0)->getTexture());
        EXPECT_EQ(album.getPhotoAt(0)->getTexture()->getRalInfo().width, 320u);
        EXPECT_FALSE(photos.isDirty()) << "loaded photos are not changes";
    }
    Program second(mFlash);
    // The count is known right after start-up, before the photographs file has been asked for,
    // because it is read from the zoo data.
    EXPECT_EQ(second.services->getPhotoSystem().getGallerySlots().getUsedSlots(), 2u);
    EXPECT_EQ(second.services->getPhotoSystem().getExhibitSlots().getTotalSlots(), 10u);
}

// The gallery over a photographs file that is gone or damaged when the next setting asks for the
// photos: the album holds none, the browser shows no row, and the loss is reported, never silent.
TEST_F(SaveGameSampleDiscTest, AMissingOrDamagedPhotographsFileLeavesAnEmptyGalleryAndIsReported)
{
    struct Case
    {
        char const* name;
        std::function<std::string(std::string const&)> damage; // null: the file is removed
        char const* report;
    } const cases[] = {
        {"removed", nullptr, "ZooPhot0 is not loaded"},
        {"cut short", [](std::string const& bytes) { return bytes.substr(0, bytes.size() / 2); },
         "ZooPhot0 is not loaded"},
        {"empty", [](std::string const&) { return std::string(); }, "ZooPhot0 is not loaded"},
        {"no magic", [](std::string const& bytes) { return "XXXX" + bytes.substr(4); },
         "ZooPhot0 is damaged: it does not begin with the save magic"},
    };
    for (Case const& c : cases)
    {
        // Each case starts a new program on the storage the previous case left. Preparation makes
        // a removed or shortened photographs file again at full size, so the case begins with a
        // usable one.
        Program program(mFlash);
        program.prepareAndCreate();
        IZKUMessageHandler& bus = program.services->getMessageHandler();
        for (int i = 0; i < 2; ++i)
        {
            bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, 0));
            bus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFreezeEnded));
        }
        QXSaveGameManager& manager = program.saves->getManager();
        manager.save();
        // Makes sure there is a file to damage, so that the empty gallery below comes from the
        // damage and not from a save that wrote nothing.
        ASSERT_FALSE(fileBytes("ZooPhot0").empty()) << c.name;
        // An empty std::function tests as false, which selects the removal of the file.
        if (c.damage)
            writeBytes("ZooPhot0", c.damage(fileBytes("ZooPhot0")));
        else
            std::filesystem::remove(home() / "ZooPhot0");

        ZKURefCountedPtr<IZKPropertyMap> const gallery = saveGameDiscMap();
        gallery->setProperty(kLoadPhotosToken, true, kAllocBucketGeneral);
        // The light save has no new photos to write, so it does not replace the damaged file
        // before the request in the map makes the program read it.
        manager.saveAndPrepareForNextSetting(IQXSaveGameManager::kSaveChanged, gallery);
        EXPECT_EQ(program.services->getPhotoSystem().getPhotoCollection().getPhotoCount(), 0u) << c.name;
        EXPECT_TRUE(program.reported(c.report)) << c.name;

        bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivatePhotoGallery));
        // The cast gives null both when no layout of that name is open and when it is of another
        // kind, so the assertion after it covers both.
        auto* const layout = dynamic_cast<ZKFlashMovieLayout*>(
            program.services->getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken("PhotoBrowser")));
        ASSERT_NE(layout, nullptr);
        auto const* const movie = dynamic_cast<GFxMovieRoot const*>(layout->getMovieView());
        ASSERT_NE(movie, nullptr);
        // Looks at the browser from two sides: the movie was never told to add a photo, and its
        // first row is hidden. The visible title shows that the gallery did open, so the lack of
        // rows is not just a screen that failed to appear.
        EXPECT_EQ(movie->GetInvokeCount("addPhoto"), 0u) << c.name;
        EXPECT_FALSE(movie->GetVisible("rows.row0")) << c.name;
        EXPECT_TRUE(movie->GetVisible("title.0")) << c.name << ": the gallery, with no photo";
    }
}
