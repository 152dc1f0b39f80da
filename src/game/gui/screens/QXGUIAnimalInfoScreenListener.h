#pragma once
#include "core/string/ZKStringToken.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "game/gui/screens/QXGUITransitionTypes.h"

class IZKPropertyMap;
class QXGUIAnimalInfoScreenUpdater;
class QXGUIStateMachine;

// The animal info screen opened from the gallery or the exhibit hub for one stored animal, which
// also stands in the viewing pen behind it. "Back" (or an action without a name) and "Edit" move
// on through the screen flow; a new backstory is stored with the animal. An animal no longer stored
// leaves the screen closed, reported, with "Back" still working.
class QXGUIAnimalInfoScreenListener final : public QXGUI3DAnimalViewHandler
{
public:
    QXGUIAnimalInfoScreenListener(QXGUI3DAnimalViewHandlerParams const& params,
                                  QXGUIAnimalInfoScreenUpdater& updater, QXGUIStateMachine& flow);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

    unsigned int getShownGUID() const { return mShownGUID; }

private:
    ZKURefCountedPtr<IZKPropertyMap> storedAnimal() const;
    void handleAction(ZKUMessage const& message);
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    void leaveFor(unsigned int activation);

    QXGUIAnimalInfoScreenUpdater& mUpdater;
    QXGUIStateMachine& mFlow;
    ZKStringToken mPlace;
    unsigned int mShownGUID = 0;
};
