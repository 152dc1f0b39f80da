#pragma once
#include "core/file/eFileError.h"
#include "game/app/QXGameDataSerializer.h"

class IZKErrorHandler;
class IZKUResourceManager;
class ISALReportWriter;

// The console's save-data serializer, the only code that touches flash storage: it checks and
// creates the registered files and the save banner before the game starts, reads and writes whole
// files, and shows the storage dialogs with their buttons. After a failed preparation or banner
// every load and save is refused until a retry succeeds.
class QXWiiGameDataSerializer final : public QXGameDataSerializer
{
public:
    static constexpr char16_t kBannerFileName[] = u"banner.bin";
    static constexpr char kBannerTextureFileName[] = "Textures/sampleBannerTexture.tpl";
    static constexpr char kBannerIconFileName[] = "Textures/sampleIconsTexture.tpl";
    static constexpr char16_t kGameTitle[] = u"Pellamor";
    static constexpr unsigned int kBannerHeaderSize = 160;
    static constexpr unsigned int kBannerImageSize = 24576;
    static constexpr unsigned int kBannerIconSize = 4608;
    static constexpr unsigned int kBannerIconCount = 4;
    static constexpr unsigned int kBannerFileSize = kBannerHeaderSize + kBannerImageSize + kBannerIconCount * kBannerIconSize;
    // Where a texture file's image begins.
    static constexpr unsigned int kTextureImageOffset = 64;
    static constexpr unsigned int kBannerFlags = 16;
    static constexpr unsigned int kStorageBlockSize = 16384;
    // The pause between the creating-data dialog and the creation, so the dialog is drawn first.
    static constexpr int kCreateFilesDelay = 250;

    // Storage failures go to errors (and to the player's dialog); the line naming the files made
    // goes to info.
    QXWiiGameDataSerializer(IZKUResourceManager& resources, IZKUMessageHandler& bus, IZKErrorHandler& errors,
                            ISALReportWriter& info);
    ~QXWiiGameDataSerializer() override;

    unsigned int getNumberOfSaveSlots() const override { return 3; }
    // True when every registered file and the banner are there at full size. Otherwise the missing
    // files are created a moment later, behind a dialog, and "EnterZoo" follows; or a dialog says
    // why they cannot be.
    bool prepareSaveData() override;
    void registerSaveFile(ZKUnicodeString const& name, unsigned long size) override;
    bool saveData(ZKUnicodeString const& name, IZKASaveGameData& data) override;
    bool loadData(ZKUnicodeString const& name, IZKASaveGameData& data) override;
    void applyButtonConfig(eErrorButtonConfig config, ZKURefCountedPtr<IZKPropertyVector> labels) override;
    void processMessage(ZKUMessage const& message) override;

    bool isSavingEnabled() const { return mSavingEnabled; }
    // The text shown for a storage result.
    static ZKUnicodeString messageFor(eFileError code);

private:
    struct FileCheck
    {
        eFileError code;
        bool needed;
        bool damaged;
    };

    FileCheck checkFile(ZKUnicodeString const& name, unsigned int size) const;
    void handleContinue();
    void handleResponse(ZKUMessage const& message);
    eFileError makeBannerFile();
    eFileError writeBanner();
    void fillBannerImage(unsigned char* out, char const* textureName, unsigned int size) const;
    eFileError writeFile(ZKUnicodeString const& name, unsigned char const* bytes, unsigned int size);
    void removeLeftTemporaryFiles();
    void showDialog(ZKUnicodeString const& text, eErrorButtonConfig config, bool dismiss, bool savingIcon);
    void showSavingDisabled();
    void reportFailure(char const* what, ZKUnicodeString const& name, eFileError code) const;

    IZKUResourceManager& mResources;
    IZKErrorHandler& mErrors;
    ISALReportWriter& mInfo;
    unsigned int mBytesNeeded = 0;
    unsigned int mFilesNeeded = 0;
    eErrorButtonConfig mButtonConfig = kButtonsRetryCancel;
    bool mSavingEnabled = true;
    bool mDialogOpen = false;
    bool mBannerNeeded = false;
    // Per registered file, whether the last preparation found it missing or short.
    std::vector<bool, ZKAllocator<bool, kAllocBucketGeneral>> mFilesToCreate;
};
