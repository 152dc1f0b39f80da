#pragma once
#include "core/string/ZKIdentifier.h"

// The tool or activity an interaction is made in. Shared by reference: triggers, senders and finders
// keep the object they were given, and the mode switcher overwrites its token, so every holder sees
// a new mode at once.
class ZKInteractionModeType
{
public:
    static ZKInteractionModeType const GeneralMode;
    static ZKInteractionModeType const GroomMode;
    static ZKInteractionModeType const WashMode;
    static ZKInteractionModeType const HardWashMode;
    static ZKInteractionModeType const RolloverMode;
    static ZKInteractionModeType const UsingObjectMode;
    static ZKInteractionModeType const InspectionMode;
    static ZKInteractionModeType const BuildMode;
    static ZKInteractionModeType const DeleteMode;
    static ZKInteractionModeType const ScanningMode;
    static ZKInteractionModeType const ToolReadyMode;
    static ZKInteractionModeType const MagicMomentMode;
    static ZKInteractionModeType const TreasureFinderMode;

    ZKInteractionModeType() = default;
    explicit ZKInteractionModeType(ZKIdentifier const& token) : mToken(token) {}

    ZKIdentifier const& getToken() const { return mToken; }
    void setToken(ZKIdentifier const& token) { mToken = token; }
    bool operator==(ZKInteractionModeType const& other) const { return mToken == other.mToken; }

    // Whether the name is one of the engine's modes above.
    static bool isKnownMode(ZKIdentifier const& token);

private:
    ZKIdentifier mToken;
};
