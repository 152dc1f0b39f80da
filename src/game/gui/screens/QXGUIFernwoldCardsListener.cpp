/*
 * Runs the species card screen from which an animal template is picked for the editor. Opening
 * sends the family's visible cards to the layout. Choosing a card unlocks it if needed, sends its
 * details and dresses the animal in the pen to match; confirming takes the GUID of the card last
 * detailed, and leaving takes 0. Both then go through the state machine to the editor. Cards are
 * named throughout by their index in the family's full template list, and mLastCard carries that
 * index from the details to the confirmation.
 */
#include "game/gui/screens/QXGUIFernwoldCardsListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUIThumbnailUtilities.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/setting/economy/QXUnlockDisplayData.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>

namespace
{
constexpr eAllocBucket kAllocBucketCards = static_cast<eAllocBucket>(64);

ZKStringToken const& cardsLayoutName()
{
    static ZKStringToken const sName("FernwoldCards");
    return sName;
}

// The text comes back through the second argument; this wrapper lets it be assigned in a single
// expression.
ZKUnicodeString localised(ZKStringToken const& locID)
{
    ZKUnicodeString text;
    ZKUILocIDBuilder::buildUIStringForLocID(locID, text);
    return text;
}
} // namespace

// The three records are made once and refilled for each command. Their type lists fix the layout
// of the arguments, so a change to a list must be matched in the element calls that fill that
// record, by both position and type.
QXGUIFernwoldCardsListener::QXGUIFernwoldCardsListener(QXGUI3DAnimalViewHandlerParams const& params,
                                                       Services const& services)
    : QXGUI3DAnimalViewHandler(params), mServices(services),
      mpLayout(services.gui.findUILayoutByName(cardsLayoutName())),
      mMenuItem(
          QXScreenArguments::make({kPropertyType_string, kPropertyType_unicodestring, kPropertyType_int,
                                   kPropertyType_bool, kPropertyType_unicodestring, kPropertyType_UnsignedInt,
                                   kPropertyType_bool, kPropertyType_Identifier})),
      mCardFact(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_unicodestring,
                                         kPropertyType_string, kPropertyType_int})),
      mCardDetail(
          QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_int, kPropertyType_int,
                                   kPropertyType_bool, kPropertyType_unicodestring, kPropertyType_int}))
{
    // Only the message that opens the screen is subscribed directly; the four that the open screen
    // sends are registered through the base class.
    params.bus.subscribeToMessage(QXMessageTypes::LoadFernwoldAchievements, this);
    for (unsigned int const type :
         {QXMessageTypes::FernwoldAnimalFamilySelected, QXMessageTypes::FernwoldAnimalSpeciesSelected,
          QXMessageTypes::FernwoldTemplateIDSelected, QXMessageTypes::FernwoldExit})
    {
        addMessageIdToRegisterFor(type);
    }
}

void QXGUIFernwoldCardsListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::LoadFernwoldAchievements)
    {
        open();
    }
    else if (type == QXMessageTypes::FernwoldAnimalFamilySelected && mpLayout != nullptr)
    {
        // A newly selected family changes what getFamily stands for here, so the whole menu and
        // the banner are sent again.
        sendMenuAndBanner(*mpLayout);
    }
    else if (type == QXMessageTypes::FernwoldAnimalSpeciesSelected)
    {
        chooseCard(message);
    }
    else if (type == QXMessageTypes::FernwoldTemplateIDSelected)
    {
        // The message's own content is not read: the choice is the card whose details were last
        // sent. If it has no template data, the GUID is 0.
        QXAnimalTemplate const* const chosen = templateAt(mLastCard);
        ZKURefCountedPtr<IZKPropertyMap> const data =
            chosen != nullptr ? chosen->getTemplateInstanceData() : nullptr;
        mChosenGUID = data ? data->getUnsignedInt(kGUIDToken, 0u) : 0u;
        handleEvent(QXGUITransitionEvents::kSavedZooOrItemChosen);
    }
    else if (type == QXMessageTypes::FernwoldExit)
    {
        // Zero tells the editor that no template was chosen. It also replaces the GUID of an
        // earlier choice, which would otherwise be sent again.
        mChosenGUID = 0;
        handleEvent(QXGUITransitionEvents::kBack);
    }
}

// The animal view is activated and its entity set before the layout is looked at, so both happen
// even when there is no layout.
void QXGUIFernwoldCardsListener::open()
{
    handleActivate();
    setEntityUsingInstanceName();
    if (mpLayout == nullptr)
    {
        return;
    }
    // An open layout is not opened a second time, but its menu and banner are still refreshed
    // below.
    if (!mpLayout->isOpen())
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, cardsLayoutName()));
    }
    sendMenuAndBanner(*mpLayout);
}

// "updateUI" closes the sequence, after the menu items, the banner and the token count have been
// sent.
void QXGUIFernwoldCardsListener::sendMenuAndBanner(IZKGUILayout& layout)
{
    sendAnimalTemplateListToUI(layout);
    ZKUnicodeString banner;
    mServices.animals.getFamilyGroupDisplayName(getFamily(), banner);
    mServices.ranks.sendAnimalLayoutData(layout, banner);
    mServices.ranks.sendTokenCount(layout);
    layout.sendCommand("updateUI", nullptr);
}

void QXGUIFernwoldCardsListener::sendAnimalTemplateListToUI(IZKGUILayout& layout)
{
    static ZKUnicodeString const sNone;
    QXAnimalGameData::Templates const& templates =
        mServices.animals.getAnimalTemplateListByFamilyName(getFamily());
    // The record is tested in the loop condition, so without it no item is sent at all.
    for (unsigned long index = 0; mMenuItem && index < templates.size(); ++index)
    {
        QXAnimalTemplate const* const card = templates[index];
        ZKURefCountedPtr<IZKPropertyMap> const data =
            card != nullptr ? card->getTemplateInstanceData() : nullptr;
        // Hidden cards and cards without data are skipped, but they keep their index. In a list of
        // four with card 1 hidden, the items sent are numbered 0, 2 and 3.
        if (!data || card->isHidden())
        {
            continue;
        }
        QXUnlockDisplayData unlock;
        mServices.unlocks.getUnlockData(card->getUnlockableID(), unlock);
        IZKPropertyVector& record = *mMenuItem;
        // The record still holds the previous card's values. The thumbnail text is emptied before
        // it is built, so that nothing of that card can remain in it.
        QXScreenArguments::element<ZKString>(record, 0) = "";
        QXGUIThumbnailUtilities::createGUIReferenceForAnimalThumbnail(
            getParams().instances, data->getUnsignedInt(kGUIDToken, 0u),
            QXScreenArguments::element<ZKString>(record, 0));
        QXScreenArguments::element<ZKUnicodeString>(record, 1) =
            data->getUnicodeString(kAnimalDisplayNameToken, sNone);
        // This is the position in the full list, not the number of items sent so far; chooseCard
        // and templateAt look cards up by the same number.
        QXScreenArguments::element<int>(record, 2) = static_cast<int>(index);
        QXScreenArguments::element<bool>(record, 3) = unlock.locked;
        QXScreenArguments::element<ZKUnicodeString>(record, 4) = sNone;
        QXScreenArguments::element<unsigned int>(record, 5) = unlock.cost;
        QXScreenArguments::element<bool>(record, 6) = unlock.isNew;
        QXScreenArguments::element<ZKIdentifier>(record, 7) = card->getUnlockableID();
        layout.sendCommand("addAnimalMenuItem", &mMenuItem);
    }
}

// A card index the family's list does not have is refused with a report, and nothing is bought.
void QXGUIFernwoldCardsListener::chooseCard(ZKUMessage const& message)
{
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = carrier != nullptr ? carrier->getVal() : nullptr;
    // A message without a map, or a map without this key, counts as card 0.
    int const index = map ? map->getInt(kFernwoldAnimalSpeciesToken, 0) : 0;
    // A negative index is turned away before the cast, which would make a huge unsigned number of
    // it; templateAt checks the upper end.
    QXAnimalTemplate const* const card = index >= 0 ? templateAt(static_cast<unsigned long>(index)) : nullptr;
    if (card == nullptr || !card->getTemplateInstanceData())
    {
        std::string const line =
            "Species cards: no card " + std::to_string(index) + " in the family's deck; ignored.";
        getParams().errors.report(line.c_str());
        return;
    }
    QXUnlockDisplayData unlock;
    mServices.unlocks.getUnlockData(card->getUnlockableID(), unlock);
    // Only a locked card is paid for, so choosing an unlocked one again costs nothing. This comes
    // before the details are sent, because they read the lock state anew and so show the result of
    // the purchase.
    if (unlock.locked)
    {
        mServices.economy.unlockWithTokensAndFillRequirement(card->getUnlockableID());
    }
    if (mpLayout != nullptr)
    {
        sendCardDetailsToUI(*mpLayout, static_cast<unsigned long>(index));
    }
    // The animal takes the card's look first; the corrections for age then work on the parts and
    // scale it has just received.
    convertAnimalToMatchVisualData(*card->getTemplateInstanceData(), true);
    correctPartsAndTexturesForAge();
    correctScaleForAge();
}

// Sends four facts, then the detail record that goes with them. A card without data, or a missing
// record, sends nothing and leaves mLastCard as it was.
void QXGUIFernwoldCardsListener::sendCardDetailsToUI(IZKGUILayout& layout, unsigned long index)
{
    QXAnimalTemplate const* const card = templateAt(index);
    ZKURefCountedPtr<IZKPropertyMap> const data = card != nullptr ? card->getTemplateInstanceData() : nullptr;
    if (!data || !mCardDetail)
    {
        return;
    }
    static ZKUnicodeString const sNone;
    ZKUnicodeString familyName;
    // The family name is taken from the card's own data, not from the current family.
    mServices.animals.getFamilyDisplayName(
        data->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString), familyName);
    // Each fact fills only the fields its kind needs: this one has a title, text and image, the
    // scale fact an image alone, and the last two text alone.
    sendCardFact(layout, familyName, card->getPopulationLocID(), card->getDistributionImageName(),
                 kCardFactDistribution);
    sendCardFact(layout, sNone, ZKStringToken::sEmptyString, card->getScaleImageName(), kCardFactScale);
    sendCardFact(layout, sNone, card->getAnimalFact1LocID(), ZKStringToken::sEmptyString, kCardFactText);
    sendCardFact(layout, sNone, card->getAnimalFact2LocID(), ZKStringToken::sEmptyString, kCardFactText);
    QXUnlockDisplayData unlock;
    mServices.unlocks.getUnlockData(card->getUnlockableID(), unlock);
    IZKPropertyVector& record = *mCardDetail;
    QXScreenArguments::element<ZKUnicodeString>(record, 0) =
        data->getUnicodeString(kAnimalDisplayNameBRToken, sNone);
    QXScreenArguments::element<int>(record, 1) = static_cast<int>(index);
    // The total covers the full list, hidden cards included, to match the index sent beside it.
    QXScreenArguments::element<int>(record, 2) =
        static_cast<int>(mServices.animals.getAnimalTemplateListByFamilyName(getFamily()).size());
    QXScreenArguments::element<bool>(record, 3) = unlock.locked;
    QXScreenArguments::element<ZKUnicodeString>(record, 4) = unlock.requirementText;
    QXScreenArguments::element<int>(record, 5) = static_cast<int>(index);
    layout.sendCommand("loadCardDetail", &mCardDetail);
    // Remembered only once the details have gone out; the confirmation message later turns this
    // index into the chosen GUID.
    mLastCard = index;
}

// All four fields are written on each call, with empty values where a fact has none, because the
// shared record would otherwise repeat those of the fact before.
void QXGUIFernwoldCardsListener::sendCardFact(IZKGUILayout& layout, ZKUnicodeString const& title,
                                              ZKStringToken const& text, ZKStringToken const& image,
                                              LayoutTypesEnum type)
{
    if (!mCardFact)
    {
        return;
    }
    QXScreenArguments::element<ZKUnicodeString>(*mCardFact, 0) = title;
    QXScreenArguments::element<ZKUnicodeString>(*mCardFact, 1) = localised(text);
    QXScreenArguments::element<ZKString>(*mCardFact, 2) = image.getStr();
    QXScreenArguments::element<int>(*mCardFact, 3) = type;
    layout.sendCommand("addCardFact", &mCardFact);
}

// Returns null past the end of the list, and also where the list itself holds a null entry, so
// callers test the result. With four cards, index 3 is the last one found.
QXAnimalTemplate const* QXGUIFernwoldCardsListener::templateAt(unsigned long index)
{
    QXAnimalGameData::Templates const& templates =
        mServices.animals.getAnimalTemplateListByFamilyName(getFamily());
    return index < templates.size() ? templates[index] : nullptr;
}

// Confirming and going back both arrive here. Only the answer that leads to the editor has an
// effect; any other leaves the cards open.
void QXGUIFernwoldCardsListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    if (mServices.flow.doTransition(event) == QXGUITransitionActions::kToAnimalEditor)
    {
        handOverToEditor();
    }
}

// The layout is closed and the view deactivated before the editor hears anything. The editor then
// gets the template's GUID ahead of its activation, so the choice is known by the time it is told
// to open.
void QXGUIFernwoldCardsListener::handOverToEditor()
{
    if (mpLayout != nullptr && mpLayout->isOpen())
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, cardsLayoutName()));
    }
    handleDeactivate();
    ZKURefCountedPtr<IZKPropertyMap> const chosen =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketCards);
    // If no map could be made, the editor is still activated but gets no template GUID.
    if (chosen)
    {
        chosen->setProperty(kGUIDToken, mChosenGUID, kAllocBucketCards);
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SetTemplateID, chosen));
    }
    // The scale effect is addressed to the pen's animal alone, by its entity ID, and is left out
    // when the setting holds no animal.
    if (IZKEntity const* const animal = getEntityInSetting())
    {
        getMessageHandler().dispatchTargetedMessage(animal->getId(), ZKUMessage(ZKAMsg::TriggerBouncyScale));
    }
    getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalEditor));
}
