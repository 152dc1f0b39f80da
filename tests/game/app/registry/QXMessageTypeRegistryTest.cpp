/*
 * Checks the game's message types after registration: their ids, the payload class of each
 * prototype and the values of messages built from XML. Each test calls registerAll() first,
 * because the ids in QXMessageTypes and the prototypes come from it; the fixture's helpers then
 * read the same global type manager and factory. classOf() turns a message into a payload name,
 * and the last test compares those names with what a text scan of the engine's sources finds where
 * messages are constructed.
 */
#include "game/app/registry/QXMessageTypeRegistry.h"

#include "ai/JVRMsg.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "ui/message/ZKUIMessageVals.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Game ids run from 5000 to 5000 + 261 - 1 = 5260; 5261 is the first id that must stay without a
// name.
constexpr unsigned int kFirstGameId = 5000;
// A new game type raises this count, the last id and one of the payload counts below together.
constexpr unsigned int kGameTypeCount = 261;

class QXMessageTypeRegistryTest : public MessageTest
{
protected:
    // The manager hands out ids by name and the factory keeps the prototypes. Both are global, and
    // nameOf() and make() read the same two objects.
    void registerAll()
    {
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
    }
    static ZKStringToken const& nameOf(unsigned int id)
    {
        // An id nobody registered gives an empty token, which the tests use to find the end of the
        // range.
        return ZKUMessageTypeManager::getMessageTypeManager()->findNameById(id);
    }
    static std::unique_ptr<ZKUMessage> make(unsigned int id)
    {
        // The factory returns a new message that the caller owns, or null for a type without a
        // prototype; the unique_ptr carries both.
        return std::unique_ptr<ZKUMessage>(ZKUMessageFactory::getMessageFactory()->createMessage(id));
    }
    std::unique_ptr<ZKUMessage> make(char const* xml)
    {
        // Builds from an XML element instead: its type attribute names the message, and a val
        // attribute, if there is one, replaces the prototype's value.
        return std::unique_ptr<ZKUMessage>(
            ZKUMessageFactory::getMessageFactory()->createMessage(element(xml)));
    }

    // One object for the whole test, so that calling registerAll() twice repeats the pass on the
    // same registries.
    QXMessageRegistrationManager mRegistries;
};

// The payload class of a prototype; GUID messages are property-map messages, so they go first.
std::string classOf(ZKUMessage const* message)
{
    // A type without a prototype yields null; giving that a name of its own lets the counts and
    // the source check treat it as one more kind.
    if (message == nullptr)
    {
        return "none";
    }
    // Tested after the property map, the 3 GUID types would count as property maps, giving 96 and
    // 0 in place of 93 and 3.
    if (dynamic_cast<ZKUGUIDMessage const*>(message) != nullptr)
    {
        return "GUID";
    }
    // dynamic_cast also accepts classes derived from ZKPropertyMapMessage, so a specialised map
    // message is still named by its base.
    if (dynamic_cast<ZKPropertyMapMessage const*>(message) != nullptr)
    {
        return "property map";
    }
    // From here on typeid asks for the exact class. A class derived from one of these would not
    // match and would fall through to the last line.
    if (typeid(*message) == typeid(ZKUBoolMessage))
    {
        return "bool";
    }
    if (typeid(*message) == typeid(ZKUIntMessage))
    {
        return "int";
    }
    if (typeid(*message) == typeid(ZKUnicodeStringTokenMessage))
    {
        return "wide string token";
    }
    if (typeid(*message) == typeid(ZKUStringTokenMessage))
    {
        return "string token";
    }
    if (typeid(*message) == typeid(ZKUFloatMessage))
    {
        return "float";
    }
    // The exact comparison matters most here: ZKUMessage is the base class, so a dynamic_cast
    // would succeed for each message that reaches this point.
    if (typeid(*message) == typeid(ZKUMessage))
    {
        return "plain";
    }
    // Other classes get whatever name the implementation gives them. kPayloadOfClass uses the same
    // typeid name for ZKUEntityHandleMessage and ZKUIdentifierMessage, so both sides agree
    // whatever that text is.
    return typeid(*message).name();
}

// Ids follow one another, so a type added or dropped shifts those after it. The samples are spread
// over the range to show where: without one type between LoadSetting and AnimalEditorGuiAction,
// 5021 still holds but 5139 becomes 5138.
TEST_F(QXMessageTypeRegistryTest, GameTypesTakeConsecutiveIdsFromTheGameBase)
{
    registerAll();
    struct Case
    {
        char const* name;
        unsigned int id;
    } const cases[] = {{"LoadingNewBackdropThroughPropertyMap", 5000},
                       {"MainBackdropChange", 5006},
                       {"SetDebugGameState", 5007},
                       {"TestImportAnimal", 5018},
                       {"LoadSetting", 5021},
                       {"AnimalEditorGuiAction", 5139},
                       {"ExhibitHubStartChallengeRequest", 5166},
                       {"UIStateTransition", 5217},
                       {"ErrorMessageGUIAction", 5258},
                       {"FamilyTokenLevelReached", 5260}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(typeId(c.name), c.id) << c.name;
    }
    // The same ids seen through the C++ variables. The names need not agree: StartChallengeRequest
    // holds the id registered as "ExhibitHubStartChallengeRequest".
    EXPECT_EQ(QXMessageTypes::LoadingNewBackdropThroughPropertyMap, 5000u);
    EXPECT_EQ(QXMessageTypes::StartChallengeRequest, 5166u);
    EXPECT_EQ(QXMessageTypes::FamilyTokenLevelReached, 5260u);

    // Every id of the range keeps its name: no later layer took a game name away.
    for (unsigned int id = kFirstGameId; id < kFirstGameId + kGameTypeCount; ++id)
    {
        EXPECT_FALSE(nameOf(id).empty()) << id;
    }
    // 5000 + 261 = 5261, one past the last type, so the count is exact and not merely a lower
    // bound.
    EXPECT_TRUE(nameOf(kFirstGameId + kGameTypeCount).empty());
    // The other layers keep their own bases.
    EXPECT_EQ(typeId("TeleportAgent"), 1u);
    EXPECT_EQ(typeId("EntityDirtAmountUpdate"), 4000u);
    // Registration itself must raise no error report either.
    EXPECT_TRUE(mErrors.reports.empty());
}

// Sorts the prototypes of the whole range by payload. The expected counts add up to 261, the 18
// without a prototype included, so 243 types can be built.
TEST_F(QXMessageTypeRegistryTest, PrototypesFixEachTypesPayloadClass)
{
    registerAll();
    std::map<std::string, int> counts;
    for (unsigned int id = kFirstGameId; id < kFirstGameId + kGameTypeCount; ++id)
    {
        std::unique_ptr<ZKUMessage> const message = make(id);
        // Counted before the null check, since null has its own entry, "none".
        ++counts[classOf(message.get())];
        if (message != nullptr)
        {
            // The id must come back too: a prototype stored under another type's id could have the
            // right class and still reach the wrong listeners.
            EXPECT_EQ(message->getTypeId(), id);
        }
    }
    // The maps are compared whole, so a payload kind not listed here fails as well; a type that
    // changes its payload moves two counts.
    std::map<std::string, int> const expected = {
        {"plain", 120}, {"property map", 93}, {"bool", 12}, {"int", 9},  {"wide string token", 3},
        {"GUID", 3},    {"string token", 2},  {"float", 1}, {"none", 18}};
    EXPECT_EQ(counts, expected);

    // The counts cannot notice two types that trade payloads, so single types are pinned as well,
    // at least one for each kind.
    struct Case
    {
        // Bound to the id variables, which registerAll() has already set when this table is built.
        unsigned int const& id;
        char const* payload;
    } const samples[] = {{QXMessageTypes::LoadingNewBackdropThroughPropertyMap, "plain"},
                         {QXMessageTypes::LoadSetting, "property map"},
                         {QXMessageTypes::ChangeStaticParticles, "property map"},
                         {QXMessageTypes::StartChallengeRequest, "property map"},
                         {QXMessageTypes::ExhibitPlayReset, "bool"},
                         {QXMessageTypes::TakePhoto, "int"},
                         {QXMessageTypes::SettingBundleLoaded, "wide string token"},
                         {QXMessageTypes::SetEditedAnimalID, "GUID"},
                         {QXMessageTypes::LocaleSelected, "string token"},
                         {QXMessageTypes::UpdateMagicMomentBlur, "float"},
                         {QXMessageTypes::PhotoTaken, "none"},
                         {QXMessageTypes::SpawnChildBuildItems, "none"}};
    for (Case const& c : samples)
    {
        EXPECT_EQ(classOf(make(c.id).get()), c.payload) << nameOf(c.id).getStr().c_str();
    }
}

// Elements without val show the value held by the prototype, and those with val show that it is
// replaced. EnableExitButton appears both ways: true from its prototype, false from val="false".
TEST_F(QXMessageTypeRegistryTest, MessagesFromDataWithoutValueKeepThePrototypesValue)
{
    registerAll();
    // The defaults differ by type: the first two rows get true and the third false, so a bool
    // without val has no common default.
    struct BoolCase
    {
        char const* xml;
        bool value;
    } const bools[] = {{R"(<M type="EnableExitButton"/>)", true},
                       {R"(<M type="DeactivateWeatherMachine"/>)", true},
                       {R"(<M type="ShowSavingGameMessage"/>)", false},
                       {R"(<M type="EnableExitButton" val="false"/>)", false},
                       {R"(<M type="BlurBackground" val="true"/>)", true}};
    for (BoolCase const& c : bools)
    {
        std::unique_ptr<ZKUMessage> const message = make(c.xml);
        auto const* boolMessage = dynamic_cast<ZKUBoolMessage const*>(message.get());
        // make() may return null, and dynamic_cast of null is null, so this one check covers both
        // a message not built and one of the wrong class.
        ASSERT_NE(boolMessage, nullptr) << c.xml;
        EXPECT_EQ(boolMessage->getValue(), c.value) << c.xml;
    }

    std::unique_ptr<ZKUMessage> const pitch = make(R"(<M type="AdjustLockOnPitch"/>)");
    // Checked with dynamic_cast first, so the unchecked static_cast below cannot read another
    // class's object.
    ASSERT_NE(dynamic_cast<ZKUIntMessage const*>(pitch.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUIntMessage const&>(*pitch).getValue(), 0);
    std::unique_ptr<ZKUMessage> const blur = make(R"(<M type="UpdateMagicMomentBlur"/>)");
    ASSERT_NE(dynamic_cast<ZKUFloatMessage const*>(blur.get()), nullptr);
    EXPECT_EQ(static_cast<ZKUFloatMessage const&>(*blur).getValue(), 0.0f);
    std::unique_ptr<ZKUMessage> const fish = make(R"(<M type="AddToLiveFishPool"/>)");
    ASSERT_NE(dynamic_cast<ZKUGUIDMessage const*>(fish.get()), nullptr);
    // Without a val the GUID stays 0.
    EXPECT_EQ(static_cast<ZKUGUIDMessage const&>(*fish).getGUID(), 0u);

    EXPECT_EQ(make(R"(<M type="PhotoTaken"/>)"), nullptr) << "no prototype, nothing built";
    // Data uses the registered name, while code uses StartChallengeRequest; both must lead to the
    // same id.
    std::unique_ptr<ZKUMessage> const challenge = make(R"(<M type="ExhibitHubStartChallengeRequest"/>)");
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->getTypeId(), QXMessageTypes::StartChallengeRequest);
}

// Registering again must find each name already known. If the second pass handed out new ids,
// FamilyTokenLevelReached would move from 5260 to 5260 + 261 = 5521.
TEST_F(QXMessageTypeRegistryTest, ASecondPassAddsNothing)
{
    registerAll();
    // Copied by value, because registration writes the variable itself.
    unsigned int const lastId = QXMessageTypes::FamilyTokenLevelReached;
    registerAll();
    EXPECT_EQ(QXMessageTypes::FamilyTokenLevelReached, lastId);
    EXPECT_EQ(typeId("LoadingNewBackdropThroughPropertyMap"), kFirstGameId);
    // No name may appear past the old end of the range.
    EXPECT_TRUE(nameOf(kFirstGameId + kGameTypeCount).empty());
    // The prototype must keep both its class and its value of true through the second pass.
    std::unique_ptr<ZKUMessage> const exitButton = make(QXMessageTypes::EnableExitButton);
    ASSERT_NE(dynamic_cast<ZKUBoolMessage const*>(exitButton.get()), nullptr);
    EXPECT_TRUE(static_cast<ZKUBoolMessage const&>(*exitButton).getValue());
}
} // namespace

namespace
{
// A message the engine's code constructs by class around a named type: "ZKAMsg::EarnedHearts".
struct Send
{
    // In classOf()'s words, so it compares directly with a prototype's class.
    std::string payload;
    // The qualified name as the source spells it, used as the key into the test's table.
    std::string type;
    // File name without its directory, for the failure text.
    std::string where;
};

// The payload class name of classOf for each message class the code sends by type name.
std::map<std::string, std::string> const kPayloadOfClass = {
    {"ZKUMessage", "plain"},
    {"ZKPropertyMapMessage", "property map"},
    {"ZKUBoolMessage", "bool"},
    {"ZKUIntMessage", "int"},
    {"ZKUFloatMessage", "float"},
    {"ZKUGUIDMessage", "GUID"},
    {"ZKUStringTokenMessage", "string token"},
    {"ZKUnicodeStringTokenMessage", "wide string token"},
    {"ZKUEntityHandleMessage", typeid(ZKUEntityHandleMessage).name()},
    {"ZKUIdentifierMessage", typeid(ZKUIdentifierMessage).name()}};

// Every construction of one of those classes on a named type in the engine's sources, except a
// derived message's base (after a colon), whose payload is the derived class's.
std::vector<Send> sendsInTheSources()
{
    // Group 1 is the character before the class, if it is a colon, opening bracket, comma or
    // equals sign; group 2 is the message class; group 3 is the qualified type name. In
    // dispatchMessage(ZKUMessage(ZKUMsg::Pause)) they are "(", "ZKUMessage" and "ZKUMsg::Pause".
    // The optional word after the class lets a named variable match too, and both round and curly
    // brackets are accepted. A class whose first argument is not a qualified name, such as a plain
    // id variable, is passed over.
    std::regex const construction(
        R"(([:(,=]?)\s*\b(ZKU(?:Int|Float|Bool|GUID|StringToken|Identifier|EntityHandle)?Message|)"
        R"(ZKUnicodeStringTokenMessage|ZKPropertyMapMessage)(?:\s+\w+)?\s*[({]\s*(\w+::\w+))");
    std::vector<Send> sends;
    // A directory that cannot be opened throws from the iterator, so a wrong path fails the test
    // and does not pass as an empty scan.
    for (auto const& file : std::filesystem::recursive_directory_iterator(std::string(ZK_SOURCE_DIR) + "/src"))
    {
        std::string const extension = file.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
        {
            continue;
        }
        std::ifstream in(file.path());
        // Matching goes line by line, so a send counts when the class and its type name stand on
        // one line.
        for (std::string line; std::getline(in, line);)
        {
            // Most lines name no message class: the pattern is only tried on those that do.
            if (line.find("Message") == std::string::npos || line.find("::") == std::string::npos)
            {
                continue;
            }
            // One line can hold several constructions. The iterator refers to line and to the
            // pattern, so neither may change or go away inside the loop; the default-built end
            // marks that no match is left.
            for (std::sregex_iterator it(line.begin(), line.end(), construction), end; it != end; ++it)
            {
                // A class at the start of a statement has an empty group 1 and is kept.
                if ((*it)[1] != ":")
                {
                    // at() throws for a class the map does not know. The pattern can match ten
                    // classes and the map has the same ten, so a class added to the pattern needs
                    // its entry there too.
                    sends.push_back(
                        {kPayloadOfClass.at((*it)[2]), (*it)[3], file.path().filename().string()});
                }
            }
        }
    }
    return sends;
}
} // namespace

// A listener may trust a type's registered payload: every message the engine sends by type name
// carries the payload its type's prototype has. Types registered without a prototype fix no payload.
TEST_F(QXMessageTypeRegistryTest, EveryMessageTheEngineSendsCarriesItsRegisteredPayload)
{
    registerAll();
    // Links the spelling found in the sources to the id variable, since C++ cannot look up a
    // variable by its name at run time. The pointers are followed when a send is checked, after
    // registerAll() has set the ids. A type the engine newly sends needs a row here, or the loop
    // below stops the test. A key entered twice keeps one row and does not raise size().
    std::map<std::string, unsigned int const*> const types = {
        {"QXMessageTypes::ErrorMessageActivate", &QXMessageTypes::ErrorMessageActivate},
        {"QXMessageTypes::ErrorMessageUpdateContents", &QXMessageTypes::ErrorMessageUpdateContents},
        {"QXMessageTypes::UnloadSettingAndSaveToExit", &QXMessageTypes::UnloadSettingAndSaveToExit},
        {"QXMessageTypes::UnloadingBackdrop", &QXMessageTypes::UnloadingBackdrop},
        {"QXMessageTypes::SettingIsChanging", &QXMessageTypes::SettingIsChanging},
        {"QXMessageTypes::ShowSavingGameMessage", &QXMessageTypes::ShowSavingGameMessage},
        {"QXMessageTypes::ExhibitPlayReset", &QXMessageTypes::ExhibitPlayReset},
        {"ZKAMsg::SettingPlayModeChanged", &ZKAMsg::SettingPlayModeChanged},
        {"ZKAMsg::SettingActivated", &ZKAMsg::SettingActivated},
        {"ZKAMsg::SettingDeactivated", &ZKAMsg::SettingDeactivated},
        {"ZKAMsg::SettingFullyUnloaded", &ZKAMsg::SettingFullyUnloaded},
        {"ZKAMsg::SettingFullyLoaded", &ZKAMsg::SettingFullyLoaded},
        {"ZKAMsg::StartStory", &ZKAMsg::StartStory},
        {"ZKAMsg::StopGameSimulation", &ZKAMsg::StopGameSimulation},
        {"ZKAMsg::AboutToSaveEntities", &ZKAMsg::AboutToSaveEntities},
        {"ZKAMsg::AutoTrackingEnded", &ZKAMsg::AutoTrackingEnded},
        {"ZKAMsg::AutoTrackingStarted", &ZKAMsg::AutoTrackingStarted},
        {"ZKAMsg::ResetCameraController", &ZKAMsg::ResetCameraController},
        {"ZKAMsg::MagicMomentCameraFinished", &ZKAMsg::MagicMomentCameraFinished},
        {"QXMessageTypes::UpdateMagicMomentBlur", &QXMessageTypes::UpdateMagicMomentBlur},
        {"QXMessageTypes::CameraZoomedIn", &QXMessageTypes::CameraZoomedIn},
        {"QXMessageTypes::CameraZoomedOut", &QXMessageTypes::CameraZoomedOut},
        {"ZKAMsg::AddResourceBundle", &ZKAMsg::AddResourceBundle},
        {"ZKAMsg::BlockUntilResourceBundleLoaded", &ZKAMsg::BlockUntilResourceBundleLoaded},
        {"ZKAMsg::EarnedHearts", &ZKAMsg::EarnedHearts},
        {"ZKAMsg::EntityAddedToWorld", &ZKAMsg::EntityAddedToWorld},
        {"ZKAMsg::EntityDirtAmountUpdate", &ZKAMsg::EntityDirtAmountUpdate},
        {"ZKAMsg::EntityGivenSymptoms", &ZKAMsg::EntityGivenSymptoms},
        {"ZKAMsg::EntityRemovedFromWorld", &ZKAMsg::EntityRemovedFromWorld},
        {"ZKAMsg::ForceMagicMoment", &ZKAMsg::ForceMagicMoment},
        {"ZKAMsg::GoBackLocomotionTriggered", &ZKAMsg::GoBackLocomotionTriggered},
        {"ZKAMsg::GoToStoryState", &ZKAMsg::GoToStoryState},
        {"ZKAMsg::InitializeGUICursors", &ZKAMsg::InitializeGUICursors},
        {"ZKAMsg::InputGainedFocus", &ZKAMsg::InputGainedFocus},
        {"ZKAMsg::InputLostFocus", &ZKAMsg::InputLostFocus},
        {"ZKAMsg::LogLoadedResourceBundles", &ZKAMsg::LogLoadedResourceBundles},
        {"ZKAMsg::PlaceBuildItem", &ZKAMsg::PlaceBuildItem},
        {"ZKAMsg::RemoveResourceBundle", &ZKAMsg::RemoveResourceBundle},
        {"ZKAMsg::RemoveSpawnedEntity", &ZKAMsg::RemoveSpawnedEntity},
        {"ZKAMsg::RenderEntitySelectionGraphics", &ZKAMsg::RenderEntitySelectionGraphics},
        {"ZKAMsg::SendBehaviorEvent", &ZKAMsg::SendBehaviorEvent},
        {"ZKAMsg::SendDirectedMessageByEntityName", &ZKAMsg::SendDirectedMessageByEntityName},
        {"ZKAMsg::SetInputMode", &ZKAMsg::SetInputMode},
        {"ZKAMsg::SetInteractionMode", &ZKAMsg::SetInteractionMode},
        {"ZKAMsg::ShowTextPopUp", &ZKAMsg::ShowTextPopUp},
        {"ZKAMsg::StartGameSimulation", &ZKAMsg::StartGameSimulation},
        {"ZKAMsg::SwitchToMagicMomentCamera", &ZKAMsg::SwitchToMagicMomentCamera},
        {"ZKAMsg::UncachedFileLoadedFromDisk", &ZKAMsg::UncachedFileLoadedFromDisk},
        {"ZKAMsg::UnlockEvent", &ZKAMsg::UnlockEvent},
        {"ZKUIMessageVals::PushCursor", &ZKUIMessageVals::PushCursor},
        {"ZKUMsg::CleanStringTokenLimbo", &ZKUMsg::CleanStringTokenLimbo},
        {"ZKUMsg::EndStartupPhase", &ZKUMsg::EndStartupPhase},
        {"ZKUMsg::EntityCollidesWithWaterVolume", &ZKUMsg::EntityCollidesWithWaterVolume},
        {"ZKUMsg::GainedAppFocus", &ZKUMsg::GainedAppFocus},
        {"ZKUMsg::HomeButtonMenuActivation", &ZKUMsg::HomeButtonMenuActivation},
        {"ZKUMsg::HomeButtonPressed", &ZKUMsg::HomeButtonPressed},
        {"ZKUMsg::IncomingObject", &ZKUMsg::IncomingObject},
        {"ZKUMsg::LostAppFocus", &ZKUMsg::LostAppFocus},
        {"ZKUMsg::MovieNowOver", &ZKUMsg::MovieNowOver},
        {"ZKUMsg::Pause", &ZKUMsg::Pause},
        {"ZKUMsg::PlaySoundFromEntityData", &ZKUMsg::PlaySoundFromEntityData},
        {"ZKUMsg::PlayUISound", &ZKUMsg::PlayUISound},
        {"ZKUMsg::SetInputConfiguration", &ZKUMsg::SetInputConfiguration},
        {"ZKUMsg::SoundBanksPrecached", &ZKUMsg::SoundBanksPrecached},
        {"ZKUMsg::SoundFinishedPlaying", &ZKUMsg::SoundFinishedPlaying},
        {"ZKUMsg::StopMovie", &ZKUMsg::StopMovie},
        {"ZKUMsg::ToggleFullscreen", &ZKUMsg::ToggleFullscreen},
        {"ZKUMsg::UnPause", &ZKUMsg::UnPause},
        {"JVRMsg::EntityLookingAtMe", &JVRMsg::EntityLookingAtMe},
        {"JVRMsg::EntityNotLookingAtMe", &JVRMsg::EntityNotLookingAtMe},
        {"ZKAMsg::InterruptEntityInteraction", &ZKAMsg::InterruptEntityInteraction},
        {"ZKAMsg::AddToEntityDirtLevel", &ZKAMsg::AddToEntityDirtLevel},
        {"ZKAMsg::SubtractFromEntityDirtLevel", &ZKAMsg::SubtractFromEntityDirtLevel},
        {"ZKAMsg::AttentionEventGenerated", &ZKAMsg::AttentionEventGenerated},
        {"JVRMsg::FavoriteDiscovered", &JVRMsg::FavoriteDiscovered},
        {"JVRMsg::TopNeedIsCritical", &JVRMsg::TopNeedIsCritical},
        {"JVRMsg::AtMaxTrust", &JVRMsg::AtMaxTrust},
        {"ZKUMsg::AttachmentCleanup", &ZKUMsg::AttachmentCleanup},
        {"ZKAMsg::TriggerReaction", &ZKAMsg::TriggerReaction},
        {"QXMessageTypes::CreateGameFilesNow", &QXMessageTypes::CreateGameFilesNow},
        {"QXMessageTypes::ErrorMessageDeactivate", &QXMessageTypes::ErrorMessageDeactivate},
        {"ZKAMsg::EnterZoo", &ZKAMsg::EnterZoo},
        {"ZKAMsg::SendDelayedMessage", &ZKAMsg::SendDelayedMessage},
        {"ZKUMsg::PostGenerate", &ZKUMsg::PostGenerate},
        {"QXMessageTypes::LoadSavedUserSettings", &QXMessageTypes::LoadSavedUserSettings},
        {"ZKAMsg::TrackedBehavior", &ZKAMsg::TrackedBehavior},
        {"ZKUIMessageVals::PopCursor", &ZKUIMessageVals::PopCursor},
        {"ZKAMsg::SetCursorOpacity", &ZKAMsg::SetCursorOpacity},
        {"ZKAMsg::PartialRouteComplete", &ZKAMsg::PartialRouteComplete},
        {"QXMessageTypes::TakePhoto", &QXMessageTypes::TakePhoto},
        {"QXMessageTypes::ShowExhibitPlay", &QXMessageTypes::ShowExhibitPlay},
        {"QXMessageTypes::PhotoFreezeEnded", &QXMessageTypes::PhotoFreezeEnded},
        {"QXMessageTypes::HideExhibitPlay", &QXMessageTypes::HideExhibitPlay},
        {"ZKUIMessageVals::PlayCursorAnimation", &ZKUIMessageVals::PlayCursorAnimation},
        {"QXMessageTypes::PhotoTaken", &QXMessageTypes::PhotoTaken},
        {"QXMessageTypes::PhotoFailed", &QXMessageTypes::PhotoFailed},
        {"ZKAMsg::RevertFromSnapshotMode", &ZKAMsg::RevertFromSnapshotMode},
        {"ZKAMsg::SwitchToSnapshotThumbnailMode", &ZKAMsg::SwitchToSnapshotThumbnailMode},
        {"ZKAMsg::EntityOffered", &ZKAMsg::EntityOffered},
        {"ZKAMsg::EndEntityInteraction", &ZKAMsg::EndEntityInteraction},
        {"ZKAMsg::EatingFood", &ZKAMsg::EatingFood},
        {"JVRMsg::ThrowItem", &JVRMsg::ThrowItem},
        {"JVRMsg::TouchWorld", &JVRMsg::TouchWorld},
        {"ZKAMsg::PettingCycleComplete", &ZKAMsg::PettingCycleComplete},
        {"JVRMsg::PlayerIsInteractingWithEntity", &JVRMsg::PlayerIsInteractingWithEntity},
        {"JVRMsg::PlayerTouchAtZone", &JVRMsg::PlayerTouchAtZone},
        {"JVRMsg::AdjustNeed", &JVRMsg::AdjustNeed},
        {"ZKUMsg::ApproachingTerrtainVertDown", &ZKUMsg::ApproachingTerrtainVertDown},
        {"JVRMsg::EntityIsClean", &JVRMsg::EntityIsClean},
        {"ZKAMsg::DirtRemovedFromAnimal", &ZKAMsg::DirtRemovedFromAnimal},
        {"JVRMsg::ScannerActivated", &JVRMsg::ScannerActivated},
        {"JVRMsg::ScannerDeactivated", &JVRMsg::ScannerDeactivated},
        {"ZKAMsg::SymptomCured", &ZKAMsg::SymptomCured},
        {"ZKUMsg::ParticleStopEvent", &ZKUMsg::ParticleStopEvent},
        {"ZKUMsg::TriggerGlobalSoundEvent", &ZKUMsg::TriggerGlobalSoundEvent},
        {"QXMessageTypes::UIStateTransition", &QXMessageTypes::UIStateTransition},
        {"QXMessageTypes::ActivateZooHubScreen", &QXMessageTypes::ActivateZooHubScreen},
        {"QXMessageTypes::ActivateLoadingScreen", &QXMessageTypes::ActivateLoadingScreen},
        {"QXMessageTypes::ShowLoadingHint", &QXMessageTypes::ShowLoadingHint},
        {"QXMessageTypes::LoadSetting", &QXMessageTypes::LoadSetting},
        {"ZKAMsg::StopStory", &ZKAMsg::StopStory},
        {"QXMessageTypes::UpdateExhibitRankUI", &QXMessageTypes::UpdateExhibitRankUI},
        {"ZKUMsg::ObjectPickedUp", &ZKUMsg::ObjectPickedUp},
        {"ZKUMsg::ObjectPutDown", &ZKUMsg::ObjectPutDown},
        {"ZKAMsg::EntityBeingHeld", &ZKAMsg::EntityBeingHeld},
        {"ZKAMsg::TakeEntityOffCursor", &ZKAMsg::TakeEntityOffCursor},
        {"ZKAMsg::ReleaseAttachments", &ZKAMsg::ReleaseAttachments},
        {"ZKAMsg::StartAutoTracking", &ZKAMsg::StartAutoTracking},
        {"ZKAMsg::StopAutoTracking", &ZKAMsg::StopAutoTracking},
        {"ZKUMsg::RegisterParticleSystem", &ZKUMsg::RegisterParticleSystem},
        {"ZKUMsg::UnregisterParticleSystem", &ZKUMsg::UnregisterParticleSystem},
        {"QXMessageTypes::BuildNextMatchingItem", &QXMessageTypes::BuildNextMatchingItem},
        {"QXMessageTypes::BubbleBlown", &QXMessageTypes::BubbleBlown},
        {"QXMessageTypes::TouchEnded", &QXMessageTypes::TouchEnded},
        {"JVRMsg::BottleActivated", &JVRMsg::BottleActivated},
        {"JVRMsg::BottleDeactivated", &JVRMsg::BottleDeactivated},
        {"ZKAMsg::PrepareSaveData", &ZKAMsg::PrepareSaveData},
        {"ZKAMsg::EnableAllBehaviorEvents", &ZKAMsg::EnableAllBehaviorEvents},
        {"ZKAMsg::AdjustCameraScaleFactor", &ZKAMsg::AdjustCameraScaleFactor},
        {"ZKAMsg::DeactivateMusicPackage", &ZKAMsg::DeactivateMusicPackage},
        {"QXMessageTypes::ShowHintScreen", &QXMessageTypes::ShowHintScreen},
        {"QXMessageTypes::BuildModeQuit", &QXMessageTypes::BuildModeQuit},
        {"ZKAMsg::SwapInputModes", &ZKAMsg::SwapInputModes},
        {"QXMessageTypes::SpawnChildBuildItems", &QXMessageTypes::SpawnChildBuildItems},
        {"JVRMsg::EntityBuilt", &JVRMsg::EntityBuilt},
        {"ZKAMsg::NavRepChanged", &ZKAMsg::NavRepChanged},
        {"QXMessageTypes::BuildCycledToNothing", &QXMessageTypes::BuildCycledToNothing},
        {"ZKAMsg::SetExclusiveInputMode", &ZKAMsg::SetExclusiveInputMode},
        {"QXMessageTypes::ActivateAnimalInfoScreen", &QXMessageTypes::ActivateAnimalInfoScreen},
        {"QXMessageTypes::SetAnimalReEditID", &QXMessageTypes::SetAnimalReEditID},
        {"QXMessageTypes::ActivateAnimalEditor", &QXMessageTypes::ActivateAnimalEditor},
        {"QXMessageTypes::ActivateTutorialHubScreen", &QXMessageTypes::ActivateTutorialHubScreen},
        {"QXMessageTypes::ShowZooStats", &QXMessageTypes::ShowZooStats},
        {"QXMessageTypes::ActivateFamilyHubScreen", &QXMessageTypes::ActivateFamilyHubScreen},
        {"QXMessageTypes::ActivateAnimalGalleryScreen", &QXMessageTypes::ActivateAnimalGalleryScreen},
        {"QXMessageTypes::BuildNextItemInSlot", &QXMessageTypes::BuildNextItemInSlot},
        {"QXMessageTypes::BuildSpecificItemInSlot", &QXMessageTypes::BuildSpecificItemInSlot},
        {"QXMessageTypes::EnableVelocityEffects", &QXMessageTypes::EnableVelocityEffects},
        {"QXMessageTypes::ErrorMessageResponse", &QXMessageTypes::ErrorMessageResponse},
        {"ZKAMsg::CycleAllBuildSlots", &ZKAMsg::CycleAllBuildSlots},
        {"QXMessageTypes::ShowAllAchievements", &QXMessageTypes::ShowAllAchievements},
        {"QXMessageTypes::EarnedStars", &QXMessageTypes::EarnedStars},
        {"ZKAMsg::EarnedTokens", &ZKAMsg::EarnedTokens},
        {"QXMessageTypes::ProhibitPauseMenu", &QXMessageTypes::ProhibitPauseMenu},
        {"QXMessageTypes::ActivateKeeperPromotionDialog", &QXMessageTypes::ActivateKeeperPromotionDialog},
        {"QXMessageTypes::ActivateAchievementBrowserScreen", &QXMessageTypes::ActivateAchievementBrowserScreen},
        {"QXMessageTypes::SetTemplateID", &QXMessageTypes::SetTemplateID},
        {"ZKAMsg::TriggerBouncyScale", &ZKAMsg::TriggerBouncyScale},
        {"QXMessageTypes::ActivateAnimalImportScreen", &QXMessageTypes::ActivateAnimalImportScreen},
        {"QXMessageTypes::SetAnimalInSlot", &QXMessageTypes::SetAnimalInSlot},
        {"QXMessageTypes::ActivateExhibitHubScreen", &QXMessageTypes::ActivateExhibitHubScreen},
        {"JVRMsg::EntityBuiltOn", &JVRMsg::EntityBuiltOn},
        {"QXMessageTypes::SoundImpact", &QXMessageTypes::SoundImpact}};
    std::vector<Send> const sends = sendsInTheSources();
    // Without this an empty scan would pass, as the loop below would have nothing to check. The
    // bound assumes one send or more for each row of the table.
    EXPECT_GE(sends.size(), types.size()) << "the sources were read";
    int checked = 0;
    for (Send const& send : sends)
    {
        auto const type = types.find(send.type);
        // ASSERT and not EXPECT, because the next line follows type->second, which end() does not
        // have.
        ASSERT_NE(type, types.end()) << send.type << " (" << send.where << ") is missing from this table";
        // Builds the message afresh from its id and names it with classOf(), so both strings come
        // from the same vocabulary.
        std::string const registered = classOf(make(*type->second).get());
        // PhotoTaken, for one, has no prototype and so nothing to compare with; such sends are not
        // counted either.
        if (registered != "none")
        {
            EXPECT_EQ(send.payload, registered) << send.type << " in " << send.where;
            ++checked;
        }
    }
    // Guards against the other empty success: if each type came back as "none", no comparison
    // above would run.
    EXPECT_GT(checked, 10) << "most sent types have a prototype";
}
