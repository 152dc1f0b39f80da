#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class QXAnimalGameData;
class QXAnimalTemplate;
class QXEconomyManager;
class QXGUIRankUpdater;
class QXGUIStateMachine;
class QXUnlockDataHelper;
class ZKUnicodeString;

// The deck of species cards of the family on show, opened inside the animal editor: one menu item
// per visible template, and the facts of the card picked, whose look the animal in the viewing pen
// takes. A locked card is bought with tokens when picked. Confirming hands the card's template to
// the editor; leaving hands it none. The last card shown is kept between openings.
class QXGUIFernwoldCardsListener final : public QXGUI3DAnimalViewHandler
{
public:
    enum LayoutTypesEnum : int
    {
        kCardFactText = 0,
        kCardFactDistribution = 1,
        kCardFactScale = 2
    };
    struct Services
    {
        IZKGUIManager& gui;
        QXUnlockDataHelper const& unlocks;
        QXEconomyManager& economy;
        QXAnimalGameData& animals;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
    };

    QXGUIFernwoldCardsListener(QXGUI3DAnimalViewHandlerParams const& params, Services const& services);

    void processMessage(ZKUMessage const& message) override;

    unsigned long getLastCard() const { return mLastCard; }

private:
    void open();
    void sendMenuAndBanner(IZKGUILayout& layout);
    void sendAnimalTemplateListToUI(IZKGUILayout& layout);
    void chooseCard(ZKUMessage const& message);
    void sendCardDetailsToUI(IZKGUILayout& layout, unsigned long index);
    // The text is a loc id.
    void sendCardFact(IZKGUILayout& layout, ZKUnicodeString const& title, ZKStringToken const& text,
                      ZKStringToken const& image, LayoutTypesEnum type);
    QXAnimalTemplate const* templateAt(unsigned long index);
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    void handOverToEditor();

    Services mServices;
    IZKGUILayout* mpLayout;
    unsigned long mLastCard = 0;
    // The chosen template's instance GUID; 0 for none.
    unsigned int mChosenGUID = 0;
    ZKURefCountedPtr<IZKPropertyVector> mMenuItem;
    ZKURefCountedPtr<IZKPropertyVector> mCardFact;
    ZKURefCountedPtr<IZKPropertyVector> mCardDetail;
};
