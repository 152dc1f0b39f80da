#pragma once

class QXAnimalPart;
class QXMorphOption;

// Takes the part option chosen by each body-part selection of an animal, one at a time.
class IQXMorphDataUpdater
{
public:
    virtual ~IQXMorphDataUpdater() = default;
    virtual void update(QXMorphOption const& option, QXAnimalPart const& part) = 0;
};
