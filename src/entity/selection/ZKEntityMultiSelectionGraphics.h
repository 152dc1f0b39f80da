#pragma once
#include "entity/selection/ZKEntitySelectionGraphics.h"

// A store with a list of selected graphics besides the base's unselected ones: the selected are
// drawn first and are the first to be counted and cleared.
class ZKEntityMultiSelectionGraphics : public ZKEntitySelectionGraphics
{
public:
    explicit ZKEntityMultiSelectionGraphics(int const& frameId) : ZKEntitySelectionGraphics(frameId) {}
    ~ZKEntityMultiSelectionGraphics() { deleteAll(mSelected); }

    void render(IRALDevice& device, ZKRCamera& camera);
    // Takes ownership; a null selection is ignored.
    void addSelection(IZKEntitySelection* selection, bool selected);
    // The entity's selected graphics; only when it has none, its unselected ones.
    void addToSelectionCount(unsigned int guid);
    // The entity's selected graphics; only when it has none, its unselected ones.
    bool unselectEntity(unsigned int guid, bool force);
    void clearAllSelections();
    unsigned int getNumSelectedGraphics() const { return static_cast<unsigned int>(mSelected.size()); }
    void pauseUnselected() { pauseSelections(); }
    void unpauseUnselected() { unpauseSelections(); }

private:
    Selections mSelected;
};
