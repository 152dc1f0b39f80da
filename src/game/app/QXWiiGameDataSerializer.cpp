/*
 * Checks, creates, writes and reads the game's files in flash storage, and tells the player when
 * that fails. prepareSaveData looks for missing or short files among those registered before it;
 * if there are any and space suffices, it posts a delayed message that comes back to
 * handleContinue, which makes the files and sends EnterZoo. Answers to dialogs return through
 * handleResponse, which relies on mButtonConfig to know which buttons were shown. mSavingEnabled,
 * cleared by a failed preparation or banner, stops saveData and loadData before they touch
 * storage. mDialogOpen records both an open dialog and the subscription to its answer.
 */
#include "game/app/QXWiiGameDataSerializer.h"

#include "core/file/IFALFileHandleSynchronous.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/FALOpenFlags.h"
#include "core/file/WiiHardDriveFileHandleSynchronous.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/math/IZKErrorHandler.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKASaveGameData.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKUILocIDBuilder.h"

#include "console/NAND.h"
#include "console/OS.h"
#include "console/VI.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
struct QXWiiGameDataSerializerCloser
{
    void operator()(IFALFileHandleSynchronous* handle) const { delete handle; }
};
using QXWiiGameDataSerializerHandle = std::unique_ptr<IFALFileHandleSynchronous, QXWiiGameDataSerializerCloser>;

ZKUnicodeString qxWiiGameDataSerializerText(char const* locID)
{
    ZKUnicodeString text;
    ZKUILocIDBuilder::buildUIStringForLocID(ZKStringToken(locID), text);
    return text;
}

// After kFileErrorSuccess the handle is never null, so callers use it unchecked: a success code
// that comes with no handle is turned into kFileErrorUndetermined. On failure, whatever handle
// came back still goes to the owner and is freed there.
eFileError qxWiiGameDataSerializerOpen(ZKUnicodeString const& name, int flags, QXWiiGameDataSerializerHandle& out)
{
    IZKFileAbstractionLayer* const layer = IZKFileAbstractionLayer::getInstance(kVirtualDeviceSaves);
    if (layer == nullptr)
    {
        return kFileErrorFatal;
    }
    IFALFileHandleSynchronous* handle = nullptr;
    eFileError const code = layer->openSynchronousFile(name.c_str(), flags, handle);
    out.reset(handle);
    return code == kFileErrorSuccess && handle == nullptr ? kFileErrorUndetermined : code;
}

// Closing a storage write handle moves the new file over the old one; its result says whether it did.
eFileError qxWiiGameDataSerializerClose(QXWiiGameDataSerializerHandle& handle)
{
    // close() is called on the storage type itself because deleting the handle gives no result. It
    // has to come before the reset; a handle of another type is just deleted and counts as
    // success.
    auto* const storage = dynamic_cast<WiiHardDriveFileHandleSynchronous*>(handle.get());
    eFileError const code = storage != nullptr ? storage->close() : kFileErrorSuccess;
    handle.reset();
    return code;
}
} // namespace

QXWiiGameDataSerializer::QXWiiGameDataSerializer(IZKUResourceManager& resources, IZKUMessageHandler& bus,
                                                 IZKErrorHandler& errors, ISALReportWriter& info)
    : QXGameDataSerializer(bus), mResources(resources), mErrors(errors), mInfo(info)
{
    bus.subscribeToMessage(QXMessageTypes::CreateGameFilesNow, this);
}

QXWiiGameDataSerializer::~QXWiiGameDataSerializer()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::CreateGameFilesNow, this);
    // The answer subscription is made in showDialog, not in the constructor, so it is undone here
    // just when a dialog is still waiting.
    if (mDialogOpen)
    {
        getMessageHandler().unsubscribeToMessage(QXMessageTypes::ErrorMessageResponse, this);
    }
}

// Out of space, out of entries, busy and corrupt have localised texts; the other known codes get
// fixed English ones. An unlisted code gives an empty text.
ZKUnicodeString QXWiiGameDataSerializer::messageFor(eFileError code)
{
    switch (code)
    {
    case kFileErrorUndetermined:
        return ZKUnicodeString(u"An undetermined error has occurred, this message should not appear in the game - "
                               u"please report as a bug");
    case kFileErrorSuccess:
        return ZKUnicodeString(u"No errors, this message should not appear in the game - please report as a bug");
    case kFileErrorFileNotFound:
        return ZKUnicodeString(
            u"This file does not exist, this message should not appear in the game - please report as a bug");
    case kFileErrorOutOfSpace:
        return qxWiiGameDataSerializerText("PLWII_OUTOFSPACE");
    case kFileErrorOutOfEntries:
        return qxWiiGameDataSerializerText("PLWII_OUTOFDIRS");
    case kFileErrorAccessDenied:
        return ZKUnicodeString(u"Cannot perform the operation on the file with the current access type, this "
                               u"message should not appear in the game - please report as a bug");
    case kFileErrorBusy:
        return qxWiiGameDataSerializerText("PLWII_SYSTEMBUSY");
    case kFileErrorInvalidUse:
        return ZKUnicodeString(u"The code is doing something bad, this message should not appear in the game - "
                               u"please report as a bug");
    case kFileErrorCorrupt:
        return qxWiiGameDataSerializerText("PLWII_MEMCORRUPT");
    case kFileErrorFatal:
        return ZKUnicodeString(u"Program design flaw, such as library not initialized, this message should not "
                               u"appear in the game - please report as a bug");
    default:
        return ZKUnicodeString();
    }
}

void QXWiiGameDataSerializer::registerSaveFile(ZKUnicodeString const& name, unsigned long size)
{
    addSaveFile(name, static_cast<unsigned int>(size));
}

// A file that cannot be opened, for whatever cause, counts as not found: needed but not damaged.
// One that opens but is short, or whose size cannot be read, is both. With a size of 1000, a file
// of 999 bytes is needed and damaged, while one of 1001 bytes passes.
QXWiiGameDataSerializer::FileCheck QXWiiGameDataSerializer::checkFile(ZKUnicodeString const& name,
                                                                      unsigned int size) const
{
    QXWiiGameDataSerializerHandle handle;
    if (qxWiiGameDataSerializerOpen(name, kFALOpenRead, handle) != kFileErrorSuccess)
    {
        return {kFileErrorFileNotFound, true, false};
    }
    unsigned long length = 0;
    eFileError const code = handle->size(length);
    bool const shortFile = code != kFileErrorSuccess || length < size;
    return {code, shortFile, shortFile};
}

void QXWiiGameDataSerializer::removeLeftTemporaryFiles()
{
    IZKFileUtilities* const utilities = IZKFileUtilities::getInstance(kVirtualDeviceSaves);
    if (utilities == nullptr)
    {
        return;
    }
    auto const remove = [utilities](ZKUnicodeString const& name) {
        // A leftover has the file's own name under /tmp/, so the finished file is not touched. If
        // the existence test fails, that name is passed over. This runs ahead of the space check,
        // so leftovers are gone before free space is measured.
        ZKUnicodeString temporary(u"/tmp/");
        temporary.append(name);
        bool exists = false;
        if (utilities->doesFileExist(temporary.c_str(), exists) == kFileErrorSuccess && exists)
        {
            utilities->deleteFile(temporary.c_str());
        }
    };
    for (SaveFile const& file : getSaveFiles())
    {
        remove(file.name);
    }
    remove(ZKUnicodeString(kBannerFileName));
}

bool QXWiiGameDataSerializer::prepareSaveData()
{
    // Everything is set afresh because Retry calls this again: saving is switched back on after an
    // earlier failure, and the totals must not add to those of the last run.
    mSavingEnabled = true;
    mButtonConfig = kButtonsRetryCancel;
    mBytesNeeded = 0;
    mFilesNeeded = 0;
    removeLeftTemporaryFiles();
    bool damaged = false;
    SaveFiles const& files = getSaveFiles();
    // Runs parallel to the registered files by index; makeBannerFile uses the same index to decide
    // what to create.
    mFilesToCreate.assign(files.size(), false);
    auto const count = [&](FileCheck const& check, unsigned int size) {
        damaged = damaged || check.damaged;
        if (check.needed)
        {
            ++mFilesNeeded;
            // Rounds up to whole storage blocks, as a partly filled block is taken whole. Were a
            // block 100 bytes, a size of 250 would give (250 + 99) / 100 * 100 = 300, and a size
            // of 200 would stay 200.
            mBytesNeeded += (size + kStorageBlockSize - 1) / kStorageBlockSize * kStorageBlockSize;
        }
        return check.needed;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        mFilesToCreate[i] = count(checkFile(files[i].name, files[i].size), files[i].size);
    }
    mBannerNeeded = count(checkFile(ZKUnicodeString(kBannerFileName), kBannerFileSize), kBannerFileSize);
    // True means that nothing has to be made and no dialog or message was sent. Both later returns
    // are false: either creation is still to come, or it cannot start.
    if (mFilesNeeded == 0)
    {
        return true;
    }
    IZKFileUtilities* const utilities = IZKFileUtilities::getInstance(kVirtualDeviceSaves);
    bool enough = false;
    eFileError code = utilities != nullptr ? utilities->checkSpace(mBytesNeeded, mFilesNeeded, enough) : kFileErrorFatal;
    if (code == kFileErrorSuccess && !enough)
    {
        code = kFileErrorOutOfSpace;
    }
    if (code != kFileErrorSuccess)
    {
        // A lack of space or entries is not cured by trying again, so the player gets an OK that
        // leads to data management. Other errors offer Retry and Cancel.
        mButtonConfig =
            code == kFileErrorOutOfSpace || code == kFileErrorOutOfEntries ? kButtonOkToDataManagement : kButtonsRetryCancel;
        showDialog(messageFor(code), mButtonConfig, false, false);
        // With saving off, a later Cancel still lets the game start: makeBannerFile then returns
        // success without writing.
        mSavingEnabled = false;
        reportFailure("cannot be created", ZKUnicodeString(u"save files"), code);
        return false;
    }
    // This dialog has no buttons; it stays up until handleContinue takes it down or replaces its
    // text.
    showDialog(qxWiiGameDataSerializerText(damaged ? "PLWII_CORRUPTCRE" : "PLWII_CREATINGDATA"), kButtonsNone, false,
               true);
    ZKURefCountedPtr<IZKPropertyMap> const delayed(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    // Posting the creation as a delayed message lets this call return with the dialog up before
    // any file is written. The inner message is reference-counted because the property map holds
    // it until it is sent.
    ZKURefCountedPtr<ZKUMessage> const create(new (kAllocBucketGeneral) ZKUMessage(QXMessageTypes::CreateGameFilesNow));
    if (delayed && create)
    {
        delayed->setProperty(kMessageToken, create, kAllocBucketGeneral);
        delayed->setProperty(kDelayToken, kCreateFilesDelay, kAllocBucketGeneral);
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SendDelayedMessage, delayed));
    }
    return false;
}

void QXWiiGameDataSerializer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::CreateGameFilesNow)
    {
        handleContinue();
    }
    else if (message.getTypeId() == QXMessageTypes::ErrorMessageResponse)
    {
        handleResponse(message);
    }
}

void QXWiiGameDataSerializer::handleContinue()
{
    eFileError const code = makeBannerFile();
    // Success also covers a game that goes on with saving disabled. Either way the dialog is taken
    // down, the zoo is entered and the answer subscription ends.
    if (code == kFileErrorSuccess)
    {
        getMessageHandler().dispatchMessage(ZKUIntMessage(QXMessageTypes::ErrorMessageDeactivate, 1));
        getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::EnterZoo));
        if (mDialogOpen)
        {
            getMessageHandler().unsubscribeToMessage(QXMessageTypes::ErrorMessageResponse, this);
        }
        mDialogOpen = false;
        return;
    }
    if (code == kFileErrorUndetermined)
    {
        return;
    }
    // A failed banner has already switched saving off, so Cancel in this dialog leads back here,
    // finds success at once and starts the game without saves.
    mButtonConfig =
        code == kFileErrorOutOfSpace || code == kFileErrorOutOfEntries ? kButtonOkToDataManagement : kButtonsRetryCancel;
    showDialog(messageFor(code), mButtonConfig, false, false);
}

void QXWiiGameDataSerializer::handleResponse(ZKUMessage const& message)
{
    auto const* response = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = response != nullptr ? response->getVal() : nullptr;
    // Answers travel on the shared bus, so the identifier made from this object picks out those to
    // its own dialogs. A message without a map is ignored, and a missing identifier reads as 0.
    if (!map || map->getUnsignedInt(kSlotIndexToken, 0) != QXErrorMessageManager::generateID(this))
    {
        return;
    }
    int const* const button = map->getPropertyPointerConst<int>(kIntValueToken);
    if (mButtonConfig == kButtonsRetryCancel)
    {
        if (button == nullptr)
        {
            return;
        }
        // applyButtonConfig adds Retry before Cancel, so 0 is Retry and runs the whole check
        // again. The dialog still counts as open, so the new result replaces its text instead of
        // opening a second one. Any other value goes on to handleContinue.
        if (*button == 0)
        {
            prepareSaveData();
            return;
        }
        handleContinue();
        return;
    }
    if (mButtonConfig == kButtonOkToDataManagement)
    {
        // The black setting takes effect at a retrace after the flush, so the wait makes sure the
        // picture is gone before the program leaves for the data manager.
        VISetBlack(true);
        VIFlush();
        VIWaitForRetrace();
        OSReturnToDataManager();
        return;
    }
    handleContinue();
}

// Makes the needed save files first and the banner last. With saving disabled it writes nothing
// and returns success, which lets handleContinue start the game. A save file that cannot be
// created ends the pass with kFileErrorUndetermined.
eFileError QXWiiGameDataSerializer::makeBannerFile()
{
    if (!mSavingEnabled)
    {
        return kFileErrorSuccess;
    }
    // Only what the check found missing or short is made again: intact files keep their games.
    SaveFiles const& files = getSaveFiles();
    ZKString made;
    auto const name = [&made](ZKUnicodeString const& file) {
        ZKString narrow;
        narrow.convert(file.c_str());
        made.append(made.empty() ? "" : ", ");
        made.append(narrow.c_str());
    };
    // A file is made when the first check marked it and a second look still finds it missing or
    // short. A file registered after the first check has no mark, so the second look alone
    // decides.
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        // A save made since the check may have written the file meanwhile.
        if ((i < mFilesToCreate.size() && !mFilesToCreate[i]) || !checkFile(files[i].name, files[i].size).needed)
        {
            continue;
        }
        if (!createInitialFile(files[i]))
        {
            return kFileErrorUndetermined;
        }
        // Cleared file by file, so a second pass after a failure skips those already made.
        mFilesToCreate[i] = false;
        name(files[i].name);
    }
    eFileError const code = mBannerNeeded ? writeBanner() : kFileErrorSuccess;
    if (code != kFileErrorSuccess)
    {
        mSavingEnabled = false;
        reportFailure("cannot be written", ZKUnicodeString(kBannerFileName), code);
        return code;
    }
    if (mBannerNeeded)
    {
        name(ZKUnicodeString(kBannerFileName));
    }
    mBannerNeeded = false;
    ZKString line;
    // The number and the bytes come from the check in prepareSaveData, while the names are those
    // made in this pass.
    line.printf("Save files created: %u [%s], %u bytes of flash storage", mFilesNeeded, made.c_str(), mBytesNeeded);
    mInfo.addReportLine(line.c_str());
    return kFileErrorSuccess;
}

// Builds the whole banner in memory and writes it in one go: header, then the image, then the
// icons one after another. Icon 2, for example, starts two icon sizes past the end of the image.
// Failing to get the buffer is reported as busy.
eFileError QXWiiGameDataSerializer::writeBanner()
{
    std::unique_ptr<unsigned char[]> const banner(new (kAllocBucketGeneral) unsigned char[kBannerFileSize]);
    if (!banner)
    {
        return kFileErrorBusy;
    }
    NANDBanner header;
    // The picture offsets below count from kBannerHeaderSize, so a header of another size would
    // leave a gap or be overwritten.
    static_assert(sizeof(header) == kBannerHeaderSize);
    NANDInitBanner(&header, kBannerFlags, reinterpret_cast<u16 const*>(kGameTitle), reinterpret_cast<u16 const*>(u""));
    std::memcpy(banner.get(), &header, sizeof(header));
    fillBannerImage(banner.get() + kBannerHeaderSize, kBannerTextureFileName, kBannerImageSize);
    // Every icon slot is filled from the same texture.
    for (unsigned int icon = 0; icon < kBannerIconCount; ++icon)
    {
        fillBannerImage(banner.get() + kBannerHeaderSize + kBannerImageSize + icon * kBannerIconSize,
                        kBannerIconFileName, kBannerIconSize);
    }
    return writeFile(ZKUnicodeString(kBannerFileName), banner.get(), kBannerFileSize);
}

void QXWiiGameDataSerializer::fillBannerImage(unsigned char* out, char const* textureName, unsigned int size) const
{
    // Cleared first, so that a missing texture leaves zeros rather than stray memory in the file.
    // The banner is still written in that case; the loss is just reported.
    std::fill_n(out, size, 0);
    ZKUnicodeString name;
    ZKString const narrow(textureName);
    name.convert(narrow.c_str());
    ZKURefCountedConstPtr<ZKRawResource> const texture =
        mResources.loadTypedConst<ZKRawResource>(ZKUResourceName(name), true, kResourceTypeRaw);
    // The texture file has kTextureImageOffset bytes ahead of its picture, so it must hold those
    // as well as the size bytes copied from behind them.
    if (!texture || texture->getResourceSize() < kTextureImageOffset + size)
    {
        ZKString line;
        line.printf("Save banner: the texture %s is missing or too small; its part of the banner stays blank.",
                    textureName);
        mErrors.report(line.c_str());
        return;
    }
    std::copy_n(texture->getData() + kTextureImageOffset, size, out);
}

eFileError QXWiiGameDataSerializer::writeFile(ZKUnicodeString const& name, unsigned char const* bytes,
                                              unsigned int size)
{
    QXWiiGameDataSerializerHandle handle;
    eFileError code = qxWiiGameDataSerializerOpen(name, kFALOpenWrite, handle);
    if (code != kFileErrorSuccess)
    {
        return code;
    }
    unsigned long written = 0;
    code = handle->write(bytes, size, written);
    // Closes even after a failed write, and keeps both results: a write error comes first, then a
    // short write, then the close. Writing 60 of 100 bytes without an error code gives
    // kFileErrorOutOfSpace.
    eFileError const closed = qxWiiGameDataSerializerClose(handle);
    if (code == kFileErrorSuccess && written != size)
    {
        code = kFileErrorOutOfSpace;
    }
    return code != kFileErrorSuccess ? code : closed;
}

bool QXWiiGameDataSerializer::saveData(ZKUnicodeString const& name, IZKASaveGameData& data)
{
    if (!mSavingEnabled)
    {
        showSavingDisabled();
        return false;
    }
    IZKFileUtilities* const utilities = IZKFileUtilities::getInstance(kVirtualDeviceSaves);
    bool exists = false;
    eFileError code = utilities != nullptr ? utilities->doesFileExist(name.c_str(), exists) : kFileErrorFatal;
    // Space is checked just for a new file, which also takes one more entry. For an existing one,
    // a lack of space shows up as the result of writeFile.
    if (code == kFileErrorSuccess && !exists)
    {
        bool enough = false;
        code = utilities->checkSpace(data.getDataBufferSize(), 1, enough);
        if (code == kFileErrorSuccess && !enough)
        {
            code = kFileErrorOutOfSpace;
        }
    }
    if (code == kFileErrorSuccess)
    {
        code = writeFile(name, data.getDataBuffer(), data.getDataBufferSize());
    }
    if (code == kFileErrorSuccess)
    {
        return true;
    }
    mButtonConfig =
        code == kFileErrorOutOfSpace || code == kFileErrorOutOfEntries ? kButtonOkToDataManagement : kButtonOk;
    showDialog(messageFor(code), mButtonConfig, true, false);
    reportFailure("is not saved", name, code);
    return false;
}

bool QXWiiGameDataSerializer::loadData(ZKUnicodeString const& name, IZKASaveGameData& data)
{
    if (!mSavingEnabled)
    {
        showSavingDisabled();
        return false;
    }
    IZKFileUtilities* const utilities = IZKFileUtilities::getInstance(kVirtualDeviceSaves);
    bool exists = false;
    eFileError code = utilities != nullptr ? utilities->doesFileExist(name.c_str(), exists) : kFileErrorFatal;
    if (code == kFileErrorSuccess && !exists)
    {
        code = kFileErrorFileNotFound;
    }
    unsigned int const size = data.getDataBufferSize();
    // The file is read into a separate buffer and handed to data after a complete read, so a
    // failed load leaves data as it was.
    std::unique_ptr<unsigned char[]> const bytes(new (kAllocBucketGeneral) unsigned char[size]);
    if (code == kFileErrorSuccess && !bytes)
    {
        code = kFileErrorBusy;
    }
    QXWiiGameDataSerializerHandle handle;
    if (code == kFileErrorSuccess)
    {
        code = qxWiiGameDataSerializerOpen(name, kFALOpenRead, handle);
    }
    if (code == kFileErrorSuccess)
    {
        unsigned long got = 0;
        code = handle->read(bytes.get(), size, got);
        // A short file is not this file's image.
        if (code == kFileErrorSuccess && got != size)
        {
            code = kFileErrorCorrupt;
        }
        handle.reset();
    }
    if (code == kFileErrorSuccess)
    {
        data.setDataBuffer(bytes.get());
        return true;
    }
    mButtonConfig = kButtonOk;
    showDialog(messageFor(code), mButtonConfig, true, false);
    reportFailure("is not loaded", name, code);
    return false;
}

// The order of the labels matters, as handleResponse tells the buttons apart by number. Both OK
// settings look the same to the player; what they lead to is decided there. A label whose value
// cannot be created is left out.
void QXWiiGameDataSerializer::applyButtonConfig(eErrorButtonConfig config, ZKURefCountedPtr<IZKPropertyVector> labels)
{
    auto const add = [&labels](char const* id) {
        ZKUnicodeString text = qxWiiGameDataSerializerText(id);
        if (ZKPropertyValue* value = ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, text))
        {
            labels->addProperty(kPropertyType_unicodestring, value);
        }
    };
    switch (config)
    {
    case kButtonOk:
    case kButtonOkToDataManagement:
        add("PLWII_OK");
        break;
    case kButtonsRetryCancel:
        add("PLWII_RETRY");
        add("PLWII_CANCEL");
        break;
    case kButtonsNone:
        break;
    }
}

void QXWiiGameDataSerializer::showDialog(ZKUnicodeString const& text, eErrorButtonConfig config, bool dismiss,
                                         bool savingIcon)
{
    // With a dialog already waiting, its text and buttons are changed in place, and dismiss and
    // savingIcon are not used. This also avoids subscribing twice.
    if (mDialogOpen)
    {
        updateErrorMessage(text, config);
        return;
    }
    // A dialog that can be dismissed needs no answer, so it neither subscribes nor counts as open.
    if (!dismiss)
    {
        getMessageHandler().subscribeToMessage(QXMessageTypes::ErrorMessageResponse, this);
        mDialogOpen = true;
    }
    sendGenericErrorMessage(text, config, dismiss, savingIcon);
}

void QXWiiGameDataSerializer::showSavingDisabled()
{
    mButtonConfig = kButtonOk;
    showDialog(qxWiiGameDataSerializerText("PLWII_SAVEDISABLE"), mButtonConfig, true, false);
}

// Joins name, what and code into one line: "save files" with "cannot be created" gives "Flash
// storage: save files cannot be created (result N)." The what text must therefore read on from the
// name.
void QXWiiGameDataSerializer::reportFailure(char const* what, ZKUnicodeString const& name, eFileError code) const
{
    ZKString narrow;
    narrow.convert(name.c_str());
    ZKString line;
    line.printf("Flash storage: %s %s (result %d).", narrow.c_str(), what, static_cast<int>(code));
    mErrors.report(line.c_str());
}
