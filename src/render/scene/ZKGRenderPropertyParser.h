#pragma once

// Reads what a mesh's name says of how it is drawn.
class ZKGRenderPropertyParser
{
public:
    // isBW: the name contains "BW_"; isHidden: it contains "HIDDEN_" or "hkNavSphere" (case
    // counts).
    static void determineRenderProperties(char const* name, bool& isBW, bool& isHidden);
};
