#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "property/value/IZKPropertyVector.h"

#include <vector>

class IQXAnimalExporter;
class IQXAnimalImportOption;
class IZKGUILayout;
class IZKGUIManager;
class IZKPropertyMap;
class QXAnimalCap;
class QXAnimalGameData;
class QXGUIAnimalInfoScreenUpdater;
class QXGUIRankUpdater;

// The gallery's layout listing the animals the exporter offers for import into the family on show.
// An imported animal is shown on the info screen; closing it leaves the list, or the whole screen
// once the family has no place left. Leaving brings the gallery back. Where the platform keeps no
// animals outside the game the list is empty.
class QXGUIAnimalImportListener final : public QXGUI3DAnimalViewHandler
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        QXGUIAnimalInfoScreenUpdater& infoScreen;
        IQXAnimalExporter& exporter;
        QXAnimalCap const& cap;
        QXGUIRankUpdater& ranks;
        QXAnimalGameData const& animals;
    };

    QXGUIAnimalImportListener(QXGUI3DAnimalViewHandlerParams const& params, Services const& services);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

private:
    void sendOptions(IZKGUILayout& layout);
    void handleAction(IZKPropertyMap const& action);
    void importOption(unsigned int index);
    void showImportedAnimal(unsigned int guid);

    Services mServices;
    IZKGUILayout* mpLayout;
    // Owned by the exporter, given back on deactivation (the exporter may go before this listener).
    std::vector<IQXAnimalImportOption*> mOptions;
    ZKURefCountedPtr<IZKPropertyVector> mImportItem;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
};
