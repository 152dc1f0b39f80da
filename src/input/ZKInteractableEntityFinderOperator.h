#pragma once
#include "entity/IZKEntityOperator.h"
#include "property/value/IZKPropertyMap.h"

class ZKInteractionModeType;

// Accepts an entity that answers interactions of the mode: one of its "Interactable" values (its
// archetypes' included) has a response for the mode, and its "InteractionDisabled" is not set.
class ZKInteractableEntityFinderOperator : public IZKEntityOperator
{
public:
    explicit ZKInteractableEntityFinderOperator(ZKInteractionModeType const& mode) : mMode(mode) {}

    bool operateOnEnt(IZKEntity& entity) override;

private:
    ZKInteractionModeType const& mMode;
    IZKPropertyMap::PropertyValueList mScratch;
};
