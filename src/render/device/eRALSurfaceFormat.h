#pragma once

// A texel layout of the render device; the device owns the table of values. Format 0 is the
// device's default colour format.
enum eRALSurfaceFormat : int
{
    kRALSurfaceFormatDefault = 0,
};
