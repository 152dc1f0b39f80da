// The on-screen keyboard: the overlay opened and loaded key by key from the locale's layout file,
// and the typed text or the cancellation handed back to the screen that asked.
#include "game/photo/QXVirtualKeyboardHandler.h"

#include "core/platform/SALWii.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/GameAppTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "support/RecordingErrorHandler.h"
#include "ui/CursorTestSupport.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds a property key from its text. The spelling has to match the one the handler looks up: a
// misspelt name would act like a property that was never set, and the handler would fall back to
// its default.
ZKPropertyKey keyboardKey(char const* name)
{
    return ZKPropertyKey(ZKStringToken(name));
}

// Notes each command as "name(arguments)", each argument printed by its type.
class KeyboardTestLayout : public CursorTestLayout
{
public:
    // The name is fixed at construction; the recorder itself does not check it against the key it
    // is listed under in KeyboardTestGUI.
    explicit KeyboardTestLayout(char const* name) : mName(name) {}
    ZKStringToken const& getName() const override { return mName; }
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        std::string entry = std::string(function) + "(";
        // A null pointer, a null reference and an empty vector all skip the loop, so a command
        // without arguments is noted as "onNoName()".
        for (unsigned long i = 0; args != nullptr && *args && i < (*args)->size(); ++i)
        {
            // The stored type tag picks the get<T>() to read with. An empty text or token prints
            // nothing but keeps its comma, so unset trailing fields show up as ",,," and positions
            // can still be counted.
            PropertyTypeValuePair const& element = *(*args)->getTypeValuePair(i);
            entry += i == 0 ? "" : ",";
            if (element.type == kPropertyType_unicodestring)
            {
                // The expected strings are narrow, so wide text is converted before it is added;
                // this is why the fixture must install a system layer first.
                ZKString text;
                text.convert(element.value->get<ZKUnicodeString>().c_str());
                entry += text.c_str();
            }
            else if (element.type == kPropertyType_stringtoken)
                entry += element.value->get<ZKStringToken>().getStr().c_str();
            else if (element.type == kPropertyType_bool)
                entry += element.value->get<bool>() ? "last" : "-";
            else if (element.type == kPropertyType_UnsignedInt)
                entry += std::to_string(element.value->get<unsigned int>());
            else
                entry += std::to_string(element.value->get<int>());
        }
        commands.push_back(entry + ")");
    }

private:
    ZKStringToken mName;
};

// Knows the layouts present by name.
class KeyboardTestGUI : public CursorTestGUIManager
{
public:
    IZKGUILayout* findUILayoutByName(ZKStringToken const& name) const override
    {
        // A name not in the map gives null, which is how a test plays a screen that has been
        // closed.
        auto const found = layouts.find(name.getStr().c_str());
        return found != layouts.end() ? found->second : nullptr;
    }
    // Pointers to layouts owned by the fixture; erasing an entry hides the layout from lookup but
    // leaves its recorded commands readable.
    std::map<std::string, KeyboardTestLayout*> layouts;
};

// Property maps served by file name.
class KeyboardTestFiles : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Only the name decides the result; the flag, resource type and drive are ignored.
        auto const found = files.find(name.getStr().c_str());
        return found != files.end() ? found->second.get() : nullptr;
    }
    // Keyed by the full path in UTF-16, which must equal the requested name exactly. Erasing an
    // entry makes the file missing.
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};

// The names of the layouts "OpenGUI" asked for.
class KeyboardTestOpened : public ZKUListener
{
public:
    explicit KeyboardTestOpened(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUIMessageVals::OpenGUI, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // A message that carries no property map is still noted, as "?", so an unexpected request
        // changes the list instead of passing unseen.
        auto const* const gui = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        names.emplace_back(gui != nullptr ? gui->getVal()->getStringToken(kGUINameToken).getStr().c_str()
                                          : "?");
    }
    std::vector<std::string> names;
};

// Drives a real handler over the fixture's bus. A test fills mFiles through disc(), creates the
// handler, sends messages with show() and enter(), then reads what the two layouts, mOpened and
// mErrors recorded. The checks follow directly after the dispatch, so they rely on messages being
// handled before dispatchMessage returns.
class QXVirtualKeyboardHandlerTest : public GameAppBusTest
{
protected:
    // Wide texts are converted through the system layer.
    QXVirtualKeyboardHandlerTest()
    {
        SAL::setInstance(&mSal);
        // Only these two layouts can be found: the overlay receives the keys, the album plays the
        // screen that asks for text.
        mGUI.layouts = {{"VirtualKeyboardOverlay", &mOverlay}, {"PhotoAlbum", &mAlbum}};
    }
    // The body runs before the members are destroyed, so the system layer is detached while mSal
    // still exists.
    ~QXVirtualKeyboardHandlerTest() override { SAL::setInstance(nullptr); }

    // The tag and T must agree, because readers choose their get<T>() by the tag. A nested map or
    // vector is therefore passed as its ZKURefCountedPtr, not as a raw pointer.
    template <class T> static void append(IZKPropertyVector& list, ZKPropertyType type, T const& value)
    {
        list.addProperty(type,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
    }
    // A keyset of rows of the given lengths; key i of a row is labelled with the letter 'a' + i.
    ZKURefCountedPtr<IZKPropertyMap> keyset(char const* name, std::initializer_list<int> rows)
    {
        ZKURefCountedPtr<IZKPropertyVector> const rowList(new ZKPropertyVector);
        for (int const length : rows)
        {
            ZKURefCountedPtr<IZKPropertyVector> const row(new ZKPropertyVector);
            for (int i = 0; i < length; ++i)
            {
                // A zero-terminated text of one letter: key 0 is "a", key 9 is "j". Nothing but
                // the label is set, so every other field of the key shows the handler's default.
                char16_t const label[] = {char16_t(u'a' + i), 0};
                ZKURefCountedPtr<IZKPropertyMap> const key = newMap();
                key->setProperty(keyboardKey("VirtualKeyboardKeyLabel"), ZKUnicodeString(label),
                                 kAllocBucketGeneral);
                append(*row, kPropertyType_propertymap, key);
            }
            append(*rowList, kPropertyType_propertyvector, row);
        }
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(keyboardKey("VirtualKeyboardKeyset"), ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(keyboardKey("VirtualKeyboardRowList"), rowList, kAllocBucketGeneral);
        return map;
    }
    // "Config/UI/GUIFontConfig.xml" naming the layout file for "US", and that file.
    void disc(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> keysets)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& set : keysets)
            append(*list, kPropertyType_propertymap, set);
        ZKURefCountedPtr<IZKPropertyMap> const layout = newMap();
        // The layout names its starting keyset, always "Lower" here, apart from the list; this is
        // the value expected in setInitialKeySet.
        layout->setProperty(keyboardKey("VirtualKeyboardKeyset"), ZKStringToken("Lower"),
                            kAllocBucketGeneral);
        layout->setProperty(keyboardKey("VirtualKeyboardKeysetList"), list, kAllocBucketGeneral);
        // This path and the one stored under "US" below must be the same, since the handler gets
        // from the configuration to the layout by that text.
        mFiles.files[u"Config/UI/Keys.xml"] = layout;
        ZKURefCountedPtr<IZKPropertyMap> const us = newMap();
        us->setProperty(keyboardKey("GUIVirtualKeyboardLayout"), ZKUnicodeString(u"Config/UI/Keys.xml"),
                        kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const config = newMap();
        config->setProperty(keyboardKey("US"), us, kAllocBucketGeneral);
        mFiles.files[u"Config/UI/GUIFontConfig.xml"] = config;
    }
    // Asks for the keyboard on behalf of a screen. The context "PhotoLabel" and the text "Tapir"
    // are fixed and reappear in the expected commands; an empty callback name stands for no
    // callback.
    void show(char const* screen, char const* callback, char const* cancel)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUINameToken, ZKStringToken(screen), kAllocBucketGeneral);
        map->setProperty(keyboardKey("VirtualKeyboardCallback"), ZKString(callback), kAllocBucketGeneral);
        map->setProperty(keyboardKey("VirtualKeyboardCancelCallback"), ZKString(cancel), kAllocBucketGeneral);
        map->setProperty(keyboardKey("VirtualKeyboardContext"), ZKStringToken("PhotoLabel"),
                         kAllocBucketGeneral);
        map->setProperty(keyboardKey("VirtualKeyboardInitialText"), ZKUnicodeString(u"Tapir"),
                         kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowVirtualKeyboard, map));
    }
    // Plays the overlay reporting the finished text.
    void enter(std::u16string const& text)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kUnicodeStringValueToken, ZKUnicodeString(text.c_str()), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::VirtualKeyboardTextEntered, map));
    }
    // Creates the "US" handler on first use and returns the same one afterwards. Tests call it
    // before show(), as without a handler nothing answers the message; a test that needs another
    // locale builds its own instead.
    QXVirtualKeyboardHandler& handler()
    {
        if (!mpHandler)
            mpHandler =
                std::make_unique<QXVirtualKeyboardHandler>(mBus, mGUI, mFiles, ZKULocale("US"), mErrors);
        return *mpHandler;
    }

    SALWii mSal;
    KeyboardTestLayout mOverlay{"VirtualKeyboardOverlay"};
    KeyboardTestLayout mAlbum{"PhotoAlbum"};
    KeyboardTestGUI mGUI;
    KeyboardTestFiles mFiles;
    RecordingErrorHandler mErrors;
    // Subscribes while the fixture is being built, which works because mBus belongs to the base
    // class and already exists.
    KeyboardTestOpened mOpened{mBus};
    // Declared last so that it is destroyed first, while the GUI, files and error handler it was
    // given are still alive.
    std::unique_ptr<QXVirtualKeyboardHandler> mpHandler;
};

TEST_F(QXVirtualKeyboardHandlerTest, EveryKeyOfEveryKeysetIsLoadedWithTheLastOfEachRowMarked)
{
    disc({keyset("Lower", {10, 10, 9}), keyset("Upper", {10, 10, 9})});
    handler();
    show("PhotoAlbum", "onName", "onNoName");
    EXPECT_EQ(mOpened.names, (std::vector<std::string>{"VirtualKeyboardOverlay"}));

    std::vector<std::string> const& sent = mOverlay.commands;
    // Three setup commands, then 2 keysets of 10 + 10 + 9 = 29 keys, then the closing update: 62
    // in all.
    ASSERT_EQ(sent.size(), 3u + 58u + 1u);
    EXPECT_EQ(sent[0], "setInitialKeySet(Lower)");
    EXPECT_EQ(sent[1], "setContext(PhotoLabel)");
    EXPECT_EQ(sent[2], "setInitialKeyboardText(Tapir)");
    // Label, output (the label), character, keyset, offset, size, last of row, source, action, next.
    EXPECT_EQ(sent[3], "loadKey(a,a,0,Lower,0,0,0,0,-,,,)");
    // Positions count from 1 across both keysets. The rows of the first end at 10, 20 and 29; the
    // second adds 29 to each, giving 39, 49 and 58.
    std::vector<int> lastOfRow;
    for (int i = 0; i < 58; ++i)
        if (sent[3 + i].find(",last,") != std::string::npos)
            lastOfRow.push_back(i + 1);
    EXPECT_EQ(lastOfRow, (std::vector<int>{10, 20, 29, 39, 49, 58}));
    // Key 30 is the first of the second keyset, so the labels start again at "a" and the keyset
    // name changes.
    EXPECT_EQ(sent[3 + 29], "loadKey(a,a,0,Upper,0,0,0,0,-,,,)");
    EXPECT_EQ(sent.back(), "updateUI()");
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXVirtualKeyboardHandlerTest, AKeysFieldsComeFromItsMapWithTheLabelAsDefaultOutput)
{
    ZKURefCountedPtr<IZKPropertyMap> const set = keyset("Lower", {1});
    // Walks to row 0, key 0. The temporary pointer ends with this statement, but the reference
    // stays valid because the row inside the set still holds the map, and changes made through it
    // are seen by the handler.
    IZKPropertyMap& key =
        *ZKURefCountedPtr<IZKPropertyMap>(set->getPropertyVector(keyboardKey("VirtualKeyboardRowList"))
                                              ->at(0)
                                              ->get<ZKURefCountedPtr<IZKPropertyVector>>()
                                              ->at(0)
                                              ->get<ZKURefCountedPtr<IZKPropertyMap>>());
    // Differs from the label "a", so the expected command shows that a given output replaces the
    // default while the label stays.
    key.setProperty(keyboardKey("VirtualKeyboardKeyOutput"), ZKUnicodeString(u" "), kAllocBucketGeneral);
    key.setProperty(keyboardKey("VirtualKeyboardCharacterValue"), 32u, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const offset(new ZKPropertyVector);
    append(*offset, kPropertyType_int, 12);
    append(*offset, kPropertyType_int, 70);
    key.setProperty(keyboardKey("VirtualKeyboardKeyOffset"), offset, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const halfSize(new ZKPropertyVector);
    // One value where a pair is expected: the size is sent as 0,0 and not as 100,0.
    append(*halfSize, kPropertyType_int, 100);
    key.setProperty(keyboardKey("VirtualKeyboardKeySize"), halfSize, kAllocBucketGeneral);
    key.setProperty(keyboardKey("VirtualKeyboardKeyAction"), ZKStringToken("Space"), kAllocBucketGeneral);
    key.setProperty(keyboardKey("VirtualKeyboardNextKeyset"), ZKStringToken("Upper"), kAllocBucketGeneral);
    disc({set});
    handler();
    show("PhotoAlbum", "onName", "");
    // Three setup commands, one key and the update. The only key of a row is also its last, hence
    // "last" in the command.
    ASSERT_EQ(mOverlay.commands.size(), 5u);
    EXPECT_EQ(mOverlay.commands[3], "loadKey(a, ,32,Lower,12,70,0,0,last,,Space,Upper)")
        << "a size of one value is no size";
}

TEST_F(QXVirtualKeyboardHandlerTest, TheTextOrTheCancellationGoesToTheAskingScreenWhileItIsThere)
{
    disc({keyset("Lower", {3})});
    handler();
    show("PhotoAlbum", "onName", "onNoName");
    // A single show() serves all three messages that follow, so the callbacks must survive both a
    // delivered text and a cancellation.
    enter(u"Tapir by the pond");
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::VirtualKeyboardCanceled));
    // Longer than the limit: of 300 characters the first 256 arrive.
    enter(std::u16string(300, u'x'));
    ASSERT_EQ(mAlbum.commands.size(), 3u);
    EXPECT_EQ(mAlbum.commands[0], "onName(Tapir by the pond)");
    EXPECT_EQ(mAlbum.commands[1], "onNoName()");
    EXPECT_EQ(mAlbum.commands[2], "onName(" + std::string(256, 'x') + ")") << "names are capped";

    // The empty names must replace those of the earlier show(); if the old ones were kept, the
    // count would rise above 3.
    show("PhotoAlbum", "", "");
    enter(u"Nobody asked");
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::VirtualKeyboardCanceled));
    EXPECT_EQ(mAlbum.commands.size(), 3u) << "callbacks without a name are not called";

    // Real callback names are set again first, so the silence that follows can only come from the
    // missing layout. It is removed after show(), which means the handler has to look the screen
    // up when it delivers.
    show("PhotoAlbum", "onName", "onNoName");
    mGUI.layouts.erase("PhotoAlbum");
    enter(u"Gone");
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::VirtualKeyboardCanceled));
    EXPECT_EQ(mAlbum.commands.size(), 3u) << "a closed screen hears nothing";
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXVirtualKeyboardHandlerTest, AMissingLinkToTheLayoutOpensTheKeyboardWithoutKeysAndOneReport)
{
    // Each case breaks one step of the path from configuration to locale entry to layout file. A
    // null "removed" leaves both files in place and relies on the locale "FR" having no entry.
    struct Case
    {
        char const* name;
        char16_t const* removed;
        char const* locale;
        char const* report;
    } const cases[] = {
        {"no font configuration", u"Config/UI/GUIFontConfig.xml", "US",
         "Virtual keyboard: \"Config/UI/GUIFontConfig.xml\" is missing; the keyboard has no keys."},
        {"no entry for the locale", nullptr, "FR",
         "Virtual keyboard: \"Config/UI/GUIFontConfig.xml\" names no keyboard layout for locale \"FR\"; the "
         "keyboard has no keys."},
        {"no layout file", u"Config/UI/Keys.xml", "US",
         "Virtual keyboard: the layout \"Config/UI/Keys.xml\" of locale \"US\" cannot be read; the keyboard "
         "has "
         "no keys."},
    };
    for (Case const& c : cases)
    {
        // Both files are written anew each round, restoring what the previous case erased.
        disc({keyset("Lower", {3})});
        if (c.removed != nullptr)
            mFiles.files.erase(c.removed);
        // The recorders belong to the fixture and outlive a round, so they are emptied to keep the
        // counts below per case.
        mErrors.reports.clear();
        mOverlay.commands.clear();
        mOpened.names.clear();
        // Local to the round, and handler() is not called in this test, so only one handler
        // answers each show(); a second would double the commands and reports.
        QXVirtualKeyboardHandler keyboard(mBus, mGUI, mFiles, ZKULocale(c.locale), mErrors);
        show("PhotoAlbum", "onName", "");
        EXPECT_EQ(mOpened.names.size(), 1u) << c.name;
        // The keyset name is empty because it comes from the unreachable layout, while context and
        // text come from the message and are still sent. The closing update follows even without
        // keys.
        EXPECT_EQ(mOverlay.commands,
                  (std::vector<std::string>{"setInitialKeySet()", "setContext(PhotoLabel)",
                                            "setInitialKeyboardText(Tapir)", "updateUI()"}))
            << c.name;
        EXPECT_EQ(mErrors.reports, (std::vector<std::string>{c.report})) << c.name;
    }
}
} // namespace
