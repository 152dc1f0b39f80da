/*
 * Wraps the DVD library and turns drive trouble into messages on screen. A read is started
 * asynchronously, then the drive is polled: a waiting caller stays until it is idle and has errors
 * serviced on the way, while a non-waiting one only has them noted. That note, mError, is guarded
 * by mpStateMutex and decides whether serviceError does anything; servicing shows the message
 * until the drive recovers and then clears the note. The other mutex is for drawing the error
 * screen off the main thread.
 */
#include "core/file/WiiOpticalDisc.h"

#include "core/file/WiiFileHandleAsynchronous.h"
#include "core/file/WiiFileHandleSynchronous.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SAL.h"
#include "core/platform/TALMutex.h"
#include "core/platform/TALThreadIdWii.h"
#include "resource/IZKFullscreenErrorDisplayer.h"

#include "console/DVD.h"
#include "console/OS.h"
#include "console/SC.h"

namespace
{
// The row count of the three text tables. getLangIndex picks the row and nothing checks it again,
// so its values and the order of the rows must change together.
constexpr int kLanguageCount = 6;

// ISO-8859-1 bytes, as the displayer and the fatal screen take them; each list ends in null.
// One row per language: English, French, Spanish, German, Italian, Dutch.
char const* const kInsertDiscLines[kLanguageCount][2] = {
    {"Please insert the Pellamor disc.", nullptr}, {"Veuillez ins\xE9rer le disque Pellamor.", nullptr},
    {"Inserta el disco de Pellamor.", nullptr},    {"Bitte schiebe die Pellamor-Disc ein.", nullptr},
    {"Inserisci il disco di Pellamor.", nullptr},  {"Voer de disk van Pellamor in.", nullptr},
};
// Four lines at most and the closing null fill the five columns. Some strings are split right
// after an escape because a hex escape takes in every hex digit that follows: \xE9 directly before
// an f would become one longer number.
char const* const kCannotReadLines[kLanguageCount][5] = {
    {"The Disc could not be read.", "Please refer to the Wii Operations", "Manual for details.", nullptr},
    {"Impossible de lire le disque.",
     "Veuillez vous r\xE9"
     "f\xE9rer au mode",
     "d'emploi Wii pour plus", "de d\xE9tails.", nullptr},
    {"No se puede leer el disco.", "Consulta el manual de", "instrucciones de la consola Wii",
     "para obtener m\xE1s informaci\xF3n.", nullptr},
    {"Diese Disc kann nicht gelesen werden.", "Bitte lies die Wii-Bedienungsanleitung,",
     "um weitere Informationen zu erhalten.", nullptr},
    {"Impossibile leggere il disco.", "Per maggiori informazioni,", "consulta il manuale di",
     "istruzioni della console Wii.", nullptr},
    {"De disk kan niet worden gelezen.", "Lees de Wii-handleiding voor", "meer informatie.", nullptr},
};
// OSFatal takes a single text, so these are whole strings with their line breaks inside, not lists
// of lines.
char const* const kFatalTexts[kLanguageCount] = {
    "An error has occurred.\n\nPress the EJECT Button, remove the\nDisc, and turn off the power to "
    "the\nconsole.  Please refer to the Wii Operations\nManual for details.",
    "Une erreur est survenue.\n\nAppuyez sur le bouton EJECT,\nretirez le disque et \xE9teignez\nla console. "
    " Veuillez vous\nr\xE9"
    "f\xE9rer au mode d'emploi\nWii pour plus de d\xE9tails.",
    "Se ha producido un error.\n\nPulsa el Bot\xF3n EJECT, extrae el\ndisco y apaga la consola.\nConsulta el "
    "manual de instrucciones\nde la consola Wii para obtener\nm\xE1s informaci\xF3n.",
    "Ein Fehler ist aufgetreten.\n\nDr\xFC"
    "cke den Ausgabeknopf,\nentnimm die Disc und schalte\ndie Wii-Konsole aus. Bitte\nlies die "
    "Wii-Bedienungsanleitung,\num weitere Informationen zu erhalten.",
    "Si \xE8 verificato un errore.\n\nPremi il pulsante EJECT, estrai\nil disco e spegni la console.\nPer "
    "maggiori informazioni, consulta\nil manuale di istruzioni della console Wii.",
    "Er is een fout opgetreden.\n\nDruk op de EJECT-knop, verwijder\nde disk en zet het Wii-systeem "
    "uit.\nLees de Wii-handleiding\nvoor meer informatie.",
};

bool isErrorState(s32 state)
{
    // In a state that is neither listed here nor idle, a waiting caller of evalErrorState sleeps
    // and polls again without a message.
    return state == kDVDStateFatal || state == kDVDStateNoDisc || state == kDVDStateWrongDisc ||
           state == kDVDStateRetry;
}

bool isMainThread()
{
    // Until a main thread id is recorded, every caller counts as another thread, and
    // evalErrorState takes the renderer mutex for it.
    return TALThreadId::spMainThreadId != nullptr && TALThreadIdWii() == *TALThreadId::spMainThreadId;
}
} // namespace

WiiOpticalDisc::WiiOpticalDisc()
    : mpStateMutex(TALMutex::createMutex()), mpErrorRendererMutex(TALMutex::createMutex())
{
    // The initializer list has already made both mutexes, so they exist before the handle classes
    // can reach this object.
    WiiFileHandleSynchronous::smpOpticalDisc = this;
    WiiFileHandleAsynchronous::smpOpticalDisc = this;
    if (SAL* sal = SAL::getInstance())
    {
        sal->setOpticalDisc(this);
    }
    DVDInit();
}

WiiOpticalDisc::~WiiOpticalDisc()
{
    // The pointers are withdrawn before the mutexes are deleted. A synchronous disc handle
    // destroyed after this finds null, skips its close and just frees its memory.
    WiiFileHandleSynchronous::smpOpticalDisc = nullptr;
    WiiFileHandleAsynchronous::smpOpticalDisc = nullptr;
    if (SAL* sal = SAL::getInstance())
    {
        sal->setOpticalDisc(nullptr);
    }
    delete mpErrorRendererMutex;
    delete mpStateMutex;
}

DVDFileInfo* WiiOpticalDisc::createDVDFileInfo()
{
    // Not open yet: no host file behind it.
    return new (kAllocBucketFileLayer) DVDFileInfo{kDVDStateIdle, 0, -1};
}

bool WiiOpticalDisc::ZKDVDOpen(char const* path, DVDFileInfo* info)
{
    return DVDOpen(path, info) != 0;
}

bool WiiOpticalDisc::ZKDVDClose(DVDFileInfo* info)
{
    return DVDClose(info) != 0;
}

unsigned long WiiOpticalDisc::ZKDVDRead(DVDFileInfo* info, void* buffer, unsigned long length,
                                        unsigned long offset, bool waiting)
{
    bool const started = ZKDVDReadAsync(info, buffer, length, offset);
    // With waiting set, this comes back once the drive is idle, so the status below is read after
    // the wait. Without it the transfer may still be running, and a non-zero result does not mean
    // that the buffer is filled.
    handlePossibleReadError(waiting);
    // Callers take a non-zero result as success, so a read that never started or that the drive
    // ended in a failed state must give 0.
    return started && ZKDVDGetFileInfoStatus(info) != 0 ? length : 0;
}

bool WiiOpticalDisc::ZKDVDReadAsync(DVDFileInfo* info, void* buffer, unsigned long length,
                                    unsigned long offset)
{
    // No callback is passed, so progress is found by polling; the last argument is the request's
    // priority.
    return DVDReadAsyncPrio(info, buffer, static_cast<s32>(length), static_cast<s32>(offset), nullptr, 2) !=
           0;
}

unsigned long WiiOpticalDisc::ZKDVDGetLength(DVDFileInfo const* info)
{
    return info->length;
}

int WiiOpticalDisc::ZKDVDGetFileInfoStatus(DVDFileInfo const* info)
{
    // Command state 0 becomes 1, the listed states become 2 and the rest 0. ZKDVDRead tests only
    // for non-zero, so for a read that started, just the default branch makes it report failure.
    switch (DVDGetCommandBlockStatus(info))
    {
    case 0:
        return 1;
    case -1:
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
        return 2;
    default:
        return 0;
    }
}

void WiiOpticalDisc::setFullscreenErrorDisplayer(IZKFullscreenErrorDisplayer* displayer)
{
    mpDisplayer = displayer;
}

bool WiiOpticalDisc::handlePossibleReadError(bool waiting)
{
    return evalErrorState(waiting);
}

bool WiiOpticalDisc::acquireErrorRendererMutex()
{
    mpErrorRendererMutex->acquire(0);
    return true;
}

bool WiiOpticalDisc::releaseErrorRendererMutex()
{
    mpErrorRendererMutex->release();
    return true;
}

bool WiiOpticalDisc::evalErrorState(bool waiting)
{
    for (;;)
    {
        s32 const state = DVDGetDriveStatus();
        // A waiting caller leaves the loop only here, so even after an error was serviced it goes
        // on polling until the drive is idle.
        if (state == kDVDStateIdle)
        {
            return true;
        }
        if (isErrorState(state))
        {
            // Noted before the waiting test, so that an error met by a non-waiting caller is still
            // there for a later serviceError.
            setError();
        }
        // The per-frame check must never hold the game up, whatever the drive is doing.
        if (!waiting)
        {
            return false;
        }
        if (isErrorState(state))
        {
            // Off the main thread, the error screen must not draw while the game's frame does.
            bool const lock = !isMainThread();
            if (lock)
            {
                acquireErrorRendererMutex();
            }
            // Another thread may have serviced the error while this one waited for the mutex. The
            // note is then clear, the call returns at once and the loop asks the drive again.
            serviceError();
            if (lock)
            {
                releaseErrorRendererMutex();
            }
        }
        else
        {
            OSSleepTicks(kPollSleepTicks);
        }
    }
}

bool WiiOpticalDisc::serviceError()
{
    // The note decides here, not the drive: without an earlier setError, nothing is shown even if
    // the disc is missing.
    if (!hasError())
    {
        return false;
    }
    bool shown = false;
    s32 state = kDVDStateIdle;
    do
    {
        // Asked anew on each pass, so the message follows the drive, for instance from a missing
        // disc to an unreadable one. Idle or busy ends the loop.
        state = DVDGetDriveStatus();
        if (state == kDVDStateFatal)
        {
            // This has to come first, because OSFatal does not return.
            if (mpDisplayer != nullptr)
            {
                mpDisplayer->storeResetBlack();
            }
            OSFatal(kFatalTexts[getLangIndex()]);
        }
        else if (state == kDVDStateNoDisc || state == kDVDStateWrongDisc)
        {
            showError(kInsertDiscLines[getLangIndex()]);
            shown = true;
        }
        else if (state == kDVDStateRetry)
        {
            showError(kCannotReadLines[getLangIndex()]);
            shown = true;
        }
        // Keeps the console's services alive while the message is up.
        if (SAL* sal = SAL::getInstance())
        {
            sal->update();
        }
    } while (state != kDVDStateIdle && state != kDVDStateBusy);

    // Without a message there is nothing to take down, so restoreBlack is not called when the
    // drive recovered before one was shown.
    if (shown && mpDisplayer != nullptr)
    {
        mpDisplayer->displayError(nullptr);
        mpDisplayer->restoreBlack();
    }
    // The note is cleared in that case too, and the false result tells the caller that no message
    // appeared.
    resetError();
    return shown;
}

void WiiOpticalDisc::setError()
{
    mpStateMutex->acquire(0);
    mError = true;
    mpStateMutex->release();
}

void WiiOpticalDisc::resetError()
{
    mpStateMutex->acquire(0);
    mError = false;
    mpStateMutex->release();
}

bool WiiOpticalDisc::hasError()
{
    mpStateMutex->acquire(0);
    bool const error = mError;
    mpStateMutex->release();
    return error;
}

void WiiOpticalDisc::showError(char const* const* lines)
{
    if (mpDisplayer != nullptr)
    {
        mpDisplayer->storeResetBlack();
        mpDisplayer->displayError(lines);
    }
    // Reached on every pass that has a message, displayer or not, since serviceError keeps its
    // caller in the loop until the drive recovers.
    ResetShutdownHandler::possiblyResetOrShutdown();
}

int WiiOpticalDisc::getLangIndex()
{
    // The setting is read on the first call only, so a later change goes unnoticed. A language
    // without a row of its own, such as Japanese, gets row 0, the English texts.
    if (!mLangLookedUp)
    {
        switch (SCGetLanguage())
        {
        case SC_LANG_GERMAN:
            mLangIndex = 3;
            break;
        case SC_LANG_FRENCH:
            mLangIndex = 1;
            break;
        case SC_LANG_SPANISH:
            mLangIndex = 2;
            break;
        case SC_LANG_ITALIAN:
            mLangIndex = 4;
            break;
        case SC_LANG_DUTCH:
            mLangIndex = 5;
            break;
        default:
            mLangIndex = 0;
            break;
        }
        mLangLookedUp = true;
    }
    return mLangIndex;
}
