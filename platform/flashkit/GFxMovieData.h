#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A movie of our own format (docs/movie-ui-format.md) as read: named elements nested with
// placement, visibility and alpha; frame labels; variables; functions of actions. Texts may hold
// "$1" ... "$n", the arguments of the running function.
struct GFxMovieArgument
{
    enum Kind : std::uint8_t
    {
        Kind_String = 0,
        Kind_Number = 1,
        Kind_Bool = 2,
        Kind_WideString = 3,
        Kind_Count
    };
    Kind kind = Kind_String;
    std::string text;
};

struct GFxMovieAction
{
    enum Op : std::uint8_t
    {
        Op_SetVariable = 0, // target: variable; argument 0: value
        Op_SetText = 1,     // target: text field path; argument 0: text
        Op_Show = 2,        // target: element path
        Op_Hide = 3,        // target: element path
        Op_GotoLabel = 4,   // target: frame label
        Op_CallGame = 5,    // target: external-interface method; arguments; result: variable for the answer
        Op_CallFunction = 6, // target: function; arguments
        Op_SetAlpha = 7,    // target: element path; argument 0: alpha 0-1, or over argument 1 when given
        Op_Return = 8,      // argument 0: the function's result
        Op_Stop = 9,        // the timeline stops at the current frame
        Op_SetImage = 10,   // target: bitmap path; argument 0: image file, "" for none
        Op_FollowMouse = 11, // target: element path; argument 0: mouse index, -1 to stop following
        Op_SetScale = 12,   // target: element path; argument 0: scale of both axes
        Op_SetRotation = 13, // target: element path; argument 0: degrees, clockwise on screen
        // target: element path of the template; argument 0: clip path to add the copy to; 1: the
        // copy's name; 2, 3: its position; the rest: the values its buttons pass to their functions
        Op_CloneElement = 14,
        Op_AppendVariable = 15, // target: variable; argument 0: text added at its end
        Op_TrimVariable = 16,   // target: variable; its last character is removed
        Op_Count
    };
    Op op = Op_SetVariable;
    std::string target;
    std::string result;
    std::vector<GFxMovieArgument> arguments;
};

struct GFxMovieFunction
{
    std::string name;
    std::vector<GFxMovieAction> actions;
};

struct GFxMovieElement
{
    enum Kind : std::uint8_t
    {
        Kind_Clip = 0,
        Kind_Rect = 1,
        Kind_Bitmap = 2,
        Kind_Text = 3,
        Kind_Button = 4,
        Kind_Count
    };
    enum Align : std::uint8_t
    {
        Align_Left = 0,
        Align_Center = 1,
        Align_Right = 2,
        Align_Count
    };

    Kind kind = Kind_Clip;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool visible = true;
    std::uint8_t alpha = 255;
    // The shape's, text box's or button's hit rectangle, from the element's origin.
    float width = 0.0f;
    float height = 0.0f;
    float cornerRadius = 0.0f;     // rectangle
    std::uint32_t color = 0;       // rectangle, text, a button's up state (ARGB)
    std::uint32_t overColor = 0;   // button
    std::uint32_t downColor = 0;   // button
    std::string bitmap;            // bitmap: texture name or "img:" URL
    std::uint16_t font = 0;        // text
    float fontSize = 0.0f;         // text
    Align align = Align_Left;      // text
    bool wrap = false;             // text
    std::string variable;          // text: bound variable, empty for none
    std::string text;              // text
    std::string onPress;           // button: function run on press
    std::string onRelease;         // button: function run on release over the button
    std::vector<GFxMovieElement> children; // clip
};

struct GFxMovieLabel
{
    std::string name;
    std::uint16_t frame = 0;
    std::string function; // run when the frame is reached; empty for none
};

struct GFxMovieVariable
{
    std::string name;
    std::string value;
};

struct GFxMovieData
{
    // What the reader accepts: a movie beyond these is refused as corrupt.
    static constexpr unsigned kMaxStageSide = 4096;
    static constexpr unsigned kMaxDepth = 16;
    static constexpr unsigned kMaxElements = 4096;
    static constexpr unsigned kMaxStrings = 8192;
    static constexpr unsigned kMaxStringBytes = 4096;
    static constexpr unsigned kMaxArguments = 32;
    static constexpr unsigned kMaxActions = 1024;

    unsigned width = 0;
    unsigned height = 0;
    unsigned frameRate = 30;
    unsigned frameCount = 1;
    std::vector<GFxMovieElement> elements;
    std::vector<GFxMovieLabel> labels;
    std::vector<GFxMovieVariable> variables;
    std::vector<GFxMovieFunction> functions;
};
