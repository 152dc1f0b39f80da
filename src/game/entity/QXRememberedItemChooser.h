#pragma once
#include "entity/IZKDescriptionChooser.h"
#include "game/entity/QXBuildVariationInitializer.h"

#include <memory>

class IZKInstanceDataManager;

// The item the saved exhibit remembers for a slot (its build data, found by the slot's
// "ParentSlotGUID" and "Name"), with "Variation" = 1 + its position among the candidates; nothing
// when the player removed the item; the inner chooser's choice when nothing is remembered.
class QXRememberedItemChooser : public IZKDescriptionChooser
{
public:
    // Owns the inner chooser.
    QXRememberedItemChooser(QXEntitySlotMatcher& matcher, IZKInstanceDataManager& instanceData,
                            IZKDescriptionChooser* inner, IZKErrorHandler& errors);

    ZKUResourceName chooseDescription(IZKEntity& slot) override;

private:
    IZKInstanceDataManager& mInstanceData;
    std::unique_ptr<IZKDescriptionChooser> mInner;
    QXBuildVariationInitializer mVariations;
};
