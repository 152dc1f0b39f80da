#pragma once
#include <vector>

class IQXAnimalFamily;
class ZKStringToken;

// The family records of the game, one per family name.
class IQXAnimalFamilies
{
public:
    using FamilyList = std::vector<IQXAnimalFamily*>;

    virtual ~IQXAnimalFamilies() = default;
    virtual FamilyList const& getFamilyList() const = 0;
    // The family's record, made (under that name) when there is none yet; null for the empty name.
    virtual IQXAnimalFamily* getFamily(ZKStringToken const& name) = 0;
};
