#pragma once
#include "entity/IZKEntityInteraction.h"
#include "property/value/IZKPropertyMap.h"

class ZKPropertyKey;

// Runs, for each phase, the operators the target lists under the phase's key
// ("OnEntityInteractionBegin", "...Running", "...End") for this kind of interaction: on the
// initiator, or on the target ("OperatorTarget", "Target" by default), which first learns who
// interacts with it ("InteractingEntity"). Nothing runs once either entity is gone.
class ZKEntityInteraction : public IZKEntityInteraction
{
public:
    using Scratch = IZKPropertyMap::PropertyValueList;

    // The scratch list is shared between interactions; each phase leaves it empty.
    ZKEntityInteraction(ZKEntityHandle initiator, ZKEntityHandle target,
                        ZKEntityInteractionType::eInteractionType type, Scratch& scratch);

    ZKEntityHandle getInitiator() const override { return mInitiator; }
    ZKEntityHandle getTarget() const override { return mTarget; }
    ZKEntityInteractionType::eInteractionType getType() const override { return mType; }
    void handleInteractionBegin() override;
    void handleInteractionRunning() override;
    void handleInteractionEnd() override;

private:
    void runOperators(ZKPropertyKey const& phase);
    void runElement(IZKPropertyMap const& element, IZKEntity& initiator, IZKEntity& target);

    ZKEntityHandle mInitiator;
    ZKEntityHandle mTarget;
    ZKEntityInteractionType::eInteractionType mType;
    Scratch& mScratch;
};
