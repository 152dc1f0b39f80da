#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKDescriptionChooser.h"

class IZKPropertyVector;

// Steps a slot through a fixed sequence of descriptions: the entry after the one its item
// ("SpawnedEntity") was made from; the first entry when the item is missing or not in the
// sequence; nothing after the last entry, or without a sequence.
class QXNextInSequenceItemChooser : public IZKDescriptionChooser
{
public:
    explicit QXNextInSequenceItemChooser(ZKURefCountedPtr<IZKPropertyVector> sequence);

    ZKUResourceName chooseDescription(IZKEntity& slot) override;

private:
    ZKURefCountedPtr<IZKPropertyVector> mSequence;
};
