#pragma once
#include <cstdint>

// Colours are 32-bit words read as alpha, red, green, blue from the top byte down.
using GColor = std::uint32_t;

// Maps (x, y) to (M00 x + M01 y + M02, M10 x + M11 y + M12).
struct GMatrix2D
{
    float M[2][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};

    // This matrix applied after other.
    GMatrix2D Prepend(GMatrix2D const& other) const;
    static GMatrix2D Placement(float x, float y, float scaleX, float scaleY);
    // Scaled, then turned by degrees (clockwise with y down), then moved.
    static GMatrix2D Placement(float x, float y, float scaleX, float scaleY, float degrees);
    void Transform(float& x, float& y) const;
    // False when the matrix cannot be inverted.
    bool Invert(GMatrix2D& out) const;
};

struct GRectF
{
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    bool Contains(float x, float y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

struct GViewport
{
    int BufferWidth = 0;
    int BufferHeight = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int ScissorLeft = 0;
    int ScissorTop = 0;
    int ScissorWidth = 0;
    int ScissorHeight = 0;
    float Scale = 1.0f;
    float AspectRatio = 1.0f;
    unsigned Flags = 0;
};
