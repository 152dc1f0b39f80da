#pragma once
#include "game/animal/IQXMorphDataUpdater.h"

class IZKRMorphDesc;

// Writes each chosen option's morph target, at the selection's weight, into a morph description.
class QXDirectMorphDescUpdater : public IQXMorphDataUpdater
{
public:
    explicit QXDirectMorphDescUpdater(IZKRMorphDesc& desc) : mDesc(desc) {}
    // Also for an option without a morph target: the target is then the empty name.
    void update(QXMorphOption const& option, QXAnimalPart const& part) override;

private:
    IZKRMorphDesc& mDesc;
};
