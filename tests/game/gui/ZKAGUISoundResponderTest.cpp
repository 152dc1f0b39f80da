/*
 * Feeds a GUI sound responder action messages over the test bus and compares what it plays with an
 * expected list. The configuration is built in memory as property maps and stored under the path
 * the responder reads, so it must be in place before the responder is constructed. A recording
 * sound manager then takes the place of real playback.
 */
#include "sound/ZKAGUISoundResponder.h"

#include "core/string/ZKIdentifier.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "game/app/GameAppTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/ZKSoundMgrNull.h"
#include "ui/CursorTestSupport.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class PlayedSounds : public ZKSoundMgrNull
{
public:
    explicit PlayedSounds(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    void play2DSound(ZKStringToken const& name, bool renderNow) override
    {
        // The suffix records the flag, so one string comparison checks both the sound's name and
        // that it was asked for at once.
        played.push_back(std::string(name.getStr().c_str()) + (renderNow ? " now" : ""));
    }
    std::vector<std::string> played;
};

class ZKAGUISoundResponderTest : public GameAppBusTest
{
protected:
    // A configuration of rows {action, sound}; a null action or sound leaves that key out.
    void configure(std::vector<std::pair<char const*, char const*>> const& rows)
    {
        ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (auto const& [action, sound] : rows)
        {
            ZKURefCountedPtr<IZKPropertyMap> const row = newMap();
            if (action != nullptr)
                row->setProperty(kGUISoundActionToken, ZKIdentifier(ZKStringToken(action)), kAllocBucketGeneral);
            if (sound != nullptr)
                row->setProperty(kSoundNameToken, ZKStringToken(sound), kAllocBucketGeneral);
            // A map has to be wrapped in a property value before the list can hold it.
            list->addProperty(kPropertyType_propertymap,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, row));
        }
        file->setProperty(kGUIActionSoundResponseListToken, list, kAllocBucketGeneral);
        mFiles.files[u"Config/UI/GUISoundResponseConfig.xml"] = file;
    }
    void respond(char const* action)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (action != nullptr)
            map->setProperty(kGUISoundActionToken, ZKIdentifier(ZKStringToken(action)), kAllocBucketGeneral);
        // With a null action the message still goes out, carrying an empty map.
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::GUIActionSoundResponse, map));
    }

    // The sound manager takes a reference to this generator, so it must be declared first.
    ZKUGUIDGenerator mGUIDs{0};
    PlayedSounds mSound{mGUIDs};
    CursorTestMaps mFiles;
};
} // namespace

// Each action plays its row's sound at once; a later row for an action wins, an empty name silences
// it, and unmapped actions, messages without an action and a missing file play nothing.
TEST_F(ZKAGUISoundResponderTest, ActionsPlayTheirLastRowsSound)
{
    configure({{"Select", "Play_UI_Click"}, {"Back", "Play_UI_Click"}, {"Back", "Play_UI_Chime"},
               {"Hover", "Play_UI_Click"}, {"Hover", ""}, {"Nameless", nullptr}});
    ZKAGUISoundResponder const responder(mBus, mSound, mFiles);
    // Six rows name four different actions: the repeats of Back and Hover collapse, and Nameless
    // counts although it has no sound.
    EXPECT_EQ(responder.getActionCount(), 4u);
    for (char const* action : {"Select", "Back", "Hover", "Nameless", "Unmapped", static_cast<char const*>(nullptr)})
        respond(action);
    // Six messages give two sounds: Select its click and Back the chime of its second row.
    EXPECT_EQ(mSound.played, (std::vector<std::string>{"Play_UI_Click now", "Play_UI_Chime now"}));

    mFiles.files.clear();
    mSound.played.clear();
    ZKAGUISoundResponder const withoutFile(mBus, mSound, mFiles);
    EXPECT_EQ(withoutFile.getActionCount(), 0u);
}
