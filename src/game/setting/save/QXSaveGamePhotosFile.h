#pragma once
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/IQXSaveGameFile.h"
#include "resource/ZKAExternalCompoundGameDataSaver.h"
#include "resource/ZKAGameDataLoaderRegistry.h"

class IQXPhotoSaveSystem;
class IZKAGameDataSerializer;
class QXSaveGameFileSerializer;

// A slot's photographs file "ZooPhot<slot>". A file written under another photo version is
// ignored. Photos leave memory with the setting once they are on storage; when their write fails
// they stay, still changed, so that the next save tries again.
class QXSaveGamePhotosFile final : public IQXSaveGameFile
{
public:
    static constexpr unsigned int kFileSize = 0xE0000;

    QXSaveGamePhotosFile(IZKAGameDataSerializer& serializer, QXSaveGameFileSerializer& files,
                         IQXPhotoSaveSystem& photos);

    void registerSaveFile(unsigned int slot) override;
    void setSlot(unsigned int slot) override;
    bool load() override;
    // True when the photos were written. A setting whose map says "LoadPhotos" gets them back.
    bool saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void clear() override;
    unsigned int getDataSizeToBeSaved() override;

private:
    IZKAGameDataSerializer& mSerializer;
    QXSaveGameFileSerializer& mFiles;
    IQXPhotoSaveSystem& mPhotos;
    ZKAExternalCompoundGameDataSaver mSaver;
    ZKAGameDataLoaderRegistry mLoaders{true};
    ZKUnicodeString mFileName;
};
