// Reads the bytes as a save file from flash storage through the game's own readers: the first byte
// picks the locale file, the index or a slot's zoo data, the rest is the file, padded with zeros to
// the file's fixed size. Property maps in the blocks are read as BinaryMapFuzzReader reads them.
// What loaded is written back and read again.
#include "BinaryMapFuzzReader.h"

#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/animal/QXNamer.h"
#include "game/setting/QXZooData.h"
#include "game/setting/save/QXSaveGameData.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "game/setting/save/QXSaveGameIndex.h"
#include "game/setting/save/QXSavedUserSettings.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "resource/IZKAGameDataSerializer.h"
#include "resource/IZKStreamReader.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKATokenConstants.h"
#include "support/CountingResourceSystem.h"

#include <algorithm>
#include <map>
#include <string>

namespace
{
// Flash storage holding one file: every read gets the fuzzed bytes, writes are kept and served to
// the reads after them.
class SaveGameFileFuzzFlash : public IZKAGameDataSerializer
{
public:
    unsigned int getNumberOfSaveSlots() const override { return 3; }
    bool prepareSaveData() override { return true; }
    void registerSaveFile(ZKUnicodeString const&, unsigned long) override {}
    bool saveData(ZKUnicodeString const&, IZKASaveGameData& data) override
    {
        bytes.assign(data.getDataBuffer(), data.getDataBuffer() + data.getDataBufferSize());
        return true;
    }
    bool loadData(ZKUnicodeString const&, IZKASaveGameData& data) override
    {
        bytes.resize(data.getDataBufferSize());
        data.setDataBuffer(bytes.data());
        return true;
    }

    std::vector<unsigned char> bytes;
};

// Maps in save blocks are the block's remaining bytes as a binary property map.
class SaveGameFileFuzzResources : public CountingResourceSystem
{
public:
    explicit SaveGameFileFuzzResources(BinaryMapFuzzReader& reader) : mReader(reader) {}
    ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& stream, eAllocBucket) override
    {
        std::vector<std::uint8_t> payload(stream.getRemainingDataSize());
        stream.readBinaryNonSwizzled(payload.data(), payload.size());
        return mReader.read(payload.data(), payload.size()).map;
    }

private:
    BinaryMapFuzzReader& mReader;
};

// The game data a zoo's families are checked against: no families on this disc.
struct SaveGameFileFuzzAnimals
{
    ZKUMessageManager bus;
    RecordingErrorHandler errors;
    ZKATokenConstants tokens;
    ZKAUnlockManager unlocks{bus, tokens, errors};
    ZKANewManager newItems{errors};
    ZKURandom random;
    QXNamer namer{random};
    ZKPropertyKeyToTypeMap keyTypes;
    ZKPointerHandle<IZKThumbnailManager> noThumbnails;
    ZKUGUIDGenerator guids{1};
    NullResourceManager resources;
    QXAnimalTemplateFactory templates{noThumbnails, guids};
    QXAnimalGameData data{resources, namer, keyTypes, tokens, errors};
    QXAnimalFamilyFactory families{unlocks, newItems, data};
    SaveGameFileFuzzAnimals()
    {
        data.setFamilyFactory(&families);
        data.setTemplateFactory(&templates);
    }
};

void saveGameFileFuzzLocale(SaveGameFileFuzzFlash& flash, QXSaveGameFileSerializer& files)
{
    ZKAGameUserSettings settings;
    QXSavedUserSettings saved(flash, files, settings, nullptr);
    saved.load();
    saved.save();
    saved.load();
}

void saveGameFileFuzzIndex(SaveGameFileFuzzFlash& flash, QXSaveGameFileSerializer& files,
                           SaveGameFileFuzzResources& resources, QXZooData& zoo)
{
    QXSaveGameIndex index(flash, files, zoo, resources);
    index.load();
    for (unsigned int slot = 0; slot < 4; ++slot)
    {
        index.gameExists(slot);
        index.getSaveGameZooName(slot);
        index.getAnimalFamilyList(slot);
    }
}

void saveGameFileFuzzZooData(SaveGameFileFuzzFlash& flash, QXSaveGameFileSerializer& files,
                             SaveGameFileFuzzResources& resources, QXZooData& zoo)
{
    ZKAGameDataLoaderRegistry loaders(true);
    loaders.addLoader(new ZKACompoundGameDataLoader());
    loaders.addLoader(new ZKAPropertyMapGameDataLoader(kSaveBlockZooData, zoo, resources));
    files.read(flash, ZKUnicodeString(u"ZooInfo0"), 0xFC000, 1, loaders, 0);
    zoo.getZooName();
    zoo.getAnimalFamilyList();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static BinaryMapFuzzReader* const sReader = new BinaryMapFuzzReader;
    static SaveGameFileFuzzAnimals* const sAnimals = new SaveGameFileFuzzAnimals;
    if (size == 0)
    {
        return 0;
    }
    sReader->errors.reports.clear();
    sAnimals->errors.reports.clear();
    SaveGameFileFuzzFlash flash;
    flash.bytes.assign(data + 1, data + std::min<std::size_t>(size, 0xFC000 + 1));
    RecordingErrorHandler errors;
    QXSaveGameFileSerializer files(errors);
    SaveGameFileFuzzResources resources(*sReader);
    QXZooData zoo(sAnimals->data, sAnimals->errors);
    switch (data[0] % 3)
    {
    case 0:
        saveGameFileFuzzLocale(flash, files);
        break;
    case 1:
        saveGameFileFuzzIndex(flash, files, resources, zoo);
        break;
    default:
        saveGameFileFuzzZooData(flash, files, resources, zoo);
        break;
    }
    return 0;
}
