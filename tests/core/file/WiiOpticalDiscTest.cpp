/*
 * Tests how WiiOpticalDisc reads, classifies drive states and shows disc errors until the drive
 * recovers. evalErrorState looks at the drive: without waiting it flags an error for serviceError
 * to handle later, and with waiting it sleeps through passing states and has errors shown before
 * it returns. A RecordingErrorDisplayer logs the calls and sets the drive idle, which lets the
 * loops end. Drive state, command block state, language and handlers are global, so the fixture
 * sets or restores them around a test.
 */
#include "core/file/WiiOpticalDisc.h"

#include "core/file/FileLayerTestSupport.h"
#include "core/file/RecordingErrorDisplayer.h"
#include "core/platform/TALThreadIdWii.h"

#include "console/OS.h"
#include "console/SC.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
// The texts are kept as ISO-8859-1; the expectations here are written as UTF-8.
std::string latin1(std::string const& utf8)
{
    // Handles only characters up to U+00FF, which take one or two bytes in UTF-8.
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        auto const byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80)
        {
            out += static_cast<char>(byte);
            continue;
        }
        // Joins a lead byte with the byte after it, which ++i consumes. For 0xC3 0xA9, (0x03 << 6)
        // is 0xC0, and with 0x29 that makes 0xE9.
        out += static_cast<char>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    }
    return out;
}

// The system layer's shut-down flag is process-wide, so once an earlier test's system layer is gone
// every update returns to the menu; and a fatal error would end the process. Here both only go on,
// the fatal screen with the drive mended so that the error loop ends.
void keepRunning(int exitCode)
{
    if (exitCode == kOSExitFatal)
    {
        DVDStandInSetDriveStatus(kDVDStateIdle);
    }
}

// The thread running the test plays the main thread, which is the one that may show errors
// directly.
class WiiOpticalDiscTest : public FileLayerTest
{
protected:
    void SetUp() override
    {
        FileLayerTest::SetUp();
        // Kept so that TearDown can put it back. Otherwise the static pointer would refer to
        // mMainThread after this fixture is gone.
        mpRecordedMainThread = TALThreadId::spMainThreadId;
        TALThreadId::spMainThreadId = &mMainThread;
        OSStandInSetExitHandler(keepRunning);
        DVDStandInSetDriveStatus(kDVDStateIdle);
        DVDStandInSetCommandBlockStatus(kDVDStateIdle);
        mDisc.write("data/file.bin", pattern(1000));
    }
    void TearDown() override
    {
        // Goes first because the disc is registered with the system layer and the file handles,
        // and its removal ends that while FileLayerTest's members are still set up.
        mOpticalDisc.reset();
        DVDStandInSetDriveStatus(kDVDStateIdle);
        DVDStandInSetCommandBlockStatus(kDVDStateIdle);
        SCStandInSetLanguage(SC_LANG_ENGLISH);
        OSStandInSetSleepHandler(nullptr);
        OSStandInSetExitHandler(nullptr);
        TALThreadId::spMainThreadId = mpRecordedMainThread;
        FileLayerTest::TearDown();
    }
    // Makes the disc on first use, so a test can set the language or drive state beforehand. The
    // displayer is set only then; later calls keep whichever one a test has put in. The
    // mOpticalDisc here is a real WiiOpticalDisc and hides the recording one inherited from
    // FileLayerTest.
    WiiOpticalDisc& disc()
    {
        if (mOpticalDisc == nullptr)
        {
            mOpticalDisc = std::make_unique<WiiOpticalDisc>();
            mOpticalDisc->setFullscreenErrorDisplayer(&mDisplayer);
        }
        return *mOpticalDisc;
    }

    TALThreadIdWii mMainThread;
    TALThreadId* mpRecordedMainThread = nullptr;
    RecordingErrorDisplayer mDisplayer;
    std::unique_ptr<WiiOpticalDisc> mOpticalDisc;
};

using Calls = std::vector<std::string>;

TEST_F(WiiOpticalDiscTest, RegistersWithTheDiscHandlesAndTheSystemLayerWhileItLives)
{
    disc();
    EXPECT_EQ(WiiFileHandleSynchronous::smpOpticalDisc, mOpticalDisc.get());
    EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, mOpticalDisc.get());
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    // Without waiting, the error is only flagged; displayPendingError then finds it through the
    // registered disc and shows it.
    EXPECT_FALSE(mSal.evalFileAccessError(false));
    EXPECT_TRUE(mSal.displayPendingError());

    mOpticalDisc.reset();
    EXPECT_EQ(WiiFileHandleSynchronous::smpOpticalDisc, nullptr);
    EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, nullptr);
    // Set again because showing the first error put the drive back to idle. With the disc object
    // gone, the same steps find nothing to display.
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    EXPECT_FALSE(mSal.evalFileAccessError(false));
    EXPECT_FALSE(mSal.displayPendingError());
}

TEST_F(WiiOpticalDiscTest, ReadsGiveTheLengthAndFailedReadsGiveZero)
{
    DVDFileInfo* info = disc().createDVDFileInfo();
    ASSERT_TRUE(disc().ZKDVDOpen("Data/FILE.bin", info));
    EXPECT_EQ(disc().ZKDVDGetLength(info), 1000u);
    std::string bytes(100, '\0');
    // Asks for 100 bytes at offset 200; the result is the byte count, so a failure is told by 0
    // and not by a negative code.
    EXPECT_EQ(disc().ZKDVDRead(info, bytes.data(), 100, 200, true), 100u);
    EXPECT_EQ(bytes, pattern(1000).substr(200, 100));

    DVDStandInSetCommandBlockStatus(5);
    EXPECT_EQ(disc().ZKDVDRead(info, bytes.data(), 100, 0, true), 0u);
    EXPECT_TRUE(disc().ZKDVDClose(info));
    EXPECT_EQ(disc().ZKDVDRead(info, bytes.data(), 100, 0, false), 0u);
    // createDVDFileInfo hands ownership to the caller, and closing the file does not free the
    // object.
    delete info;
}

TEST_F(WiiOpticalDiscTest, FileInfoStatusFollowsTheCommandBlock)
{
    struct Case
    {
        s32 commandBlock;
        int status;
    };
    // Of the values listed, 0 alone gives status 1. Those that give 0 include -2 and 12 as well as
    // 3, 5, 8 and 9, so the mapping cannot be reduced to a range check.
    Case const cases[] = {{0, 1},  {-1, 2}, {1, 2}, {2, 2}, {4, 2}, {6, 2},  {7, 2}, {10, 2},
                          {11, 2}, {3, 0},  {5, 0}, {8, 0}, {9, 0}, {12, 0}, {-2, 0}};
    DVDFileInfo* info = disc().createDVDFileInfo();
    ASSERT_TRUE(disc().ZKDVDOpen("data/file.bin", info));
    char byte = 0;
    for (Case const& c : cases)
    {
        DVDStandInSetCommandBlockStatus(c.commandBlock);
        disc().ZKDVDReadAsync(info, &byte, 1, 0);
        EXPECT_EQ(disc().ZKDVDGetFileInfoStatus(info), c.status) << "command block " << c.commandBlock;
    }
    disc().ZKDVDClose(info);
    delete info;
}

TEST_F(WiiOpticalDiscTest, NonWaitingCheckReturnsAtOnceAndFlagsOnlyErrors)
{
    struct Case
    {
        s32 drive;
        bool idle;
        bool flagged;
    };
    // 2, 3, 5 and 7 are transitional states (cover, motor): they must not hold the caller.
    Case const cases[] = {{0, true, false},  {1, false, false}, {2, false, false},
                          {3, false, false}, {5, false, false}, {7, false, false},
                          {4, false, true},  {6, false, true},  {11, false, true}};
    for (Case const& c : cases)
    {
        DVDStandInSetDriveStatus(c.drive);
        EXPECT_EQ(disc().evalErrorState(false), c.idle) << "drive " << c.drive;
        // serviceError returns whether an error was pending and handles it. This also clears the
        // flag, so one case does not leak into the next.
        EXPECT_EQ(disc().serviceError(), c.flagged) << "drive " << c.drive;
    }
}

// At namespace scope so that the sleep handler, a lambda without captures, can reach them.
OSTime gSleptTicks = 0;
int gSleeps = 0;

TEST_F(WiiOpticalDiscTest, WaitingCheckSleepsBetweenPollsUntilIdle)
{
    // Busy and 2 are both passing states: the check must sit them out without showing an error.
    for (s32 drive : {s32{kDVDStateBusy}, s32{2}})
    {
        gSleptTicks = 0;
        gSleeps = 0;
        OSStandInSetSleepHandler(
            [](OSTime ticks)
            {
                gSleptTicks += ticks;
                // The drive turns idle during the third sleep, so the next poll ends the wait. The
                // total must be exactly three intervals, which rules out both spinning without
                // sleep and one sleep too many.
                if (++gSleeps == 3)
                {
                    DVDStandInSetDriveStatus(kDVDStateIdle);
                }
            });
        DVDStandInSetDriveStatus(drive);
        EXPECT_TRUE(disc().evalErrorState(true));
        EXPECT_EQ(gSleptTicks, 3 * WiiOpticalDisc::kPollSleepTicks) << "drive " << drive;
    }
    EXPECT_TRUE(mDisplayer.calls().empty());
}

TEST_F(WiiOpticalDiscTest, WaitingReadOnTheMainThreadShowsTheErrorUntilTheDiscIsBack)
{
    // The first message leaves the wrong disc in place and the second one sets the drive idle. The
    // log therefore has two rounds of store and show, but a single clear and restore once the
    // error is over.
    RecordingErrorDisplayer displayer(2);
    disc().setFullscreenErrorDisplayer(&displayer);
    DVDStandInSetDriveStatus(kDVDStateWrongDisc);
    DVDFileInfo* info = disc().createDVDFileInfo();
    ASSERT_TRUE(disc().ZKDVDOpen("data/file.bin", info));
    char bytes[10];
    EXPECT_EQ(disc().ZKDVDRead(info, bytes, 10, 0, true), 10u);
    std::string const line = "show:Please insert the Pellamor disc.";
    EXPECT_EQ(displayer.calls(), (Calls{"store", line, "store", line, "clear", "restore"}));
    EXPECT_FALSE(disc().serviceError());
    disc().ZKDVDClose(info);
    delete info;
}

TEST_F(WiiOpticalDiscTest, WaitingReadOffTheMainThreadWaitsForTheRenderer)
{
    // Makes the disc before the second thread starts, so that both threads do not race to create
    // it.
    disc();
    DVDStandInSetDriveStatus(kDVDStateRetry);
    // While this thread holds the renderer mutex, the reader can neither show the error nor
    // return.
    ASSERT_TRUE(mSal.acquireErrorRendererMutex());
    std::atomic<bool> done{false};
    std::thread reader(
        [&]
        {
            EXPECT_TRUE(disc().evalErrorState(true));
            done = true;
        });
    // Gives the reader time to go wrong: had it ignored the mutex, done would be set or calls
    // recorded by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    EXPECT_TRUE(mDisplayer.calls().empty());
    ASSERT_TRUE(mSal.releaseErrorRendererMutex());
    reader.join();
    EXPECT_TRUE(done.load());
    // One round: store, show, clear, restore.
    EXPECT_EQ(mDisplayer.calls().size(), 4u);
}

TEST_F(WiiOpticalDiscTest, ServicingWithoutADisplayerStillWaitsForTheDisc)
{
    disc().setFullscreenErrorDisplayer(nullptr);
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    // Flags the error that serviceError handles below. With no displayer to set the drive idle, a
    // second thread has to change its state.
    EXPECT_FALSE(disc().evalErrorState(false));
    // The system layer's update on each pass is where the disc comes back here.
    OSStandInSetSleepHandler(nullptr);
    std::thread fixer(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Busy is enough to end the error; servicing does not wait for idle.
            DVDStandInSetDriveStatus(kDVDStateBusy);
        });
    EXPECT_TRUE(disc().serviceError());
    fixer.join();
    EXPECT_FALSE(disc().serviceError());
}

// The expected texts for one console language, in UTF-8. cannotRead has one entry for each line on
// the screen, while fatal is one string with its own line breaks.
struct LanguageCase
{
    u8 setting;
    char const* insertDisc;
    std::vector<std::string> cannotRead;
    char const* fatal;
};

class WiiOpticalDiscLanguageTest : public WiiOpticalDiscTest,
                                   public ::testing::WithParamInterface<LanguageCase>
{
protected:
    // Returns the message shown for a drive state that the displayer can mend. The four calls are
    // store, show, clear and restore, so the text is at index 1.
    std::string shownFor(s32 drive)
    {
        RecordingErrorDisplayer displayer;
        disc().setFullscreenErrorDisplayer(&displayer);
        DVDStandInSetDriveStatus(drive);
        EXPECT_TRUE(disc().evalErrorState(true));
        Calls const calls = displayer.calls();
        EXPECT_EQ(calls.size(), 4u);
        // The size check above does not stop the test, so the index is guarded here.
        return calls.size() > 1 ? calls[1] : "";
    }
};

TEST_P(WiiOpticalDiscLanguageTest, TextsFollowTheConsoleLanguage)
{
    LanguageCase const& c = GetParam();
    // Set before shownFor first calls disc(), so the language is in place when the disc object is
    // made.
    SCStandInSetLanguage(c.setting);
    EXPECT_EQ(shownFor(kDVDStateNoDisc), "show:" + latin1(c.insertDisc));
    std::string cannotRead = "show:";
    for (std::string const& line : c.cannotRead)
    {
        // Joins the lines with a bar, as RecordingErrorDisplayer does, so the two strings can be
        // compared directly.
        cannotRead += (line == c.cannotRead.front() ? "" : "|") + latin1(line);
    }
    EXPECT_EQ(shownFor(kDVDStateRetry), cannotRead);

    // shownFor left the disc pointing at its local displayer, which no longer exists, so a living
    // one must be set before the next error.
    disc().setFullscreenErrorDisplayer(&mDisplayer);
    DVDStandInSetDriveStatus(kDVDStateFatal);
    EXPECT_FALSE(disc().evalErrorState(false));
    ::testing::internal::CaptureStderr();
    // A fatal state leaves the normal loop: the text goes to the fatal screen, seen here on
    // stderr, and not to displayError. keepRunning then sets the drive idle and returns, where the
    // console would stop.
    EXPECT_FALSE(disc().serviceError());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "FATAL: " + latin1(c.fatal) + "\n");
    // Only the store came before the fatal screen; no message, clear or restore follows.
    EXPECT_EQ(mDisplayer.calls(), Calls{"store"});
}

// Japanese (0) and English (1) both fall back to the English texts.
INSTANTIATE_TEST_SUITE_P(
    Languages, WiiOpticalDiscLanguageTest,
    ::testing::Values(
        LanguageCase{
            SC_LANG_JAPANESE,
            {"Please insert the Pellamor disc."},
            {"The Disc could not be read.", "Please refer to the Wii Operations", "Manual for details."},
            "An error has occurred.\n\nPress the EJECT Button, remove the\nDisc, and turn off the power to "
            "the\nconsole.  Please refer to the Wii Operations\nManual for details."},
        LanguageCase{
            SC_LANG_ENGLISH,
            {"Please insert the Pellamor disc."},
            {"The Disc could not be read.", "Please refer to the Wii Operations", "Manual for details."},
            "An error has occurred.\n\nPress the EJECT Button, remove the\nDisc, and turn off the power to "
            "the\nconsole.  Please refer to the Wii Operations\nManual for details."},
        LanguageCase{
            SC_LANG_FRENCH,
            {"Veuillez insérer le disque Pellamor."},
            {"Impossible de lire le disque.", "Veuillez vous référer au mode", "d'emploi Wii pour plus",
             "de détails."},
            "Une erreur est survenue.\n\nAppuyez sur le bouton EJECT,\nretirez le disque et éteignez\nla "
            "console.  Veuillez vous\nréférer au mode d'emploi\nWii pour plus de détails."},
        LanguageCase{SC_LANG_SPANISH,
                     {"Inserta el disco de Pellamor."},
                     {"No se puede leer el disco.", "Consulta el manual de",
                      "instrucciones de la consola Wii", "para obtener más información."},
                     "Se ha producido un error.\n\nPulsa el Botón EJECT, extrae el\ndisco y apaga la "
                     "consola.\nConsulta el manual de instrucciones\nde la consola Wii para obtener\nmás "
                     "información."},
        LanguageCase{SC_LANG_GERMAN,
                     {"Bitte schiebe die Pellamor-Disc ein."},
                     {"Diese Disc kann nicht gelesen werden.", "Bitte lies die Wii-Bedienungsanleitung,",
                      "um weitere Informationen zu erhalten."},
                     "Ein Fehler ist aufgetreten.\n\nDrücke den Ausgabeknopf,\nentnimm die Disc und "
                     "schalte\ndie Wii-Konsole aus. Bitte\nlies die Wii-Bedienungsanleitung,\num weitere "
                     "Informationen zu erhalten."},
        LanguageCase{
            SC_LANG_ITALIAN,
            {"Inserisci il disco di Pellamor."},
            {"Impossibile leggere il disco.", "Per maggiori informazioni,", "consulta il manuale di",
             "istruzioni della console Wii."},
            "Si è verificato un errore.\n\nPremi il pulsante EJECT, estrai\nil disco e spegni la "
            "console.\nPer maggiori informazioni, consulta\nil manuale di istruzioni della console Wii."},
        LanguageCase{SC_LANG_DUTCH,
                     {"Voer de disk van Pellamor in."},
                     {"De disk kan niet worden gelezen.", "Lees de Wii-handleiding voor", "meer informatie."},
                     "Er is een fout opgetreden.\n\nDruk op de EJECT-knop, verwijder\nde disk en zet het "
                     "Wii-systeem uit.\nLees de Wii-handleiding\nvoor meer informatie."}));
} // namespace
