#pragma once
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/gui/screens/QXGUIZooHubUpdater.h"
#include "game/setting/QXStoryStarter.h"
#include "property/value/IZKPropertyMap.h"

#include <optional>

class IQXEconomyManager;
class IQXSaveGameManager;
class IQXSaveGameSlots;
class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class QXAnimalGameData;
class QXGUI3DAnimalViewUIPreparer;
class QXGUIRankUpdater;
class QXGUIStateMachine;
class QXZooData;

// The "ZooHub" layout: the animal families (all free on the first visit of a new zoo, where the
// player picks the zoo's first family and sees its reward), the zoo's name and save slot, and the
// ways on to a family, the awards, the photos, the stats, the tutorial hub or the main menu.
class QXGUIZooHubListener final : public QXGUIListenerBase
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        IQXEconomyManager& economy;
        QXAnimalGameData& animals;
        // Null without the viewing pen: the family's pen is then not pointed at its setting.
        QXGUI3DAnimalViewUIPreparer* preparer;
        QXGUIRankUpdater& ranks;
        QXZooData& zoo;
        QXGUIStateMachine& flow;
        IQXSaveGameManager& saves;
        IQXSaveGameSlots const& slots;
        IZKErrorHandler& errors;
    };

    QXGUIZooHubListener(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

private:
    void sendFamilies(bool first);
    void handleAction(IZKPropertyMap const& action);
    void selectFamily(IZKPropertyMap const& action);
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    void goToViewingPen(ZKStringToken const& story);
    void showReward();

    Services mServices;
    IZKGUILayout* mpLayout;
    // Made only when the layout was found.
    std::optional<QXGUIZooHubUpdater> mUpdater;
    QXGUIStateContexts::QXGUIStateContextTypesEnum mSavedContext = QXGUIStateContexts::kDefault;
    QXStoryStarter mStories;
};
