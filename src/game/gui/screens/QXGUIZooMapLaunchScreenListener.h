#pragma once
#include "core/message/ZKUListener.h"

class IZKInstanceDataManager;
class IZKUResourceManager;
class QXAnimalGameData;
class QXGUI3DAnimalViewUIPreparer;

// When a setting is set up from the zoo map ("SetupGUIForSetting"), the first family its exhibit
// keeps ("FamiliesForExhibit") becomes the current family of the animal data and of the viewing
// pen, so the hubs that follow show it. The instance's own setting wins over the message's. A
// setting that does not load, or keeps no family, leaves the current family as it was.
class QXGUIZooMapLaunchScreenListener final : public ZKUListener
{
public:
    // The viewing pen may be missing (no renderer).
    QXGUIZooMapLaunchScreenListener(IZKUMessageHandler& bus, IZKInstanceDataManager const& instances,
                                    IZKUResourceManager& resources, QXAnimalGameData& animals,
                                    QXGUI3DAnimalViewUIPreparer* viewingPen);

    void processMessage(ZKUMessage const& message) override;

private:
    IZKInstanceDataManager const& mInstances;
    IZKUResourceManager& mResources;
    QXAnimalGameData& mAnimals;
    QXGUI3DAnimalViewUIPreparer* mpViewingPen;
};
