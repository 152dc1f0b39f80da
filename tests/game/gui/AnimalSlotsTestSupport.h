/*
 * Turns short animal descriptions into real property maps stored in setting instances, so that
 * tests run against the real managers. A test passes Animal values to add, which has makeAnimal
 * write the matching keys and gives each map to mInstances; guidsIn reads the result back. The
 * constructor registers only the gallery and the viewing pen, so a derived fixture registers any
 * further setting itself, such as an exhibit. The managers share the bus, resources and error
 * handler inherited from EconomyTest.
 */
#pragma once
// The animals of a few setting instances in the real instance data manager, with the economy's
// unlocks and new marks, for the slots, cap and gallery tests.
#include "core/math/ZKUGUIDGenerator.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"

#include <optional>
#include <vector>

// Answers both texture directions with fixed objects and never looks at its input, so one instance
// can fill both codec parameters of mThumbnails.
class AnimalSlotsTestCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket bucket) override
    {
        return new ZKADataBuffer(1, bucket);
    }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override
    {
        return new PixelTexture(1, 1);
    }
};

class AnimalSlotsTest : public EconomyTest
{
protected:
    // Only the guid must be given: {5} is a StrongHoofed animal without star, slot or unlockable.
    // Tests fill the fields by position, so their order matters.
    struct Animal
    {
        unsigned int guid;
        char const* family = "StrongHoofed";
        bool star = false;
        // Three cases: nullopt leaves the slot key out, 0 or more is stored unsigned, and a
        // negative value is stored signed.
        std::optional<int> slot = std::nullopt;
        char const* unlockable = nullptr;
    };

    AnimalSlotsTest()
    {
        mInstances.addNewSettingInstance(QXInstanceDataManager::getGalleryRepositoryInstanceID(),
                                         ZKUnicodeString());
        mInstances.addNewSettingInstance(QXInstanceDataManager::getAnimalViewingPenInstanceID(),
                                         ZKUnicodeString());
    }

    ZKURefCountedPtr<IZKPropertyMap> makeAnimal(Animal const& animal) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, animal.guid, kAllocBucketGeneral);
        if (animal.family != nullptr)
        {
            map->setProperty(kAnimalFamilyToken, ZKStringToken(animal.family), kAllocBucketGeneral);
        }
        // An ordinary animal has no star key at all, rather than one set to false.
        if (animal.star)
        {
            map->setProperty(kIsStarAnimalToken, true, kAllocBucketGeneral);
        }
        // The optional is tested before it is read. Slot 0 is a real slot and is stored as 0u,
        // while -1 takes the other branch, because the cast would turn it into a huge unsigned
        // number.
        if (animal.slot && *animal.slot >= 0)
        {
            map->setProperty(kSlotIndexToken, static_cast<unsigned int>(*animal.slot), kAllocBucketGeneral);
        }
        else if (animal.slot)
        {
            map->setProperty(kSlotIndexToken, *animal.slot, kAllocBucketGeneral);
        }
        if (animal.unlockable != nullptr)
        {
            map->setProperty(kUnlockableIDToken, id(animal.unlockable), kAllocBucketGeneral);
        }
        return map;
    }
    void add(ZKStringToken const& instance, std::initializer_list<Animal> animals)
    {
        for (Animal const& animal : animals)
        {
            mInstances.addEntityInstance(instance, makeAnimal(animal));
        }
    }
    std::vector<unsigned int> guidsIn(ZKStringToken const& instance) const
    {
        std::vector<unsigned int> out;
        mInstances.getEntityGUIDListForSetting(instance, out);
        return out;
    }
    static ZKStringToken const& gallery() { return QXInstanceDataManager::getGalleryRepositoryInstanceID(); }
    static ZKStringToken const& pen() { return QXInstanceDataManager::getAnimalViewingPenInstanceID(); }

    // The order of the members matters: each is built from those above it, so mInstances must
    // follow the generator, key types and thumbnails.
    ZKUGUIDGenerator mGUIDs{1000};
    ZKPropertyKeyToTypeMap mKeyTypes;
    AnimalSlotsTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    QXInstanceDataManager mInstances{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    ZKANewManager mNew{mErrors};
    FakeTaskSource mTasks;
    QXUnlockDataHelper mUnlockData{mUnlocks, mNew, mTasks};
};
