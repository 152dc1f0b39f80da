/*
 * Checks that the string tables of a setting are cached when it is activated and removed when it
 * is deactivated. The tables object listens on the bus, asks the setting fetcher for the current
 * setting and its table configuration, and passes file names to the localizer. Here the fetcher
 * and localizer are fakes: the first returns maps that a test can swap between messages, the
 * second writes a log. The order of log entries is therefore the main evidence, with the error
 * handler showing failed loads.
 */
#include "resource/setting/ZKASettingStringTables.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/GameAppTestSupport.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "support/RecordingErrorHandler.h"
#include "ui/IZKUITextLocalizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Logs the tables it is asked to cache and remove.
class ZKASettingStringTablesTestLocalizer : public IZKUITextLocalizer
{
public:
    bool translateText(ZKUnicodeString const&, ZKUnicodeString&) const override { return false; }
    // The sign in front of the name puts adding and removing into one log, so that their order can
    // be compared too.
    void cacheLocalizedStringsFromFile(ZKUnicodeString const& file) override { log.push_back("+" + narrow(file)); }
    void removeLocalizedStringsFromFile(ZKUnicodeString const& file) override { log.push_back("-" + narrow(file)); }
    std::vector<std::string> log;

private:
    // Cuts each UTF-16 unit down to a char, which is enough for the plain ASCII names used here.
    static std::string narrow(ZKUnicodeString const& text) { return std::string(text.c_str(), text.c_str() + text.length()); }
};

// The current setting's map and the string-table configuration it refers to.
class ZKASettingStringTablesTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return setting; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const override
    {
        // Answers for the localized-text key alone. The resource name stored in the setting is not
        // looked at, so a test controls the outcome through the tables member.
        return key == kGUILocalizedTextResourceToken ? tables : nullptr;
    }
    bool isNursery() const override { return false; }

    ZKURefCountedConstPtr<IZKPropertyMap> setting;
    ZKURefCountedConstPtr<IZKPropertyMap> tables;
};

class ZKASettingStringTablesTest : public GameAppBusTest
{
protected:
    // A setting naming a configuration of the given files.
    void nameTables(std::vector<char16_t const*> const& files)
    {
        // Makes new maps instead of changing the earlier ones, so a second call acts like a move
        // to another setting. Nothing is sent to the tables object, which learns of the change at
        // its next message.
        ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
        setting->setProperty(kGUILocalizedTextResourceToken, ZKUResourceName(u"Config/Tables.xml"), kAllocBucketGeneral);
        mSetting.setting = setting;
        ZKURefCountedPtr<IZKPropertyMap> const tables = newMap();
        ZKURefCountedPtr<IZKPropertyVector> const list =
            ZKAPropertyMapList::setNewList(*tables, kGUILocalizedTextFileListToken, kAllocBucketGeneral);
        for (char16_t const* file : files)
        {
            list->addProperty(kPropertyType_unicodestring, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                               kAllocBucketGeneral, ZKUnicodeString(file)));
        }
        mSetting.tables = tables;
    }
    void send(unsigned int type) { mBus.dispatchMessage(ZKUMessage(type)); }

    ZKASettingStringTablesTestLocalizer mLocalizer;
    ZKASettingStringTablesTestSetting mSetting;
    RecordingErrorHandler mErrors;
    // Declared last because it takes references to the localizer, the setting and the error
    // handler, which have to exist first and be destroyed after it.
    ZKASettingStringTables mTables{mBus, mLocalizer, mSetting, mErrors};
};

TEST_F(ZKASettingStringTablesTest, TablesComeWithTheActivationAndGoWithTheDeactivation)
{
    send(ZKAMsg::SettingDeactivated);
    EXPECT_TRUE(mLocalizer.log.empty()) << "nothing was added yet";
    nameTables({u"A.uistr", u"B.uistr"});
    send(ZKAMsg::SettingActivated);
    // The next setting's tables do not stand for the ones added.
    nameTables({u"C.uistr"});
    send(ZKAMsg::SettingDeactivated);
    // The first deactivation emptied the list of added tables, so this one must log nothing.
    send(ZKAMsg::SettingDeactivated);
    EXPECT_EQ(mLocalizer.log, (std::vector<std::string>{"+A.uistr", "+B.uistr", "-A.uistr", "-B.uistr"}));

    // An activation without a deactivation between does not leave the earlier tables behind.
    mLocalizer.log.clear();
    send(ZKAMsg::SettingActivated);
    // The second activation first removes C and then adds it again, giving +C, -C, +C. Without the
    // removal the log would hold two additions for one later removal.
    send(ZKAMsg::SettingActivated);
    EXPECT_EQ(mLocalizer.log, (std::vector<std::string>{"+C.uistr", "-C.uistr", "+C.uistr"}));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKASettingStringTablesTest, TablesThatDoNotLoadAreReportedAndASettingWithoutTablesAddsNone)
{
    // The setting exists but names no table configuration. That is a normal case and must stay
    // silent.
    mSetting.setting = newMap();
    send(ZKAMsg::SettingActivated);
    EXPECT_TRUE(mErrors.reports.empty());

    nameTables({u"A.uistr"});
    // Now the setting names a configuration that the fetcher cannot deliver. This is an error: it
    // is reported once, and the deactivation that follows has nothing to remove.
    mSetting.tables = nullptr;
    send(ZKAMsg::SettingActivated);
    send(ZKAMsg::SettingDeactivated);
    EXPECT_TRUE(mLocalizer.log.empty());
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("GUILocalizedTextResource"), std::string::npos);
}
