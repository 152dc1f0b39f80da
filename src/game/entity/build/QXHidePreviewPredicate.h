#pragma once
#include "logic/IZKPropertyMapPredicate.h"

// Accepts a slot whose item is a preview ("PreviewBuildItem" true on the item).
class QXHidePreviewPredicate final : public IZKPropertyMapPredicate
{
public:
    bool check(IZKPropertyMap& slot) override;
};
