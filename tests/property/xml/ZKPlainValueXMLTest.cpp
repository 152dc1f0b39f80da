// Every plain property type read from and written to its element's "val".
#include "property/xml/PropertyXMLTestSupport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVectorUnit.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLElement.h"
#include "property/value/ZKPropertyLists.h"
#include "property/xml/IZKPropertyLoaderXML.h"
#include "property/xml/IZKPropertySaverXML.h"

#include <optional>

namespace
{
// Drives single property values through the XML loaders and savers, using a "Property" element
// built in memory instead of a file. load() turns a "val" text into a value, save() turns a value
// into the text written, and resaved() chains the two, so a table can state input and output as
// plain strings. A null text going in and an empty optional coming out both mean that the
// attribute is absent, which keeps that case apart from an empty "val". The tests after the table
// look at the typed value itself, where a text round trip could hide a mistake such as a
// transposed matrix.
class PlainValueXMLTest : public PropertyXMLTest
{
protected:
    // The value the loader of type makes from an element whose "val" is val (none: no attribute).
    ZKPropertyValue* load(ZKPropertyType type, char const* val)
    {
        ZKUXMLElement element(ZKStringToken("Property"));
        // The loader is picked below from the enum, not from this name; the attribute makes the
        // element look like one read from a file.
        element.setAttributeStringToken(ZKStringToken("type"), ConvertPropertyTypeEnumToString(type));
        // Only null leaves the attribute out; an empty string still sets it, so the two inputs can
        // be tested apart.
        if (val != nullptr)
        {
            element.setAttribute(ZKStringToken("val"), val);
        }
        // The type needs a registered loader, because the result of findLoader is used at once.
        // The caller owns the returned value, and null means that the loader made none.
        return mLoaders.findLoader(type)->loadProperty(element, kAllocBucketGeneral);
    }
    // What the saver of type writes as "val"; nothing when it leaves the attribute out.
    std::optional<std::string> save(ZKPropertyType type, ZKPropertyValue const& value)
    {
        ZKUXMLElement element(ZKStringToken("Property"));
        mSaver.getSaver(type)->saveProperty(value, element);
        // The element starts without a "val", so one found here was written by the saver.
        ZKUXMLAttribute const* const attribute = element.getNamedAttribute(ZKStringToken("val"));
        if (attribute == nullptr)
        {
            return std::nullopt;
        }
        // The text is copied into a std::string because the element is destroyed on return.
        return std::string(attribute->getValue().getStr().c_str());
    }
    // The "val" that a value loaded from val is saved with.
    std::optional<std::string> resaved(ZKPropertyType type, char const* val)
    {
        std::unique_ptr<ZKPropertyValue> const value(load(type, val));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line keeps a null from being dereferenced.
        EXPECT_NE(value, nullptr);
        return value != nullptr ? save(type, *value) : std::nullopt;
    }
};

struct ResaveCase
{
    ZKPropertyType type;
    char const* val;
    // Must not be null, since the test builds a std::string from it; a type that saves no "val" at
    // all needs a test of its own.
    char const* saved;
};

TEST_F(PlainValueXMLTest, EveryPlainTypeReadsItsValAndWritesItBack)
{
    // Numbers are read as far as they go: "12abc" gives 12 and "abc" gives 0. In vectors a double
    // space counts as an empty component, so "1  2" becomes 1 0 2, while missing components become
    // 0 and extra ones are dropped. "0 3 4" has length 5 and is normalised to 0 0.6 0.8; a zero
    // vector has no direction and becomes 1 0 0. A lone float is written with six decimals even
    // when whole, but whole numbers inside vectors and lists are not.
    ResaveCase const cases[] = {
        {kPropertyType_bool, "true", "true"},
        {kPropertyType_bool, "1", "true"},
        {kPropertyType_bool, "TRUE", "false"},
        {kPropertyType_bool, "yes", "false"},
        {kPropertyType_bool, nullptr, "false"},
        {kPropertyType_int, "-12", "-12"},
        {kPropertyType_int, "12abc", "12"},
        {kPropertyType_int, "abc", "0"},
        {kPropertyType_int, nullptr, "0"},
        {kPropertyType_UnsignedInt, "4000000000", "4000000000"},
        {kPropertyType_UnsignedInt, "-3", "0"},
        {kPropertyType_float, "2.5", "2.500000"},
        {kPropertyType_float, "3.0", "3.000000"},
        {kPropertyType_float, "", "0.000000"},
        {kPropertyType_string, "Hello there", "Hello there"},
        {kPropertyType_string, nullptr, ""},
        {kPropertyType_stringtoken, "Lion", "Lion"},
        {kPropertyType_Identifier, "Keeper", "Keeper"},
        {kPropertyType_PropertyKey, "Speed", "Speed"},
        {kPropertyType_unicodestring, "caf\xC3\xA9", "caf\xC3\xA9"},
        {kPropertyType_unicodestringtoken, "Panda", "Panda"},
        {kPropertyType_MessageTypeID, "Pong", "Pong"},
        {kPropertyType_MessageTypeID, "NoSuchMessage", ""},
        {kPropertyType_vector2, "1.5 2", "1.500000 2"},
        {kPropertyType_vector3, "1 2", "1 2 0"},
        {kPropertyType_vector3, "1 2 3 4", "1 2 3"},
        {kPropertyType_vector3, "1  2", "1 0 2"},
        {kPropertyType_unitvector3, "0 3 4", "0 0.600000 0.800000"},
        {kPropertyType_unitvector3, "0 0 0", "1 0 0"},
        {kPropertyType_unitvector3, nullptr, "1 0 0"},
        {kPropertyType_ZKUTransform, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1", "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1"},
        {kPropertyType_FloatList, "0.5 -2 3", "0.500000 -2 3"},
        {kPropertyType_FloatList, "", ""},
        {kPropertyType_IntList, "4 5 6", "4 5 6"},
        {kPropertyType_IntList, "", ""},
        {kPropertyType_ePropertyType, "float", "float"},
        {kPropertyType_ePropertyType, "Float", "Unknown"},
        {kPropertyType_ePropertyType, nullptr, "Unknown"},
        {kPropertyType_InputMode, "Build", "Build"},
        {kPropertyType_InputMode, "Fly", ""},
        {kPropertyType_IALButtonEnum, "Wii_A", "Wii_A"},
        {kPropertyType_IALButtonEnum, "Period", "Period"},
        {kPropertyType_Resource, "Textures/Lion.TPL", "textures/lion.tpl"},
        {kPropertyType_EntityHandle, "42", "42"},
    };
    for (ResaveCase const& c : cases)
    {
        // All cases fail on the same source line, so the trace names the type and input. A null
        // val is replaced because it cannot be appended to a string.
        SCOPED_TRACE(std::string(ConvertPropertyTypeEnumToString(c.type).getStr().c_str()) +
                     " val=" + (c.val != nullptr ? c.val : "(none)"));
        // Comparing optionals makes a left-out attribute fail even where the expected text is
        // empty.
        EXPECT_EQ(resaved(c.type, c.val), std::optional<std::string>(c.saved));
    }
}
} // namespace

namespace
{
// The binary form reads and writes lists of these very types.
TEST_F(PlainValueXMLTest, ListsHoldTheListTypesOfEveryForm)
{
    std::unique_ptr<ZKPropertyValue> const ints(load(kPropertyType_IntList, "4 -5"));
    // The same text could come from another container type, so the stored type is asked for
    // directly.
    ASSERT_NE(ints->tryGet<ZKPropertyIntList>(), nullptr);
    EXPECT_EQ(*ints->tryGet<ZKPropertyIntList>(), (ZKPropertyIntList{4, -5}));
    std::unique_ptr<ZKPropertyValue> const floats(load(kPropertyType_FloatList, "0.5 2"));
    ASSERT_NE(floats->tryGet<ZKPropertyFloatList>(), nullptr);
    EXPECT_EQ(*floats->tryGet<ZKPropertyFloatList>(), (ZKPropertyFloatList{0.5f, 2.0f}));
}

TEST_F(PlainValueXMLTest, TransformNeedsExactlySixteenNumbersInColumnOrder)
{
    // Fifteen numbers, seventeen numbers and no attribute each give null rather than a partly
    // filled transform.
    EXPECT_EQ(load(kPropertyType_ZKUTransform, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7"), nullptr);
    EXPECT_EQ(load(kPropertyType_ZKUTransform, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1 1"), nullptr);
    EXPECT_EQ(load(kPropertyType_ZKUTransform, nullptr), nullptr);

    std::unique_ptr<ZKPropertyValue> const moved(
        load(kPropertyType_ZKUTransform, "1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1"));
    ASSERT_NE(moved, nullptr);
    // The 13th to 15th numbers, 5 6 7, are the translation.
    EXPECT_EQ(moved->get<ZKUTransform>().getTranslation(), ZKUVector3(5.0f, 6.0f, 7.0f));
    // An identity rotation reads the same when transposed, so this one uses distinct numbers: the
    // second, 2, must land at (1, 0) and the fifth, 4, at (0, 1).
    std::unique_ptr<ZKPropertyValue> const columns(
        load(kPropertyType_ZKUTransform, "1 2 3 0 4 5 6 0 7 8 9 0 0 0 0 1"));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->get<ZKUTransform>()(1, 0), 2.0f);
    EXPECT_EQ(columns->get<ZKUTransform>()(0, 1), 4.0f);
}

TEST_F(PlainValueXMLTest, EnumerationsAndButtonsByName)
{
    std::unique_ptr<ZKPropertyValue> const type(load(kPropertyType_ePropertyType, "float"));
    EXPECT_EQ(type->get<ZKPropertyType>(), kPropertyType_float);
    // Differs from a known name only in case, yet gives a value holding Unknown instead of no
    // value.
    std::unique_ptr<ZKPropertyValue> const unknownType(load(kPropertyType_ePropertyType, "Float"));
    EXPECT_EQ(unknownType->get<ZKPropertyType>(), kPropertyType_Unknown);
    std::unique_ptr<ZKPropertyValue> const mode(load(kPropertyType_InputMode, "Fly"));
    EXPECT_EQ(mode->get<int>(), 0);

    // "Q" and "7" give their ASCII codes, 81 and 55, but "=" gives 187 and not its ASCII code 61.
    // An empty name gives 0.
    std::pair<char const*, unsigned int> const buttons[] = {
        {"Wii_A", 277}, {"Wii_Stick_Down", 289}, {"=", 187}, {"Q", 81}, {"7", 55}, {"", 0}};
    for (auto const& [name, code] : buttons)
    {
        std::unique_ptr<ZKPropertyValue> const button(load(kPropertyType_IALButtonEnum, name));
        EXPECT_EQ(static_cast<unsigned int>(button->get<IALButton>()), code) << name;
    }
    // Buttons do not all survive a round trip: "Q" loads as 81 but is saved with an empty name,
    // unlike "Period" in the table above.
    std::unique_ptr<ZKPropertyValue> const letter(load(kPropertyType_IALButtonEnum, "Q"));
    EXPECT_EQ(save(kPropertyType_IALButtonEnum, *letter), std::optional<std::string>(""));
}

TEST_F(PlainValueXMLTest, UnicodeStringsDoNotShareTheLoadersBuffer)
{
    std::unique_ptr<ZKPropertyValue> const first(load(kPropertyType_unicodestring, "first"));
    std::unique_ptr<ZKPropertyValue> const second(load(kPropertyType_unicodestring, "second"));
    // Both values are alive before either is checked; if they pointed into one conversion buffer,
    // the first would now read "second".
    EXPECT_TRUE(first->get<ZKUnicodeString>() == u"first");
    EXPECT_TRUE(second->get<ZKUnicodeString>() == u"second");
}

TEST_F(PlainValueXMLTest, TexturesLoadThroughTheResourceManagerAndSaveWithoutExtension)
{
    mResources.textures.insert(u"Tex/Lion.tpl");
    mResources.textures.insert(u"Tex/Plain");
    std::unique_ptr<ZKPropertyValue> const lion(load(kPropertyType_Texture, "Tex/Lion.tpl"));
    ASSERT_TRUE(lion->get<ZKURefCountedPtr<IZKRTexture>>());
    // The extension is dropped on saving, so a later load asks for "Tex/Lion".
    EXPECT_EQ(save(kPropertyType_Texture, *lion), std::optional<std::string>("Tex/Lion"));

    std::unique_ptr<ZKPropertyValue> const plain(load(kPropertyType_Texture, "Tex/Plain"));
    EXPECT_EQ(save(kPropertyType_Texture, *plain), std::optional<std::string>("Tex/Plain"));

    std::unique_ptr<ZKPropertyValue> const missing(load(kPropertyType_Texture, "Tex/None.tpl"));
    // A texture that is not found still gives a value, holding a null pointer, and the saver then
    // leaves "val" out instead of writing it empty.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->get<ZKURefCountedPtr<IZKRTexture>>());
    EXPECT_EQ(save(kPropertyType_Texture, *missing), std::nullopt);
}

TEST_F(PlainValueXMLTest, EntityHandlesTakeTheCurrentSettingsEntityManager)
{
    FakeSetting setting;
    mSettings.setting = &setting;
    std::unique_ptr<ZKPropertyValue> const handle(load(kPropertyType_EntityHandle, "42"));
    EXPECT_EQ(handle->get<ZKEntityHandle>().getGUID(), 42u);
    // The GUID must come through without a current setting too. Clearing the pointer also stops
    // the fixture from pointing at a local once the test body ends.
    mSettings.setting = nullptr;
    std::unique_ptr<ZKPropertyValue> const orphan(load(kPropertyType_EntityHandle, "43"));
    EXPECT_EQ(orphan->get<ZKEntityHandle>().getGUID(), 43u);
}

TEST_F(PlainValueXMLTest, DeveloperTypesLoadNothing)
{
    // These types do have a loader, or load() could not call it; that loader returns null with or
    // without a "val".
    EXPECT_EQ(load(kPropertyType_DevString, "note"), nullptr);
    EXPECT_EQ(load(kPropertyType_DevPropertyMap, nullptr), nullptr);
}
} // namespace
