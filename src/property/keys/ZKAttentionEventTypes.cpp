/*
 * Pairs the attention events with their text names and publishes the table through the property
 * traits. The first call to getEnumDesc() constructs the typed descriptor, whose constructor
 * passes the enum's name to the base and then adds one value and name pair per event. Later calls
 * return the same object. Each row states its value explicitly, so an event's number does not come
 * from its place in the list.
 */
#include "property/keys/ZKAttentionEventTypes.h"

using ZKAttentionEventTypes::eAttentionEvents;

// The base is constructed before the body runs, so the rows are added to a descriptor that already
// has its name. An event added to the enum gets no row by itself; it needs its own line here.
template <>
ZKUPropertyTraits<eAttentionEvents>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKAttentionEventTypes;
    // The text is the enumerator without its leading k: kNullEvent, value 0, becomes "NullEvent".
    addEnumValue({kNullEvent, "NullEvent"});
    addEnumValue({kWildcardAttentionEvent, "WildcardAttentionEvent"});
    addEnumValue({kSetupReactionEvent, "SetupReactionEvent"});
    addEnumValue({kCursorOverEvent, "CursorOverEvent"});
    addEnumValue({kCursorOverWithToyEvent, "CursorOverWithToyEvent"});
    addEnumValue({kCursorOverWithFoodEvent, "CursorOverWithFoodEvent"});
    addEnumValue({kCursorNotOverEvent, "CursorNotOverEvent"});
    addEnumValue({kHitByToyEvent, "HitByToyEvent"});
    addEnumValue({kHitByBigToyEvent, "HitByBigToyEvent"});
    addEnumValue({kHitByFoodEvent, "HitByFoodEvent"});
    addEnumValue({kPlayerTouchingMeEvent, "PlayerTouchingMeEvent"});
    addEnumValue({kPlayerCallingMeEvent, "PlayerCallingMeEvent"});
    addEnumValue({kPlayerAnnoyingMeEvent, "PlayerAnnoyingMeEvent"});
    addEnumValue({kPlayerHarassingMeEvent, "PlayerHarassingMeEvent"});
    addEnumValue({kPlayerScaringMeEvent, "PlayerScaringMeEvent"});
    addEnumValue({kPlayerScaringMeBadlyEvent, "PlayerScaringMeBadlyEvent"});
    addEnumValue({kPlayerTauntingMeEvent, "PlayerTauntingMeEvent"});
    addEnumValue({kPlayerSolicitingMeEvent, "PlayerSolicitingMeEvent"});
    addEnumValue({kPlayerPlayingWithMeEvent, "PlayerPlayingWithMeEvent"});
    addEnumValue({kPlayerFeedingMeEvent, "PlayerFeedingMeEvent"});
    addEnumValue({kPlayerDenyingMeEvent, "PlayerDenyingMeEvent"});
    addEnumValue({kPlayerGuidingMeEvent, "PlayerGuidingMeEvent"});
    addEnumValue({kPlayerReinforcingMeEvent, "PlayerReinforcingMeEvent"});
    addEnumValue({kPlayerGroomingMeEvent, "PlayerGroomingMeEvent"});
    addEnumValue({kPlayerWashingMeEvent, "PlayerWashingMeEvent"});
    addEnumValue({kPlayerBottleFeedingMeEvent, "PlayerBottleFeedingMeEvent"});
    // This row is out of value order: the sequence here runs 25, 27, 26, 28. The value travels in
    // the pair, so "PlayerHypnotizingMeEvent" still means 27.
    addEnumValue({kPlayerHypnotizingMeEvent, "PlayerHypnotizingMeEvent"});
    addEnumValue({kPlayerNotBottleFeedingMeEvent, "PlayerNotBottleFeedingMeEvent"});
    addEnumValue({kObjectComingAtMeEvent, "ObjectComingAtMeEvent"});
    addEnumValue({kAnimalInterestsMeEvent, "AnimalInterestsMeEvent"});
    addEnumValue({kAnimalScaringMeEvent, "AnimalScaringMeEvent"});
    // The enumerator has no Event suffix, so the text has none either. Several later names differ
    // in the same way, so copy the spelling from the enum instead of adding the suffix by habit.
    addEnumValue({kUpcomingTerrainChange, "UpcomingTerrainChange"});
    addEnumValue({kHidePointOccupiedEvent, "HidePointOccupiedEvent"});
    addEnumValue({kNoHidePointEvent, "NoHidePointEvent"});
    addEnumValue({kVeryNearTapEvent, "VeryNearTapEvent"});
    addEnumValue({kNearTapEvent, "NearTapEvent"});
    addEnumValue({kFarTapEvent, "FarTapEvent"});
    addEnumValue({kVeryFarTapEvent, "VeryFarTapEvent"});
    addEnumValue({kEntityBuiltEvent, "EntityBuiltEvent"});
    addEnumValue({kEnterExhibitEvent, "EnterExhibitEvent"});
    addEnumValue({kScaryPlayerEntered, "ScaryPlayerEntered"});
    addEnumValue({kNeutralPlayerEntered, "NeutralPlayerEntered"});
    addEnumValue({kNicePlayerEntered, "NicePlayerEntered"});
    addEnumValue({kFalling, "Falling"});
    addEnumValue({kLanded, "Landed"});
    addEnumValue({kPushedByAnimal, "PushedByAnimal"});
    addEnumValue({kObjectScaringMeEvent, "ObjectScaringMeEvent"});
    addEnumValue({kObjectScaringMeBadlyEvent, "ObjectScaringMeBadlyEvent"});
    addEnumValue({kWantSolicit, "WantSolicit"});
    addEnumValue({kWantInvestigate, "WantInvestigate"});
    addEnumValue({kPlayerTookMyStuff, "PlayerTookMyStuff"});
    addEnumValue({kPlayerScanningMe, "PlayerScanningMe"});
    addEnumValue({kUnableToReachDestination, "UnableToReachDestination"});
    addEnumValue({kTooCloseToCamera, "TooCloseToCamera"});
    addEnumValue({kPlayerTouchingMeWithTool, "PlayerTouchingMeWithTool"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eAttentionEvents>::getEnumDesc()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, and lives until program exit, so the returned reference stays valid between calls.
    static ZKUPropertyEnumDescTyped const sDesc("ZKAttentionEventTypes::eAttentionEvents");
    return sDesc;
}
