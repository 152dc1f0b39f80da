#pragma once
#include "core/string/ZKStringToken.h"
#include "game/entity/QXNextItemChooser.h"

// The next-item walk over the candidates whose "BuildingTags" list the tag.
class QXNextMatchingItemChooser : public QXNextItemChooser
{
public:
    QXNextMatchingItemChooser(QXEntitySlotMatcher& matcher, ZKStringToken tag, unsigned int step, bool allowNothing);

    bool validateDescription(IZKPropertyMap const& description) const override;

private:
    ZKStringToken mTag;
};
