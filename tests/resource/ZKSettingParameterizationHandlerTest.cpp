/*
 * Checks that a registered data set takes on the override values of the current setting's exhibit
 * types and gets its own values back when the setting changes. A test registers a set, calls
 * changeTo to install a new setting map and run the handler, then reads the values from the same
 * map, because the handler edits the set in place. The last two tests go through the loader, which
 * registers what it loads, and through the setting data's flag in a saved map.
 */
#include "resource/ZKSettingParameterizationHandler.h"
#include "MapServingResourceManager.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/ZKASettingData.h"
#include "resource/ZKSettingParameterizedLoader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
class FakeCurrentSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return setting; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override
    {
        return nullptr;
    }
    bool isNursery() const override { return false; }

    // Null until changeTo first fills it. The handler asks for it through getSettingData, so
    // swapping this pointer is enough to swap the setting.
    ZKURefCountedPtr<IZKPropertyMap> setting;
};

class ZKSettingParameterizationHandlerTest : public PropertyMapTest
{
protected:
    using Values = std::initializer_list<std::pair<char const*, float>>;

    static ZKPropertyKey key(char const* name) { return ZKPropertyKey(ZKStringToken(name)); }
    ZKURefCountedPtr<IZKPropertyMap> floats(Values values)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        for (auto const& [name, value] : values)
        {
            map->setProperty(key(name), value, kAllocBucketGeneral);
        }
        return map;
    }
    // A data set with its own values and the overrides of each exhibit type.
    ZKURefCountedPtr<IZKPropertyMap> dataSet(Values values,
                                             std::initializer_list<std::pair<char const*, Values>> overrides)
    {
        ZKURefCountedPtr<IZKPropertyMap> set = floats(values);
        ZKURefCountedPtr<IZKPropertyMap> const byType = newMap();
        for (auto const& [type, typeValues] : overrides)
        {
            // Each type's values become a map of their own under the type's name, so a speed for
            // type A lies at overrides, then "A", then "Speed".
            byType->setProperty(key(type), floats(typeValues), kAllocBucketGeneral);
        }
        set->setProperty(kSettingOverridesToken, byType, kAllocBucketGeneral);
        return set;
    }
    // Makes the current setting one of these exhibit types (none: a setting without ExhibitTypes).
    void changeTo(std::initializer_list<char const*> types, bool withExhibitTypes = true)
    {
        mSetting.setting = newMap();
        // Tells an absent list from an empty one: changeTo({}) would store a vector without
        // entries, while changeTo({}, false) leaves the key out altogether.
        if (withExhibitTypes)
        {
            ZKURefCountedPtr<IZKPropertyVector> const vector(new ZKPropertyVector());
            for (char const* type : types)
            {
                // The names are stored as property keys, the same form under which dataSet files
                // the overrides. Their order is kept, and it decides which type wins.
                vector->addProperty(
                    kPropertyType_PropertyKey,
                    ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, key(type)));
            }
            mSetting.setting->setProperty(kExhibitTypesToken, vector, kAllocBucketGeneral);
        }
        // The setting map has to be complete by now, as this call applies it to the registered
        // sets.
        mHandler.changeParameters();
    }
    static float speed(ZKURefCountedPtr<IZKPropertyMap> const& map, char const* name = "Speed")
    {
        // No test value is negative, so -1 can only mean that the key is missing.
        return map->getFloat(key(name), -1.0f);
    }

    ZKPropertyKeyToTypeMap mKeyTypes;
    FakeCurrentSetting mSetting;
    // Takes the two members above in its constructor, so it must stay declared after them: members
    // are built in order of declaration and destroyed in reverse.
    ZKSettingParameterizationHandler mHandler{mKeyTypes, mSetting};
};

TEST_F(ZKSettingParameterizationHandlerTest, OverridesApplyForTheSettingAndAreUndoneAfterIt)
{
    ZKURefCountedPtr<IZKPropertyMap> const tuning =
        dataSet({{"Speed", 1.0f}}, {{"A", {{"Speed", 2.0f}, {"Extra", 5.0f}}}});
    mHandler.addParameterizableDataSet(tuning);
    // A set without an overrides map must be accepted too and must not disturb the other one.
    mHandler.addParameterizableDataSet(floats({{"Speed", 9.0f}}));

    changeTo({"A"});
    EXPECT_EQ(speed(tuning), 2.0f);
    // The handler keeps the set's own values inside the overrides map, beside the exhibit types.
    // Holding on to this map lets the check after the second change look at the same saved values.
    ZKURefCountedConstPtr<IZKPropertyMap> const defaults =
        tuning->getPropertyMap(kSettingOverridesToken)->getPropertyMapConst(kDefaultToken);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->getFloat(key("Speed"), -1.0f), 1.0f);
    // The saved values must leave out the overrides map that contains them; otherwise the two maps
    // could refer to each other in a circle.
    EXPECT_FALSE(defaults->getPropertyMapConst(kSettingOverridesToken));

    // Speed is 2 at this point. Saving again now would replace the default of 1 with the override,
    // and it could never be undone.
    changeTo({"A"});
    EXPECT_EQ(speed(tuning), 2.0f) << "the defaults are saved only once";
    EXPECT_EQ(defaults->getFloat(key("Speed"), -1.0f), 1.0f);

    // No overrides exist for B, so this change only undoes A. Speed goes back to 1, but Extra had
    // no value before A and so has no default to return to.
    changeTo({"B"});
    EXPECT_EQ(speed(tuning), 1.0f);
    EXPECT_EQ(speed(tuning, "Extra"), 5.0f) << "a key only an override added stays";

    // Puts an override in place again, so that the next change has something to undo.
    changeTo({"A"});
    changeTo({}, false);
    EXPECT_EQ(speed(tuning), 1.0f) << "a setting without exhibit types only undoes";
}

TEST_F(ZKSettingParameterizationHandlerTest, TheLaterExhibitTypeWins)
{
    ZKURefCountedPtr<IZKPropertyMap> const tuning =
        dataSet({{"Speed", 1.0f}}, {{"A", {{"Speed", 2.0f}}}, {"B", {{"Speed", 3.0f}}}});
    mHandler.addParameterizableDataSet(tuning);
    // The types apply in list order, each writing over the one before: A sets 2, then B sets 3.
    // With the list reversed the last write is 2.
    changeTo({"A", "B"});
    EXPECT_EQ(speed(tuning), 3.0f);
    changeTo({"B", "A"});
    EXPECT_EQ(speed(tuning), 2.0f);
}

TEST_F(ZKSettingParameterizationHandlerTest, TheLoaderRegistersWhatLoads)
{
    MapServingResourceManager manager;
    manager.maps[u"config/tuning.xml"] = dataSet({{"Speed", 1.0f}}, {{"A", {{"Speed", 2.0f}}}});
    ZKSettingParameterizedLoader loader(mHandler, manager);

    EXPECT_FALSE(loader.loadParameterizedData(ZKUResourceName(u"config/missing.xml")));
    // The test never registers this map itself. That the override reaches it shows that the loader
    // did so, and that it returned the registered map and not a copy.
    ZKURefCountedPtr<IZKPropertyMap> const tuning =
        loader.loadParameterizedData(ZKUResourceName(u"config/tuning.xml"));
    ASSERT_TRUE(tuning);
    changeTo({"A"});
    EXPECT_EQ(speed(tuning), 2.0f);
}

TEST_F(ZKSettingParameterizationHandlerTest, SettingDataKeepsItsFlagInTheSavedMap)
{
    ZKASettingData data;
    ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
    data.setHasBeenRun(true);
    data.readFromPropertyMap(*saved);
    EXPECT_TRUE(data.getHasBeenRun()) << "a map without the key keeps the flag";

    data.writeToPropertyMap(*saved);
    // Saves the opposite value over the first one. The check reads with a default of true, so
    // false can only come from this second write.
    data.setHasBeenRun(false);
    data.writeToPropertyMap(*saved);
    EXPECT_FALSE(saved->getBool(kSettingHasBeenRunToken, true)) << "written in place";
    // Set against the saved value, so that the read has to change the flag to pass.
    data.setHasBeenRun(true);
    data.readFromPropertyMap(*saved);
    EXPECT_FALSE(data.getHasBeenRun());
}
} // namespace
