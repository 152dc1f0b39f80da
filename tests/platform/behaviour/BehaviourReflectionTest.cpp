/*
 * Describes a small class by hand in constant reflection tables, then reads everything back
 * through hkClass. The tables refer to each other by address: enum items feed an enum, which a
 * member points to, and the class gathers members, enums, defaults and attributes. Counts and
 * offsets are passed separately, so they must be changed together with the tables. The second test
 * registers the same class record for a real generator type and looks it up from an instance.
 */
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbRoleAttribute.h"
#include "behaviour/hkbStateMachine.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkClassEnum.h"
#include "physkit/hkCustomAttributes.h"
#include "physkit/hkDescriptionAttribute.h"
#include "physkit/hkRangeRealAttribute.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
// A record of a base with one member and a class below it with three: a mode enumeration (default
// looping), a speed with a range (default 1) and run-time state (no default, never stored).
struct BehaviourReflectionRecord
{
    // The base's member lies in the same flat struct as the others. This keeps the struct
    // standard-layout, which offsetof relies on.
    hkInt32 m_userData;
    hkInt8 m_mode;
    hkReal m_speed;
    hkReal m_localTime;
};

constexpr hkClassEnum::Item kBehaviourReflectionModes[] = {{0, "MODE_SINGLE_PLAY"}, {1, "MODE_LOOPING"}};
// The 2 is the number of items above and has to follow that table.
constexpr hkClassEnum kBehaviourReflectionEnums[] = {{"PlaybackMode", kBehaviourReflectionModes, 2}};
constexpr hkRangeRealAttribute kBehaviourReflectionSpeedRange = {-10.0f, 10.0f, 0.0f, 2.0f};
constexpr hkbRoleAttribute kBehaviourReflectionTimeRole = {hkbRoleAttribute::ROLE_TIME, hkbRoleAttribute::FLAG_NONE};
// Each attribute is a name with an untyped pointer, so a reader must cast to the type that belongs
// to that name.
constexpr hkCustomAttributes::Attribute kBehaviourReflectionSpeedAttributes[] = {
    {"hk.RangeRealAttribute", &kBehaviourReflectionSpeedRange}, {"hkb.RoleAttribute", &kBehaviourReflectionTimeRole}};
constexpr hkCustomAttributes kBehaviourReflectionSpeed = {kBehaviourReflectionSpeedAttributes, 2};
constexpr hkDescriptionAttribute kBehaviourReflectionDescription = {"Plays a clip."};
constexpr hkCustomAttributes::Attribute kBehaviourReflectionClassAttributes[] = {
    {"hk.Description", &kBehaviourReflectionDescription}};
constexpr hkCustomAttributes kBehaviourReflectionClassAttributeList = {kBehaviourReflectionClassAttributes, 1};

using M = hkClassMember;
constexpr hkClassMember kBehaviourReflectionBaseMembers[] = {
    {"userData", nullptr, M::TYPE_INT32, M::TYPE_VOID, offsetof(BehaviourReflectionRecord, m_userData)}};
// The size of 4 is the single hkInt32. The base passes no defaults and no vtable flag, and the
// test checks both.
constexpr hkClass kBehaviourReflectionBase("BehaviourReflectionBase", nullptr, 4, kBehaviourReflectionBaseMembers, 1);
// The order matters, because the default offsets below follow it. "mode" gives its storage type,
// INT8, next to ENUM because the field is an hkInt8.
constexpr hkClassMember kBehaviourReflectionMembers[] = {
    {"mode", nullptr, M::TYPE_ENUM, M::TYPE_INT8, offsetof(BehaviourReflectionRecord, m_mode), 0,
     &kBehaviourReflectionEnums[0]},
    {"speed", nullptr, M::TYPE_REAL, M::TYPE_VOID, offsetof(BehaviourReflectionRecord, m_speed), 0, nullptr,
     &kBehaviourReflectionSpeed},
    {"localTime", nullptr, M::TYPE_REAL, M::TYPE_VOID, offsetof(BehaviourReflectionRecord, m_localTime),
     M::SERIALIZE_IGNORED},
};
// Holds only the members that have a default. Its layout is its own, so its offsets are not those
// of the record.
struct BehaviourReflectionDefaults
{
    hkInt8 m_mode;
    hkReal m_speed;
};
constexpr BehaviourReflectionDefaults kBehaviourReflectionDefaults = {1, 1.0f};
// One entry for each member of the derived class, in the same order; -1 says that localTime has no
// default.
constexpr int kBehaviourReflectionDefaultOffsets[] = {offsetof(BehaviourReflectionDefaults, m_mode),
                                                      offsetof(BehaviourReflectionDefaults, m_speed), -1};
// The 3 and the 1 count the members and the enums in their tables. The closing true is what
// hasVtable reports.
constexpr hkClass kBehaviourReflectionClass("BehaviourReflectionClip", &kBehaviourReflectionBase,
                                            sizeof(BehaviourReflectionRecord), kBehaviourReflectionMembers, 3, 0, 0,
                                            kBehaviourReflectionEnums, 1, &kBehaviourReflectionDefaults,
                                            kBehaviourReflectionDefaultOffsets,
                                            &kBehaviourReflectionClassAttributeList, true);
} // namespace

TEST(BehaviourReflectionTest, RecordsGiveMembersEnumsDefaultsAndAttributes)
{
    hkClass const& klass = kBehaviourReflectionClass;
    // One inherited member and three of its own. getMember counts from the base, so userData is 0
    // and localTime is 3, while getDeclaredMember starts at the class's own: mode is 1 in the
    // first and 0 in the second.
    ASSERT_EQ(klass.getNumMembers(), 4);
    EXPECT_STREQ(klass.getMember(0).getName(), "userData");
    EXPECT_STREQ(klass.getMember(3).getName(), "localTime");
    // Comparing addresses shows that the lookup reaches the parent and returns the table entry
    // itself.
    EXPECT_EQ(klass.getMemberByNameIncludingParents("userData"), &kBehaviourReflectionBaseMembers[0]);
    EXPECT_EQ(klass.getMemberByNameIncludingParents("nothing"), nullptr);
    // The question is whether the left class is the right one or an ancestor of it, so a class
    // counts as its own superclass.
    EXPECT_TRUE(kBehaviourReflectionBase.isSuperClass(klass));
    EXPECT_TRUE(klass.isSuperClass(klass));
    EXPECT_FALSE(klass.isSuperClass(kBehaviourReflectionBase));
    EXPECT_TRUE(klass.hasVtable());
    EXPECT_FALSE(kBehaviourReflectionBase.hasVtable());

    // Starts at a value that no item has, so the 1 read below must come from the lookup.
    int value = -1;
    char const* name = nullptr;
    hkClassEnum const* modes = klass.getDeclaredMember(0).getEnumClass();
    ASSERT_EQ(modes, klass.getDeclaredEnumByName("PlaybackMode"));
    EXPECT_TRUE(modes->getValueOfName("MODE_LOOPING", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(modes->getValueOfName("MODE_PING_PONG", value));
    EXPECT_TRUE(modes->getNameOfValue(0, name));
    EXPECT_STREQ(name, "MODE_SINGLE_PLAY");

    // Defaults come back as untyped pointers, so the cast must match the member's storage: hkInt8
    // for mode, hkReal for speed.
    EXPECT_EQ(*static_cast<hkInt8 const*>(klass.getDeclaredDefault(0)), 1);
    EXPECT_FLOAT_EQ(*static_cast<hkReal const*>(klass.getDeclaredDefault(1)), 1.0f);
    // Null covers both ways of having no default: an offset of -1, and a class without a defaults
    // table.
    EXPECT_EQ(klass.getDeclaredDefault(2), nullptr);
    EXPECT_EQ(kBehaviourReflectionBase.getDeclaredDefault(0), nullptr);
    EXPECT_EQ(klass.getDeclaredMember(2).getFlags() & M::SERIALIZE_IGNORED, M::SERIALIZE_IGNORED);

    auto const* range = static_cast<hkRangeRealAttribute const*>(
        klass.getDeclaredMember(1).getAttributes()->getAttribute("hk.RangeRealAttribute"));
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->m_softmax, 2.0f);
    auto const* role = static_cast<hkbRoleAttribute const*>(
        klass.getDeclaredMember(1).getAttributes()->getAttribute("hkb.RoleAttribute"));
    EXPECT_EQ(role->m_role, hkbRoleAttribute::ROLE_TIME);
    // The description belongs to the class, and a member's list does not fall back on it.
    EXPECT_EQ(klass.getDeclaredMember(1).getAttributes()->getAttribute("hk.Description"), nullptr);
    EXPECT_STREQ(static_cast<hkDescriptionAttribute const*>(klass.getAttributes()->getAttribute("hk.Description"))->m_string,
                 "Plays a clip.");
}

TEST(BehaviourReflectionTest, RegistryFindsTheClassOfAnInstanceByItsExactClass)
{
    hkBuiltinTypeRegistry& registry = hkBuiltinTypeRegistry::getInstance();
    // The registry is a single shared instance, so the entry outlives this test. The record does
    // not describe the clip generator's real layout; only its address is compared.
    registry.addInstanceClass(typeid(hkbClipGenerator), &kBehaviourReflectionClass);
    hkbClipGenerator clip;
    hkbStateMachine machine;
    EXPECT_EQ(registry.getClassOfInstance(clip), &kBehaviourReflectionClass);
    // The state machine is a generator too, but its own class was not registered, so it gets null.
    EXPECT_EQ(registry.getClassOfInstance(machine), nullptr);
}
