/*
 * Shows text popups by sending one property map over the message bus. The constructor fills in
 * what stays the same, and open() replaces the text and position before each dispatch.
 */
#include "game/gui/QXGUITextPopupOpener.h"

#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kQXGUITextPopupOpenerBucket = static_cast<eAllocBucket>(13);
} // namespace

QXGUITextPopupOpener::QXGUITextPopupOpener(IZKUMessageHandler& bus, ZKStringToken const& dialogType)
    : mBus(bus), mMap(ZKPropertyMapFactory().createPropertyMap(kQXGUITextPopupOpenerBucket))
{
    // The map may be missing if it could not be created; open() checks again and then sends
    // nothing.
    if (mMap)
    {
        mMap->setProperty(kDialogTypeToken, dialogType, kQXGUITextPopupOpenerBucket);
        mMap->setProperty(kDescriptionLocIDToken, ZKStringToken::sEmptyString, kQXGUITextPopupOpenerBucket);
    }
}

void QXGUITextPopupOpener::open(ZKStringToken const& text, ZKUVector2 const& screenPosition)
{
    if (!mMap)
    {
        return;
    }
    // Both values are overwritten on each call, so nothing from the previous popup remains when
    // the message goes out.
    mMap->setProperty(kDescriptionLocIDToken, text, kQXGUITextPopupOpenerBucket);
    mMap->setProperty(kScreenPositionToken, screenPosition, kQXGUITextPopupOpenerBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowTextPopUp, mMap));
}
