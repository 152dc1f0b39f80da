// An animal's touch reactions driven frame by frame through its "TouchVariables", as the players'
// tools write them: the graph events and messages of a touch in order and time, gaps the pointer
// bridges, slot priority, switching off, the scanner overlay, and what the factory and the
// controller refuse.
#include "InnerStateTestSupport.h"
#include "ai/JVRBodyPartTranslationTable.h"
#include "ai/JVRTouchReactionController.h"
#include "ai/JVRTouchReactionControllerFactory.h"
#include "ai/JVRTouchReactionInfo.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKController.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "logic/AllocationCounter.h"
#include "support/HostAllocations.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// A frame of 1/32 s, exact in binary, so the Part's thresholds fall on known frames.
constexpr float kTouchFrame = 1.0f / 32.0f;
// The petting cycle message and the on, off and target messages are addressed to this number; the
// other messages the tests listen to are broadcast.
constexpr unsigned int kTouchAnimalGUID = 71;
// Zones of the test table: 1-3 "Back" (body), 4 "Neck" and 5-6 "Head" (head), 7-9 "Tail".
constexpr int kTouchBack = 2;
// Neck and head are different parts of the same region. A move between them changes the zone
// events but not the region, which the test of the petting cycle relies on.
constexpr int kTouchNeck = 4;
constexpr int kTouchHead = 5;
constexpr int kTouchTail = 8;

struct TouchEntry
{
    float time;
    std::string what;
};

// Graph events, messages and GUI requests by name with the game time they came at; while counting,
// only how many.
class TouchLog
{
public:
    explicit TouchLog(IZKUTimekeeper const& time) : mTime(time) {}
    // Takes a view so that a caller with a plain C string allocates nothing. While counting, no
    // entry is stored either, and the allocation test then measures the controller and not this
    // log.
    void add(std::string_view what)
    {
        ++count;
        if (!counting)
        {
            entries.push_back({mTime.getTimeSinceStartup(), std::string(what)});
        }
    }
    std::vector<float> times(std::string const& what) const
    {
        std::vector<float> out;
        for (TouchEntry const& entry : entries)
        {
            // The whole name must match, so asking for "TouchStop" does not pick up
            // "TouchStopLong".
            if (entry.what == what)
            {
                out.push_back(entry.time);
            }
        }
        return out;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (TouchEntry const& entry : entries)
        {
            out.push_back(entry.what);
        }
        return out;
    }
    // Signed, to be compared with the signed counts in the case tables.
    long countOf(std::string const& what) const { return static_cast<long>(times(what).size()); }

    std::vector<TouchEntry> entries;
    bool counting = false;
    // Clearing the entries does not reset this; the allocation test compares it with an earlier
    // reading.
    unsigned long count = 0;

private:
    IZKUTimekeeper const& mTime;
};

// Stands in for the animal's graph: an event goes straight into the shared log, so graph events
// and bus messages end up in one sequence.
class TouchGraph : public AITestBehaviorComponent
{
public:
    explicit TouchGraph(TouchLog& log) : mLog(log) {}
    void addEvent(ZKStringToken const& name) override { mLog.add(name.getStr().c_str()); }

private:
    TouchLog& mLog;
};

class TouchListener : public ZKUListener
{
public:
    TouchListener(IZKUMessageHandler& bus, TouchLog& log) : ZKUListener(bus), mLog(log)
    {
        for (unsigned int const type : {JVRMsg::PlayerIsInteractingWithEntity, JVRMsg::PlayerTouchAtZone,
                                        ZKUIMessageVals::OpenGUI, ZKUIMessageVals::CloseGUI,
                                        ZKUIMessageVals::ForceGUIAction})
        {
            bus.subscribeToMessage(type, this);
        }
        // The petting cycle is sent to the animal itself, so a broadcast subscription as in the
        // loop above would not be the same thing.
        bus.subscribeToTargetedMessage(kTouchAnimalGUID, ZKAMsg::PettingCycleComplete, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == JVRMsg::PlayerIsInteractingWithEntity)
        {
            // The message with no entity is how the controller says that the interaction is over.
            IZKEntity const* const entity = static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getConst();
            mLog.add(entity != nullptr ? std::string("interacting ") + entity->getName().getStr().c_str()
                                       : std::string("interacting none"));
        }
        else if (type == JVRMsg::PlayerTouchAtZone)
        {
            mLog.add(std::string("at zone ") + static_cast<ZKPropertyMapMessage const&>(message)
                                                   .getVal()
                                                   ->getStringToken(kStringTokenValueToken)
                                                   .getStr()
                                                   .c_str());
        }
        else if (type == ZKAMsg::PettingCycleComplete)
        {
            mLog.add("PettingCycleComplete");
        }
        else
        {
            // Whatever is left is taken for a GUI message, so a newly subscribed type of another
            // class needs a branch of its own before this one.
            gui(static_cast<ZKGUIMessage const&>(message));
        }
    }

private:
    void gui(ZKGUIMessage const& message)
    {
        std::string const layout = message.getGUILayoutName().getStr().c_str();
        // Opening and closing name a layout only. The action map is read just for forced actions,
        // after this return.
        if (message.getTypeId() != ZKUIMessageVals::ForceGUIAction)
        {
            mLog.add((message.getTypeId() == ZKUIMessageVals::OpenGUI ? "open " : "close ") + layout);
            return;
        }
        ZKURefCountedPtr<IZKPropertyMap> const action = message.getVal();
        std::string line = layout + " " + action->getString(kGUIActionToForceToken).c_str();
        IZKPropertyVector const& parameters = *action->getPropertyVector(kGUIActionToForceParametersToken);
        // The scanner distance is the request with a single float, and it is cut to a whole
        // number, so 99 prints as "99". Any other count is read as showScanner, a flag and a text,
        // which needs at least two parameters.
        if (parameters.size() == 1)
        {
            line += " " + std::to_string(static_cast<int>(parameters[0]->get<float>()));
        }
        else
        {
            ZKString text;
            text.convert(parameters[1]->get<ZKUnicodeString>().c_str());
            line += std::string(parameters[0]->get<bool>() ? " true " : " false ") + text.c_str();
        }
        mLog.add(line);
    }

    TouchLog& mLog;
};

class JVRTouchReactionControllerTest : public AITest
{
protected:
    JVRTouchReactionControllerTest()
    {
        // The listener subscribes to GUI message types, so they are registered before it is
        // created below.
        ZKUIMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mClock.delta = kTouchFrame;
        mListener = std::make_unique<TouchListener>(mBus, mLog);
        Map const own = newMap();
        // 0.75 s is exactly 24 frames of 1/32 s.
        own->setProperty(kpettingCycleTimeToken, 0.75f, kAllocBucketGeneral);
        mAnimal = &animal(kTouchAnimalGUID, "Tapir", newMap(), new TouchGraph(mLog), own);
        // The animal's property holds a counted reference that keeps this object alive. The plain
        // pointer lets a test switch reactions off or change a prefix while a controller is using
        // it.
        mInfo = new JVRTouchReactionInfo;
        mInfo->setEnabled(true);
        // The prefix is put before the part's name: "Start" and "Head" give the graph event
        // "StartHead".
        mInfo->setEventPrefixStartTouch(ZKStringToken("Start"));
        mInfo->setEventPrefixStopTouch(ZKStringToken("Stop"));
        mInfo->setFirstTimeEvent(ZKStringToken("FirstTouch"));
        mAnimal->setProperty(kTouchReactionInfoToken, ZKURefCountedPtr<IZKTouchReactionInfo>(mInfo),
                             kAllocBucketGeneral);
        ZKURefCountedPtr<JVRBodyPartTranslationTable> const table(new JVRBodyPartTranslationTable);
        // Both ends of a range belong to it: zones 1, 2 and 3 are the back. Zone 0 lies in no
        // range and means that nothing is touched.
        table->addTranslation(1, 3, ZKStringToken("Back"), ZKBodyRegionEnum::kBodyRegion_Body);
        table->addTranslation(4, 4, ZKStringToken("Neck"), ZKBodyRegionEnum::kBodyRegion_Head);
        table->addTranslation(5, 6, ZKStringToken("Head"), ZKBodyRegionEnum::kBodyRegion_Head);
        table->addTranslation(7, 9, ZKStringToken("Tail"), ZKBodyRegionEnum::kBodyRegion_Tail);
        mAnimal->setProperty(kBodyPartTranslationTableToken, table, kAllocBucketGeneral);
        mTouches = newMap();
        // Every slot gets its zone, type and position here because touch() writes through pointers
        // to existing properties and would have nothing to point at otherwise.
        for (int slot = 0; slot < JVRTouchReactionController::kNumTouchSlots; ++slot)
        {
            mTouches->setProperty(*kZones[slot], 0, kAllocBucketGeneral);
            mTouches->setProperty(*kTypes[slot], 0, kAllocBucketGeneral);
            mTouches->setProperty(*kPositions[slot], ZKUVector3(-1000.0f, 0.0f, 0.0f), kAllocBucketGeneral);
        }
        mAnimal->setProperty(kTouchVariablesToken, mTouches, kAllocBucketGeneral);
    }
    // The controller goes first, while the animal, the clock and the log are still there.
    ~JVRTouchReactionControllerTest() override { mController.reset(); }

    JVRTouchReactionController& create()
    {
        ZKEntityHandle handle(mAnimal, &mManager);
        // Also used to start afresh within a test: the new controller is made before reset deletes
        // the previous one, so for a moment both exist.
        mController.reset(mFactory.createController(mBus, handle, newMap()));
        EXPECT_NE(mController, nullptr);
        return static_cast<JVRTouchReactionController&>(*mController);
    }
    // Writes the zone and type in place, as an update from the tools would, and leaves the
    // position alone. Zone 0 lifts the touch.
    void touch(int slot, int zone, int type = 0)
    {
        *mTouches->getPropertyPointer<int>(*kZones[slot]) = zone;
        *mTouches->getPropertyPointer<int>(*kTypes[slot]) = type;
    }
    // Whole frames for the seconds, each one frame later on the clock.
    void run(float seconds)
    {
        // Rounds to the nearest frame: 0.5 s is 16 frames, 0.9 s is 28.8 and becomes 29, 1.2 s is
        // 38.4 and becomes 38.
        for (int frame = static_cast<int>(std::lround(seconds / kTouchFrame)); frame > 0; --frame)
        {
            // The clock moves before the controller, so what the first frame sends is stamped 1/32
            // s and not 0.
            mClock.update();
            mController->update();
        }
    }
    void sendToAnimal(ZKUMessage const& message) { mBus.dispatchTargetedMessage(kTouchAnimalGUID, message); }

    // The slots have separate property keys and no index, so these arrays turn a slot number into
    // its key. Their order must match the slot order, since the lowest slot wins.
    static constexpr ZKPropertyKey const* kZones[] = {&kTouchZone0Token, &kTouchZone1Token, &kTouchZone2Token,
                                                      &kTouchZone3Token};
    static constexpr ZKPropertyKey const* kTypes[] = {&kTouchType0Token, &kTouchType1Token, &kTouchType2Token,
                                                      &kTouchType3Token};
    static constexpr ZKPropertyKey const* kPositions[] = {&kTouchPosition0Token, &kTouchPosition1Token,
                                                          &kTouchPosition2Token, &kTouchPosition3Token};

    InnerStateClock mClock;
    // Reads its times from the clock, so it is declared after it.
    TouchLog mLog{mClock};
    std::unique_ptr<TouchListener> mListener;
    IZKEntity* mAnimal = nullptr;
    JVRTouchReactionInfo* mInfo = nullptr;
    Map mTouches;
    ZKASymptomManagerMap mSymptoms;
    JVRTouchReactionControllerFactory mFactory{mClock, mGUIDs, mSymptoms, mErrors, &reports};
    std::unique_ptr<IZKController> mController;
};

// Gaps between successive times, each within [low, high].
void expectGaps(std::vector<float> const& times, float low, float high, char const* what)
{
    // With fewer than two times there is nothing to compare and nothing fails, so a caller has to
    // check the number of times as well.
    for (std::size_t i = 1; i < times.size(); ++i)
    {
        EXPECT_GE(times[i] - times[i - 1], low) << what << " " << i;
        EXPECT_LE(times[i] - times[i - 1], high) << what << " " << i;
    }
}

TEST_F(JVRTouchReactionControllerTest, OneTouchSendsItsEventsInOrderAndTime)
{
    create();
    touch(0, kTouchHead);
    run(3.0f);
    touch(0, 0);
    run(2.0f);

    std::vector<std::string> const names = mLog.names();
    // An assertion and not an expectation, because the iterators below reach two names in from the
    // start and four from the end.
    ASSERT_GE(names.size(), 4u);
    // The first frame: the touch begins.
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 2)),
              (std::vector<std::string>{"TouchStart", "interacting Tapir"}));
    EXPECT_EQ(mLog.entries[0].time, kTouchFrame);
    // After more than 0.1 s, the zone's start event and where it was touched.
    ASSERT_EQ(mLog.times("StartHead").size(), 1u);
    // The touch begins at frame 1, and the delay must be exceeded: at frame 4 just 3/32 = 0.094 s
    // have passed, at frame 5 it is 4/32 = 0.125 s. The event therefore falls at 5/32 = 0.156 s,
    // between the bounds of 0.131 and 0.163.
    EXPECT_GT(mLog.times("StartHead")[0], 0.1f + kTouchFrame);
    EXPECT_LE(mLog.times("StartHead")[0], 0.1f + 2 * kTouchFrame);
    EXPECT_EQ(mLog.times("at zone Head"), mLog.times("StartHead"));
    // The head's region event every half second and a petting cycle every 0.75 s (the animal's
    // "pettingCycleTime") while the touch lasts, the second after leaving included.
    std::vector<float> const regions = mLog.times("TouchHead");
    std::vector<float> const cycles = mLog.times("PettingCycleComplete");
    // The touch lasts about four seconds, three with the pointer and one after it. At 17 frames,
    // 0.53125 s, from one event to the next, seven take 3.7 s and an eighth would need 4.25 s.
    EXPECT_EQ(regions.size(), 7u);
    // Cycles are at least 0.75 s apart, so a sixth would need 4.5 s, more than the touch lasts.
    EXPECT_EQ(cycles.size(), 5u);
    // The upper bound leaves two frames of slack, since an event can only come on a frame.
    expectGaps(regions, 0.5f, 0.5f + 2 * kTouchFrame, "region");
    expectGaps(cycles, 0.75f, 0.75f + 2 * kTouchFrame, "cycle");
    // One first-time event, two seconds into the touch.
    ASSERT_EQ(mLog.times("FirstTouch").size(), 1u);
    EXPECT_NEAR(mLog.times("FirstTouch")[0], 2.0f, kTouchFrame);
    // About a second after the pointer left at 3 s: the zone's stop event, nobody interacting and
    // "TouchStop"; "TouchStopLong" 0.3 s later. Nothing after.
    std::vector<std::string> const last(names.end() - 4, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"StopHead", "interacting none", "TouchStop", "TouchStopLong"}));
    ASSERT_EQ(mLog.times("TouchStop").size(), 1u);
    EXPECT_NEAR(mLog.times("TouchStop")[0], 4.0f + kTouchFrame, kTouchFrame);
    ASSERT_EQ(mLog.times("TouchStopLong").size(), 1u);
    // The extra 1e-4 covers float rounding in the difference of two times.
    EXPECT_NEAR(mLog.times("TouchStopLong")[0] - mLog.times("TouchStop")[0], 0.3f, kTouchFrame + 1e-4f);
    // The report has the touch's start, part, first-time event and end; not the frequent events.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"AI Tapir: graph event TouchStart", "AI Tapir: touched Head",
                                                       "AI Tapir: graph event FirstTouch", "AI Tapir: graph event TouchStop",
                                                       "AI Tapir: graph event TouchStopLong"}));
}

// The pointer may be away for about one second before the touch ends, and "TouchStopLong" needs
// 0.3 s more, about 1.3 s in all. So 0.9 s is bridged, 1.2 s ends the touch but the new one comes
// before the long stop and cancels it, and 1.5 s gets both.
TEST_F(JVRTouchReactionControllerTest, ShortGapsKeepTheTouchAndLongOnesEndIt)
{
    struct Case
    {
        float gap;
        long touches;
        long stops;
        long stopLongs;
    } const cases[] = {{0.9f, 1, 0, 0}, {1.2f, 2, 1, 0}, {1.5f, 2, 1, 1}};
    for (Case const& c : cases)
    {
        mLog.entries.clear();
        // A new controller per case, so that no touch is carried over from the case before.
        create();
        touch(0, kTouchHead);
        run(0.5f);
        touch(0, 0);
        run(c.gap);
        touch(0, kTouchHead);
        run(0.5f);
        EXPECT_EQ(mLog.countOf("TouchStart"), c.touches) << c.gap;
        EXPECT_EQ(mLog.countOf("StartHead"), c.touches) << c.gap;
        EXPECT_EQ(mLog.countOf("TouchStop"), c.stops) << c.gap;
        EXPECT_EQ(mLog.countOf("TouchStopLong"), c.stopLongs) << c.gap;
        if (c.stops > 0)
        {
            // About a second after leaving at 0.5 s.
            EXPECT_NEAR(mLog.times("TouchStop")[0] - mLog.entries[0].time, 1.5f, 2 * kTouchFrame) << c.gap;
        }
    }
}

// Slot 0 takes over from slot 1 at once; moving within a region keeps the petting cycle, a new
// region restarts it.
TEST_F(JVRTouchReactionControllerTest, TheLowestSlotWinsAndOnlyANewRegionRestartsTheCycle)
{
    create();
    touch(1, kTouchTail);
    run(0.5f);
    // Slot 1 keeps its tail zone throughout. That the tail does not come back shows that the
    // higher slot is ignored while slot 0 is touched.
    touch(0, kTouchHead);
    run(0.5f);
    touch(0, kTouchNeck);
    run(0.5f);
    std::vector<std::string> zones = mLog.names();
    // Keeps the zone events only: "TouchStart" and "TouchStop" begin with "Touch" and drop out.
    std::erase_if(zones, [](std::string const& name) { return !name.starts_with("Start") && !name.starts_with("Stop"); });
    EXPECT_EQ(zones, (std::vector<std::string>{"StartTail", "StopTail", "StartHead", "StopHead", "StartNeck"}));
    // A change of slot or zone is the same touch going on, so it is not announced again.
    EXPECT_EQ(mLog.countOf("TouchStart"), 1);
    // The tail's half second made no cycle; the head region's first comes 0.75 s after entering it,
    // across the move to the neck.
    ASSERT_EQ(mLog.times("PettingCycleComplete").size(), 1u);
    // Slot 0 is touched after 0.5 s, and the head region's first cycle is due 0.75 s later, with
    // one frame for the start: 1.28125 s. Had the move to the neck at 1.0 s restarted it, the
    // cycle would be due at 1.75 s, after the run ends.
    EXPECT_NEAR(mLog.times("PettingCycleComplete")[0], 0.5f + 0.75f + kTouchFrame, kTouchFrame + 1e-4f);
}

// There are two ways to switch off, a message to the animal and the flag in its reaction info, and
// both must end the touch without the one-second wait for the pointer.
TEST_F(JVRTouchReactionControllerTest, SwitchingOffWhileTouchingEndsTheTouchAtOnce)
{
    for (bool const byMessage : {true, false})
    {
        mLog.entries.clear();
        // Set again in every round, so that a round does not depend on what the one before
        // switched off.
        mInfo->setEnabled(true);
        create();
        touch(0, kTouchHead);
        run(0.5f);
        std::size_t const before = mLog.entries.size();
        if (byMessage)
        {
            sendToAnimal(ZKUBoolMessage(JVRMsg::EnableTouchReactions, false));
        }
        else
        {
            mInfo->setEnabled(false);
        }
        run(2 * kTouchFrame);
        std::vector<std::string> const after = mLog.names();
        // The zone's stop event is not among these: switching off skips "StopHead". Two frames are
        // also too short for "TouchStopLong", which follows 0.3 s after the stop.
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before), after.end()),
                  (std::vector<std::string>{"interacting none", "TouchStop"}))
            << byMessage;
    }
}

TEST_F(JVRTouchReactionControllerTest, TheScannerOverlayFollowsTheActiveToolAndTheTarget)
{
    Vector const symptoms = vector();
    Map const fever = newMap();
    fever->setProperty(kDescriptionLocIDToken, ZKStringToken("Fever"), kAllocBucketGeneral);
    fever->setProperty(kBoneNameToken, ZKStringToken("Head"), kAllocBucketGeneral);
    // This symptom asks for the overlay; its bone is the target chosen below, and its text ID is
    // what the overlay shows, as "{id:Fever}".
    fever->setProperty(kRequiresMagicMomentToken, true, kAllocBucketGeneral);
    push(symptoms, fever);
    // The targets are in place before the controller is created.
    mAnimal->setProperty(kTouchTargetsToken, symptoms, kAllocBucketGeneral);
    JVRTouchReactionController& controller = create();
    JVRScannerGUI const& scanner = controller.getScannerGUI();

    // The scanner in the active slot (slot 0 while nothing is touched) switches scanner mode on even
    // with touch reactions off; leaving it sends the no-distance value once.
    mInfo->setEnabled(false);
    touch(0, 0, JVRTouchReactionController::kMedicalScannerTouchType);
    run(kTouchFrame);
    EXPECT_TRUE(scanner.isMedicalScanner());
    touch(0, 0, 0);
    // Three frames but a single message in the log: the value is sent on leaving scanner mode, not
    // on each frame outside it.
    run(3 * kTouchFrame);
    EXPECT_FALSE(scanner.isMedicalScanner());
    EXPECT_EQ(mLog.names(), (std::vector<std::string>{"InjuryMagicMoment setScannerDistance 99"}));

    // Choosing a target twice opens the layout twice but shows it once, naming the symptom.
    mLog.entries.clear();
    sendToAnimal(ZKUMessage(JVRMsg::ChoosePrimaryBoneTouchTarget));
    sendToAnimal(ZKUMessage(JVRMsg::ChoosePrimaryBoneTouchTarget));
    // The second request finds the target already chosen and leaves it as it is.
    EXPECT_EQ(scanner.getTouchTargetBone(), ZKStringToken("Head"));
    EXPECT_EQ(mLog.names(), (std::vector<std::string>{"open InjuryMagicMoment",
                                                      "InjuryMagicMoment showScanner true {id:Fever}",
                                                      "open InjuryMagicMoment"}));
    // Scanning a touched zone sends the distance every frame.
    mLog.entries.clear();
    mInfo->setEnabled(true);
    touch(0, kTouchHead, JVRTouchReactionController::kMedicalScannerTouchType);
    run(3 * kTouchFrame);
    // Three frames give three messages, even though the value does not change between them.
    EXPECT_EQ(mLog.countOf("InjuryMagicMoment setScannerDistance 99"), 3);
    // Clearing hides it once; without a target nothing more is measured.
    mLog.entries.clear();
    sendToAnimal(ZKUMessage(JVRMsg::ClearPrimaryBoneTouchTarget));
    sendToAnimal(ZKUMessage(JVRMsg::ClearPrimaryBoneTouchTarget));
    run(3 * kTouchFrame);
    std::vector<std::string> gui = mLog.names();
    // Touch reactions are on again, so touch events are logged as well; the filter leaves the
    // overlay's messages alone.
    std::erase_if(gui, [](std::string const& name) { return !name.starts_with("InjuryMagicMoment") && !name.starts_with("close"); });
    // The layout is closed before the overlay is hidden, and the second clear, with no target
    // left, sends neither.
    EXPECT_EQ(gui, (std::vector<std::string>{"close InjuryMagicMoment", "InjuryMagicMoment showScanner false {id:Fever}"}));
    EXPECT_TRUE(scanner.getTouchTargetBone().empty());
}

// Each round leaves out one of the five properties and supplies the other four, so the refusal and
// its report can only come from the missing one.
TEST_F(JVRTouchReactionControllerTest, AnAnimalWithoutWhatTouchesNeedGetsNoControllerAndOneReport)
{
    ZKPropertyKey const* const keys[] = {&kBehaviorComponentToken, &kTouchReactionInfoToken,
                                         &kBodyPartTranslationTableToken, &kVariableTableToken, &kTouchVariablesToken};
    for (ZKPropertyKey const* const key : keys)
    {
        // A number of its own keeps this entity apart from the fixture's animal, whose reaction
        // info, part table and variables it borrows.
        ZKURefCountedPtr<ZKEntity> const bare = build(kTouchAnimalGUID + 1, "Okapi");
        auto const give = [&](ZKPropertyKey const& which, auto const& value)
        {
            // Compares addresses, not names. This works because the list above holds pointers to
            // the very key objects that are passed in below.
            if (&which != key)
            {
                bare->setProperty(which, value, kAllocBucketGeneral);
            }
        };
        give(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(new AITestBehaviorComponent));
        give(kTouchReactionInfoToken, ZKURefCountedPtr<IZKTouchReactionInfo>(mInfo));
        give(kBodyPartTranslationTableToken,
             mAnimal->getPropertyConst<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(kBodyPartTranslationTableToken));
        give(kVariableTableToken, mAnimal->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken));
        give(kTouchVariablesToken, mTouches);
        // Cleared after the entity is set up, so the single report expected below comes from the
        // factory.
        mErrors.reports.clear();
        ZKEntityHandle handle(bare.get(), &mManager);
        std::unique_ptr<IZKController> const none(mFactory.createController(mBus, handle, newMap()));
        EXPECT_EQ(none, nullptr) << key->getToken().getStr().c_str();
        EXPECT_EQ(mErrors.reports, (std::vector<std::string>{std::string("Touch reactions of Okapi: no controller without its \"") +
                                                             key->getToken().getStr().c_str() + "\""}));
    }
}

// An event name may have up to 255 characters. With a prefix of 252, "Head" makes 256: the zone
// event is dropped and reported, but the region event has a fixed name and is still sent.
TEST_F(JVRTouchReactionControllerTest, ZoneNamesThatDoNotFitOrDoNotExistSendNoBodyPartEvent)
{
    struct Case
    {
        std::string prefix;
        int zone;
        std::vector<std::string> zoneEvents;
        long regionEvents;
        long errors;
    } const cases[] = {
        // 251 + "Head" is 255 characters: it fits.
        {std::string(251, 'p'), kTouchHead, {std::string(251, 'p') + "Head"}, 1, 0},
        {std::string(252, 'p'), kTouchHead, {}, 1, 1},
        // A zone no range holds: no body part, so no zone event and no region event.
        {"Start", 30, {}, 0, 0},
    };
    for (Case const& c : cases)
    {
        mLog.entries.clear();
        mErrors.reports.clear();
        // Set before the controller is created, so the new prefix applies whether it is read at
        // creation or at the touch.
        mInfo->setEventPrefixStartTouch(ZKStringToken(c.prefix.c_str()));
        create();
        touch(0, c.zone);
        // One second has room for one region event, at a little over half a second; the next would
        // come just after the end.
        run(1.0f);
        std::vector<std::string> zoneEvents = mLog.names();
        // Five characters are enough to tell the zone events apart: "ppppp" or "Start".
        // "TouchStart" does not begin with either.
        std::erase_if(zoneEvents, [&](std::string const& name) { return !name.starts_with(c.prefix.substr(0, 5)); });
        EXPECT_EQ(zoneEvents, c.zoneEvents) << c.prefix.size();
        // Adds up the three region events, so an unknown zone that was taken for some region would
        // show here.
        EXPECT_EQ(mLog.countOf("TouchHead") + mLog.countOf("TouchBody") + mLog.countOf("TouchTail"), c.regionEvents)
            << c.prefix.size();
        // The name is built once for the touch and not on each frame, so a second of touching
        // gives one report.
        ASSERT_EQ(static_cast<long>(mErrors.reports.size()), c.errors) << c.prefix.size();
        for (std::string const& report : mErrors.reports)
        {
            // The report names the animal and the event that did not fit.
            EXPECT_TRUE(report.starts_with("Touch reactions of Tapir: the event \"ppp")) << report;
        }
        touch(0, 0);
        // Long enough for the touch to end completely, the long stop at about 1.3 s included.
        run(1.5f);
    }
}

// Two steady states are measured, a lasting touch and no touch at all. Both are reached first, as
// starting and ending a touch may allocate.
TEST_F(JVRTouchReactionControllerTest, SteadyFramesAllocateNothing)
{
    create();
    touch(0, kTouchHead);
    run(0.5f);
    mLog.counting = true;
    for (int const zone : {kTouchHead, 0})
    {
        touch(0, zone);
        // Lets the one-off events pass: the first-time event comes two seconds into the touch, and
        // after lifting, the long stop comes at about 1.3 s.
        run(3.0f);
        // Counting starts here, after the settling. The engine's allocations and those of the host
        // are counted separately, and neither may grow.
        AllocationCounter const counter;
        unsigned long const host = hostAllocations();
        unsigned long const sent = mLog.count;
        run(zone != 0 ? 2.0f : 1.0f);
        EXPECT_EQ(counter.allocations(), 0u) << zone;
        EXPECT_EQ(hostAllocations(), host) << zone;
        if (zone != 0)
        {
            // Without this check a controller that had stopped doing anything would pass as well.
            // With zone 0 silence is right, so it is not made there.
            EXPECT_GT(mLog.count, sent) << "region events and petting cycles keep coming";
        }
    }
}
} // namespace
