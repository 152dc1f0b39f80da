/*
 * Runs the exhibit screen from its activation message to the transition that leaves it. Activation
 * loads the family's adult or baby exhibit into the shared slots and selection, places a waiting
 * animal in the selected slot and fills the layout. Movie actions then either change the slots,
 * after which the layout and the viewed animal are refreshed, or go to the state machine, whose
 * answer decides which screen comes next. mSelectedSlot is the lasting record of the choice:
 * closing resets the selection, and activation sets it again from this index.
 */
#include "game/gui/screens/QXGUIExhibitHubListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXAnimalSlot.h"
#include "game/gui/screens/QXAnimalSlotSelection.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace
{
constexpr eAllocBucket kAllocBucketExhibitHub = static_cast<eAllocBucket>(64);

// The function-local static makes the token on first use, and the lookup, opening and closing of
// the layout all share this one name.
ZKStringToken const& exhibitHubLayoutName()
{
    static ZKStringToken const sName("ExhibitHub");
    return sName;
}
} // namespace

// Services is copied but holds references, so the objects behind it must outlive the listener. The
// layout may not be found; its uses are guarded by null tests.
QXGUIExhibitHubListener::QXGUIExhibitHubListener(QXGUI3DAnimalViewHandlerParams const& params,
                                                 Services const& services)
    : QXGUI3DAnimalViewHandler(params), mServices(services),
      mpLayout(services.gui.findUILayoutByName(exhibitHubLayoutName())),
      mSelectedSlotArgument(QXScreenArguments::make({kPropertyType_int})),
      mInputMode(ZKPropertyMapFactory().createPropertyMap(kAllocBucketExhibitHub))
{
    // The map is built once and sent again on each activation. Without it the hub still opens, but
    // asks for no exclusive input.
    if (mInputMode)
    {
        mInputMode->setProperty(kInputModeToken, static_cast<int>(ZKIM_ANIMALEDITOR), kAllocBucketExhibitHub);
        mInputMode->setProperty(kPlayerIDToken, 0, kAllocBucketExhibitHub);
    }
    // These two are subscribed here because they matter while the hub is closed: one opens it, the
    // other leaves an animal for the next opening. The movie's actions are registered through the
    // base class instead.
    params.bus.subscribeToMessage(QXMessageTypes::ActivateExhibitHubScreen, this);
    params.bus.subscribeToMessage(QXMessageTypes::SetAnimalInSlot, this);
    addMessageIdToRegisterFor(QXMessageTypes::ExhibitHubGUIAction);
}

void QXGUIExhibitHubListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::ActivateExhibitHubScreen)
    {
        handleActivate();
        return;
    }
    if (type == QXMessageTypes::SetAnimalInSlot)
    {
        // The animal is only noted, since the slots are initialised at the next activation. A
        // message that is not a ZKUIntMessage clears the note.
        auto const* const animal = dynamic_cast<ZKUIntMessage const*>(&message);
        mPendingAnimal = animal != nullptr ? static_cast<unsigned int>(animal->getValue()) : 0u;
        return;
    }
    // Anything that is neither of the two types above is taken for a movie action, and is dropped
    // unless it carries a property map.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (carrier != nullptr && carrier->getVal())
    {
        handleAction(*carrier->getVal());
    }
}

void QXGUIExhibitHubListener::handleActivate()
{
    QXGUI3DAnimalViewHandler::handleActivate();
    if (mInputMode)
    {
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetExclusiveInputMode, mInputMode));
    }
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, exhibitHubLayoutName()));
    // The state machine's context tells nursery from adult exhibit, so the activation message
    // needs no argument.
    bool const baby = mServices.flow.getCurrentContext() == QXGUIStateContexts::kBaby;
    ZKStringToken const& family = mServices.animals.getCurrentFamily();
    ZKStringToken const exhibit = baby ? mServices.animals.getFamilyBabyInstance(family)
                                       : mServices.animals.getFamilyAdultInstance(family);
    mServices.pen.setExhibitInstance(exhibit);
    // The slots come first: the count tested and the slot written below must be those of this
    // exhibit.
    mServices.slots.initialize(exhibit);
    mServices.selection.initialize(exhibit);
    // The index was kept from an earlier visit and may not fit this exhibit. With index 3 and
    // three slots, 3 < 3 fails and the animal is not placed.
    if (mPendingAnimal != 0 && mSelectedSlot < mServices.slots.getSlotCount())
    {
        mServices.slots.getSlotAt(mSelectedSlot).set(mPendingAnimal);
    }
    // Cleared whether or not the animal was placed, so that a later activation does not place it
    // again.
    mPendingAnimal = 0;
    mServices.selection.changeSlot(mSelectedSlot);
    if (mpLayout != nullptr)
    {
        showExhibit(*mpLayout, exhibit, baby);
    }
}

// The order matters at two points: the pen is prepared before its animal is converted to match the
// slot, and "updateUI" goes last, after the data it is to show.
void QXGUIExhibitHubListener::showExhibit(IZKGUILayout& layout, ZKStringToken const& exhibit, bool baby)
{
    if (baby)
    {
        layout.sendCommand("isNursery", nullptr);
    }
    mServices.ranks.sendAnimalLayoutData(layout, getParams().instances.getSettingDisplayName(exhibit));
    mServices.ranks.sendTokenCount(layout);
    mServices.slotUpdater.updateExhibitSlotsInUI(layout);
    sendSelectedSlot();
    QXGUI3DAnimalViewUIPreparer& preparer = getParams().preparer;
    preparer.prepareAnimalViewSetting();
    preparer.setAnimalAsAudible(false);
    setEntityUsingInstanceName();
    updateViewedAnimal();
    layout.sendCommand("updateUI", nullptr);
}

// The selection is reset here, so whatever a caller needs from the selected slot has to be read
// before this call.
void QXGUIExhibitHubListener::handleDeactivate()
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, exhibitHubLayoutName()));
    QXGUI3DAnimalViewHandler::handleDeactivate();
    mServices.selection.reset();
}

void QXGUIExhibitHubListener::handleAction(IZKPropertyMap const& action)
{
    using Events = QXGUITransitionEvents::QXGUITransitionEventTypesEnum;
    // Built on the first call and searched by the name in each pair. These five names go to the
    // state machine; the ones below it act on the slots, and an unknown name does nothing.
    static std::array<std::pair<ZKStringToken, Events>, 5> const sEvents = {{
        {ZKStringToken("backClicked"), QXGUITransitionEvents::kBack},
        {ZKStringToken("playClicked"), QXGUITransitionEvents::kPlay},
        {ZKStringToken("galleryClicked"), QXGUITransitionEvents::kGallery},
        {ZKStringToken("editClicked"), QXGUITransitionEvents::kEdit},
        {ZKStringToken("infoClicked"), QXGUITransitionEvents::kInfo},
    }};
    static ZKStringToken const sRandom("randomClicked");
    static ZKStringToken const sSlotSelected("SlotSelected");
    static ZKStringToken const sRemove("removeClicked");
    static ZKStringToken const sLeft("leftClicked");
    static ZKStringToken const sRight("rightClicked");
    ZKStringToken const name = action.getStringToken(kUIActionToken, ZKStringToken::sEmptyString);
    auto const found = std::ranges::find(sEvents, name, &std::pair<ZKStringToken, Events>::first);
    if (found != sEvents.end())
    {
        handleEvent(found->second);
    }
    else if (name == sRandom)
    {
        fillAtRandom();
    }
    else if (name == sSlotSelected)
    {
        selectSlot(action);
    }
    else if (name == sRemove || name == sLeft || name == sRight)
    {
        if (name == sRemove)
            mServices.selection.remove();
        else if (name == sLeft)
            mServices.selection.selectPrevious();
        else
            mServices.selection.selectNext();
        updateCurrentSlot();
    }
}

// A slot the exhibit does not have (or none named) would leave the selection on another slot than
// the one shown: it is refused.
void QXGUIExhibitHubListener::selectSlot(IZKPropertyMap const& action)
{
    // A missing slot ID reads as the largest unsigned value, so it fails the range test below and
    // is reported like any other bad index.
    unsigned int const index =
        action.getUnsignedInt(kGUISlotIDToken, std::numeric_limits<unsigned int>::max());
    if (index >= mServices.slots.getSlotCount())
    {
        std::string const line = "Exhibit hub: no slot " + std::to_string(index) + " to select among " +
                                 std::to_string(mServices.slots.getSlotCount()) + "; ignored.";
        getParams().errors.report(line.c_str());
        return;
    }
    // Choosing the slot already selected skips the conversion of the animal, but the empty test
    // below still runs, so a repeated click on an empty slot asks for the gallery again.
    if (index != mSelectedSlot)
    {
        mSelectedSlot = index;
        mServices.selection.changeSlot(index);
        updateViewedAnimal();
    }
    if (mServices.slots.getSlotAt(index).isEmpty())
    {
        handleEvent(QXGUITransitionEvents::kGallery);
    }
}

void QXGUIExhibitHubListener::fillAtRandom()
{
    // The random choice acts on the current selection, so the selection is moved to each unlocked
    // slot in turn, whether or not it already holds an animal. mSelectedSlot stays untouched
    // meanwhile.
    for (unsigned long index = 0; index < mServices.slots.getSlotCount(); ++index)
    {
        if (!mServices.slots.getSlotAt(index).isLocked())
        {
            mServices.selection.changeSlot(index);
            mServices.selection.selectRandom();
        }
    }
    // The loop leaves the selection on the last unlocked slot. It has to return to the player's
    // slot before updateViewedAnimal, which would otherwise show the wrong animal.
    mServices.selection.changeSlot(mSelectedSlot);
    if (mpLayout != nullptr)
    {
        mServices.slotUpdater.updateExhibitSlotsInUI(*mpLayout);
    }
    updateViewedAnimal();
    if (mpLayout != nullptr)
    {
        mpLayout->sendCommand("updateUI", nullptr);
    }
}

void QXGUIExhibitHubListener::updateCurrentSlot()
{
    QXAnimalSlot const* const slot = mServices.selection.getSlot();
    if (mpLayout != nullptr && slot != nullptr)
    {
        mServices.slotUpdater.updateCurrentSlotInUI(*mpLayout, *slot);
    }
    updateViewedAnimal();
}

// The pen's animal takes the whole look and data of the selected slot's; an empty slot leaves it.
void QXGUIExhibitHubListener::updateViewedAnimal()
{
    QXAnimalSlot const* const slot = mServices.selection.getSlot();
    if (slot == nullptr)
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const data = slot->getData())
    {
        convertAnimalToMatchAllData(*data, true);
    }
}

void QXGUIExhibitHubListener::sendSelectedSlot()
{
    if (mpLayout != nullptr && mSelectedSlotArgument)
    {
        // The one-element vector made in the constructor is reused for each send; the cast matches
        // its declared int type.
        mSelectedSlotArgument->at(0)->get<int>() = static_cast<int>(mSelectedSlot);
        mpLayout->sendCommand("setSelectedSlot", &mSelectedSlotArgument);
    }
}

// The state machine moves first and its answer picks the screen change. Answers not listed leave
// the hub open.
void QXGUIExhibitHubListener::handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event)
{
    switch (mServices.flow.doTransition(event))
    {
    case QXGUITransitionActions::kToFamilyHub:
        // The next visit starts on the first slot. The ways to the gallery, info screen and editor
        // keep the index, so the hub returns to the same slot.
        mSelectedSlot = 0;
        leaveFor(QXMessageTypes::ActivateFamilyHubScreen);
        break;
    case QXGUITransitionActions::kToAnimalGallery:
        leaveFor(QXMessageTypes::ActivateAnimalGalleryScreen);
        break;
    case QXGUITransitionActions::kToAnimalInfo:
        // Sent before handleDeactivate, because the animal's ID is read from the selection that
        // handleDeactivate resets.
        getMessageHandler().dispatchMessage(
            ZKUIntMessage(QXMessageTypes::ActivateAnimalInfoScreen, selectedAnimal()));
        handleDeactivate();
        break;
    case QXGUITransitionActions::kToAnimalEditor:
    {
        ZKURefCountedPtr<IZKPropertyMap> const edit =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketExhibitHub);
        // The ID goes out ahead of the editor's activation. If no map could be made, the editor
        // still opens but is not told which animal to edit.
        if (edit)
        {
            edit->setProperty(kGUIDToken, selectedAnimal(), kAllocBucketExhibitHub);
            getMessageHandler().dispatchMessage(
                ZKPropertyMapMessage(QXMessageTypes::SetAnimalReEditID, edit));
        }
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalEditor));
        handleDeactivate();
        break;
    }
    case QXGUITransitionActions::kTryTutorialHub:
        mSelectedSlot = 0;
        handleDeactivate();
        // This exit also undoes the preparation of the pen, after the hub is closed and before the
        // tutorial hub is activated.
        getParams().preparer.unprepareAnimalViewSetting();
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateTutorialHubScreen));
        break;
    default:
        break;
    }
}

unsigned int QXGUIExhibitHubListener::selectedAnimal() const
{
    QXAnimalSlot const* const slot = mServices.selection.getSlot();
    return slot != nullptr ? slot->getID() : 0u;
}

// For exits that need nothing from the selection: the hub is closed before the next screen is told
// to open.
void QXGUIExhibitHubListener::leaveFor(unsigned int activation)
{
    handleDeactivate();
    getMessageHandler().dispatchMessage(ZKUMessage(activation));
}
