/*
 * Runs a message-driven exchange between a screen, the keyboard overlay and the layout data. A
 * show request stores who asked and which callbacks to use, then sends the initial keyset,
 * context, text and keys to the overlay as commands, ending with updateUI. A later entered or
 * canceled message answers from that stored state, so the request has to come first. Three
 * argument vectors built in the constructor are reused, their values overwritten before each send.
 */
#include "game/photo/QXVirtualKeyboardHandler.h"

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>

namespace
{
// The request's keys.
ZKPropertyKey const kVKCallbackKey{ZKStringToken("VirtualKeyboardCallback")};
ZKPropertyKey const kVKCancelCallbackKey{ZKStringToken("VirtualKeyboardCancelCallback")};
ZKPropertyKey const kVKContextKey{ZKStringToken("VirtualKeyboardContext")};
ZKPropertyKey const kVKInitialTextKey{ZKStringToken("VirtualKeyboardInitialText")};
// The font configuration's entry and the layout files' keys.
ZKPropertyKey const kVKLayoutFileKey{ZKStringToken("GUIVirtualKeyboardLayout")};
ZKPropertyKey const kVKKeysetKey{ZKStringToken("VirtualKeyboardKeyset")};
ZKPropertyKey const kVKKeysetListKey{ZKStringToken("VirtualKeyboardKeysetList")};
ZKPropertyKey const kVKRowListKey{ZKStringToken("VirtualKeyboardRowList")};
ZKPropertyKey const kVKKeyLabelKey{ZKStringToken("VirtualKeyboardKeyLabel")};
ZKPropertyKey const kVKKeyOutputKey{ZKStringToken("VirtualKeyboardKeyOutput")};
ZKPropertyKey const kVKCharacterValueKey{ZKStringToken("VirtualKeyboardCharacterValue")};
ZKPropertyKey const kVKKeyOffsetKey{ZKStringToken("VirtualKeyboardKeyOffset")};
ZKPropertyKey const kVKKeySizeKey{ZKStringToken("VirtualKeyboardKeySize")};
ZKPropertyKey const kVKKeySourceKey{ZKStringToken("VirtualKeyboardKeySource")};
ZKPropertyKey const kVKKeyActionKey{ZKStringToken("VirtualKeyboardKeyAction")};
ZKPropertyKey const kVKNextKeysetKey{ZKStringToken("VirtualKeyboardNextKeyset")};

// The key arguments' places.
enum QXVirtualKeyboardKeyArgument : unsigned long
{
    // The places must match the order of the constructor's appends: two unicode strings (0 and 1),
    // an unsigned int (2), a string token (3), four ints (4 to 7), a bool (8) and three string
    // tokens (9 to 11). A new place needs an append at the same position.
    kVKArgLabel,
    kVKArgOutput,
    kVKArgCharacter,
    kVKArgKeyset,
    kVKArgOffsetX,
    kVKArgOffsetY,
    kVKArgWidth,
    kVKArgHeight,
    kVKArgLastInRow,
    kVKArgSource,
    kVKArgAction,
    kVKArgNextKeyset,
    kVKArgCount,
};

// A value that cannot be created is left out, not added as null. The vector is then too short and
// later values move down a place, which is why sendKey checks the size first.
template <class T>
void appendVirtualKeyboardArgument(IZKPropertyVector& arguments, ZKPropertyType type, T const& value)
{
    if (ZKPropertyValue* const created =
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value))
    {
        arguments.addProperty(type, created);
    }
}

// The elements of a vector that hold values of T, in order.
template <class T, class Visit> void forEachVirtualKeyboardElement(IZKPropertyVector const* list, Visit visit)
{
    if (list == nullptr)
    {
        return;
    }
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKPropertyValue const* const value = list->at(i);
        // Null values, values of another type and null pointers are passed over without a report.
        // T is itself a counted pointer: *element tests it and **element is the object passed to
        // the visitor.
        T const* const element = value != nullptr ? value->tryGet<T>() : nullptr;
        if (element != nullptr && *element)
        {
            // The flag goes by the position in the list, skipped elements included: in a list of
            // three, only the element at index 2 gets true.
            visit(**element, i + 1 == list->size());
        }
    }
}
} // namespace

QXVirtualKeyboardHandler::QXVirtualKeyboardHandler(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                   IZKUResourceManager& resources, ZKULocale const& locale,
                                                   IZKErrorHandler& errors)
    : ZKUListener(bus), mResources(resources), mGUI(gui), mErrors(errors),
      mFontConfig(resources.loadTyped<IZKPropertyMap>(ZKUResourceName(u"Config/UI/GUIFontConfig.xml"), true,
                                                      kResourceTypePMap)),
      mLocale(locale.getName().c_str()), mpOverlay(gui.findUILayoutByName(ZKStringToken(kOverlayName))),
      mKeyArguments(new (kAllocBucketGeneral) ZKPropertyVector),
      mKeysetArgument(new (kAllocBucketGeneral) ZKPropertyVector),
      mTextArgument(new (kAllocBucketGeneral) ZKPropertyVector)
{
    if (mKeyArguments)
    {
        appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_unicodestring, ZKUnicodeString());
        appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_unicodestring, ZKUnicodeString());
        appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_UnsignedInt, 0u);
        appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_stringtoken, ZKStringToken());
        for (int i = 0; i < 4; ++i)
        {
            appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_int, 0);
        }
        appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_bool, false);
        for (int i = 0; i < 3; ++i)
        {
            appendVirtualKeyboardArgument(*mKeyArguments, kPropertyType_stringtoken, ZKStringToken());
        }
    }
    if (mKeysetArgument)
    {
        appendVirtualKeyboardArgument(*mKeysetArgument, kPropertyType_stringtoken, ZKStringToken());
    }
    if (mTextArgument)
    {
        appendVirtualKeyboardArgument(*mTextArgument, kPropertyType_unicodestring, ZKUnicodeString());
    }
    if (!mFontConfig)
    {
        mErrors.report(
            "Virtual keyboard: \"Config/UI/GUIFontConfig.xml\" is missing; the keyboard has no keys.");
    }
    // The subscriptions come last, after the argument vectors are filled, so the set-up is
    // finished before a message can be handled.
    for (unsigned int const type :
         {ZKAMsg::ShowVirtualKeyboard, ZKAMsg::VirtualKeyboardTextEntered, ZKAMsg::VirtualKeyboardCanceled})
    {
        bus.subscribeToMessage(type, this);
    }
}

QXVirtualKeyboardHandler::~QXVirtualKeyboardHandler()
{
    // The list must name the same types as the one in the constructor, or a subscription would
    // remain for a deleted object.
    for (unsigned int const type :
         {ZKAMsg::ShowVirtualKeyboard, ZKAMsg::VirtualKeyboardTextEntered, ZKAMsg::VirtualKeyboardCanceled})
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

void QXVirtualKeyboardHandler::processMessage(ZKUMessage const& message)
{
    auto const* const withMap = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const held = withMap != nullptr ? withMap->getVal() : nullptr;
    IZKPropertyMap const* const map = held.get();
    // A show request without a map is ignored, since nothing says who asked. The entered message
    // is still handled without one and then counts as empty text.
    if (message.getTypeId() == ZKAMsg::ShowVirtualKeyboard && map != nullptr)
    {
        handleShowVirtualKeyboard(*map);
    }
    else if (message.getTypeId() == ZKAMsg::VirtualKeyboardTextEntered)
    {
        handleVirtualKeyboardTextEntered(map);
    }
    else if (message.getTypeId() == ZKAMsg::VirtualKeyboardCanceled)
    {
        handleVirtualKeyboardCanceled();
    }
}

void QXVirtualKeyboardHandler::handleShowVirtualKeyboard(IZKPropertyMap const& request)
{
    // The answer messages find their screen through these three fields alone, so a new request
    // replaces the previous one whole. A key left out gives an empty value, so an older request's
    // callback cannot linger.
    mRequestingScreen = request.getStringToken(kGUINameToken, ZKStringToken::sEmptyString);
    mTextCallback = request.getString(kVKCallbackKey, ZKString());
    mCancelCallback = request.getString(kVKCancelCallbackKey, ZKString());
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, ZKStringToken(kOverlayName)));
    initializeKeyboardLayout(request.getStringToken(kVKContextKey, ZKStringToken::sEmptyString),
                             request.getUnicodeString(kVKInitialTextKey, ZKUnicodeString()));
}

void QXVirtualKeyboardHandler::handleVirtualKeyboardTextEntered(IZKPropertyMap const* entered)
{
    // The screen is looked up again by name because it may have closed since the request; a
    // pointer kept from then could be stale.
    IZKGUILayout* const screen = mGUI.findUILayoutByName(mRequestingScreen);
    if (screen == nullptr || mTextCallback.length() == 0 || !mTextArgument)
    {
        return;
    }
    ZKUnicodeString text = entered != nullptr
                               ? entered->getUnicodeString(kUnicodeStringValueToken, ZKUnicodeString())
                               : ZKUnicodeString();
    // The limit is applied here whatever the overlay let through: a text of 300 characters is cut
    // to 256 before the callback gets it.
    text.truncate(kMaxTextLength);
    mTextArgument->at(0)->set(text);
    screen->sendCommand(mTextCallback, &mTextArgument);
}

void QXVirtualKeyboardHandler::handleVirtualKeyboardCanceled()
{
    if (mCancelCallback.length() == 0)
    {
        return;
    }
    if (IZKGUILayout* const screen = mGUI.findUILayoutByName(mRequestingScreen))
    {
        screen->sendCommand(mCancelCallback, nullptr);
    }
}

ZKURefCountedPtr<IZKPropertyMap> QXVirtualKeyboardHandler::loadKeyboardLayout()
{
    // The constructor has already reported this case, so it is not reported again for each
    // request.
    if (!mFontConfig)
    {
        return nullptr;
    }
    std::string const locale = mLocale.getStr().c_str();
    // The locale's name is itself the key of its entry. A missing entry and an entry without a
    // layout name both end as an empty file name and share one report.
    ZKURefCountedPtr<IZKPropertyMap> const forLocale =
        mFontConfig->getPropertyMap(ZKPropertyKey(mLocale), nullptr);
    ZKUnicodeString const file =
        forLocale ? forLocale->getUnicodeString(kVKLayoutFileKey, ZKUnicodeString()) : ZKUnicodeString();
    if (file.length() == 0)
    {
        mErrors.report(
            ("Virtual keyboard: \"Config/UI/GUIFontConfig.xml\" names no keyboard layout for locale \"" +
             locale + "\"; the keyboard has no keys.")
                .c_str());
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> layout =
        mResources.loadTyped<IZKPropertyMap>(ZKUResourceName(file), true, kResourceTypePMap);
    if (!layout)
    {
        ZKString name;
        name.convert(file.c_str());
        mErrors.report(("Virtual keyboard: the layout \"" + std::string(name.c_str()) + "\" of locale \"" +
                        locale + "\" cannot be read; the keyboard has no keys.")
                           .c_str());
    }
    return layout;
}

void QXVirtualKeyboardHandler::initializeKeyboardLayout(ZKStringToken const& context,
                                                        ZKUnicodeString const& initialText)
{
    ZKURefCountedPtr<IZKPropertyMap> const layout = loadKeyboardLayout();
    // Without a layout the overlay still gets an empty initial keyset, the context, the text and
    // updateUI; only the loadKey commands are left out.
    sendInitialKeyset(layout ? layout->getStringToken(kVKKeysetKey, ZKStringToken::sEmptyString)
                             : ZKStringToken::sEmptyString);
    sendContext(context);
    sendInitialText(initialText);
    if (layout)
    {
        // The vector pointer returned here is a temporary, but it lives until the end of the full
        // expression, so the list stays valid while the visitor runs.
        forEachVirtualKeyboardElement<ZKURefCountedPtr<IZKPropertyMap>>(
            layout->getPropertyVector(kVKKeysetListKey, nullptr).get(),
            [&](IZKPropertyMap const& keyset, bool) { initializeKeyset(keyset); });
    }
    // Comes after the last loadKey, so the overlay is told to update once with all keys sent, not
    // once per key.
    sendToOverlay("updateUI", nullptr);
}

// Walks rows and then keys in file order and sends them in that order. Rows get no command of
// their own; the flag on a row's last key marks its end.
void QXVirtualKeyboardHandler::initializeKeyset(IZKPropertyMap const& keyset)
{
    ZKStringToken const name = keyset.getStringToken(kVKKeysetKey, ZKStringToken::sEmptyString);
    forEachVirtualKeyboardElement<ZKURefCountedPtr<IZKPropertyVector>>(
        keyset.getPropertyVector(kVKRowListKey, nullptr).get(),
        [&](IZKPropertyVector const& row, bool)
        {
            forEachVirtualKeyboardElement<ZKURefCountedPtr<IZKPropertyMap>>(
                &row, [&](IZKPropertyMap const& key, bool last) { sendKey(key, name, last); });
        });
}

void QXVirtualKeyboardHandler::sendKey(IZKPropertyMap const& key, ZKStringToken const& keysetName,
                                       bool lastInRow)
{
    // A shorter vector means that a place could not be made in the constructor; writing by index
    // would then hit the wrong value or run past the end.
    if (!mKeyArguments || mKeyArguments->size() < kVKArgCount)
    {
        return;
    }
    // The same vector serves every key, so each place has to be written each time; one left out
    // would carry the previous key's value.
    IZKPropertyVector& arguments = *mKeyArguments;
    ZKUnicodeString const label = key.getUnicodeString(kVKKeyLabelKey, ZKUnicodeString());
    arguments.at(kVKArgLabel)->set(label);
    // A key without an output of its own falls back to its label: label "a" and no output gives
    // output "a".
    arguments.at(kVKArgOutput)->set(key.getUnicodeString(kVKKeyOutputKey, label));
    arguments.at(kVKArgCharacter)->set(key.getUnsignedInt(kVKCharacterValueKey, 0u));
    arguments.at(kVKArgKeyset)->set(keysetName);
    int x = 0;
    int y = 0;
    tryGetVector(key, kVKKeyOffsetKey, x, y);
    arguments.at(kVKArgOffsetX)->set(x);
    arguments.at(kVKArgOffsetY)->set(y);
    int width = 0;
    int height = 0;
    tryGetVector(key, kVKKeySizeKey, width, height);
    arguments.at(kVKArgWidth)->set(width);
    arguments.at(kVKArgHeight)->set(height);
    arguments.at(kVKArgLastInRow)->set(lastInRow);
    arguments.at(kVKArgSource)->set(key.getStringToken(kVKKeySourceKey, ZKStringToken::sEmptyString));
    arguments.at(kVKArgAction)->set(key.getStringToken(kVKKeyActionKey, ZKStringToken::sEmptyString));
    arguments.at(kVKArgNextKeyset)->set(key.getStringToken(kVKNextKeysetKey, ZKStringToken::sEmptyString));
    sendToOverlay("loadKey", &mKeyArguments);
}

void QXVirtualKeyboardHandler::sendInitialKeyset(ZKStringToken const& name)
{
    if (mKeysetArgument)
    {
        mKeysetArgument->at(0)->set(name);
        sendToOverlay("setInitialKeySet", &mKeysetArgument);
    }
}

void QXVirtualKeyboardHandler::sendContext(ZKStringToken const& context)
{
    // Shares its one-place vector with the initial keyset, so each value must be sent before the
    // other is set.
    if (mKeysetArgument)
    {
        mKeysetArgument->at(0)->set(context);
        sendToOverlay("setContext", &mKeysetArgument);
    }
}

void QXVirtualKeyboardHandler::sendInitialText(ZKUnicodeString const& text)
{
    if (mTextArgument)
    {
        // Works on a copy since the caller's text is const. The cap is the same as for the text
        // handed back to the screen.
        ZKUnicodeString capped = text;
        capped.truncate(kMaxTextLength);
        mTextArgument->at(0)->set(capped);
        sendToOverlay("setInitialKeyboardText", &mTextArgument);
    }
}

void QXVirtualKeyboardHandler::sendToOverlay(char const* command,
                                             ZKURefCountedPtr<IZKPropertyVector> const* arguments)
{
    if (mpOverlay != nullptr)
    {
        mpOverlay->sendCommand(command, arguments);
    }
}

// Writes both numbers or neither, so half a pair never mixes with the caller's defaults. The ints
// 12 and 40 give x = 12 and y = 40; a single element, a null or another type leaves both
// unchanged. Elements after the second are ignored.
void QXVirtualKeyboardHandler::tryGetVector(IZKPropertyMap const& map, ZKPropertyKey const& key, int& x,
                                            int& y)
{
    ZKURefCountedPtr<IZKPropertyVector> const pair = map.getPropertyVector(key, nullptr);
    if (!pair || pair->size() < 2)
    {
        return;
    }
    int const* const first = pair->at(0) != nullptr ? pair->at(0)->tryGet<int>() : nullptr;
    int const* const second = pair->at(1) != nullptr ? pair->at(1)->tryGet<int>() : nullptr;
    if (first != nullptr && second != nullptr)
    {
        x = *first;
        y = *second;
    }
}
