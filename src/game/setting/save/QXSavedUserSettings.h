#pragma once
#include "resource/IZKGameDataLoader.h"
#include "resource/IZKGameDataSaver.h"

class IQXSaveGameFileSerializer;
class IZKAGameDataSerializer;
class IZKSoundManager;
class ZKAGameUserSettings;
class ZKIdentifier;

// The player's language and master volume in the flash file "Locale", outside the save slots so
// that they apply before any zoo is loaded. The object is the saver and the loader of its block.
class QXSavedUserSettings final : public IZKGameDataSaver, public IZKGameDataLoader
{
public:
    static constexpr unsigned int kFileSize = 1024;
    static constexpr unsigned int kFileVersion = 2;
    static constexpr unsigned int kBlockVersion = 2;
    // A longer saved locale name is not one of ours: the block counts as absent.
    static constexpr unsigned long kLocaleNameCapacity = 32;

    // Registers "Locale" with the flash-storage serializer. sound may be null: the volume is then
    // kept in the user settings only.
    QXSavedUserSettings(IZKAGameDataSerializer& serializer, IQXSaveGameFileSerializer& files,
                        ZKAGameUserSettings& userSettings, IZKSoundManager* sound);

    // A new locale is taken and written at once; the current one writes nothing.
    void set(ZKIdentifier const& locale);
    bool save();
    // A missing or unreadable file keeps the start-up locale and volume.
    void load();
    bool hasLocale() const { return mHasLocale; }

    void save(IZKStreamWriter& writer) override;
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockUserSettings; }
    unsigned int getVersion() const override { return kBlockVersion; }

private:
    IZKAGameDataSerializer& mSerializer;
    IQXSaveGameFileSerializer& mFiles;
    ZKAGameUserSettings& mUserSettings;
    IZKSoundManager* mpSound;
    bool mHasLocale = false;
};
