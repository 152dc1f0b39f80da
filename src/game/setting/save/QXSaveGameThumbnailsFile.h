#pragma once
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/IQXSaveGameFile.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKACompoundGameDataSaver.h"
#include "resource/ZKAGameDataLoaderRegistry.h"

class IZKAGameDataSerializer;
class IZKASavableTextureMap;
class IZKGameDataSaver;
class IZKThumbnailManager;
class QXSaveGameFileSerializer;

// A slot's thumbnails file "ZooThmb<slot>": the savable texture map. Thumbnails not held in memory
// are read back before a rewrite so they survive it.
class QXSaveGameThumbnailsFile final : public IQXSaveGameFile
{
public:
    static constexpr unsigned int kFileSize = 0x140000;
    static constexpr unsigned int kFileVersion = 1;

    // textureSaver is the texture map's own saver.
    QXSaveGameThumbnailsFile(IZKAGameDataSerializer& serializer, QXSaveGameFileSerializer& files,
                             IZKASavableTextureMap& textures, IZKGameDataSaver& textureSaver,
                             IZKThumbnailManager& thumbnails);

    void registerSaveFile(unsigned int slot) override;
    void setSlot(unsigned int slot) override;
    bool load() override;
    bool saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void clear() override;
    // The thumbnails never count towards the size of a save.
    unsigned int getDataSizeToBeSaved() override { return 0; }

private:
    void trimForNextSetting(IZKPropertyMap const* settingMap);

    IZKAGameDataSerializer& mSerializer;
    QXSaveGameFileSerializer& mFiles;
    IZKASavableTextureMap& mTextures;
    IZKThumbnailManager& mThumbnails;
    ZKACompoundGameDataSaver mSaver{false};
    ZKACompoundGameDataLoader mCompoundLoader;
    ZKAGameDataLoaderRegistry mLoaders{false};
    ZKUnicodeString mFileName;
};
