#pragma once
class IIALImeEvent;
class IZKGUILayout;
class IZKGUILayoutFactory;
class IZKUITextLocalizer;
class ZKPropertyKey;
class ZKStringToken;
class ZKUMessage;
class ZKUITextLocalizer;
class ZKUnicodeString;
enum class IALButton : unsigned int;

// Owns the user-interface layouts: opens and closes them on the bus's GUI messages, updates them
// once a frame, routes the pointer and keys to them and draws them before or after the 3-D scene.
class IZKGUIManager
{
public:
    virtual ~IZKGUIManager() = default;
    virtual void update() = 0;
    virtual bool hasPreGameLayerRendering() const = 0;
    virtual bool hasPostGameLayerRendering() const = 0;
    virtual void collectPreGameLayerRendering() = 0;
    virtual void collectPostGameLayerRendering() = 0;
    virtual void doPreGameLayerRendering() = 0;
    virtual void doPostGameLayerRendering() = 0;
    virtual void handleSendDataToGUI(ZKUMessage const& message) = 0;
    virtual void handleKeyboardInputEvent(IALButton const& button, unsigned int player, bool down) = 0;
    virtual void handleUnicodeCharacterEvent(unsigned int character) = 0;
    virtual void handleIMEEvent(IIALImeEvent const& event) = 0;
    virtual IZKGUILayout* findUILayoutByName(ZKStringToken const& name) const = 0;
    virtual IZKGUILayout* findUILayoutByInternalData(void const* data) const = 0;
    virtual void precacheAllLayoutData() = 0;
    virtual void precacheTextLocIDsFromFile(ZKUnicodeString const& file) = 0;
    virtual void setLocalizedStringManager(ZKUITextLocalizer* localizer) = 0;
    virtual IZKUITextLocalizer* getLocalizedStringManager() const = 0;
    virtual IZKGUILayout* getTopModalLayout() const = 0;
    virtual bool isPositionOverVisibleLayout(int x, int y) const = 0;
    virtual bool isPositionOverUIWithProperty(int x, int y, ZKPropertyKey const& key) const = 0;
    // Takes ownership; a later factory of the same type replaces the earlier one.
    virtual void addLayoutFactory(ZKStringToken const& type, IZKGUILayoutFactory* factory) = 0;
    // True while a full-screen layout is open.
    virtual bool isObscuringViewOpen() const = 0;
};
