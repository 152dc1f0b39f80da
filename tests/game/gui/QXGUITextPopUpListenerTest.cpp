// Text pop-ups and the layouts opened by message: what the pop-up movie is sent for a request,
// when requests are dropped, and which layout a message opens or closes.
#include "game/gui/screens/QXGUITextPopUpListener.h"

#include "core/math/ZKUVector2.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIOpenLayoutListener.h"
#include "logic/AllocationCounter.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/HostAllocations.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Each test builds a listener on the fixture's bus, sends it requests as messages, and checks the
// answer in two places: the command strings the fake layout recorded and the messages heard on the
// bus. Pop-up requests carry a property map, while the layout test sends bare message types. A
// listener has to be alive when a message is dispatched, so it is built first. The last test swaps
// the recording layout for one that only counts, to keep the measurement free of its own
// allocations.
class QXGUITextPopUpListenerTest : public GameAppBusTest
{
public:
    // Sends one request with a fresh map, so no property carries over from an earlier one; a
    // callback that does nothing asks for the defaults. The callers read the result right after
    // this returns, so they rely on the bus delivering within the dispatch.
    void show(std::function<void(IZKPropertyMap&)> const& fill)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        fill(*map);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowTextPopUp, map));
    }

protected:
    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    // This member exists for its side effect: it puts the layout under the name the listener asks
    // for while the fixture is being built. It must stay below mGUI and mLayout, because members
    // are initialised in declaration order.
    bool const mLayoutAdded = (mGUI.layouts["TextPopUp"] = &mLayout) != nullptr;
};

// The defaults: no text, no icon, no types, not modal, delay 0, lockout 500, lifespan 10000, no
// position (0, 0), the invalid identifier, a timeout, the invalid GUID.
std::string contents(std::string const& text, std::string const& position = "false,0,0",
                     std::string const& times = "0,500,10000", std::string const& timeout = "false")
{
    // With the text "Hi" and the default arguments this gives
    // "setDialogContents(Hi,,,,false,0,500,10000,false,0,0,,false,0)". The times are delay,
    // lockout and lifespan; the position is a flag followed by x and y.
    return "setDialogContents(" + text + ",,,,false," + times + "," + position + ",," + timeout + ",0)";
}
} // namespace

TEST_F(QXGUITextPopUpListenerTest, ARequestFillsTheDialogAndItsIconRow)
{
    // A row passes only if the layout received exactly these commands in this order, so an extra
    // or a missing command fails it too.
    struct Case
    {
        char const* name;
        std::function<void(IZKPropertyMap&)> fill;
        std::vector<std::string> commands;
    } const cases[] = {
        {"the defaults", [](IZKPropertyMap&) {}, {contents("")}},
        {"a text",
         [](IZKPropertyMap& m)
         { m.setProperty(kUnicodeStringValueToken, ZKUnicodeString(u"Hi"), kAllocBucketGeneral); },
         {contents("Hi")}},
        {"a loc id when the text is empty",
         [](IZKPropertyMap& m)
         { m.setProperty(kDescriptionLocIDToken, ZKStringToken("SCAN_COLD"), kAllocBucketGeneral); },
         {contents("{id:SCAN_COLD}")}},
        {"a position, its times and no timeout",
         [](IZKPropertyMap& m)
         {
             // Setting a position also turns its flag to true. 0.25 and 0.5 are exact in binary,
             // so they come out as the same digits.
             m.setProperty(kScreenPositionToken, ZKUVector2(0.25f, 0.5f), kAllocBucketGeneral);
             // Delay and lifespan are set but lockout is not, so the times read "5,500,200" with
             // the default in the middle.
             m.setProperty(kDelayToken, 5u, kAllocBucketGeneral);
             m.setProperty(kLifespanToken, 200u, kAllocBucketGeneral);
             // The movie is sent the opposite of this property: a request without a timeout
             // arrives as "true", the default with one as "false".
             m.setProperty(kHasTimeoutToken, false, kAllocBucketGeneral);
         },
         {contents("", "true,0.25,0.5", "5,500,200", "true")}},
        {"a text longer than the movie's field, passed whole for the movie to wrap",
         [](IZKPropertyMap& m)
         {
             m.setProperty(kUnicodeStringValueToken, ZKUnicodeString(std::u16string(600, u'w').c_str()),
                           kAllocBucketGeneral);
         },
         {contents(std::string(600, 'w'))}},
        {"an icon row",
         [](IZKPropertyMap& m)
         {
             // The row is a vector of maps, one for each icon. The icons follow the contents as
             // separate addIcon commands in the order of the vector.
             ZKURefCountedPtr<IZKPropertyVector> const row(new ZKPropertyVector);
             for (char const* icon : {"Star", "Heart"})
             {
                 ZKURefCountedPtr<IZKPropertyMap> const overlay =
                     ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
                 overlay->setProperty(kIconNameToken, ZKString(icon), kAllocBucketGeneral);
                 // Only "Star" gets a position, so one row covers both a given position (1,2) and
                 // the fallback (0,0) used for "Heart".
                 if (icon[0] == 'S')
                     overlay->setProperty(kScreenPositionToken, ZKUVector2(1.0f, 2.0f), kAllocBucketGeneral);
                 // The type tag and the value are passed separately and have to agree: a property
                 // map tag with a property map value.
                 row->addProperty(
                     kPropertyType_propertymap,
                     ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, overlay));
             }
             m.setProperty(kOverlayListToken, row, kAllocBucketGeneral);
         },
         {contents(""), "addIcon(Star,1,2)", "addIcon(Heart,0,0)"}},
    };
    for (Case const& c : cases)
    {
        // All cases share one layout, so the commands of the previous case have to go first.
        mLayout.commands.clear();
        // The listener lives for one case only, so a single listener answers each request. The
        // true lets it show pop-ups at once, without waiting for AllowMessageBox.
        QXGUITextPopUpListener const listener(mBus, mGUI, true);
        show(c.fill);
        EXPECT_EQ(mLayout.commands, c.commands) << c.name;
    }
}

TEST_F(QXGUITextPopUpListenerTest, ThePopUpOpensOnceIsHiddenByIdentifierAndWaitsForPermission)
{
    QXGUITextPopUpListener const listener(mBus, mGUI, false);
    // Listening starts before the first request, so the count of one below also proves that the
    // dropped request opened nothing.
    HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
    show([](IZKPropertyMap&) {});
    EXPECT_TRUE(mLayout.commands.empty()) << "message boxes are not allowed: dropped";
    // The permission does not bring the dropped request back: only the two requests sent after it
    // appear in the final command list.
    mBus.dispatchMessage(ZKUBoolMessage(ZKAMsg::AllowMessageBox, true));
    show([](IZKPropertyMap&) {});
    // The test marks the layout as open itself; the next request then only sends new contents.
    mLayout.open = true;
    show([](IZKPropertyMap&) {});
    EXPECT_EQ(opened.types.size(), 1u) << "an open pop-up is updated, not opened again";
    ZKURefCountedPtr<IZKPropertyMap> const hide = newMap();
    hide->setProperty(kIdentifierToken, ZKIdentifier(ZKStringToken("Scan")), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::HideTextPopUp, hide));
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{contents(""), contents(""), "hideDialog(Scan)"}));
}

TEST_F(QXGUITextPopUpListenerTest, MessagesOpenAndCloseTheirLayoutsOnce)
{
    QXGUIOpenLayoutListener listener(mBus);
    // AttackControlHint needs no such call, as the listener knows it from its construction. With
    // true, the registered message opens the layout.
    listener.registerLayout(QXMessageTypes::ShowCredits, ZKIdentifier(ZKStringToken("Credits")), true);
    std::vector<std::string> seen;
    // Writes both message types into one list, so the order between opening and closing is checked
    // as well.
    struct Log : ZKUListener
    {
        Log(IZKUMessageHandler& bus, std::vector<std::string>& out) : ZKUListener(bus), out(out)
        {
            bus.subscribeToMessage(ZKUIMessageVals::OpenGUI, this);
            bus.subscribeToMessage(ZKUIMessageVals::CloseGUI, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The cast and the "close" branch hold only because the constructor subscribes to just
            // OpenGUI and CloseGUI; another subscription would need its own case here.
            out.push_back(std::string(message.getTypeId() == ZKUIMessageVals::OpenGUI ? "open " : "close ") +
                          static_cast<ZKGUIMessage const&>(message).getGUILayoutName().getStr().c_str());
        }
        std::vector<std::string>& out;
    } const log(mBus, seen);
    // The messages carry no data: the type alone decides which layout is meant and whether it
    // opens or closes.
    for (unsigned int type :
         {QXMessageTypes::DisplayAttackTip, QXMessageTypes::HideAttackTip, QXMessageTypes::ShowCredits})
        mBus.dispatchMessage(ZKUMessage(type));
    EXPECT_EQ(seen, (std::vector<std::string>{"open AttackControlHint", "close AttackControlHint",
                                              "open Credits"}));
}

// After the first pop-up, the next ones reuse the argument vectors: a request with a text, an icon
// and an icon row takes nothing from the game's heaps or the host's.
TEST_F(QXGUITextPopUpListenerTest, PopUpsAfterTheFirstAllocateNothing)
{
    // Storing command strings would itself allocate and spoil the measurement, so this layout only
    // counts.
    struct CountingLayout : ScreenTestLayout
    {
        void sendCommand(char const*, ZKURefCountedPtr<IZKPropertyVector> const*) override { ++count; }
        unsigned long count = 0;
    } layout;
    // An open layout keeps the requests on the update path, where no OpenGUI message is sent.
    layout.open = true;
    mGUI.layouts["TextPopUp"] = &layout;
    QXGUITextPopUpListener const listener(mBus, mGUI, true);
    ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
    request->setProperty(kUnicodeStringValueToken, ZKUnicodeString(u"The tapir is cold"), kAllocBucketGeneral);
    request->setProperty(kIconNameToken, ZKString("Scanner"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const row(new ZKPropertyVector);
    for (char const* icon : {"Star", "Heart"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const overlay = newMap();
        overlay->setProperty(kIconNameToken, ZKString(icon), kAllocBucketGeneral);
        row->addProperty(kPropertyType_propertymap,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, overlay));
    }
    request->setProperty(kOverlayListToken, row, kAllocBucketGeneral);
    // The request and its message are built once, outside the measured loop, because building them
    // allocates.
    ZKPropertyMapMessage const show(ZKAMsg::ShowTextPopUp, request);
    mBus.dispatchMessage(show);
    // Both starting values are taken after the first pop-up, whose allocations are allowed. That
    // pop-up still adds to the layout's count.
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int i = 0; i < 50; ++i)
        mBus.dispatchMessage(show);
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(hostAllocations(), host);
    // One pop-up before the loop and 50 in it, with three commands each, make 153.
    EXPECT_EQ(layout.count, 51u * 3u) << "the contents and two icons a pop-up";
}
