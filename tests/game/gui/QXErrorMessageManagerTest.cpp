// The error dialog's queue and the lost-remote message: which request is shown, what the movie is
// sent, what the requester hears back, and when the dialog opens and closes.
#include "game/gui/screens/QXErrorMessageManager.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXLostInputFocusHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/RecordingErrorHandler.h"
#include "ui/IZKUITextLocalizer.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Notes the dialog's opening and closing and the answers to requesters among the movie's commands.
class ErrorDialogLog : public ZKUListener
{
public:
    ErrorDialogLog(IZKUMessageHandler& bus, std::vector<std::string>& log) : ZKUListener(bus), mLog(log)
    {
        bus.subscribeToMessage(ZKUIMessageVals::OpenGUI, this);
        bus.subscribeToMessage(ZKUIMessageVals::CloseGUI, this);
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageResponse, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The casts below are unchecked and rely on the three subscriptions above: a response
        // carries a property map, and the other two types are GUI messages. Subscribing to another
        // type needs a branch of its own here.
        if (message.getTypeId() == QXMessageTypes::ErrorMessageResponse)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal();
            // The button comes first and the requester's slot index second, so "response 1 to 7"
            // means that button 1 was answered to requester 7.
            mLog.push_back("response " + std::to_string(map->getInt(kIntValueToken)) + " to " +
                           std::to_string(map->getUnsignedInt(kSlotIndexToken)));
            return;
        }
        auto const& gui = static_cast<ZKGUIMessage const&>(message);
        mLog.push_back(std::string(message.getTypeId() == ZKUIMessageVals::OpenGUI ? "open " : "close ") +
                       gui.getGUILayoutName().getStr().c_str());
    }

private:
    // Refers to the layout's own command list, so openings, answers and movie commands end up in
    // one sequence and their relative order can be compared.
    std::vector<std::string>& mLog;
};

// Knows the lost-remote text in English only when told to.
class ErrorDialogTexts : public IZKUITextLocalizer
{
public:
    bool translateText(ZKUnicodeString const& in, ZKUnicodeString& out) const override
    {
        // An unknown text returns false and leaves the output untouched, which is how a test plays
        // a missing translation.
        if (!known || in != ZKUnicodeString(u"{id:PLWII_CONT_10}"))
            return false;
        out = ZKUnicodeString(u"The remote is gone");
        return true;
    }
    void cacheLocalizedStringsFromFile(ZKUnicodeString const&) override {}
    void removeLocalizedStringsFromFile(ZKUnicodeString const&) override {}

    bool known = true;
};

class ErrorDialogGUIManager : public ScreenTestGUIManager
{
public:
    IZKUITextLocalizer* getLocalizedStringManager() const override { return texts; }
    // Stays null in the queue tests, which therefore run without a localizer. The lost-remote test
    // points it at its own texts.
    IZKUITextLocalizer* texts = nullptr;
};

// Drives the dialog through bus messages alone: request, update, deactivate and press each build
// one message, and a manager created on the same bus reacts to it. The fixture creates no manager
// itself, so that a test decides how long a queue lives.
class QXErrorMessageManagerTest : public GameAppBusTest
{
public:
    // The request of an error: its type, requester, dismiss flag, text and button loc ids.
    void request(int type, unsigned int slot, bool dismiss, char16_t const* text,
                 std::vector<char const*> const& buttons = {}, bool savingIcon = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kIntValueToken, type, kAllocBucketGeneral);
        map->setProperty(kBoolValueToken, dismiss, kAllocBucketGeneral);
        map->setProperty(kSlotIndexToken, slot, kAllocBucketGeneral);
        map->setProperty(kErrorTextToken, ZKUnicodeString(text), kAllocBucketGeneral);
        map->setProperty(kShowSavingIconToken, savingIcon, kAllocBucketGeneral);
        // The button list is sent even when it is empty, so a request without buttons still has
        // the key.
        map->setProperty(kGUIActionToForceParametersToken, labels(buttons), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageActivate, map));
    }
    // Carries neither a requester nor a dismiss flag: the type alone picks out the queued entry
    // whose text and buttons are replaced.
    void update(int type, char16_t const* text, std::vector<char const*> const& buttons)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kIntValueToken, type, kAllocBucketGeneral);
        map->setProperty(kErrorTextToken, ZKUnicodeString(text), kAllocBucketGeneral);
        map->setProperty(kGUIActionToForceParametersToken, labels(buttons), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageUpdateContents, map));
    }
    void deactivate(int type)
    {
        mBus.dispatchMessage(ZKUIntMessage(QXMessageTypes::ErrorMessageDeactivate, type));
    }
    void press(int button)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kUIActionToken, ZKStringToken("ButtonSelected"), kAllocBucketGeneral);
        map->setProperty(kIntValueToken, button, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageGUIAction, map));
    }
    // Wraps plain loc ids as string tokens. The movie later receives them in braces, so "PLWII_OK"
    // here appears as {id:PLWII_OK} in the expected commands.
    static ZKURefCountedPtr<IZKPropertyVector> labels(std::vector<char const*> const& ids)
    {
        ZKURefCountedPtr<IZKPropertyVector> const vector(new ZKPropertyVector);
        for (char const* id : ids)
            vector->addProperty(kPropertyType_stringtoken,
                                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                       ZKStringToken(id)));
        return vector;
    }

protected:
    ErrorDialogGUIManager mGUI;
    ScreenTestLayout mLayout;
    // A member used for its initializer, which registers the layout before a test body runs. It
    // has to follow mGUI and mLayout, since members are initialized in the order they are
    // declared.
    bool const mLayoutAdded = (mGUI.layouts["ErrorMessage"] = &mLayout) != nullptr;
    RecordingErrorHandler mErrors;
    ErrorDialogLog mLog{mBus, mLayout.commands};
};

// The expected logs repeat these two commands: each time an entry is shown, its text is sent first
// and updateUI last, with buttons and icon in between.
std::string const kShowDamaged = "setMessageText(Damaged)";
std::string const kUpdate = "updateUI()";
} // namespace

// Each case runs its steps against a new manager and compares the whole log, so an extra command
// fails as surely as a missing one. The last field is the number of entries still queued once the
// steps are done.
TEST_F(QXErrorMessageManagerTest, TheQueueShowsItsFrontAnswersItsRequesterAndClosesWhenEmpty)
{
    struct Case
    {
        char const* name;
        std::function<void(QXErrorMessageManagerTest&)> steps;
        std::vector<std::string> log;
        unsigned long queued;
    } const cases[] = {
        {"an error with its button",
         [](auto& t) { t.request(1, 7, true, u"Damaged", {"PLWII_OK"}); },
         {"open ErrorMessage", kShowDamaged, "setButton(0,{id:PLWII_OK},YesIcon.gfx)", kUpdate},
         1},
        {"the remote goes in front and leaves",
         [](auto& t)
         {
             // Type 0 overtakes the queued type 1, and its removal brings the first error back
             // with its text and both buttons sent again. The dialog is already open by then, so
             // there is a single "open" for three displays.
             t.request(1, 7, true, u"Damaged", {"PLWII_RETRY", "PLWII_CANCEL"});
             t.request(0, 9, true, u"Remote");
             t.deactivate(0);
         },
         {"open ErrorMessage", kShowDamaged, "setButton(0,{id:PLWII_RETRY},YesIcon.gfx)",
          "setButton(1,{id:PLWII_CANCEL},YesIcon.gfx)", kUpdate, "setMessageText(Remote)", kUpdate,
          kShowDamaged, "setButton(0,{id:PLWII_RETRY},YesIcon.gfx)",
          "setButton(1,{id:PLWII_CANCEL},YesIcon.gfx)", kUpdate},
         1},
        {"a second request of a queued type is dropped",
         [](auto& t)
         {
             // The type alone decides what counts as a duplicate: the second request differs in
             // requester and text, yet nothing is sent for it and the queue stays at one.
             t.request(1, 7, true, u"Damaged");
             t.request(1, 8, true, u"Other");
         },
         {"open ErrorMessage", kShowDamaged, kUpdate},
         1},
        {"the newest first among equal priorities",
         [](auto& t)
         {
             // Types 1 and 2 rank alike, so the later one is shown in front, and the earlier one
             // returns when type 2 is removed.
             t.request(1, 7, true, u"Damaged");
             t.request(2, 8, true, u"Full");
             t.deactivate(2);
         },
         {"open ErrorMessage", kShowDamaged, kUpdate, "setMessageText(Full)", kUpdate, kShowDamaged, kUpdate},
         1},
        {"a press without dismissing keeps the dialog",
         [](auto& t)
         {
             // The dismiss flag is false, so the requester hears "response 1 to 7" while the entry
             // stays queued and no close follows.
             t.request(1, 7, false, u"Damaged");
             t.press(1);
         },
         {"open ErrorMessage", kShowDamaged, kUpdate, "response 1 to 7"},
         1},
        {"a press that dismisses the last entry closes the dialog",
         [](auto& t)
         {
             // The answer goes out before the close, so the requester hears back while the dialog
             // is still up.
             t.request(1, 7, true, u"Damaged");
             t.press(0);
         },
         {"open ErrorMessage", kShowDamaged, kUpdate, "response 0 to 7", "close ErrorMessage"},
         0},
        {"three buttons show two, and the saving icon",
         [](auto& t) {
             // Only buttons 0 and 1 reach the movie and "C" is left out. The saving icon is sent
             // after the buttons and before updateUI.
             t.request(1, 7, true, u"Damaged", {"A", "B", "C"}, true);
         },
         {"open ErrorMessage", kShowDamaged, "setButton(0,{id:A},YesIcon.gfx)",
          "setButton(1,{id:B},YesIcon.gfx)", "showSavingIcon(true)", kUpdate},
         1},
        {"new contents for a queued type",
         [](auto& t)
         {
             // The empty list sends the new text without any setButton. The update for type 3
             // matches no queued entry and sends nothing.
             t.request(1, 7, true, u"Damaged", {"A"});
             t.update(1, u"Creating", {});
             t.update(3, u"Nobody", {"B"});
         },
         {"open ErrorMessage", kShowDamaged, "setButton(0,{id:A},YesIcon.gfx)", kUpdate,
          "setMessageText(Creating)", kUpdate},
         1},
        {"nothing queued: presses and removals do nothing",
         [](auto& t)
         {
             t.press(0);
             t.deactivate(1);
         },
         {},
         0},
    };
    for (Case const& c : cases)
    {
        // Emptied before the new manager exists, so nothing logged by the previous case or at the
        // end of its manager counts towards this one.
        mLayout.commands.clear();
        QXErrorMessageManager const manager(mBus, mGUI, mErrors);
        c.steps(*this);
        EXPECT_EQ(mLayout.commands, c.log) << c.name;
        EXPECT_EQ(manager.getQueueSize(), c.queued) << c.name;
    }
    // Dropped duplicates, updates for types not queued and presses on an empty queue are ordinary
    // events and must not be reported as errors.
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXErrorMessageManagerTest, IncompleteRequestsAndAMissingLayoutShowNothing)
{
    QXErrorMessageManager const manager(mBus, mGUI, mErrors);
    // Each request lacks one of the type, the dismiss flag and the slot index.
    for (int missing = 0; missing < 3; ++missing)
    {
        // The pass number says which key is left out: 0 drops the type, 1 the dismiss flag and 2
        // the slot index, while the other two are present.
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (missing != 0)
            map->setProperty(kIntValueToken, 1, kAllocBucketGeneral);
        if (missing != 1)
            map->setProperty(kBoolValueToken, true, kAllocBucketGeneral);
        if (missing != 2)
            map->setProperty(kSlotIndexToken, 7u, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageActivate, map));
    }
    EXPECT_TRUE(mLayout.commands.empty());
    EXPECT_EQ(manager.getQueueSize(), 0u);
    EXPECT_EQ(mErrors.reports.size(), 3u) << "each ignored request is reported";

    ScreenTestGUIManager none;
    // The first manager still listens on the same bus and hears the request below as well, so only
    // the queue of this one, whose GUI manager has no such layout, says anything about the missing
    // layout.
    QXErrorMessageManager const lost(mBus, none, mErrors);
    request(4, 7, true, u"Damaged");
    EXPECT_EQ(lost.getQueueSize(), 0u);
}

TEST_F(QXErrorMessageManagerTest, TheFirstRemotesLostFocusShowsItsMessageUntilItComesBack)
{
    ErrorDialogTexts texts;
    mGUI.texts = &texts;
    // One manager serves all cases while each case gets its own handler, so a case has to end with
    // the message gone or the next one would start with it queued. It is declared after texts and
    // so is destroyed before them.
    QXErrorMessageManager const manager(mBus, mGUI, mErrors);
    struct Case
    {
        char const* name;
        bool textKnown;
        // Pairs of message type and player number, sent in order. Player 0 holds the first remote,
        // the one whose loss matters. In the first case it is lost twice and the message still
        // appears once.
        std::vector<std::pair<unsigned int, int>> focus;
        std::vector<std::string> log;
    } const cases[] = {
        {"lost and back",
         true,
         {{ZKAMsg::InputLostFocus, 0}, {ZKAMsg::InputLostFocus, 0}, {ZKAMsg::InputGainedFocus, 0}},
         {"open ErrorMessage", "setMessageText(The remote is gone)", kUpdate, "close ErrorMessage"}},
        {"another player", true, {{ZKAMsg::InputLostFocus, 1}, {ZKAMsg::InputGainedFocus, 1}}, {}},
        {"back without having gone", true, {{ZKAMsg::InputGainedFocus, 0}}, {}},
        {"no text for the message", false, {{ZKAMsg::InputLostFocus, 0}, {ZKAMsg::InputGainedFocus, 0}}, {}},
    };
    for (Case const& c : cases)
    {
        // Set before the handler is built, so the handler meets the same answer for the whole
        // case.
        texts.known = c.textKnown;
        mLayout.commands.clear();
        QXLostInputFocusHandler const handler(mBus, mGUI);
        for (auto const& [type, player] : c.focus)
            mBus.dispatchMessage(ZKUIntMessage(type, player));
        EXPECT_EQ(mLayout.commands, c.log) << c.name;
        // Holds in every case for one of two reasons: the remote came back, or the message never
        // appeared.
        EXPECT_FALSE(handler.isShowing()) << c.name;
    }
}
