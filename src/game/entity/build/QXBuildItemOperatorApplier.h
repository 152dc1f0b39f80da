#pragma once
#include "property/keys/ZKPropertyKey.h"

class IZKEntity;

// Runs the effects a build item's description keys under one event: "BuildItemEffects" for a
// real item, "BuildPreviewEffects" for a preview. Besides the item, the effects reach its attached
// entities marked "BuildAttachment" and, when recursing, the items of its child slots; all of
// them read the effect map chosen for the top item.
class QXBuildItemOperatorApplier
{
public:
    explicit QXBuildItemOperatorApplier(ZKPropertyKey const& event) : mEvent(event) {}

    // A null item, or the null event, does nothing.
    void operator()(IZKEntity* item) const { apply(item); }
    void apply(IZKEntity* item) const;
    void applyRecursive(IZKEntity* item) const;

private:
    void apply(IZKEntity* item, ZKPropertyKey const& effects, bool recursive) const;
    void runEffect(IZKEntity& entity, ZKPropertyKey const& effects) const;

    ZKPropertyKey mEvent;
};
