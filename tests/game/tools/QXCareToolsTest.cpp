// The care tools on the console texture device and a bus of their own: the groomable test, the
// dirt calculators, an animal's dirt (whole levels, discs painted away and on, the clean animal),
// its dirt controller's messages, the brush's dirt cleaner, the touch reaction that tells the
// animal where it is touched, and the brush handler's order of effects and tilt.
#include "render/material/TextureLoadingTestSupport.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKURandom.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/ZKEntity.h"
#include "entity/render/IZKEntityRayPickerFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/IQXBrushEffectHandler.h"
#include "game/tools/IQXBrushPositioner.h"
#include "game/tools/IQXBrushPositionerFactory.h"
#include "game/tools/IQXDirtRemovalCalculator.h"
#include "game/tools/QXBrushDestinationApplier.h"
#include "game/tools/QXBrushDirtCleaner.h"
#include "game/tools/QXBrushHandler.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXBrushTargetReactionHandler.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/ZKCursorPickingRay.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXDirtCleaner.h"
#include "game/tools/QXDirtController.h"
#include "game/tools/QXDirtRemovalCalculatorFactory.h"
#include "game/tools/QXIsGroomableOperator.h"
#include "game/tools/QXMudHandDirtyingCalculator.h"
#include "game/camera/IZKRCameraMgr.h"
#include "input/ZKAInputState.h"
#include "input/ZKCursorMotionInfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCollisionResult.h"
#include "render/device/RALTextureWii.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureManipulator.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
ZKURefCountedPtr<IZKPropertyMap> careMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The dirt messages as "dirt 0.50 removed 0.00" and "clean".
class DirtLog : public ZKUListener
{
public:
    // Subscribes under the values the message ids have at this moment. The fixture's constructor
    // sets them, so a log has to be created inside a test body, after the fixture exists.
    explicit DirtLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
        bus.subscribeToMessage(JVRMsg::EntityIsClean, this);
        bus.subscribeToMessage(ZKAMsg::EntityViewPropertiesChanged, this);
    }
    // Both other message types are handled and left before the cast to a property map below,
    // because the clean message carries an entity handle instead. A new subscription needs its own
    // branch here.
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == JVRMsg::EntityIsClean)
        {
            entries.push_back("clean " +
                              std::to_string(static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID()));
            return;
        }
        if (message.getTypeId() == ZKAMsg::EntityViewPropertiesChanged)
        {
            entries.push_back("view");
            return;
        }
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        char text[64];
        // Two decimals make the entries comparable as text in spite of small float errors. A key
        // missing from the message shows up as -1.00.
        std::snprintf(text, sizeof(text), "dirt %.2f removed %.2f", map.getFloat(kPctDirtyToken, -1.0f),
                      map.getFloat(kPercentDirtRemovedToken, -1.0f));
        entries.emplace_back(text);
        // Kept unrounded beside the text, because the tests look at its sign and at whether it is
        // NaN, which a small amount rounded to 0.00 would hide.
        lastPercentRemoved = map.getFloat(kPercentDirtRemovedToken, -1.0f);
    }
    std::vector<std::string> entries;
    float lastPercentRemoved = -1.0f;
};

class FixedRandom : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0.0f; }
    int getRandomInteger(int a, int) const override { return a; }
    // Ignores the range it is asked for and returns value, so a test can choose the exact draw the
    // controller works with.
    float getRandomFloat(float, float) const override { return value; }
    int chooseIndex(unsigned long) const override { return 0; }
    float value = 0.0f;
};

// Hits its target at a fixed texture coordinate, or misses.
class FixedPicker : public IZKEntityRayPicker
{
public:
    // The coordinate is written just for a hit whose caller supplied room for it. A hit without
    // that room still returns true, and a miss leaves the result untouched.
    bool intersectRay(ZKULineSegment const&, ZKRCollisionResult& result) const override
    {
        if (hit && target != nullptr && result.mpTexCoord0 != nullptr)
        {
            *result.mpTexCoord0 = uv;
        }
        return hit && target != nullptr;
    }
    void setTargetEntity(IZKEntity* entity) override { target = entity; }
    IZKEntity* target = nullptr;
    bool hit = true;
    ZKUVector2 uv{0.5f, 0.5f};
};

class FixedPickerFactory : public IZKEntityRayPickerFactory
{
public:
    // Hands out the same picker on each call. A test can thus change hit and uv after the
    // controller has been built and still steer the picker the controller uses.
    ZKURefCountedPtr<IZKEntityRayPicker> createRayPicker(eZKCollisionLayer) const override { return picker; }
    ZKURefCountedPtr<FixedPicker> picker{new FixedPicker};
};

class StepTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    // A fixed step, whatever the real clock does, which lets amounts scaled by frame time be
    // worked out by hand.
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override { now += delta; }
    float now = 0.0f;
    float delta = 0.1f;
};

class QXCareToolsTest : public TextureLoadingTest
{
protected:
    // The message ids are global variables, so the fixture gives the nine in kTypes distinct
    // values, 32000 to 32008. With equal ids a listener could not tell one message from another.
    QXCareToolsTest()
    {
        unsigned int id = 32000;
        for (unsigned int* type : kTypes)
        {
            *type = id++;
        }
    }
    // The animal is released first, while the ids still hold their values, because its properties
    // keep other objects alive, such as the dirt cleaner. Then the ids go back to 0, so that no
    // later test inherits them.
    ~QXCareToolsTest() override
    {
        animal = nullptr;
        for (unsigned int* type : kTypes)
        {
            *type = 0;
        }
    }

    // A 16 x 16 texture of one colour (all four channels the value).
    ZKURefCountedPtr<ZKRTexture> texture(unsigned char value, eRALSurfaceFormat format = kRALSurfaceFormat_RGBA8)
    {
        RALTextureInfo info;
        info.width = 16;
        info.height = 16;
        info.mipCount = 1;
        info.surfaceFormat = format;
        auto* const device = new RALTextureWii;
        // A non-fatal check, since the fatal ASSERT form can't be used in a function that returns
        // a value.
        EXPECT_TRUE(device->init(mDevice, info));
        ZKURefCountedPtr<ZKRTexture> made(new ZKRTexture(ZKUResourceName(u"dirt"), info, device));
        ZKRTextureManipulator fill(*made);
        // A texture that can't be locked is returned unfilled and without a failure here.
        if (fill.lock())
        {
            // The byte becomes a fraction of 1 for the colour: 200 is 200 / 255, about 0.784, and
            // is stored as 200 again. Alpha gets it too, which matters because the dirt sums count
            // four channels.
            float const v = static_cast<float>(value) / 255.0f;
            fill.colorFill(ZKUColor(v, v, v, v));
        }
        return made;
    }
    // An animal of GUID 7 at the dirt, with a fully-dirty texture of full and a ceiling of 255.
    void makeAnimal(float pctDirty, unsigned char full = 200, eRALSurfaceFormat format = kRALSurfaceFormat_RGBA8)
    {
        // The GUID must stay 7: send() targets that number and the tests expect "clean 7" in the
        // log.
        ZKURefCountedPtr<IZKPropertyMap> const map = careMap();
        map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        map->setProperty(kPctDirtyToken, pctDirty, kAllocBucketGeneral);
        map->setProperty(kPctCleanThresholdToken, 0.9f, kAllocBucketGeneral);
        // The pointer is converted to the interface type before it is stored, because
        // makeCleaner() asks for the property by exactly that type.
        map->setProperty(kFullyDirtyTextureToken, ZKURefCountedPtr<IZKRTexture>(texture(full, format).get()),
                         kAllocBucketGeneral);
        // The ceiling stays RGBA8 at 255 whatever format and value the pattern has, so a test can
        // vary the pattern alone.
        map->setProperty(kCompletelyDirtyTextureToken, ZKURefCountedPtr<IZKRTexture>(texture(255).get()),
                         kAllocBucketGeneral);
        animal = ZKURefCountedPtr<ZKEntity>(new ZKEntity(map));
        handle = ZKEntityHandle(animal.get(), nullptr);
    }
    // Needs makeAnimal() first, as it reads both textures back from the animal's properties and
    // dereferences them without a check. The downcasts hold because makeAnimal() stored ZKRTexture
    // objects under those keys.
    ZKURefCountedPtr<QXDirtCleaner> makeCleaner()
    {
        auto const* const fully = animal->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kFullyDirtyTextureToken);
        auto const* const ceiling =
            animal->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kCompletelyDirtyTextureToken);
        return ZKURefCountedPtr<QXDirtCleaner>(
            new QXDirtCleaner(mDevice, mBus, *animal, handle, ZKURefCountedPtr<ZKRTexture>(static_cast<ZKRTexture*>(fully->get())),
                              ZKURefCountedPtr<ZKRTexture>(static_cast<ZKRTexture*>(ceiling->get())), errors));
    }
    // A result of -1 means the key is missing, which no real fraction can be mistaken for.
    float pctDirty() const { return animal->getFloat(kPctDirtyToken, -1.0f); }
    // The dirt byte of the texel at (x, y), red channel.
    static int dirtAt(QXDirtCleaner& cleaner, float u, float v)
    {
        // Takes texture coordinates from 0 to 1, not texel indices.
        ZKRTextureManipulator read(*cleaner.getDirtTexture());
        read.lock();
        // Rounds to the nearest byte. Plain truncation could turn a 160 that comes back as 159.99
        // into 159.
        return static_cast<int>(std::lround(read.getColorValue(ZKUVector2(u, v)).r * 255.0f));
    }
    // Reaches listeners through the animal's GUID. Messages meant for everyone, such as
    // SettingActivated, are sent in the tests with dispatchMessage() instead.
    void send(ZKUMessage const& message) { mBus.dispatchTargetedMessage(7, message); }

    // The constructor and the destructor walk this one list, so a message type that a new test
    // relies on has to be added here to get an id and to be reset afterwards.
    static inline unsigned int* const kTypes[] = {
        &ZKAMsg::DirtRemovedFromAnimal,  &ZKAMsg::SetEntityDirtLevel,   &ZKAMsg::AddToEntityDirtLevel,
        &ZKAMsg::SubtractFromEntityDirtLevel, &ZKAMsg::AddDirtAtPoint, &ZKAMsg::InitializeCleaningChallengeDirtLevel,
        &ZKAMsg::SettingActivated,       &ZKAMsg::EntityViewPropertiesChanged, &JVRMsg::EntityIsClean};

    RecordingErrorHandler errors;
    ZKURefCountedPtr<ZKEntity> animal;
    ZKEntityHandle handle;
};
} // namespace

TEST(QXIsGroomableOperatorTest, AcceptsGroomableAnimalsOutsideOthersMagicMomentsAndOccluders)
{
    struct Case
    {
        char const* what;
        int groomable; // -1: absent
        int occluder;
        int inMagicMoment; // -1: no variable table
        int otherInMagicMoment;
        bool accepted;
    };
    // The rows add up to this rule: an occluder is accepted with no further condition; a groomable
    // animal needs a variable table and is refused while another animal has a magic moment, unless
    // it is in one itself. The last row stores false under the keys instead of leaving them out,
    // and false counts like absent.
    Case const cases[] = {
        {"a groomable animal", 1, -1, 0, 0, true},
        {"while another animal's magic moment runs", 1, -1, 0, 1, false},
        {"in its own magic moment", 1, -1, 1, 1, true},
        {"groomable without a variable table", 1, -1, -1, -1, false},
        {"groomable occluder without a table", 1, 1, -1, -1, true},
        {"a scenery occluder", -1, 1, -1, -1, true},
        {"neither", -1, -1, -1, -1, false},
        {"not groomable, in a magic moment", 0, 0, 1, 0, false},
    };
    for (Case const& c : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = careMap();
        if (c.groomable >= 0)
            map->setProperty(kGroomableToken, c.groomable == 1, kAllocBucketGeneral);
        if (c.occluder >= 0)
            map->setProperty(kGroomOccluderToken, c.occluder == 1, kAllocBucketGeneral);
        // inMagicMoment decides whether there is a table at all, so otherInMagicMoment has no
        // effect in rows where it is -1.
        if (c.inMagicMoment >= 0)
        {
            ZKURefCountedPtr<IZKPropertyMap> const table = careMap();
            table->setProperty(kInMagicMomentToken, c.inMagicMoment == 1, kAllocBucketGeneral);
            table->setProperty(kOtherAnimalInMagicMomentToken, c.otherInMagicMoment == 1, kAllocBucketGeneral);
            map->setProperty(kVariableTableToken, table, kAllocBucketGeneral);
        }
        ZKEntity entity(map);
        EXPECT_EQ(QXIsGroomableOperator().operateOnEnt(entity), c.accepted) << c.what;
    }
}

TEST(QXDirtRemovalCalculatorTest, EachBrushTypeHasItsRateAndTheScannerNone)
{
    ZKCursorMotionInfo motion;
    QXBrushState brush(QXBrushState::Bristled, motion);
    struct Case
    {
        int type;
        float motionX;
        bool touchStarted;
        float expected; // -1: no calculator
    };
    // Types 0 and 3 return the length of the motion and type 1 a flat 1. Type 3 differs from type
    // 0 on first contact, where it gives 1000 even without motion. The remaining types tried, 2, 4
    // and -1, have no calculator.
    Case const cases[] = {
        {0, 0.0f, false, 0.0f},   {0, 3.0f, false, 5.0f},  {0, 3.0f, true, 5.0f},
        {1, 0.0f, false, 1.0f},   {1, 3.0f, true, 1.0f},   {2, 3.0f, false, -1.0f},
        {3, 0.0f, true, 1000.0f}, {3, 3.0f, false, 5.0f},  {3, 0.0f, false, 0.0f},
        {4, 3.0f, false, -1.0f},  {-1, 3.0f, false, -1.0f},
    };
    for (Case const& c : cases)
    {
        // A motion of (x, 4, 0) is 5 long for x = 3.
        brush.motion = c.motionX == 0.0f ? ZKUVector3() : ZKUVector3(c.motionX, 4.0f, 0.0f);
        brush.touchStarted = c.touchStarted;
        std::unique_ptr<IQXDirtRemovalCalculator> const calculator(
            QXDirtRemovalCalculatorFactory::createDirtRemovalCalculator(static_cast<QXBrushState::BrushType>(c.type),
                                                                        brush));
        // A negative expectation can stand for "no calculator" because the rates in the table are
        // all zero or more.
        if (c.expected < 0.0f)
        {
            EXPECT_EQ(calculator, nullptr) << "type " << c.type;
            continue;
        }
        ASSERT_NE(calculator, nullptr) << "type " << c.type;
        EXPECT_FLOAT_EQ(calculator->calcDirtRemoval(), c.expected) << "type " << c.type;
    }
}

TEST_F(QXCareToolsTest, WholeAnimalLevelsScaleTheFullyDirtyPatternAndAnnounceEachChange)
{
    makeAnimal(0.5f);
    // Created before the cleaner on purpose: building the cleaner announces the starting level,
    // which is the first "dirt 0.50" expected below.
    DirtLog log(mBus);
    ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
    // The dirt texture is the animal's own, a copy of the pattern's description filled to half.
    auto const* const own = animal->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kDirtyTextureToken);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->get(), cleaner->getDirtTexture());
    // Half of the pattern's 200 is 100. The pattern is of one colour, so the place that is read
    // doesn't matter.
    EXPECT_EQ(dirtAt(*cleaner, 0.3f, 0.3f), 100);
    // The maximum is the sum of the pattern's bytes over all four channels: 256 texels x 4 x 200 =
    // 204800.
    EXPECT_EQ(cleaner->getMaxDirtSum(), 16 * 16 * 4 * 200);
    // The level it already has changes nothing; a forced one is announced again.
    cleaner->setDirtLevel(50, false);
    // Forced, so it is announced although the level stays at 50. This is the second "dirt 0.50" of
    // the list.
    cleaner->setDirtLevel(50, true);
    // 50 + 30 = 80 percent, and 80 percent of 200 is 160.
    cleaner->addDirtLevel(30);
    EXPECT_EQ(dirtAt(*cleaner, 0.3f, 0.3f), 160);
    cleaner->addDirtLevel(0);
    // 80 - 100 stops at 0 instead of going negative. The addition of 0 just before it leaves no
    // entry in the log.
    cleaner->subtractDirtLevel(100);
    EXPECT_EQ(dirtAt(*cleaner, 0.3f, 0.3f), 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"dirt 0.50 removed 0.00", "dirt 0.50 removed 0.00",
                                                     "dirt 0.80 removed 0.00", "dirt 0.00 removed 0.00"}));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(QXCareToolsTest, BrushingPastTheThresholdAnnouncesACleanAnimalOnceAndClearsItsDirt)
{
    makeAnimal(1.0f);
    ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
    // Created after the cleaner, so the log begins with the strokes and not with the announcement
    // of the starting level.
    DirtLog log(mBus);
    int cleanedAt = -1;
    // Walks an 8 x 8 grid of cell centres and ends at the stroke that makes the animal clean.
    // Stroke 10, for instance, is column 2 of row 1, at (0.3125, 0.1875). The centres are 0.125
    // apart and the radius is 0.15, so neighbouring strokes overlap.
    for (int stroke = 0; stroke < 64 && cleanedAt < 0; ++stroke)
    {
        int const removed = cleaner->removeDirt(ZKUVector2((stroke % 8 + 0.5f) / 8.0f, (stroke / 8 + 0.5f) / 8.0f),
                                                0.15f, 1.0f);
        EXPECT_GE(removed, 0);
        // An entry with nothing removed comes from setting the whole animal to 0, not from a
        // stroke, and so marks the moment of cleaning.
        if (!log.entries.empty() && log.entries.back() == "dirt 0.00 removed 0.00")
            cleanedAt = stroke;
    }
    // Has to be fatal: the lines below index the second last entry, which needs at least two
    // entries in the log.
    ASSERT_GE(cleanedAt, 0) << "clean before the strokes ran out";
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "clean 7"), 1);
    EXPECT_EQ(log.entries[log.entries.size() - 2], "clean 7") << "then the clearing set, with nothing removed";
    EXPECT_FLOAT_EQ(pctDirty(), 0.0f);
    // This place lies in the last row of the grid. The whole texture is set to 0 once the animal
    // counts as clean, including dirt that the strokes have left behind.
    EXPECT_EQ(dirtAt(*cleaner, 0.9f, 0.9f), 0);
    // A clean animal has nothing to take away: no message.
    std::size_t const before = log.entries.size();
    EXPECT_EQ(cleaner->removeDirt(ZKUVector2(0.5f, 0.5f), 0.2f, 1.0f), 0);
    EXPECT_EQ(log.entries.size(), before);
}

// However light the stroke, the dirt it leaves fainter than a tenth (a byte of 25) goes whole, so
// an animal of faint dirt brushed lightly comes clean in one pass.
TEST_F(QXCareToolsTest, AStrokeOfAnyStrengthWipesAwayTheDirtItLeavesFainterThanATenth)
{
    // Strength counts in full bytes, not as a share of the dirt present. At 0.25 the stroke takes
    // 63 of 255, and 100 - 63 = 37 stays. At 0.3 it takes 76, and the 24 left is under 25, so it
    // goes to 0. A byte of 20 at 0.02 loses 5, and the remaining 15 goes as well.
    struct Case
    {
        unsigned char full;
        float strength;
        int left;
    };
    // Half dirty: a fully-dirty byte of 40 is 20 a byte, one of 200 is 100.
    for (Case const& c : {Case{40, 0.02f, 0}, Case{40, 0.05f, 0}, Case{200, 0.3f, 0}, Case{200, 0.25f, 37},
                          Case{200, 1.0f, 0}})
    {
        // A new animal for each case, so that no case starts from dirt another has already
        // thinned.
        makeAnimal(0.5f, c.full);
        ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
        EXPECT_GT(cleaner->removeDirt(ZKUVector2(0.5f, 0.5f), 0.2f, c.strength), 0);
        EXPECT_EQ(dirtAt(*cleaner, 0.5f, 0.5f), c.left) << int(c.full) / 2 << " a byte at strength " << c.strength;
    }

    makeAnimal(0.5f, 40);
    ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
    DirtLog log(mBus);
    // The same grid as in the threshold test, but without stopping when the animal is clean. At
    // strength 0.02 a stroke alone would take 5 of the 20, so one pass is enough only thanks to
    // the wiping of faint dirt.
    for (int stroke = 0; stroke < 64; ++stroke)
        cleaner->removeDirt(ZKUVector2((stroke % 8 + 0.5f) / 8.0f, (stroke / 8 + 0.5f) / 8.0f), 0.15f, 0.02f);
    // Exactly one, although the strokes go on after the cleaning: with no dirt left they remove
    // nothing and announce nothing.
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "clean 7"), 1);
    EXPECT_FLOAT_EQ(pctDirty(), 0.0f);
}

TEST_F(QXCareToolsTest, DirtPaintedOnStopsAtTheCeilingAndAllZeroPatternsGiveNoNaN)
{
    // The texture starts at 0 throughout, so whatever is read later was painted on.
    makeAnimal(0.0f);
    ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
    DirtLog log(mBus);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(cleaner->addDirtAtPoint(ZKUVector2(0.5f, 0.5f), 0.3f, 1.0f), 0);
    // Painting may pass the fully-dirty pattern's 200; what limits it is the second texture,
    // filled with 255.
    EXPECT_EQ(dirtAt(*cleaner, 0.5f, 0.5f), 255) << "the completely-dirty ceiling";
    // A radius of 0.01 on a texture 16 texels wide is 0.16 of a texel, too small to change
    // anything, so the result is 0.
    EXPECT_EQ(cleaner->addDirtAtPoint(ZKUVector2(0.5f, 0.5f), 0.01f, 1.0f), 0) << "under one texel";
    EXPECT_GT(pctDirty(), 0.0f);
    EXPECT_LT(log.lastPercentRemoved, 0.0f) << "dirt added is removed negatively";

    // An all-zero fully-dirty pattern has no maximum: the fraction is 0, never NaN.
    makeAnimal(0.5f, 0);
    // The pattern's sum is 0, so dividing by it would give 0 / 0. Adding 50 percent scales an
    // all-zero pattern and leaves the fraction at 0. The log from above is still subscribed and
    // hears this animal as well.
    ZKURefCountedPtr<QXDirtCleaner> const bare = makeCleaner();
    bare->addDirtLevel(50);
    EXPECT_FLOAT_EQ(pctDirty(), 0.0f);
    EXPECT_FALSE(std::isnan(log.lastPercentRemoved));
}

TEST_F(QXCareToolsTest, TexturesThatAreNotRGBAChangeNothingAndAreReportedOnce)
{
    makeAnimal(0.5f, 200, kRALSurfaceFormat_I8);
    // Subscribed before the cleaner is built, so the empty list checked below also covers what
    // construction would announce.
    DirtLog log(mBus);
    ZKURefCountedPtr<QXDirtCleaner> const cleaner = makeCleaner();
    cleaner->addDirtLevel(20);
    EXPECT_EQ(cleaner->removeDirt(ZKUVector2(0.5f, 0.5f), 0.3f, 1.0f), 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FLOAT_EQ(pctDirty(), 0.5f) << "a set changes only the fraction";
    // Building the cleaner, adding a level and brushing all meet the same unsuitable texture, yet
    // they leave a single report. The check is fatal because the next line reads the first report.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("not 32-bit RGBA"), std::string::npos) << errors.reports[0];
}

TEST_F(QXCareToolsTest, TheControllerClampsLevelsPaintsWhereItsRayHitsAndAddsSettingDirt)
{
    makeAnimal(0.2f);
    ZKURefCountedPtr<FixedPicker> const picker = FixedPickerFactory().picker;
    FixedPickerFactory pickers;
    FixedRandom random;
    DirtLog log(mBus);
    // The controller builds the cleaner itself and stores it on the animal under
    // kDirtCleanerToken, as the next two checks show.
    QXDirtController controller(handle, mBus, 1, mDevice, *mpManager, random, pickers, errors);
    ASSERT_NE(controller.getDirtCleaner(), nullptr);
    EXPECT_NE(animal->getPropertyPointerConst<ZKURefCountedPtr<QXDirtCleaner>>(kDirtCleanerToken), nullptr);
    // The failed load is reported but doesn't stop the controller: it goes on working, and the
    // rest of the test relies on the values it has without the file.
    ASSERT_EQ(errors.reports.size(), 1u) << "its configuration does not load";
    EXPECT_NE(errors.reports[0].find("DirtController.xml"), std::string::npos);

    struct Case
    {
        unsigned int type;
        int level;
        float expected;
    };
    // The cases build on each other, as each level starts from the one before: 100 percent, then
    // 0, still 0, then 40, then 0 again. Reordering them would change what is expected.
    Case const cases[] = {
        {ZKAMsg::SetEntityDirtLevel, 300, 1.0f},          // never the low byte (44)
        {ZKAMsg::SubtractFromEntityDirtLevel, 150, 0.0f}, // as 100
        {ZKAMsg::AddToEntityDirtLevel, -5, 0.0f},         // as 0: nothing
        {ZKAMsg::AddToEntityDirtLevel, 40, 0.4f},
        {ZKAMsg::SetEntityDirtLevel, -20, 0.0f},
    };
    for (Case const& c : cases)
    {
        send(ZKUIntMessage(c.type, c.level));
        // The tolerance allows for levels being stored as bytes: with a pattern of 200, one byte
        // step is 0.005 of the fraction.
        EXPECT_NEAR(pctDirty(), c.expected, 0.01f) << c.level;
    }
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeCleaningChallengeDirtLevel));
    EXPECT_FLOAT_EQ(pctDirty(), 1.0f);

    // Setting dirt: Base ^ r percent on top, none for an animal just added.
    send(ZKUIntMessage(ZKAMsg::SetEntityDirtLevel, 10));
    // Picks r so that 1.5 to the power r is 30. On top of the 10 percent set before, that makes
    // 40, or 39 if the power comes out just under 30 and is cut to a whole number. The tolerance
    // below accepts both.
    random.value = std::log(30.0f) / std::log(1.5f);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    EXPECT_NEAR(pctDirty(), 0.39f, 0.011f);
    // The random value is unchanged, so a second activation would add another 30 percent if the
    // flag didn't hold it back.
    animal->setProperty(kAnimalNewlyAddedToExhibitToken, true, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    EXPECT_NEAR(pctDirty(), 0.39f, 0.011f);

    // Dirt at a point lands where the ray meets the animal; a miss changes nothing.
    send(ZKUIntMessage(ZKAMsg::SetEntityDirtLevel, 0));
    ZKURefCountedPtr<IZKPropertyMap> const request = careMap();
    request->setProperty(kDirectionToken, ZKUVector3(0.0f, -1.0f, 0.0f), kAllocBucketGeneral);
    request->setProperty(kRadiusToken, 0.2f, kAllocBucketGeneral);
    request->setProperty(kFloatValueToken, 0.5f, kAllocBucketGeneral);
    // The miss is tried first, while the animal has no dirt at all, so that anything painted would
    // show as a fraction above 0.
    pickers.picker->hit = false;
    send(ZKPropertyMapMessage(ZKAMsg::AddDirtAtPoint, request));
    EXPECT_FLOAT_EQ(pctDirty(), 0.0f);
    pickers.picker->hit = true;
    pickers.picker->uv = ZKUVector2(0.25f, 0.75f);
    send(ZKPropertyMapMessage(ZKAMsg::AddDirtAtPoint, request));
    EXPECT_GT(pctDirty(), 0.0f);
    // Strength 0.5 is about 127 of 255 at the centre, hence more than 100. The second place is
    // more than 0.5 away in both coordinates, well outside the radius of 0.2, and must stay
    // untouched.
    EXPECT_GT(dirtAt(*controller.getDirtCleaner(), 0.25f, 0.75f), 100);
    EXPECT_EQ(dirtAt(*controller.getDirtCleaner(), 0.8f, 0.2f), 0);
}

TEST_F(QXCareToolsTest, TheBrushDirtCleanerNeedsItsKeysAndPaintsOnWithANegativeAmount)
{
    makeAnimal(0.0f);
    FixedPickerFactory pickers;
    FixedRandom random;
    // Stays in scope for the whole test, because it puts the dirt cleaner on the animal that the
    // brush works through. Without it the animal would be passed over like the bare entity at the
    // end.
    QXDirtController controller(handle, mBus, 1, mDevice, *mpManager, random, pickers, errors);
    ZKCursorMotionInfo motion;
    QXBrushState brush(QXBrushState::MudHand, motion);
    StepTime time;
    ZKURefCountedPtr<IZKPropertyMap> const config = careMap();
    config->setProperty(kCleanAmountToken, -20.0f, kAllocBucketGeneral);
    // The controller has just reported its own configuration. Clearing that leaves the missing key
    // as the one report to count.
    errors.reports.clear();
    // A configuration without CleanRadius gives null and a report that names the key, not a
    // cleaner with a guessed radius.
    EXPECT_EQ(QXBrushDirtCleaner::create(brush, time, new QXMudHandDirtyingCalculator(brush), config, errors), nullptr);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("CleanRadius"), std::string::npos);

    config->setProperty(kCleanRadiusToken, 0.2f, kAllocBucketGeneral);
    std::unique_ptr<QXBrushDirtCleaner> const cleaner(
        QXBrushDirtCleaner::create(brush, time, new QXMudHandDirtyingCalculator(brush), config, errors));
    ASSERT_NE(cleaner, nullptr);
    brush.target = animal.get();
    brush.textureCoordinate = ZKUVector2(0.5f, 0.5f);
    // The target and the coordinate are already set, so it is the touching flag alone that holds
    // the brush back here.
    cleaner->update();
    EXPECT_FLOAT_EQ(pctDirty(), 0.0f) << "nothing while it does not touch";
    brush.touching = true;
    brush.touchStarted = true;
    cleaner->update();
    // The slap of the first contact: 1000 x -20 x 0.1 clamped to -1, full strength at the centre.
    EXPECT_EQ(dirtAt(*controller.getDirtCleaner(), 0.5f, 0.5f), 255);
    EXPECT_GT(pctDirty(), 0.0f);
    // A live value: the tool's data changes it at once.
    config->setProperty(kCleanAmountToken, 20.0f, kAllocBucketGeneral);
    // Ends the first contact, so the rate now comes from the motion, which is 10 long. With the
    // amount turned positive the same brush takes dirt away instead of putting it on.
    brush.touchStarted = false;
    brush.motion = ZKUVector3(10.0f, 0.0f, 0.0f);
    float const dirty = pctDirty();
    cleaner->update();
    EXPECT_LT(pctDirty(), dirty);
    // A target without a dirt cleaner is passed over.
    ZKEntity bare(careMap());
    brush.target = &bare;
    // Called directly, since the point is the result: a target without a cleaner yields 0 as the
    // amount changed.
    EXPECT_EQ(cleaner->modifyDirtAmount(1.0f), 0);
}

TEST(QXBrushTargetReactionTest, TheAnimalHearsWhereItIsTouchedAndTheClearWhenTheTouchEnds)
{
    ZKCursorMotionInfo motion;
    QXBrushState brush(QXBrushState::Hose, motion);
    // Builds an animal whose touch variables hold the values of "not touched": zone 0, type 0 and
    // a position of -1000. With allKeys false the type key is left out, to show what happens to a
    // key the animal lacks.
    auto makeAnimal = [](bool allKeys)
    {
        ZKURefCountedPtr<IZKPropertyMap> const touch = careMap();
        touch->setProperty(kTouchZone1Token, 0, kAllocBucketGeneral);
        touch->setProperty(kTouchPosition1Token, ZKUVector3(-1000.0f, 0.0f, 0.0f), kAllocBucketGeneral);
        if (allKeys)
            touch->setProperty(kTouchType1Token, 0, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const map = careMap();
        map->setProperty(kTouchVariablesToken, touch, kAllocBucketGeneral);
        return ZKURefCountedPtr<ZKEntity>(new ZKEntity(map));
    };
    ZKURefCountedPtr<ZKEntity> const first = makeAnimal(true);
    ZKURefCountedPtr<ZKEntity> const second = makeAnimal(false);
    auto touchOf = [](ZKEntity& animal)
    {
        // A missing key reads as -9, which differs from 0, the cleared value, and from every zone
        // used below.
        ZKURefCountedPtr<IZKPropertyMap> const touch = animal.getPropertyMap(kTouchVariablesToken);
        return std::vector<float>{static_cast<float>(touch->getInt(kTouchZone1Token, -9)),
                                  static_cast<float>(touch->getInt(kTouchType1Token, -9)),
                                  touch->getVector3(kTouchPosition1Token).x};
    };
    // The 1 is the touch type written to the animal and the 0.5 is the delay in seconds before a
    // changed zone is accepted.
    QXBrushTargetReactionHandler reaction(brush, 1, 0.5f);
    brush.target = first.get();
    reaction.handleBrushAddedToWorld();

    struct Frame
    {
        float time;
        bool touching;
        int green; // the sensitivity map's green under the brush, 0 to 255
        std::vector<float> expected; // zone, type, x
    };
    // The handler's memory runs through all the frames. Zone 3 is seen at 1.2 and 1.6, 0.2 s after
    // zone 2 was last confirmed, and is held back; at 2.2 the gap is 0.8 s and it is written.
    // Letting go at 2.3 clears at once, and zone 4 at 2.4 is written without waiting out the
    // delay.
    Frame const frames[] = {
        {1.0f, true, 2, {2, 1, 3}},   // the first zone after a clear, once the delay has passed
        {1.2f, true, 3, {2, 1, 3}},   // a new zone waits out the delay
        {1.4f, true, 2, {2, 1, 3}},   // back on the old zone: confirmed
        {1.6f, true, 3, {2, 1, 3}},
        {2.2f, true, 3, {3, 1, 3}},   // seen for longer than the delay since the confirmation
        {2.3f, false, 3, {0, 0, -1000}},
        {2.4f, true, 4, {4, 1, 3}},
    };
    for (Frame const& f : frames)
    {
        brush.time = f.time;
        brush.touching = f.touching;
        brush.position = ZKUVector3(3.0f, 1.0f, 2.0f);
        // The zone travels as a byte in the green channel: 3 becomes 3 / 255 here and must come
        // out as zone 3 again.
        brush.colour = ZKUColor(0.0f, static_cast<float>(f.green) / 255.0f, 0.0f, 1.0f);
        reaction.update();
        EXPECT_EQ(touchOf(*first), f.expected) << "at " << f.time;
    }
    // Moving to another animal clears the first before the second is written; keys it lacks are
    // skipped, and none are added.
    brush.target = second.get();
    // The brush state already points to the second animal at this call, so the handler has to
    // remember the first one itself to clear it.
    reaction.handleTargetChanged();
    EXPECT_EQ(touchOf(*first), (std::vector<float>{0, 0, -1000}));
    // Still touching with green 4 from the last frame, so the second animal gets zone 4 at once.
    // Its type reads -9 because that key is absent.
    reaction.update();
    EXPECT_EQ(touchOf(*second), (std::vector<float>{4, -9, 3}));
    reaction.handleBrushRemovedFromWorld();
    EXPECT_EQ(touchOf(*second), (std::vector<float>{0, -9, -1000}));
    // Two keys, as at the start: neither the write nor the clear has added the missing type.
    EXPECT_EQ(second->getPropertyMap(kTouchVariablesToken)->size(), 2u);
}

namespace
{
// Records the effect calls as "added", "target", "update", "removed".
class EffectLog : public IQXBrushEffectHandler
{
public:
    // Both handlers of EffectBrush write to the same vector, which shows how their calls
    // interleave. The vector is held by reference and must outlive the brush.
    explicit EffectLog(std::vector<std::string>& log) : mLog(log) {}
    void handleBrushAddedToWorld() override { mLog.push_back("added"); }
    void handleBrushRemovedFromWorld() override { mLog.push_back("removed"); }
    void handleTargetChanged() override { mLog.push_back("target"); }
    void update() override { mLog.push_back("update"); }

private:
    std::vector<std::string>& mLog;
};

// Puts the brush on the scripted target, touching while the action is held.
class ScriptedPositioner : public IQXBrushPositioner
{
public:
    // The target is a reference to the factory's pointer, not a copy of it. A test can thus change
    // the target after the brush has been built, and the factory must outlive the positioner.
    ScriptedPositioner(QXBrushState& brush, IZKEntity* const& target) : mBrush(brush), mTarget(target) {}
    void activate() override {}
    void deactivate() override {}
    void update() override
    {
        // The target is written on every update, even when null, so clearing the factory's pointer
        // would take the brush off its animal as well.
        mBrush.target = mTarget;
        mBrush.touching = mBrush.actionHeld && mTarget != nullptr;
    }

private:
    QXBrushState& mBrush;
    IZKEntity* const& mTarget;
};

class ScriptedPositioners : public IQXBrushPositionerFactory
{
public:
    IQXBrushPositioner* createBrushPositioner(QXBrushState& brush, IIALInputState const&,
                                              QXClosestEntityUnderCursorFinder const&) const override
    {
        return new ScriptedPositioner(brush, target);
    }
    IZKEntity* target = nullptr;
};

class EffectBrush : public QXBrushHandler
{
public:
    EffectBrush(ScriptedPositioners const& positioners, IIALInputState const& state, ZKCursorMotionInfo const& motion,
                QXClosestEntityUnderCursorFinder const& finder, std::vector<std::string>& log)
        : QXBrushHandler(positioners, state, QXBrushState::Bristled, motion, finder)
    {
        // Two handlers and not one, so the log can show that both hear of a new target before
        // either is updated.
        addEffectHandler(new EffectLog(log));
        addEffectHandler(new EffectLog(log));
    }
};
} // namespace

TEST(QXBrushHandlerTest, EffectsHearOfTargetChangesBeforeTheirUpdateAndTheActionButtonMakesTheTouch)
{
    ZKAInputState state;
    state.setPointerValid(true);
    ZKCursorMotionInfo motion;
    ScriptedPositioners positioners;
    class NoSetting : public IZKSettingManager
    {
    public:
        // No setting is loaded; the entities come from ScriptedPositioners, and the finder is
        // there because the brush's constructor asks for it.
        IZKSetting* getSetting() const override { return nullptr; }
        bool hasSetting() const override { return false; }
    } const settings;
    ZKCursorPickingRay const ray(state, nullptr);
    QXCursorRayPicker const picker(ray, settings, 1, careMap());
    QXClosestEntityUnderCursorFinder const finder(picker);
    std::vector<std::string> log;
    EffectBrush brush(positioners, state, motion, finder, log);
    brush.activate();
    EXPECT_FALSE(brush.getBrushState().touching);
    // The target is still null, as it was on activation, so this update brings no "target" entry.
    brush.update();
    ZKEntity animal(careMap());
    positioners.target = &animal;
    // The target goes from null to the animal, which gives the one pair of "target" entries. The
    // action isn't held yet, so there is no touch.
    brush.update();
    state.setButtonState(IALButton::Wii_A, true, 0);
    brush.update();
    EXPECT_TRUE(brush.getBrushState().actionHeld);
    EXPECT_TRUE(brush.getBrushState().touching);
    // The A button is left pressed. The held action ends because the pointer is invalid, not
    // because of a release.
    state.setPointerValid(false);
    brush.update();
    EXPECT_FALSE(brush.getBrushState().actionHeld) << "the pointer off the screen holds nothing";
    brush.deactivate();
    // The entries come in pairs, one per handler: activation, the update without a target, the
    // change with its update, the update with A held, the update with the pointer gone, and
    // deactivation.
    EXPECT_EQ(log, (std::vector<std::string>{"added", "added", "update", "update", "target", "target", "update",
                                             "update", "update", "update", "update", "update", "removed", "removed"}));
}

TEST(QXBrushDestinationApplierTest, AFloatingBrushLeansOverAndOneRestingStraightens)
{
    class NoCameras : public IZKRCameraMgr
    {
    public:
        ZKRCamera* getCurrentCamera() const override { return nullptr; }
    } const cameras;
    StepTime time;
    // Four frames of 0.06 s make 0.24 s, enough for the lean to go from one end to the other in
    // each of the loops below.
    time.delta = 0.06f;
    QXBrushDestinationApplier applier(time, cameras);
    ZKCursorMotionInfo motion;
    QXBrushState brush(QXBrushState::Bristled, motion);
    ZKUTransform transform;
    ZKUVector3 position;
    ZKUVector3 normal;
    // Passed to the applier as an output. It starts as true so that the false after the second
    // loop must have been written by a call.
    bool touching = true;
    // Resting for 0.24 s from the activation's lean brings it upright; floating as long, back over.
    for (int frame = 0; frame < 4; ++frame)
        applier.positionBrushForDesiredPosition(transform, ZKUVector3(1, 2, 3), ZKUVector3(0, 1, 0), true, brush,
                                                position, normal, touching);
    // Compared with a tolerance because the lean is reached in several float steps.
    EXPECT_NEAR(applier.getTilt(), 0.0f, 1e-5f);
    EXPECT_TRUE(touching);
    EXPECT_EQ(transform.getTranslation(), ZKUVector3()) << "without a camera the transform stays identity";
    for (int frame = 0; frame < 4; ++frame)
        applier.positionBrushForDesiredPosition(transform, ZKUVector3(), ZKUVector3(), false, brush, position,
                                                normal, touching);
    EXPECT_FLOAT_EQ(applier.getTilt(), QXBrushDestinationApplier::kMinimumTilt);
    EXPECT_FALSE(touching);
    // A call with false as its second argument must not push the tilt beyond the minimum it has
    // already reached.
    applier.fudgeRotationForOnScreen(transform, false);
    EXPECT_FLOAT_EQ(applier.getTilt(), QXBrushDestinationApplier::kMinimumTilt) << "and stays there";
}
