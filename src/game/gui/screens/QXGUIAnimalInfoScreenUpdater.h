#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKInstanceDataManager;
class IZKPropertyMap;
class QXAnimalGameData;
class QXEconomyDataParser;
class QXGUIRankUpdater;
class QXUnlockDataHelper;
class QXViewingPenData;
class ZKStringToken;

// Owns the "AnimalInfoScreen" layout's visibility and every command sent to it, for each screen
// that shows one animal's name, hearts, backstory, star state and favourite items. It hears no
// message; it is active while the layout is open, and sends only to the layout found on opening.
class QXGUIAnimalInfoScreenUpdater final : public QXGUIListenerBase
{
public:
    // Who opened the screen.
    enum eInfoScreenEntryContext : int
    {
        kInfoContextExhibit = 0,
        kInfoContextBrowse = 1,
        kInfoContextEditor = 4
    };
    struct Services
    {
        IZKGUIManager& gui;
        QXEconomyDataParser const& economy;
        QXAnimalGameData const& animals;
        QXUnlockDataHelper const& unlocks;
        IZKInstanceDataManager const& instances;
        QXGUIRankUpdater& ranks;
        // Names the exhibit whose animal the editor shows.
        QXViewingPenData const& pen;
    };

    QXGUIAnimalInfoScreenUpdater(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const&) override {}

    void setAnimalInfoScreenVisibleState(bool visible);
    bool isOpen() const { return mpLayout != nullptr; }
    void updateAnimalInfoScreen(IZKPropertyMap const& animal, ZKStringToken const& place,
                                eInfoScreenEntryContext const& context);
    void showImportResult();
    // One "addFavorite" per discovered favourite found in each of the family's inventory categories.
    void setAnimalFavorites(IZKPropertyMap const& animal, IZKGUILayout& layout);
    // The message's "UnicodeStringValue", when there is one, becomes the animal's backstory.
    static void handleChangeBackstoryMessage(IZKPropertyMap& animal, ZKUMessage const& message);

private:
    void sendFavorite(IZKPropertyMap const& item, IZKGUILayout& layout);

    Services mServices;
    IZKGUILayout* mpLayout = nullptr;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
    ZKURefCountedPtr<IZKPropertyVector> mAnimalInfo;
    ZKURefCountedPtr<IZKPropertyVector> mStarAnimal;
    ZKURefCountedPtr<IZKPropertyVector> mFavorite;
};
