#pragma once
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/IQXSaveGameIndex.h"
#include "resource/ZKACompoundGameDataSaver.h"
#include "resource/ZKAGameDataLoaderRegistry.h"

class IQXSaveGameFileSerializer;
class IZKAGameDataSerializer;
class IZKAResourceSystem;
class QXZooData;

// The index file "ZooIndex": per slot the zoo's name, whether it is in use and its families, and
// the slot saved last.
class QXSaveGameIndex final : public IQXSaveGameIndex
{
public:
    static constexpr unsigned int kFileSize = 0x4000;
    static constexpr unsigned int kFileVersion = 8;
    // An empty slot's name.
    static constexpr char16_t kEmptySavegameName[] = u"None";

    // One slot.
    class SaveGameData final : public IZKPropertyMapSerializable
    {
    public:
        SaveGameData();
        // Names and flags from any version, families from version 8 on.
        void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
        // "ZooName" only for a named slot, "Enabled" only when true, "AnimalFamilyList" always.
        void saveToPropertyMap(IZKPropertyMap& map) override;

        ZKUnicodeString zooName;
        Families families;
        bool enabled = false;
    };

    QXSaveGameIndex(IZKAGameDataSerializer& serializer, IQXSaveGameFileSerializer& files, QXZooData& zoo,
                    IZKAResourceSystem& resources);

    bool saveGame(unsigned int slot) override;
    // The slot goes back to its defaults; the last slot stays.
    void deleteGame(unsigned int slot) override;
    bool gameExists(unsigned int slot) const override;
    void load() override;
    unsigned int getDataSizeToBeSaved() const override { return kFileSize; }
    ZKUnicodeString const& getSaveGameZooName(unsigned int slot) const override;
    Families const& getAnimalFamilyList(unsigned int slot) const override;
    unsigned int getLastSlot() const override { return mLastSlot; }

    // Version 0 sets only the last slot to 0. A "ZooVector" shorter than the slots leaves the
    // missing slots as they are.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    bool save();
    SaveGameData const& slotOrEmpty(unsigned int slot) const;

    IZKAGameDataSerializer& mSerializer;
    IQXSaveGameFileSerializer& mFiles;
    QXZooData& mZoo;
    ZKACompoundGameDataSaver mSaver{true};
    ZKAGameDataLoaderRegistry mLoaders{true};
    unsigned int mLastSlot = 0;
    unsigned int mSlotCount;
    std::vector<SaveGameData, ZKAllocator<SaveGameData, kAllocBucketGeneral>> mSlots;
};
