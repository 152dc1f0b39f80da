/*
 * Gives the UI message types their ids and hands the factory a prototype for each. One table ties
 * names to the variables that receive the ids; the other ties those variables to a payload kind
 * and a bucket. Registration has to run before the factory is set up, because the prototypes take
 * their types from the stored ids. Three types that concern a layout are built by hand as
 * ZKGUIMessage, and the rest come from the second table.
 */
#include "ui/message/ZKUIMessageTypeRegistry.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessageRegistryTable.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
using UITypeName = ZKUMessageRegistryTable::TypeName;
using UIPrototype = ZKUMessageRegistryTable::Prototype;
using enum ZKUMessageRegistryTable::eKind;

// Used for the three GUI prototypes and for most rows of the prototype table.
constexpr eAllocBucket kAllocBucketUIMessages = static_cast<eAllocBucket>(65);
// Used by five rows: AnimatedCursorFinishedAnimation, GUIActionSoundResponse, GUIChangeColor,
// GetSliderPosition and GUISliderPositionUpdate.
constexpr eAllocBucket kAllocBucketUIResponses = static_cast<eAllocBucket>(13);

// In registration order: the n-th name gets id 10000 + n.
constexpr UITypeName kUITypeNames[] = {
    {"CloseGUI", &ZKUIMessageVals::CloseGUI},
    {"OpenGUI", &ZKUIMessageVals::OpenGUI},
    {"SetGUIData", &ZKUIMessageVals::SetGUIData},
    {"ActivateModalUI", &ZKUIMessageVals::ActivateModalUI},
    {"DeactivateModalUI", &ZKUIMessageVals::DeactivateModalUI},
    {"Show2DCursor", &ZKUIMessageVals::Show2DCursor},
    {"CacheLocalizedStringsFromFile", &ZKUIMessageVals::CacheLocalizedStringsFromFile},
    {"ReloadLocalizedStrings", &ZKUIMessageVals::ReloadLocalizedStrings},
    {"PushCursor", &ZKUIMessageVals::PushCursor},
    {"PopCursor", &ZKUIMessageVals::PopCursor},
    {"ClearCursorStacks", &ZKUIMessageVals::ClearCursorStacks},
    {"PlayCursorAnimation", &ZKUIMessageVals::PlayCursorAnimation},
    {"AnimatedCursorFinishedAnimation", &ZKUIMessageVals::AnimatedCursorFinishedAnimation},
    {"GUINavigateMenuUpOneLevel", &ZKUIMessageVals::GUINavigateMenuUpOneLevel},
    {"GUINavigateMenuDownOneLevel", &ZKUIMessageVals::GUINavigateMenuDownOneLevel},
    {"GUIDialogBoxPoppedUp", &ZKUIMessageVals::GUIDialogBoxPoppedUp},
    {"GUINextPageArrow", &ZKUIMessageVals::GUINextPageArrow},
    {"GUIPrevPageArrow", &ZKUIMessageVals::GUIPrevPageArrow},
    {"GUIActionSoundResponse", &ZKUIMessageVals::GUIActionSoundResponse},
    {"GUIChangeColor", &ZKUIMessageVals::GUIChangeColor},
    {"GUIContinueButtonPressed", &ZKUIMessageVals::GUIContinueButtonPressed},
    {"GetSliderPosition", &ZKUIMessageVals::GetSliderPosition},
    {"GUISliderPositionUpdate", &ZKUIMessageVals::GUISliderPositionUpdate},
    {"ForceGUIAction", &ZKUIMessageVals::ForceGUIAction},
    {"ForceModalGUIAction", &ZKUIMessageVals::ForceModalGUIAction},
    {"ToggleDrawingGUI", &ZKUIMessageVals::ToggleDrawingGUI},
};

// Every type but the three GUI messages, in registration order.
constexpr UIPrototype kUIPrototypes[] = {
    {&ZKUIMessageVals::ActivateModalUI, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::DeactivateModalUI, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::Show2DCursor, kBool, kAllocBucketUIMessages, 0},
    {&ZKUIMessageVals::CacheLocalizedStringsFromFile, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::ReloadLocalizedStrings, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::PushCursor, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::PopCursor, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::ClearCursorStacks, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::PlayCursorAnimation, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::AnimatedCursorFinishedAnimation, kInt, kAllocBucketUIResponses, 0},
    {&ZKUIMessageVals::GUINavigateMenuUpOneLevel, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GUINavigateMenuDownOneLevel, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GUIDialogBoxPoppedUp, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GUINextPageArrow, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GUIPrevPageArrow, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GUIActionSoundResponse, kPropertyMap, kAllocBucketUIResponses},
    {&ZKUIMessageVals::GUIChangeColor, kPropertyMap, kAllocBucketUIResponses},
    {&ZKUIMessageVals::GUIContinueButtonPressed, kPlain, kAllocBucketUIMessages},
    {&ZKUIMessageVals::GetSliderPosition, kPropertyMap, kAllocBucketUIResponses},
    {&ZKUIMessageVals::GUISliderPositionUpdate, kPropertyMap, kAllocBucketUIResponses},
    {&ZKUIMessageVals::ForceGUIAction, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::ForceModalGUIAction, kPropertyMap, kAllocBucketUIMessages},
    {&ZKUIMessageVals::ToggleDrawingGUI, kPlain, kAllocBucketUIMessages},
};
} // namespace

// The place in kUITypeNames, counted from zero, fixes the id: CloseGUI gets 10000,
// CacheLocalizedStringsFromFile 10006 and ToggleDrawingGUI 10025. A name put in the middle shifts
// the ids of those after it, so add new names at the end if the present ids must hold.
void ZKUIMessageTypeRegistry::registerMessageTypes(ZKUMessageTypeManager* typeManager)
{
    ZKUMessageRegistryTable::registerTypeNames(*typeManager, kFirstTypeId, kUITypeNames);
    // Records only that the call has run; nothing in this class reads it to stop a second run.
    mTypesRegistered = true;
}

void ZKUIMessageTypeRegistry::initMessageFactory(IZKUMessageFactory* factory)
{
    // The loop holds addresses and reads each id as it goes. Before registration all three would
    // still be 0 and the prototypes would share one type.
    for (unsigned int const* id : {&ZKUIMessageVals::CloseGUI, &ZKUIMessageVals::OpenGUI, &ZKUIMessageVals::SetGUIData})
    {
        // The layout name starts as an empty token; a load or setGUILayoutName gives a message its
        // real one. The factory receives a raw pointer, and nothing here deletes it.
        factory->registerMessagePrototype(*id, new (kAllocBucketUIMessages) ZKGUIMessage(*id, ZKStringToken()));
    }
    // Covers the other 23 of the 26 types. A new name needs a row in kUIPrototypes or a place in
    // the loop above, or this registry makes no prototype for it. The kind has to suit the
    // listeners: ZKUITextLocalizer ignores a CacheLocalizedStringsFromFile that is not a property
    // map message.
    ZKUMessageRegistryTable::registerPrototypes(*factory, kUIPrototypes);
    mFactoryInitialized = true;
}
