#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/setting/QXStoryStarter.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKInstanceDataManager;
class QXAnimalCap;
class QXAnimalGameData;
class QXGUI3DAnimalViewUIPreparer;
class QXGUIRankUpdater;
class QXGUIStateMachine;

// The "FamilyHub" layout of the current animal family: its adult exhibit's name and keeper rank,
// the new-animal button disabled at the family's cap, and the way on to the exhibit, the nursery,
// the gallery, the editor or back to the zoo hub.
class QXGUIFamilyHubListener final : public QXGUIListenerBase
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        QXAnimalGameData const& animals;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
        QXAnimalCap const& cap;
        IZKInstanceDataManager const& instances;
        // Emptied on the way back to the zoo map; none without a renderer.
        QXGUI3DAnimalViewUIPreparer* pen = nullptr;
    };

    QXGUIFamilyHubListener(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

private:
    void handleAction(IZKPropertyMap const& action);
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    void leaveFor(unsigned int activation);

    Services mServices;
    IZKGUILayout* mpLayout;
    QXStoryStarter mStories;
    ZKURefCountedPtr<IZKPropertyVector> mExhibitName;
};
