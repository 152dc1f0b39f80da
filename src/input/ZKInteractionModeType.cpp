/*
 * Builds the engine's interaction modes as constants, each wrapping the identifier of its text,
 * and tests whether an identifier belongs to that set. Modes compare by token, so another object
 * made from the same text equals the constant. The constants can't change, so a switchable mode
 * has to be a separate object that takes over a token through setToken.
 */
#include "input/ZKInteractionModeType.h"

#include <algorithm>
#include <array>

ZKInteractionModeType const ZKInteractionModeType::GeneralMode{ZKIdentifier(ZKStringToken("general"))};
ZKInteractionModeType const ZKInteractionModeType::GroomMode{ZKIdentifier(ZKStringToken("groom"))};
ZKInteractionModeType const ZKInteractionModeType::WashMode{ZKIdentifier(ZKStringToken("wash"))};
ZKInteractionModeType const ZKInteractionModeType::HardWashMode{ZKIdentifier(ZKStringToken("hardwash"))};
ZKInteractionModeType const ZKInteractionModeType::RolloverMode{ZKIdentifier(ZKStringToken("rollover"))};
ZKInteractionModeType const ZKInteractionModeType::UsingObjectMode{ZKIdentifier(ZKStringToken("usingobject"))};
ZKInteractionModeType const ZKInteractionModeType::InspectionMode{ZKIdentifier(ZKStringToken("inspection"))};
ZKInteractionModeType const ZKInteractionModeType::BuildMode{ZKIdentifier(ZKStringToken("build"))};
ZKInteractionModeType const ZKInteractionModeType::DeleteMode{ZKIdentifier(ZKStringToken("delete"))};
ZKInteractionModeType const ZKInteractionModeType::ScanningMode{ZKIdentifier(ZKStringToken("scan"))};
ZKInteractionModeType const ZKInteractionModeType::ToolReadyMode{ZKIdentifier(ZKStringToken("toolready"))};
ZKInteractionModeType const ZKInteractionModeType::MagicMomentMode{ZKIdentifier(ZKStringToken("magicmoment"))};
ZKInteractionModeType const ZKInteractionModeType::TreasureFinderMode{
    ZKIdentifier(ZKStringToken("TreasureFinderMode"))};

bool ZKInteractionModeType::isKnownMode(ZKIdentifier const& token)
{
    // Holds addresses rather than copies. A new mode needs an entry here and a larger size:
    // without the entry isKnownMode rejects it, and a size above the number of entries leaves a
    // null pointer that any_of would dereference.
    static std::array<ZKInteractionModeType const*, 13> const modes = {
        &GeneralMode,  &GroomMode,  &WashMode,     &HardWashMode, &RolloverMode,    &UsingObjectMode,   &InspectionMode,
        &BuildMode,    &DeleteMode, &ScanningMode, &ToolReadyMode, &MagicMomentMode, &TreasureFinderMode};
    return std::ranges::any_of(modes,
                               [&](ZKInteractionModeType const* mode) { return token.getToken() == mode->getToken().getToken(); });
}
