/*
 * Turns show and hide messages into commands for one GUI layout. The layout is looked up once, at
 * construction, and the three argument vectors made there are overwritten and sent again for later
 * requests. A show request opens the layout if needed, sends the contents, then sends one more
 * command per overlay icon; a hide request sends just an identifier. A flag set at construction
 * and changed by message gates show requests, but not hides.
 */
#include "game/gui/screens/QXGUITextPopUpListener.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
ZKStringToken const& textPopUpLayoutName()
{
    static ZKStringToken const sName("TextPopUp");
    return sName;
}

// Slot positions in mContents. The order must match the type list in the constructor, because
// fillContents() reads each slot as that type: kPositionX is 9, and entry 9 of the list, counted
// from 0, is a float. A new entry needs its type added at the same place.
enum eContents : unsigned long
{
    kText,
    kIconName,
    kCallbackType,
    kDialogType,
    kModal,
    kDelay,
    kLockoutTime,
    kLifespan,
    kHasPosition,
    kPositionX,
    kPositionY,
    kIdentifier,
    kNoTimeout,
    kGUID,
};

// Stand in when a request brings no lockout time or lifespan of its own.
constexpr unsigned int kDefaultLockoutTime = 500;
constexpr unsigned int kDefaultLifespan = 10000;
} // namespace

QXGUITextPopUpListener::QXGUITextPopUpListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                               bool messageBoxesAllowed)
    : ZKUListener(bus), mpLayout(gui.findUILayoutByName(textPopUpLayoutName())),
      mMessageBoxesAllowed(messageBoxesAllowed),
      mContents(QXScreenArguments::make(
          {kPropertyType_unicodestring, kPropertyType_string, kPropertyType_stringtoken,
           kPropertyType_stringtoken, kPropertyType_bool, kPropertyType_UnsignedInt,
           kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_bool, kPropertyType_float,
           kPropertyType_float, kPropertyType_Identifier, kPropertyType_bool, kPropertyType_UnsignedInt})),
      mIcon(QXScreenArguments::make({kPropertyType_string, kPropertyType_float, kPropertyType_float})),
      mHide(QXScreenArguments::make({kPropertyType_Identifier}))
{
    bus.subscribeToMessage(ZKAMsg::ShowTextPopUp, this);
    bus.subscribeToMessage(QXMessageTypes::HideTextPopUp, this);
    bus.subscribeToMessage(ZKAMsg::AllowMessageBox, this);
}

void QXGUITextPopUpListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::AllowMessageBox)
    {
        // A message with this id but of another class leaves the flag as it was.
        if (auto const* const allowed = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            mMessageBoxesAllowed = allowed->getValue();
        }
        return;
    }
    // Stays null for a message without a property map. A show request needs the map, while hide()
    // accepts null.
    ZKURefCountedPtr<IZKPropertyMap> const map =
        message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal() : nullptr;
    if (type == ZKAMsg::ShowTextPopUp && map && mMessageBoxesAllowed)
    {
        show(*map);
    }
    else if (type == QXMessageTypes::HideTextPopUp)
    {
        hide(map.get());
    }
}

void QXGUITextPopUpListener::show(IZKPropertyMap const& request)
{
    // mHide is not tested here, as only hide() uses it.
    if (mpLayout == nullptr || !mContents || !mIcon)
    {
        return;
    }
    // The open request goes out before the contents and only if the layout is closed, so a second
    // pop-up is sent to the layout already open.
    if (!mpLayout->isOpen())
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, textPopUpLayoutName()));
    }
    fillContents(request);
    mpLayout->sendCommand("setDialogContents", &mContents);
    addIcons(request);
}

void QXGUITextPopUpListener::fillContents(IZKPropertyMap const& request)
{
    IZKPropertyVector& contents = *mContents;
    // A reference into the vector, so both the assignment and the loc id lookup below write
    // straight into the slot.
    ZKUnicodeString& text = contents.at(kText)->get<ZKUnicodeString>();
    text = request.getUnicodeString(kUnicodeStringValueToken, ZKUnicodeString());
    // Literal text wins; the loc id is looked up only when the request has no text or an empty
    // one.
    if (text.empty())
    {
        ZKUILocIDBuilder::buildUIStringForLocID(
            request.getStringToken(kDescriptionLocIDToken, ZKStringToken()), text);
    }
    contents.at(kIconName)->get<ZKString>() = request.getPropertyConst<ZKString>(kIconNameToken, ZKString());
    contents.at(kCallbackType)->get<ZKStringToken>() =
        request.getStringToken(kCallbackMessageTypeToken, ZKStringToken());
    contents.at(kDialogType)->get<ZKStringToken>() =
        request.getStringToken(kDialogTypeToken, ZKStringToken());
    contents.at(kModal)->get<bool>() = request.getBool(kModalToken, false);
    contents.at(kDelay)->get<unsigned int>() = request.getUnsignedInt(kDelayToken, 0u);
    contents.at(kLockoutTime)->get<unsigned int>() =
        request.getUnsignedInt(kLockoutTimeToken, kDefaultLockoutTime);
    contents.at(kLifespan)->get<unsigned int>() = request.getUnsignedInt(kLifespanToken, kDefaultLifespan);
    ZKUVector2 const* const position = request.getPropertyPointerConst<ZKUVector2>(kScreenPositionToken);
    // Tells the receiver whether the two coordinates count. Without a position they keep whatever
    // an earlier request left there, since the vector is reused.
    contents.at(kHasPosition)->get<bool>() = position != nullptr;
    if (position != nullptr)
    {
        contents.at(kPositionX)->get<float>() = position->x;
        contents.at(kPositionY)->get<float>() = position->y;
    }
    contents.at(kIdentifier)->get<ZKIdentifier>() =
        request.getPropertyConst<ZKIdentifier>(kIdentifierToken, ZKIdentifier::sInvalidIdentifier);
    // The sense is inverted: the request says whether there is a timeout, the slot says there is
    // none. A request without the key therefore gives false.
    contents.at(kNoTimeout)->get<bool>() = !request.getBool(kHasTimeoutToken, true);
    contents.at(kGUID)->get<unsigned int>() =
        request.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID);
}

void QXGUITextPopUpListener::addIcons(IZKPropertyMap const& request)
{
    ZKURefCountedPtr<IZKPropertyVector> const overlays =
        request.getPropertyVector(kOverlayListToken, nullptr);
    // The null test comes before size(), so a request without an overlay list sends no icons.
    for (unsigned long i = 0; overlays && i < overlays->size(); ++i)
    {
        PropertyTypeValuePair const& element = *overlays->getTypeValuePair(i);
        // The type is checked before the value is read as a map; other elements are skipped and
        // the rest of the list still goes out.
        if (element.type != kPropertyType_propertymap)
        {
            continue;
        }
        ZKURefCountedPtr<IZKPropertyMap> const overlay =
            element.value->get<ZKURefCountedPtr<IZKPropertyMap>>();
        if (!overlay)
        {
            continue;
        }
        ZKUVector2 const* const position = overlay->getPropertyPointerConst<ZKUVector2>(kScreenPositionToken);
        mIcon->at(0)->get<ZKString>() = overlay->getPropertyConst<ZKString>(kIconNameToken, ZKString());
        // An overlay without a position is sent at 0, 0. Both coordinates are written on each
        // pass, so none carries over from the icon before.
        mIcon->at(1)->get<float>() = position != nullptr ? position->x : 0.0f;
        mIcon->at(2)->get<float>() = position != nullptr ? position->y : 0.0f;
        mpLayout->sendCommand("addIcon", &mIcon);
    }
}

void QXGUITextPopUpListener::hide(IZKPropertyMap const* request)
{
    if (mpLayout == nullptr || !mHide)
    {
        return;
    }
    // A hide message without a map sends the same invalid identifier as a map that lacks the key.
    mHide->at(0)->get<ZKIdentifier>() =
        request != nullptr
            ? request->getPropertyConst<ZKIdentifier>(kIdentifierToken, ZKIdentifier::sInvalidIdentifier)
            : ZKIdentifier::sInvalidIdentifier;
    mpLayout->sendCommand("hideDialog", &mHide);
}
