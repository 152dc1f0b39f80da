/*
 * Lets tests of the cursor code see what it sends without a real user interface. The GUI manager
 * hands out its single layout by name, and the layout turns each command and visibility change
 * into a text entry in commands, in order of arrival, for a test to compare. A
 * CursorTestMessageTypes object must be alive while cursor messages are told apart by type, since
 * it sets the global type numbers and zeroes them at its end. CursorTestMaps supplies, through
 * load, the property maps that pair cursor names with image names.
 */
#pragma once
// The cursor layout as a recording of the commands it is sent, a GUI manager that knows only it,
// the message types of the cursor messages, and cursor name maps served by name.
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKUIMessageVals.h"

#include <map>
#include <string>
#include <vector>

// Notes each command as "name(arguments)", as "showCursor(0)" or "setNewCursorImage(1,Hand.tpl)".
class CursorTestLayout : public IZKGUILayout
{
public:
    bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap>, IZKGUIManager&) override { return true; }
    ZKStringToken const& getName() const override { return mName; }
    void getPosition(int& x, int& y) const override { x = y = 0; }
    int getWidth() const override { return 640; }
    int getHeight() const override { return 480; }
    float getZ() const override { return 1000.0f; }
    void setPosition(int, int) override {}
    void setWidth(int) override {}
    void setHeight(int) override {}
    // The call is noted even when value equals the current state, so repeated calls show up as
    // repeated entries.
    void setVisible(bool value) override
    {
        visible = value;
        commands.push_back(value ? "visible" : "invisible");
    }
    bool isVisible() const override { return visible; }
    void setActive(bool) override {}
    bool isActive() const override { return true; }
    void setTemporarilyHidden(bool) override {}
    bool isTemporarilyHidden() const override { return false; }
    bool isModal() const override { return false; }
    bool updatesOverModal() const override { return false; }
    bool isFullScreen() const override { return false; }
    bool isOpen() const override { return true; }
    bool isExclusiveDisplay() const override { return false; }
    bool isPointOverUI(int, int) const override { return false; }
    void open() override {}
    void close() override {}
    bool updateLogic(ZKURect const&) override { return true; }
    void updateUserInput(ZKGUIMouseUpdater&) override {}
    bool askIfMovieWillDisplay() const override { return true; }
    void draw() override {}
    void handleKeyboardInputEvent(IALButton const&, unsigned int, bool) override {}
    void handleUnicodeCharacterEvent(unsigned int) override {}
    void handleIMEEvent(IIALImeEvent const&) override {}
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        std::string entry = std::string(function) + "(";
        // A null args and a null vector pointer behind it both give an empty list, as in
        // "showCursor()". The conditions run left to right, so nothing null is dereferenced.
        for (unsigned long i = 0; args != nullptr && *args && i < (*args)->size(); ++i)
        {
            PropertyTypeValuePair const& element = *(*args)->getTypeValuePair(i);
            entry += i == 0 ? "" : ",";
            if (element.type == kPropertyType_unicodestring)
            {
                ZKString text;
                text.convert(element.value->get<ZKUnicodeString>().c_str());
                entry += text.c_str();
            }
            else if (element.type == kPropertyType_float)
            {
                // to_string writes six decimals and the first four characters are kept, cut and
                // not rounded: 0.5 becomes "0.50", 0.999 becomes "0.99" and 12.5 becomes "12.5".
                entry += std::to_string(element.value->get<float>()).substr(0, 4);
            }
            else
            {
                // Types other than the two above are read as int, so a command may only pass
                // arguments that can be read that way.
                entry += std::to_string(element.value->get<int>());
            }
        }
        commands.push_back(entry + ")");
    }
    void sendCommand(ZKString const& function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        // Goes through the other overload, so both forms leave the same record.
        sendCommand(function.c_str(), args);
    }
    IZKPropertyMap* getLayoutData() override { return nullptr; }
    void setLayoutData(ZKURefCountedPtr<IZKPropertyMap>, std::vector<ZKPropertyKey>&) override {}
    bool hasInternalData(void const*) const override { return false; }
    void onModalActivation() override {}
    void onModalDeactivation() override {}

    std::vector<std::string> commands;
    bool visible = true;

private:
    ZKStringToken mName{"PlayerCursor"};
};

// Knows the cursor layout while it is present; the pointer is over a visible layout when told.
class CursorTestGUIManager : public IZKGUIManager
{
public:
    void update() override {}
    bool hasPreGameLayerRendering() const override { return false; }
    bool hasPostGameLayerRendering() const override { return false; }
    void collectPreGameLayerRendering() override {}
    void collectPostGameLayerRendering() override {}
    void doPreGameLayerRendering() override {}
    void doPostGameLayerRendering() override {}
    void handleSendDataToGUI(ZKUMessage const&) override {}
    void handleKeyboardInputEvent(IALButton const&, unsigned int, bool) override {}
    void handleUnicodeCharacterEvent(unsigned int) override {}
    void handleIMEEvent(IIALImeEvent const&) override {}
    IZKGUILayout* findUILayoutByName(ZKStringToken const& name) const override
    {
        // The condition is present and a matching name together. Clearing present hides the layout
        // from later lookups, but a pointer handed out before stays valid while the manager lives.
        return present && name == ZKStringToken("PlayerCursor") ? &layout : nullptr;
    }
    IZKGUILayout* findUILayoutByInternalData(void const*) const override { return nullptr; }
    void precacheAllLayoutData() override {}
    void precacheTextLocIDsFromFile(ZKUnicodeString const&) override {}
    void setLocalizedStringManager(ZKUITextLocalizer*) override {}
    IZKUITextLocalizer* getLocalizedStringManager() const override { return nullptr; }
    IZKGUILayout* getTopModalLayout() const override { return nullptr; }
    bool isPositionOverVisibleLayout(int, int) const override { return overLayout; }
    bool isPositionOverUIWithProperty(int, int, ZKPropertyKey const&) const override { return false; }
    void addLayoutFactory(ZKStringToken const&, IZKGUILayoutFactory*) override {}
    bool isObscuringViewOpen() const override { return false; }

    // Mutable because the lookup is const yet gives out a pointer through which the layout can be
    // changed.
    mutable CursorTestLayout layout;
    bool present = true;
    bool overLayout = false;
};

// Gives the cursor messages their types while alive.
struct CursorTestMessageTypes
{
    CursorTestMessageTypes()
    {
        // Ten consecutive numbers are given out in the order of all(), from 20000 for PushCursor
        // to 20009 for SetCursorOpacity, so no two of these messages share a type.
        unsigned int id = 20000;
        for (unsigned int* type : all())
        {
            *type = id++;
        }
    }
    ~CursorTestMessageTypes()
    {
        // The types go back to 0 and not to their former values, so two of these objects must not
        // overlap: the end of one would take the types from the other.
        for (unsigned int* type : all())
        {
            *type = 0;
        }
    }
    // Constructor and destructor both walk this list, so a message added here is set and reset
    // alike.
    static std::vector<unsigned int*> all()
    {
        return {&ZKUIMessageVals::PushCursor,          &ZKUIMessageVals::PopCursor,
                &ZKUIMessageVals::ClearCursorStacks,   &ZKUIMessageVals::PlayCursorAnimation,
                &ZKUIMessageVals::AnimatedCursorFinishedAnimation, &ZKUIMessageVals::OpenGUI,
                &ZKUIMessageVals::Show2DCursor,        &ZKAMsg::InitializeGUICursors,
                &ZKAMsg::TriggerBouncyScaleCursorEffect, &ZKAMsg::SetCursorOpacity};
    }
};

// Cursor name maps by file name: each maps its names to "<name><suffix>.tpl".
class CursorTestMaps : public NullResourceManager
{
public:
    // The map gets one property, a vector of pairs under kStringTokenVectorToken. With the name
    // Hand and the suffix _big the pair is Hand and Hand_big.tpl; without a suffix it is Hand and
    // Hand.tpl.
    void add(char16_t const* file, std::vector<char const*> const& names, char const* suffix = "")
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char const* name : names)
        {
            std::string const image = std::string(name) + suffix + ".tpl";
            // Built from the inside out: two string token values make a pair, the pair is wrapped
            // in a value of its own, and that value goes into the list.
            list->addProperty(kPropertyType_propertypair,
                              ZKPropertyValueFactory::private_create_calledFromMacro(
                                  kAllocBucketGeneral,
                                  ZKURefCountedPtr<IZKPropertyPair>(new ZKPropertyPair(
                                      kPropertyType_stringtoken,
                                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                             ZKStringToken(name)),
                                      kPropertyType_stringtoken,
                                      ZKPropertyValueFactory::private_create_calledFromMacro(
                                          kAllocBucketGeneral, ZKStringToken(image.c_str()))))));
        }
        map->setProperty(kStringTokenVectorToken, list, kAllocBucketGeneral);
        // Adding a file name again replaces its earlier map.
        files[file] = map;
    }
    // Only load knows the added maps; doesResourceExist and the property map cache, inherited
    // unchanged, still find nothing.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Only the name counts, and it must equal the one given to add; the flag, the resource
        // type and the drive are ignored.
        auto const found = files.find(name.getStr().c_str());
        // An unknown name gives null, as in the base class. The map is shared and not copied, so a
        // later change to the one in files shows in what callers hold.
        return found != files.end() ? found->second.get() : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};
