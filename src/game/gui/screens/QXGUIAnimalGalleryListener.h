#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IQXAnimalExporter;
class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class IZKInstanceDataManager;
class QXAnimalGameData;
class QXEconomyManager;
class QXGUIAnimalExhibitSlotUpdater;
class QXGUIRankUpdater;
class QXGUIStateMachine;
class QXViewingPenData;
class ZKStringToken;

// The "AnimalGallery" layout for the current family: the player's own animals, the places the
// family still has and its star animals. The player picks an animal for the exhibit hub's slot,
// opens its info screen or the editor, starts a new one, or buys a locked star animal with tokens.
// The selected animal survives a visit to the info screen or the editor and is cleared on leaving
// for a hub.
class QXGUIAnimalGalleryListener final : public QXGUIListenerBase
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        IZKInstanceDataManager& instances;
        IQXAnimalExporter const& exporter;
        QXViewingPenData const& pen;
        QXGUIAnimalExhibitSlotUpdater& slotUpdater;
        QXAnimalGameData const& animals;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
        QXEconomyManager& economy;
        IZKErrorHandler& errors;
    };

    // "AnimalGallery", which the import screen shares.
    static ZKStringToken const& getLayoutName();

    QXGUIAnimalGalleryListener(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

    unsigned int getSelectedGUID() const { return mSelected; }

private:
    void fillGallery(IZKGUILayout& layout, bool nursery, bool fromFamilyHub);
    void handleAction(IZKPropertyMap const& action);
    void selectSlot(IZKPropertyMap const& action);
    void unlockStarAnimal(unsigned int guid);
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);

    Services mServices;
    IZKGUILayout* mpLayout;
    // 0 for none.
    unsigned int mSelected = 0;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
    ZKURefCountedPtr<IZKPropertyVector> mNewAnimalText;
    ZKURefCountedPtr<IZKPropertyMap> mInputMode;
};
