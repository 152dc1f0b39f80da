#pragma once
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/IQXSaveGameFile.h"

class IZKAGameDataSerializer;
class QXSaveGameFactory;
class QXSaveGameFileSerializer;

// A slot's zoo data file "ZooInfo<slot>": the blocks of the registered objects.
class QXSaveGameDataFile final : public IQXSaveGameFile
{
public:
    static constexpr unsigned int kFileSize = 0xFC000;
    static constexpr unsigned int kFileVersion = 11;

    QXSaveGameDataFile(IZKAGameDataSerializer& serializer, QXSaveGameFileSerializer& files,
                       QXSaveGameFactory& factory);

    void registerSaveFile(unsigned int slot) override;
    void setSlot(unsigned int slot) override;
    // False when there is no data: every registered object then reads its defaults, as a new game
    // does; a damaged file counts as no data.
    bool load() override;
    // True only when the file was written.
    bool saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void clear() override;
    unsigned int getDataSizeToBeSaved() override { return kFileSize; }

    ZKUnicodeString const& getFileName() const { return mFileName; }

private:
    void resetObjects();

    IZKAGameDataSerializer& mSerializer;
    QXSaveGameFileSerializer& mFiles;
    QXSaveGameFactory& mFactory;
    ZKUnicodeString mFileName;
};
