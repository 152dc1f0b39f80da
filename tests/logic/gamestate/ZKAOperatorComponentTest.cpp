/*
 * Runs small trees of operator components against a prepared incoming map and checks whether the
 * map is passed on, which variables change, how often observers are told and what is reported. A
 * component stops the flow by returning null, and many of the edge cases turn on who reacts to
 * that null. Each entry of one table supplies a description, a set-up, the expected outcome and a
 * final check, and run() carries them out on a new global tracker.
 */
#include "logic/gamestate/GameStateTestSupport.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>

#include "property/keys/ZKUPropKeys.h"
#include "resource/eArithmeticTestType.h"

class ZKAOperatorComponentTest : public GameStateTest
{
protected:
    // One row of the table. The parts are functions, so they are evaluated inside run(), when the
    // tracker of the case exists, and not while the table is being filled.
    struct Case
    {
        char const* name;
        std::function<Description()> component;
        // Fills the incoming map and sets the scene up.
        std::function<void(IZKPropertyMap& incoming)> given;
        // Expected of each run: true for a returned map, false for null.
        bool passes;
        std::function<void()> then;
        // How often operate is called on the same incoming map. Two runs show whether effects add
        // up and whether a report comes only once.
        int runs = 1;
    };

    // The order of the steps matters. Observers are registered before "given", so a write made
    // there is still pending and joins the update after the first run. Reports are cleared after
    // "given", so what remains comes from building and running the component under test.
    void run(Case const& c)
    {
        SCOPED_TRACE(c.name);
        // A new global tracker for each case keeps variables from leaking into the next one.
        // Trackers of other sources are not reset here, so a case that installs one removes it
        // again in "then".
        mTracker = &install(kDataSourceTypeGlobal);
        mChanges.update();
        for (char const* key : {"Counter", "Seen", "GUID"})
        {
            mChanged[key] = &watch(kDataSourceTypeGlobal, key);
        }
        ZKURefCountedPtr<IZKPropertyMap> const incoming = newMap();
        c.given(*incoming);
        mErrors.reports.clear();
        std::unique_ptr<IZKGameStateOperatorComponent> const component = build(c.component());
        // A fatal failure returns only from run(). The final check of this case is skipped, and
        // the loop in the test goes on with the next one.
        ASSERT_NE(component, nullptr);
        for (int i = 0; i < c.runs; ++i)
        {
            ZKURefCountedConstPtr<IZKPropertyMap> const result = component->operate(incoming, *mTracker);
            EXPECT_EQ(result != nullptr, c.passes);
            // Updating after each run lets an observer count runs: several writes to a key within
            // one run show up as one update.
            mChanges.update();
        }
        c.then();
    }

    // An absent variable reads as -1, which the division by 0 uses to show that nothing was
    // written.
    int var(char const* key) const { return mTracker->getVariable<int>(k(key), -1); }
    ZKURefCountedPtr<IZKPropertyVector> list(char const* key) const
    {
        return mTracker->getGameStateVariables()->getPropertyVector(k(key));
    }
    int changes(char const* key) { return mChanged[key]->updates; }
    // T decides the type that is stored, so the cases name it explicitly.
    template <class T> void in(char const* key, T const& value) { mTracker->setVariable<T>(k(key), value); }
    // A live entity's handle under key in map.
    void handle(IZKPropertyMap& map, unsigned int guid)
    {
        // The handle is made with mManager, the same manager through which a case later destroys
        // the entity to get a stale handle.
        IZKEntity& entity = spawn(guid, "Panda");
        map.setProperty(k("EntityHandle"), ZKEntityHandle(&entity, &mManager), kAllocBucketGeneral);
    }
    Description setCounter(int value)
    {
        return component(kOperatorComponentTypeSetValueInt).key("KeyToSet", "Counter").set("IntValue", value);
    }
    Description compareInt(eArithmeticTestType test, int constant)
    {
        // "IntValue" plays two parts here: as PropertyKey it names the value read from the
        // incoming map, and as a field of the description it holds the constant to compare with.
        return component(kOperatorComponentTypeCompareValueInt)
            .key("PropertyKey", "IntValue")
            .set("IntValue", constant)
            .set("ArithmeticTestType", test);
    }
    Description compareFloat(eArithmeticTestType test)
    {
        return component(kOperatorComponentTypeCompareValueFloat)
            .key("PropertyKey", "FloatValue")
            .set("FloatValue", 1.0f)
            .set("ArithmeticTestType", test);
    }
    Description addToCounter(int increment)
    {
        // The constant is the fallback. With IncrementKey set as well, the 5 in the incoming map
        // wins over a constant of 1. Without configured bounds the sum stays within the int range:
        // INT_MAX - 1 plus 5 gives INT_MAX, and INT_MIN + 1 minus 5 gives INT_MIN.
        return component(kOperatorComponentTypeAddToValueInt)
            .key("PropertyKey", "Counter")
            .set("IntValue", increment);
    }
    Description divideCounter(int divisor)
    {
        // The result goes to a key of its own, so a missing Quotient proves that nothing was
        // written. -7 / 2 is -3.5 and becomes -3; INT_MIN / -1 would be one more than INT_MAX and
        // is held at INT_MAX.
        return component(kOperatorComponentTypeDivideValueInt)
            .key("KeyToSet", "Quotient")
            .key("DividendKey", "Counter")
            .set("IntDivisor", divisor);
    }
    Description multiplyCounter(int coefficient)
    {
        // Reads and writes the same variable. -100000 times 100000 is -10000000000, far below the
        // int range, and ends at INT_MIN.
        return component(kOperatorComponentTypeMultipleValueInt)
            .key("KeyToSet", "Counter")
            .key("MultiplicandKey", "Counter")
            .set("IntCoefficient", coefficient);
    }
    Description checkSeen()
    {
        return component(kOperatorComponentTypeCheckList)
            .key("ListKey", "Seen")
            .key("PropertyKey", "IntValue");
    }
    Description addToSeen()
    {
        return component(kOperatorComponentTypeAddToList)
            .key("ListKey", "Seen")
            .key("PropertyKey", "IntValue");
    }

    // Points to the tracker of the current case and is set anew by run(). The lambdas of the table
    // reach it through "this" when they are called, so they see the right one.
    IZKGameStateTracker* mTracker = nullptr;
    std::map<std::string, CountingObserver*> mChanged;
};

TEST_F(ZKAOperatorComponentTest, EdgeCasesOfEveryKind)
{
    auto const nothing = [](IZKPropertyMap&) {};
    // The inner lambda captures the value by copy because it is called long after this helper has
    // returned.
    auto const intValue = [](int value)
    { return [value](IZKPropertyMap& m) { m.setProperty(k("IntValue"), value, kAllocBucketGeneral); }; };
    auto const floatValue = [](float value)
    { return [value](IZKPropertyMap& m) { m.setProperty(k("FloatValue"), value, kAllocBucketGeneral); }; };
    // Unlike intValue, this prepares the tracker and leaves the incoming map empty.
    auto const counterWas = [this](int value)
    { return [this, value](IZKPropertyMap&) { in<int>("Counter", value); }; };
    auto const counterIs = [this](int value) { return [this, value] { EXPECT_EQ(var("Counter"), value); }; };
    // Checks the whole map, so a write under an unexpected key is caught too.
    auto const noWrite = [this] { EXPECT_EQ(mTracker->getGameStateVariables()->size(), 0u); };
    auto const accept = [] {};
    float const nan = std::nanf("");

    std::vector<Case> const cases = {
        {"Compound stops at the first null",
         [&]
         {
             // The incoming map has no IntValue, so the first child returns null and setCounter
             // must not run.
             return component(kOperatorComponentTypeCompound)
                 .children({component(kOperatorComponentTypeHasProperty).key("PropertyKey", "IntValue"),
                            setCounter(1)});
         },
         nothing, false, noWrite},
        {"Compound leaves out a child that builds nothing",
         [&]
         {
             // If the two children that build nothing counted as null, the Compound would stop
             // before setCounter and Counter would stay absent.
             return component(kOperatorComponentTypeCompound)
                 .children({component(kOperatorComponentTypeNone), description(), setCounter(2)});
         },
         nothing, true, counterIs(2)},
        {"Sequence runs each child on the incoming map",
         [&]
         {
             // 4 is not 9, so the first child returns null. The Sequence still gives the second
             // child the original map and passes, where a Compound would have stopped.
             return component(kOperatorComponentTypeSequence)
                 .children({compareInt(kTestEqual, 9), component(kOperatorComponentTypeSetValueInt)
                                                           .key("KeyToSet", "Counter")
                                                           .key("SourceKey", "IntValue")});
         },
         intValue(4), true, counterIs(4)},
        {"Invert around CheckList passes a value not listed yet",
         [&] { return component(kOperatorComponentTypeInvert).child(checkSeen()); },
         [&](IZKPropertyMap& m)
         {
             intValue(4)(m);
             // AddToList gets an empty map here, so the 4 of the incoming map is not put on the
             // list. CheckList therefore stops and Invert passes.
             build(addToSeen())->operate(newMap(), *mTracker);
         },
         true, accept},
        {"Invert around CheckList stops a listed value",
         [&] { return component(kOperatorComponentTypeInvert).child(checkSeen()); },
         [&](IZKPropertyMap& m)
         {
             intValue(3)(m);
             // This time the incoming map itself goes through AddToList, so 3 is listed. CheckList
             // passes, and Invert turns that into null.
             build(addToSeen())->operate(ZKURefCountedConstPtr<IZKPropertyMap>(&m), *mTracker);
         },
         false, accept},
        {"Invert without a child stops", [&] { return component(kOperatorComponentTypeInvert); }, nothing,
         false, accept},
        {"CompareValueInt LessThan 5 stops 5", [&] { return compareInt(kTestLessThan, 5); }, intValue(5),
         false, accept},
        {"CompareValueInt LessThan 5 passes 4", [&] { return compareInt(kTestLessThan, 5); }, intValue(4),
         true, accept},
        {"CompareValueInt is signed", [&] { return compareInt(kTestLessThan, 0); }, intValue(-1), true,
         accept},
        {"CompareValueUnsignedInt GreaterThan 0 passes 4294967295",
         [&]
         {
             // No constant is given, so the value is compared with 0. Read as a signed int,
             // 4294967295 would be -1 and fail the test.
             return component(kOperatorComponentTypeCompareValueUnsignedInt)
                 .key("PropertyKey", "GUID")
                 .set("ArithmeticTestType", kTestGreaterThan);
         },
         [](IZKPropertyMap& m) { m.setProperty(k("GUID"), 4294967295u, kAllocBucketGeneral); }, true, accept},
        {"CompareValueFloat GreaterThanOrEqual stops a NaN",
         [&] { return compareFloat(kTestGreaterThanOrEqual); }, floatValue(nan), false, accept},
        {"CompareValueFloat NotEqual passes a NaN", [&] { return compareFloat(kTestNotEqual); },
         floatValue(nan), true, accept},
        {"SelectMap passes a live entity's map",
         [&]
         {
             // The incoming map holds only the handle, so HasProperty can find Name only if
             // SelectMap has replaced the map that flows on.
             return component(kOperatorComponentTypeCompound)
                 .children({component(kOperatorComponentTypeSelectMap).key("PropertyKey", "EntityHandle"),
                            component(kOperatorComponentTypeHasProperty).key("PropertyKey", "Name")});
         },
         [&](IZKPropertyMap& m) { handle(m, 41); }, true, accept},
        {"SelectMap on a deleted entity's handle stops the Compound",
         [&]
         {
             return component(kOperatorComponentTypeCompound)
                 .children({component(kOperatorComponentTypeSelectMap).key("PropertyKey", "EntityHandle"),
                            setCounter(1)});
         },
         [&](IZKPropertyMap& m)
         {
             // The handle is stored while the entity lives and stays in the map after its
             // destruction, so SelectMap meets a handle that leads nowhere and setCounter is not
             // reached.
             handle(m, 42);
             mManager.destroyEntity(m.getEntityHandle(k("EntityHandle")).getConst());
             mManager.update();
         },
         false, noWrite},
        {"SelectMap on a key of another type stops",
         [&] { return component(kOperatorComponentTypeSelectMap).key("PropertyKey", "IntValue"); },
         intValue(1), false, accept},
        {"SelectDataSource does not substitute CurrentAnimal",
         [&] {
             // Only Animal01 has a tracker. Asking for CurrentAnimal must give null and not fall
             // back to it.
             return component(kOperatorComponentTypeSelectDataSource)
                 .set("DataSource", kDataSourceTypeCurrentAnimal);
         },
         [&](IZKPropertyMap&) { install(kDataSourceTypeAnimal01); }, false,
         [&] { mTrackers.removeTracker(kDataSourceTypeAnimal01); }},
        {"SelectDataSource reads the source's own variables",
         [&]
         {
             // The incoming map is empty, so the 6 can come only from the selected source. No test
             // type is set; the default one accepts 6 against 6.
             return component(kOperatorComponentTypeCompound)
                 .children({component(kOperatorComponentTypeSelectDataSource)
                                .set("DataSource", kDataSourceTypeCurrentAnimal),
                            component(kOperatorComponentTypeCompareValueInt)
                                .key("PropertyKey", "Counter")
                                .set("IntValue", 6)});
         },
         [&](IZKPropertyMap&) { install(kDataSourceTypeCurrentAnimal).setVariable<int>(k("Counter"), 6); },
         true,
         [&]
         {
             // Removed first, since run() renews only the global tracker. noWrite then confirms
             // that the global variables were not touched.
             mTrackers.removeTracker(kDataSourceTypeCurrentAnimal);
             noWrite();
         }},
        {"AnnotateID on an EntityHandle source records the GUID before the change",
         [&]
         {
             // SourceKey names a handle and not a number, so the ID written under GUID is that of
             // the entity, 43.
             return component(kOperatorComponentTypeAnnotateID)
                 .key("SourceKey", "EntityHandle")
                 .key("KeyToSet", "GUID")
                 .child(addToCounter(1));
         },
         [&](IZKPropertyMap& m) { handle(m, 43); }, true,
         [&]
         {
             EXPECT_EQ(mTracker->getVariable<unsigned int>(k("GUID"), 0u), 43u);
             EXPECT_EQ(var("Counter"), 1);
             EXPECT_EQ(changes("GUID"), 1);
         }},
        {"CompareData ignores extra properties",
         [&]
         {
             // Only the properties of the configured map are compared; the IntValue of 3 in the
             // incoming map has no counterpart there and does not matter.
             return component(kOperatorComponentTypeCompareData)
                 .set("PropertyMapValue", description().set("BoolValue", true).map());
         },
         [](IZKPropertyMap& m)
         {
             m.setProperty(k("BoolValue"), true, kAllocBucketGeneral);
             m.setProperty(k("IntValue"), 3, kAllocBucketGeneral);
         },
         true, accept},
        {"CompareData stops a different value",
         [&]
         {
             return component(kOperatorComponentTypeCompareData)
                 .set("PropertyMapValue", description().set("BoolValue", true).map());
         },
         [](IZKPropertyMap& m) { m.setProperty(k("BoolValue"), false, kAllocBucketGeneral); }, false, accept},
        {"AddToValueInt clamps at MaxValueInt and still reports",
         [&] { return addToCounter(3).set("MaxValueInt", 10); }, counterWas(9), true,
         [&]
         {
             // 9 + 3 is 12 and becomes 10; the second run computes 13 and writes 10 again. That
             // write changes nothing but is still reported, which makes two updates.
             EXPECT_EQ(var("Counter"), 10);
             EXPECT_EQ(changes("Counter"), 2);
         },
         2},
        {"AddToValueInt takes the increment from the flowing map",
         [&] { return addToCounter(1).key("IncrementKey", "IntValue"); }, intValue(5), true, counterIs(5)},
        {"AddToValueInt clamps instead of overflowing", [&] { return addToCounter(5); },
         counterWas(INT_MAX - 1), true, counterIs(INT_MAX)},
        {"AddToValueInt clamps instead of underflowing", [&] { return addToCounter(-5); },
         counterWas(INT_MIN + 1), true, counterIs(INT_MIN)},
        {"AddToValueFloat's default lower bound is the smallest positive float",
         [&]
         {
             // 3 - 5 is -2, which the default bound raises to FLT_MIN, the smallest normalized
             // positive float and not the most negative one. Without a configured lower bound the
             // sum can therefore never be zero or negative.
             return component(kOperatorComponentTypeAddToValueFloat)
                 .key("PropertyKey", "Score")
                 .set("FloatValue", -5.0f);
         },
         [&](IZKPropertyMap&) { in<float>("Score", 3.0f); }, true,
         [&] { EXPECT_EQ(mTracker->getVariable<float>(k("Score"), 0.0f), 1.17549435e-38f); }},
        {"AddToList appends duplicates and reports only the creation", [&] { return addToSeen(); },
         intValue(3), true,
         [&]
         {
             ASSERT_TRUE(list("Seen"));
             // Both runs append the same 3, since no check for duplicates is made.
             EXPECT_EQ(list("Seen")->size(), 2u);
             EXPECT_FALSE(list("Seen")->at(0)->isNotEqual(*list("Seen")->at(1)));
             // The second run adds to the existing list in place, so observers of Seen are told
             // only when the list first appears.
             EXPECT_EQ(changes("Seen"), 1);
         },
         2},
        {"ClearList on an absent list creates an empty one",
         [&] { return component(kOperatorComponentTypeClearList).key("ListKey", "Seen"); }, nothing, true,
         [&]
         {
             ASSERT_TRUE(list("Seen"));
             EXPECT_EQ(list("Seen")->size(), 0u);
             EXPECT_EQ(changes("Seen"), 1);
         }},
        {"DivideValueInt truncates toward zero", [&] { return divideCounter(2); }, counterWas(-7), true,
         [&] { EXPECT_EQ(var("Quotient"), -3); }},
        {"DivideValueInt INT_MIN / -1 saturates", [&] { return divideCounter(-1); }, counterWas(INT_MIN),
         true, [&] { EXPECT_EQ(var("Quotient"), INT_MAX); }},
        {"DivideValueInt by 0 writes nothing and reports once", [&] { return divideCounter(0); },
         counterWas(7), true,
         [&]
         {
             // -1 is the default of var(), so Quotient does not exist. The component still passes
             // the map on, and two runs leave one report.
             EXPECT_EQ(var("Quotient"), -1);
             EXPECT_EQ(mErrors.reports.size(), 1u);
         },
         2},
        {"MultiplyValueInt saturates", [&] { return multiplyCounter(100000); }, counterWas(-100000), true,
         counterIs(INT_MIN)},
        {"SetValueUnsignedInt takes the configured value for an absent source",
         [&]
         {
             // SourceKey is set, but the incoming map has no IntValue, so the configured 7 is
             // used.
             return component(kOperatorComponentTypeSetValueUnsignedInt)
                 .key("KeyToSet", "GUID")
                 .key("SourceKey", "IntValue")
                 .set("UnsignedIntValue", 7u);
         },
         nothing, true, [&] { EXPECT_EQ(mTracker->getVariable<unsigned int>(k("GUID"), 0u), 7u); }},
    };
    // The cases share one fixture, so anything run() does not renew carries over. Spawned entities
    // are among that, and each case with a handle uses its own GUID.
    for (Case const& c : cases)
    {
        run(c);
    }
}
