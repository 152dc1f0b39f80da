#pragma once
#include "property/value/IZKPropertyMapSerializable.h"

class ZKStringToken;

// The part of an animal family that changes in play and is saved with the zoo: whether it is
// unlocked and how many of its animals are still marked new.
class IQXAnimalFamily : public IZKPropertyMapSerializable
{
public:
    virtual ZKStringToken getFamilyName() const = 0;
    virtual bool isUnlocked() const = 0;
    virtual int getNewAnimalCount() const = 0;
    virtual void addNewAnimal() = 0;
    // At 0 the count stays 0.
    virtual void removeNewAnimal() = 0;
    virtual void unlock() = 0;
    // Takes the other record's state, and its name when this record has none.
    virtual void copy(IQXAnimalFamily const& other) = 0;
};
