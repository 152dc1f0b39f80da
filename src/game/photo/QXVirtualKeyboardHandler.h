#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKULocale.h"
#include "ui/IZKVirtualKeyboardHandler.h"

class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKUResourceManager;
class ZKPropertyKey;
class ZKUnicodeString;

// Opens "VirtualKeyboardOverlay" for the screen that sends "ShowVirtualKeyboard", loads into it every
// key of the layout file that "Config/UI/GUIFontConfig.xml" names for the locale, and calls the
// asking screen's callback with the text typed ("VirtualKeyboardTextEntered", at most kMaxTextLength
// characters) or its cancel callback ("VirtualKeyboardCanceled"). A screen closed in between hears
// nothing; a callback without a name is not called.
class QXVirtualKeyboardHandler final : public IZKVirtualKeyboardHandler, public ZKUListener
{
public:
    static constexpr unsigned long kMaxTextLength = 256;
    static constexpr char kOverlayName[] = "VirtualKeyboardOverlay";

    // A missing font configuration is reported once here; the keyboard then opens without keys.
    QXVirtualKeyboardHandler(IZKUMessageHandler& bus, IZKGUIManager& gui, IZKUResourceManager& resources,
                             ZKULocale const& locale, IZKErrorHandler& errors);
    ~QXVirtualKeyboardHandler() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void handleShowVirtualKeyboard(IZKPropertyMap const& request);
    void handleVirtualKeyboardTextEntered(IZKPropertyMap const* entered);
    void handleVirtualKeyboardCanceled();
    void initializeKeyboardLayout(ZKStringToken const& context, ZKUnicodeString const& initialText);
    void initializeKeyset(IZKPropertyMap const& keyset);
    void sendKey(IZKPropertyMap const& key, ZKStringToken const& keysetName, bool lastInRow);
    void sendInitialKeyset(ZKStringToken const& name);
    void sendContext(ZKStringToken const& context);
    void sendInitialText(ZKUnicodeString const& text);
    void sendToOverlay(char const* command, ZKURefCountedPtr<IZKPropertyVector> const* arguments);
    // The layout file for the locale; null, reported, when a link of the chain is missing.
    ZKURefCountedPtr<IZKPropertyMap> loadKeyboardLayout();
    static void tryGetVector(IZKPropertyMap const& map, ZKPropertyKey const& key, int& x, int& y);

    ZKStringToken mRequestingScreen;
    ZKString mTextCallback;
    ZKString mCancelCallback;
    IZKUResourceManager& mResources;
    IZKGUIManager& mGUI;
    IZKErrorHandler& mErrors;
    ZKURefCountedPtr<IZKPropertyMap> mFontConfig;
    ZKStringToken mLocale;
    IZKGUILayout* mpOverlay;
    ZKURefCountedPtr<IZKPropertyVector> mKeyArguments;
    ZKURefCountedPtr<IZKPropertyVector> mKeysetArgument;
    ZKURefCountedPtr<IZKPropertyVector> mTextArgument;
};
