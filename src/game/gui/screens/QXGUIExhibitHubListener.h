#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class QXAnimalGameData;
class QXAnimalSlots;
class QXAnimalSlotSelection;
class QXGUIAnimalExhibitSlotUpdater;
class QXGUIRankUpdater;
class QXGUIStateMachine;
class QXViewingPenData;

// The "ExhibitHub" layout: the animal slots of the current family's exhibit (its nursery in the
// baby states), with the selected slot's animal in the viewing pen. The player selects slots, fills
// an empty one from the gallery, removes or cycles animals, fills every free slot at random, edits
// or inspects the selected animal, goes back to the family hub or starts play. The selected slot
// survives visits to the gallery, the info screen and the editor.
class QXGUIExhibitHubListener final : public QXGUI3DAnimalViewHandler
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        QXAnimalGameData const& animals;
        QXViewingPenData& pen;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
        QXAnimalSlots& slots;
        QXGUIAnimalExhibitSlotUpdater& slotUpdater;
        QXAnimalSlotSelection& selection;
    };

    QXGUIExhibitHubListener(QXGUI3DAnimalViewHandlerParams const& params, Services const& services);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

    unsigned long getSelectedSlot() const { return mSelectedSlot; }

private:
    void showExhibit(IZKGUILayout& layout, ZKStringToken const& exhibit, bool baby);
    void handleAction(IZKPropertyMap const& action);
    void selectSlot(IZKPropertyMap const& action);
    void fillAtRandom();
    void updateCurrentSlot();
    void updateViewedAnimal();
    void sendSelectedSlot();
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    unsigned int selectedAnimal() const;
    void leaveFor(unsigned int activation);

    Services mServices;
    IZKGUILayout* mpLayout;
    unsigned long mSelectedSlot = 0;
    // Set by the gallery or the editor before they bring the hub back; 0 for none.
    unsigned int mPendingAnimal = 0;
    ZKURefCountedPtr<IZKPropertyVector> mSelectedSlotArgument;
    ZKURefCountedPtr<IZKPropertyMap> mInputMode;
};
