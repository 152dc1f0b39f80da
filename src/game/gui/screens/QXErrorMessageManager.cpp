/*
 * Queues error messages and shows the front one in a single dialog. processMessage() sorts the bus
 * messages, the handle methods unpack them, and activate(), deactivate() and updateContents()
 * change mQueue before updateUI() sends the front entry to the layout. A button press is answered
 * to the requester by slot index and may remove the entry, which brings up the next one or closes
 * the dialog. activate() lets each type into the queue once, so a type is enough to find its
 * entry.
 */
#include "game/gui/screens/QXErrorMessageManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>

namespace
{
// Built on the first call, so it does not depend on the order in which other files set up their
// statics.
ZKStringToken const& errorMessageLayoutName()
{
    static ZKStringToken const sName("ErrorMessage");
    return sName;
}

// The remote's message goes before every other.
constexpr int kDisconnectedType = 0;
constexpr int kDisconnectedPriority = 100;
} // namespace

// The layout is looked up once, here; when it is not found, activate() turns requests down. The
// argument lists are also made once and refilled for each command.
QXErrorMessageManager::QXErrorMessageManager(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                             IZKErrorHandler& errors)
    : ZKUListener(bus), mpLayout(gui.findUILayoutByName(errorMessageLayoutName())), mErrors(errors),
      mText(QXScreenArguments::make({kPropertyType_unicodestring})),
      mButton(QXScreenArguments::make(
          {kPropertyType_int, kPropertyType_unicodestring, kPropertyType_unicodestring})),
      mSavingIcon(QXScreenArguments::make({kPropertyType_bool}))
{
    // The icon is the same for each button, so it is set once; updateUI() fills in only the index
    // and the label.
    if (mButton)
    {
        mButton->at(2)->get<ZKUnicodeString>() = ZKUnicodeString(u"YesIcon.gfx");
    }
    if (mSavingIcon)
    {
        mSavingIcon->at(0)->get<bool>() = true;
    }
    bus.subscribeToMessage(QXMessageTypes::ErrorMessageActivate, this);
    bus.subscribeToMessage(QXMessageTypes::ErrorMessageDeactivate, this);
    bus.subscribeToMessage(QXMessageTypes::ErrorMessageUpdateContents, this);
    bus.subscribeToMessage(QXMessageTypes::ErrorMessageGUIAction, this);
}

void QXErrorMessageManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Deactivation carries its type in an int message, not a property map, so it has to be handled
    // before the map check below.
    if (type == QXMessageTypes::ErrorMessageDeactivate)
    {
        if (auto const* const number = dynamic_cast<ZKUIntMessage const*>(&message))
        {
            deactivate(number->getValue());
        }
        return;
    }
    // The static_cast below checks nothing itself, so other kinds of message must be turned away
    // first.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    if (type == QXMessageTypes::ErrorMessageActivate)
    {
        handleActivate(*map);
    }
    else if (type == QXMessageTypes::ErrorMessageUpdateContents)
    {
        handleUpdate(*map);
    }
    else if (type == QXMessageTypes::ErrorMessageGUIAction)
    {
        handleAction(*map);
    }
}

// A request without its type, dismiss flag or slot index would show a dialog its requester never
// hears the answer to: it is ignored, and said so.
void QXErrorMessageManager::handleActivate(IZKPropertyMap const& request)
{
    // Read as pointers to tell a missing value from a zero one: type 0, a false flag and slot 0
    // are all valid.
    int const* const type = request.getPropertyPointerConst<int>(kIntValueToken);
    bool const* const dismiss = request.getPropertyPointerConst<bool>(kBoolValueToken);
    unsigned int const* const slot = request.getPropertyPointerConst<unsigned int>(kSlotIndexToken);
    if (type == nullptr || dismiss == nullptr || slot == nullptr)
    {
        mErrors.report(
            "Error message: a request without \"IntValue\", \"BoolValue\" or \"SlotIndex\" is not shown.");
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const buttons =
        request.getPropertyVector(kGUIActionToForceParametersToken, nullptr);
    activate(*type, *slot, *dismiss, request.getPropertyPointerConst<ZKUnicodeString>(kErrorTextToken),
             buttons.get(), request.getBool(kShowSavingIconToken, false));
}

void QXErrorMessageManager::handleUpdate(IZKPropertyMap const& request)
{
    if (int const* const type = request.getPropertyPointerConst<int>(kIntValueToken))
    {
        ZKURefCountedPtr<IZKPropertyVector> const buttons =
            request.getPropertyVector(kGUIActionToForceParametersToken, nullptr);
        updateContents(*type, request.getPropertyPointerConst<ZKUnicodeString>(kErrorTextToken),
                       buttons.get());
    }
}

void QXErrorMessageManager::handleAction(IZKPropertyMap const& action)
{
    static ZKStringToken const sButtonSelected("ButtonSelected");
    ZKStringToken const* const name = action.getPropertyPointerConst<ZKStringToken>(kUIActionToken);
    int const* const button = action.getPropertyPointerConst<int>(kIntValueToken);
    if (name != nullptr && button != nullptr && *name == sButtonSelected)
    {
        onButtonPressed(*button);
    }
}

void QXErrorMessageManager::activate(int type, unsigned int slotIndex, bool dismiss,
                                     ZKUnicodeString const* text, IZKPropertyVector const* buttons,
                                     bool showSavingIcon)
{
    // A type already queued is not queued again; its text and buttons change through
    // updateContents().
    if (mpLayout == nullptr || getActiveSlot(type) >= 0)
    {
        return;
    }
    // Has to be read before the insertion, after which the queue is never empty.
    bool const alreadyShown = !mQueue.empty();
    ErrorMessageInfo entry;
    entry.text = text != nullptr ? *text : ZKUnicodeString();
    readButtons(buttons, entry);
    entry.priority = type == kDisconnectedType ? kDisconnectedPriority : 0;
    entry.slotIndex = slotIndex;
    entry.type = type;
    entry.dismissOnPress = dismiss;
    entry.showSavingIcon = showSavingIcon;
    insertError(entry);
    updateUI(alreadyShown);
}

void QXErrorMessageManager::deactivate(int type)
{
    int const index = getActiveSlot(type);
    if (index >= 0)
    {
        // The dialog is open whenever the queue holds something, so updateUI(true) either refills
        // it with the new front or closes it.
        removeError(index);
        updateUI(true);
    }
}

void QXErrorMessageManager::updateContents(int type, ZKUnicodeString const* text,
                                           IZKPropertyVector const* buttons)
{
    int const index = getActiveSlot(type);
    if (index < 0)
    {
        return;
    }
    ErrorMessageInfo& entry = mQueue[static_cast<unsigned long>(index)];
    // An update replaces text and buttons together: without a text the message becomes blank, and
    // without buttons the entry has none.
    entry.text = text != nullptr ? *text : ZKUnicodeString();
    readButtons(buttons, entry);
    updateUI(true);
}

void QXErrorMessageManager::onButtonPressed(int button)
{
    if (mQueue.empty())
    {
        return;
    }
    // A copy, because a handler of the response may change the queue, and a reference to the front
    // would then dangle.
    ErrorMessageInfo const front = mQueue.front();
    ZKURefCountedPtr<IZKPropertyMap> const response = ZKPropertyMapFactory().createPropertyMap(kAllocBucket);
    if (response)
    {
        response->setProperty(kIntValueToken, button, kAllocBucket);
        response->setProperty(kSlotIndexToken, front.slotIndex, kAllocBucket);
        getMessageHandler().dispatchMessage(
            ZKPropertyMapMessage(QXMessageTypes::ErrorMessageResponse, response));
    }
    // Removal goes by type, not by position, as the front may have changed during the dispatch; a
    // type already gone is left alone. It does not depend on the response map having been created.
    if (front.dismissOnPress)
    {
        deactivate(front.type);
    }
}

int QXErrorMessageManager::getActiveSlot(int type) const
{
    auto const found = std::ranges::find(mQueue, type, &ErrorMessageInfo::type);
    return found != mQueue.end() ? static_cast<int>(found - mQueue.begin()) : -1;
}

// The first two labels: a loc id (string token) becomes its UI string, a text already localised by
// its requester (Unicode string) is taken as it is.
void QXErrorMessageManager::readButtons(IZKPropertyVector const* buttons, ErrorMessageInfo& entry)
{
    // Labels from before an update may remain in the array, but only the first buttonCount are
    // shown.
    entry.buttonCount = 0;
    for (unsigned long i = 0; buttons != nullptr && i < buttons->size() && entry.buttonCount < kMaxButtons;
         ++i)
    {
        PropertyTypeValuePair const& element = *buttons->getTypeValuePair(i);
        ZKUnicodeString& label = entry.buttons[entry.buttonCount];
        if (element.type == kPropertyType_stringtoken)
        {
            // Emptied first, so that an earlier label cannot remain should the builder write
            // nothing.
            label = ZKUnicodeString();
            ZKUILocIDBuilder::buildUIStringForLocID(element.value->get<ZKStringToken>(), label);
        }
        else if (element.type == kPropertyType_unicodestring)
        {
            label = element.value->get<ZKUnicodeString>();
        }
        else
        {
            // An element of another type takes no place: a list of an int, A and B gives A as
            // button 0 and B as button 1. Button numbers therefore count the labels kept, not the
            // positions in the list.
            continue;
        }
        ++entry.buttonCount;
    }
}

// Before the first entry of lower or equal priority: falling priority, the newest first among
// equals.
void QXErrorMessageManager::insertError(ErrorMessageInfo const& entry)
{
    // With priorities 100 and 0 queued, a new 0 goes between them, and so is shown before the
    // older 0 but after the disconnection message. When no entry qualifies, the place is the end.
    auto const place = std::ranges::find_if(mQueue, [&](ErrorMessageInfo const& queued)
                                            { return queued.priority <= entry.priority; });
    mQueue.insert(place, entry);
}

void QXErrorMessageManager::removeError(int index)
{
    // The index must be that of an existing entry; deactivate() makes sure of it through
    // getActiveSlot().
    mQueue.erase(mQueue.begin() + index);
}

void QXErrorMessageManager::updateUI(bool alreadyShown)
{
    if (mpLayout == nullptr)
    {
        return;
    }
    if (mQueue.empty())
    {
        getMessageHandler().dispatchMessage(
            ZKGUIMessage(ZKUIMessageVals::CloseGUI, errorMessageLayoutName()));
        return;
    }
    ErrorMessageInfo const& front = mQueue.front();
    // Only the first entry of an empty queue opens the layout; later changes refill the one
    // already open. Opening comes before the commands that fill it.
    if (!alreadyShown)
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, errorMessageLayoutName()));
    }
    if (mText)
    {
        mText->at(0)->get<ZKUnicodeString>() = front.text;
        mpLayout->sendCommand("setMessageText", &mText);
    }
    // One command for each label in use, through the same argument list: two labels send index 0
    // and then index 1. A missing argument list skips the buttons but not the rest.
    for (unsigned int i = 0; mButton && i < front.buttonCount; ++i)
    {
        mButton->at(0)->get<int>() = static_cast<int>(i);
        mButton->at(1)->get<ZKUnicodeString>() = front.buttons[i];
        mpLayout->sendCommand("setButton", &mButton);
    }
    if (front.showSavingIcon && mSavingIcon)
    {
        mpLayout->sendCommand("showSavingIcon", &mSavingIcon);
    }
    // Sent last, when the front entry's text, buttons and icon have gone out.
    mpLayout->sendCommand("updateUI", nullptr);
}
