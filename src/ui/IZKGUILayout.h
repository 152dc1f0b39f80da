#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

class IIALImeEvent;
class IZKGUIManager;
class IZKPropertyMap;
class IZKPropertyVector;
class ZKGUIMouseUpdater;
class ZKString;
struct ZKURect;
enum class IALButton : unsigned int;

// A named user-interface layout the GUI manager opens, closes, updates, feeds with input and draws.
// A greater depth is in front; negative depths are drawn before the 3-D scene.
class IZKGUILayout
{
public:
    virtual ~IZKGUILayout() = default;
    virtual bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> file, IZKGUIManager& manager) = 0;
    virtual ZKStringToken const& getName() const = 0;
    virtual void getPosition(int& x, int& y) const = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    virtual float getZ() const = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setActive(bool active) = 0;
    virtual bool isActive() const = 0;
    virtual void setTemporarilyHidden(bool hidden) = 0;
    virtual bool isTemporarilyHidden() const = 0;
    virtual bool isModal() const = 0;
    virtual bool updatesOverModal() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual bool isOpen() const = 0;
    virtual bool isExclusiveDisplay() const = 0;
    virtual bool isPointOverUI(int x, int y) const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    // Whether the layout may take input this frame.
    virtual bool updateLogic(ZKURect const& window) = 0;
    virtual void updateUserInput(ZKGUIMouseUpdater& pointers) = 0;
    virtual bool askIfMovieWillDisplay() const = 0;
    virtual void draw() = 0;
    virtual void handleKeyboardInputEvent(IALButton const& button, unsigned int player, bool down) = 0;
    virtual void handleUnicodeCharacterEvent(unsigned int character) = 0;
    virtual void handleIMEEvent(IIALImeEvent const& event) = 0;
    // args may be null: the function is called without arguments.
    virtual void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) = 0;
    virtual void sendCommand(ZKString const& function, ZKURefCountedPtr<IZKPropertyVector> const* args) = 0;
    virtual IZKPropertyMap* getLayoutData() = 0;
    // Copies data's properties into the layout data, except the ignored keys.
    virtual void setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>& ignored) = 0;
    virtual bool hasInternalData(void const* data) const = 0;
    virtual void onModalActivation() = 0;
    virtual void onModalDeactivation() = 0;
};
