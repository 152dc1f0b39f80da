#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/animal/QXBasicAnimalFamily.h"
#include "property/value/IZKPropertyMapSerializable.h"

#include <vector>

class ZKUnicodeString;

// What each save slot holds, for the menus, without opening the slots' files.
class IQXSaveGameIndex : public IZKPropertyMapSerializable
{
public:
    using Families = std::vector<QXBasicAnimalFamily, ZKAllocator<QXBasicAnimalFamily, kAllocBucketGeneral>>;

    // The slot takes the current zoo's name and families and becomes the last slot; the file is
    // written at once. False when it could not be written.
    virtual bool saveGame(unsigned int slot) = 0;
    virtual void deleteGame(unsigned int slot) = 0;
    virtual bool gameExists(unsigned int slot) const = 0;
    virtual void load() = 0;
    virtual unsigned int getDataSizeToBeSaved() const = 0;
    virtual ZKUnicodeString const& getSaveGameZooName(unsigned int slot) const = 0;
    virtual Families const& getAnimalFamilyList(unsigned int slot) const = 0;
    virtual unsigned int getLastSlot() const = 0;
};
