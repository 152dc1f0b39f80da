/*
 * Gives each attention event a fixed number from 0 to 54 and ties the enum to its name table. The
 * two specialisations declared at the end make the traits use members written for this enum:
 * getEnumDesc() returns the descriptor, and the descriptor's constructor fills it.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The events that catch an animal's attention. Files list them out of value order.
namespace ZKAttentionEventTypes
{
enum eAttentionEvents : int
{
    kNullEvent = 0,
    kWildcardAttentionEvent = 1,
    kSetupReactionEvent = 2,
    kCursorOverEvent = 3,
    kCursorOverWithToyEvent = 4,
    kCursorOverWithFoodEvent = 5,
    kCursorNotOverEvent = 6,
    kHitByToyEvent = 7,
    kHitByBigToyEvent = 8,
    kHitByFoodEvent = 9,
    // The run of kPlayer events from here to 27 is not the whole set: 50, 51 and 54 have kPlayer
    // names too, so a range test on 10 to 27 would miss them.
    kPlayerTouchingMeEvent = 10,
    kPlayerCallingMeEvent = 11,
    kPlayerAnnoyingMeEvent = 12,
    kPlayerHarassingMeEvent = 13,
    kPlayerScaringMeEvent = 14,
    kPlayerScaringMeBadlyEvent = 15,
    kPlayerTauntingMeEvent = 16,
    kPlayerSolicitingMeEvent = 17,
    kPlayerPlayingWithMeEvent = 18,
    kPlayerFeedingMeEvent = 19,
    kPlayerDenyingMeEvent = 20,
    kPlayerGuidingMeEvent = 21,
    kPlayerReinforcingMeEvent = 22,
    kPlayerGroomingMeEvent = 23,
    kPlayerWashingMeEvent = 24,
    kPlayerBottleFeedingMeEvent = 25,
    kPlayerNotBottleFeedingMeEvent = 26,
    kPlayerHypnotizingMeEvent = 27,
    kObjectComingAtMeEvent = 28,
    kAnimalInterestsMeEvent = 29,
    kAnimalScaringMeEvent = 30,
    kUpcomingTerrainChange = 31,
    kHidePointOccupiedEvent = 32,
    kNoHidePointEvent = 33,
    kVeryNearTapEvent = 34,
    kNearTapEvent = 35,
    kFarTapEvent = 36,
    kVeryFarTapEvent = 37,
    kEntityBuiltEvent = 38,
    kEnterExhibitEvent = 39,
    kScaryPlayerEntered = 40,
    kNeutralPlayerEntered = 41,
    kNicePlayerEntered = 42,
    kFalling = 43,
    kLanded = 44,
    kPushedByAnimal = 45,
    kObjectScaringMeEvent = 46,
    kObjectScaringMeBadlyEvent = 47,
    kWantSolicit = 48,
    kWantInvestigate = 49,
    kPlayerTookMyStuff = 50,
    kPlayerScanningMe = 51,
    kUnableToReachDestination = 52,
    kTooCloseToCamera = 53,
    kPlayerTouchingMeWithTool = 54,
};
}

// Both specialisations must be declared before a use that would instantiate the general template,
// which is why they stand in the header.
template <>
ZKUPropertyTraits<ZKAttentionEventTypes::eAttentionEvents>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKAttentionEventTypes::eAttentionEvents>::getEnumDesc();
