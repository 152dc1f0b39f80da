#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

class IZKErrorHandler;
class IZKInstanceDataManager;
class IZKNewManager;
class IZKPropertyMap;
class QXUnlockDataHelper;
struct QXUnlockDisplayData;

// One place for an animal in an exhibit, possibly opened by an unlockable. Moving an animal in or out
// moves its instance between the exhibit and the gallery repository at once, so the save follows.
class QXAnimalSlot
{
public:
    // What every slot of one exhibit shares.
    struct Common
    {
        ZKStringToken exhibit;
        IZKInstanceDataManager& instances;
        QXUnlockDataHelper& unlocks;
        IZKNewManager& newItems;
        IZKErrorHandler& errors;
    };

    // Empty; locked as the unlock data says now.
    QXAnimalSlot(Common& common, unsigned long index, ZKIdentifier const& unlockID);

    bool isEmpty() const { return mAnimal == 0; }
    bool isLocked() const { return mLocked; }
    unsigned int getID() const { return mAnimal; }
    ZKIdentifier const& getUnlockID() const { return mUnlockID; }
    // The instance data of the slot's animal in the exhibit; null when empty.
    ZKURefCountedPtr<IZKPropertyMap> getData() const;
    void getUnlockData(QXUnlockDisplayData& data) const;
    // Puts the GUID in without moving anything: the slot is filled from the exhibit's own data.
    void initialize(unsigned int guid) { mAnimal = guid; }
    // Sends the animal to the gallery repository.
    void removeAnimal();
    // Brings the animal into the exhibit, sending the slot's previous one to the gallery; an animal
    // already in the exhibit stays where it is, and a GUID no setting instance holds changes nothing
    // (with a report).
    void set(unsigned int guid);

private:
    unsigned long mIndex;
    ZKIdentifier mUnlockID;
    bool mLocked;
    unsigned int mAnimal = 0;
    Common& mCommon;
};
