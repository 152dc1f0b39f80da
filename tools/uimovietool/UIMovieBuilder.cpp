/*
 * Turns the XML tree of a movie into GFxMovieData by walking it from the root. The build method
 * reads the stage attributes, then hands each part's children to the readers for elements,
 * functions and actions, which fill records already appended to their parent's list. Small typed
 * readers fetch the attributes, supply defaults and check the values. Every reader returns false
 * on bad input, and the callers pass that straight up, so the first mistake ends the build with
 * its reason in mError.
 */
#include "UIMovieBuilder.h"

#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLNode.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Pairs an XML element name with the kind it creates. The names are matched exactly, including
// case.
struct UIMovieBuilderKind
{
    char const* name;
    GFxMovieElement::Kind kind;
};
constexpr UIMovieBuilderKind kUIMovieElementKinds[] = {
    {"Clip", GFxMovieElement::Kind_Clip},     {"Rect", GFxMovieElement::Kind_Rect},
    {"Bitmap", GFxMovieElement::Kind_Bitmap}, {"Text", GFxMovieElement::Kind_Text},
    {"Button", GFxMovieElement::Kind_Button},
};
struct UIMovieBuilderOp
{
    char const* name;
    GFxMovieAction::Op op;
};
// An operation can be used in a movie's XML only if it is listed here; readAction rejects other
// names.
constexpr UIMovieBuilderOp kUIMovieActionOps[] = {
    {"SetVariable", GFxMovieAction::Op_SetVariable}, {"SetText", GFxMovieAction::Op_SetText},
    {"Show", GFxMovieAction::Op_Show},               {"Hide", GFxMovieAction::Op_Hide},
    {"GotoLabel", GFxMovieAction::Op_GotoLabel},     {"CallGame", GFxMovieAction::Op_CallGame},
    {"CallFunction", GFxMovieAction::Op_CallFunction}, {"SetAlpha", GFxMovieAction::Op_SetAlpha},
    {"Return", GFxMovieAction::Op_Return},           {"Stop", GFxMovieAction::Op_Stop},
    {"SetImage", GFxMovieAction::Op_SetImage},       {"FollowMouse", GFxMovieAction::Op_FollowMouse},
    {"SetScale", GFxMovieAction::Op_SetScale},       {"SetRotation", GFxMovieAction::Op_SetRotation},
    {"CloneElement", GFxMovieAction::Op_CloneElement}, {"AppendVariable", GFxMovieAction::Op_AppendVariable},
    {"TrimVariable", GFxMovieAction::Op_TrimVariable},
};
// Indexed by GFxMovieArgument::Kind: readAction casts the position found here to the enumerator,
// so the order must match the enum and there must be an entry for each value below Kind_Count.
constexpr char const* kUIMovieArgumentKinds[] = {"string", "number", "bool", "widestring"};
// Indexed by GFxMovieElement::Align in the same way, so "center" at position 1 becomes the
// enumerator of value 1.
constexpr char const* kUIMovieAlignments[] = {"left", "center", "right"};

// Child lists can also hold nodes that are not elements, which the loops below skip.
bool UIMovieBuilderIsElement(ZKUXMLNode const* node)
{
    return node->getType() == ZKUXMLNode::ELEMENT;
}

char const* UIMovieBuilderName(ZKUXMLNode const& node)
{
    return node.getName().getStr().c_str();
}
} // namespace

// Keeps the first reason and ignores later ones, so the message names the original mistake. It
// always returns false, which lets callers write "return fail(...)" or "check || fail(...)".
bool UIMovieBuilder::fail(std::string const& why)
{
    if (mError.empty())
    {
        mError = why;
    }
    return false;
}

// The fallback stands in for a missing attribute only; one that is present but empty gives an
// empty string.
std::string UIMovieBuilder::text(ZKUXMLNode const& node, char const* name, char const* fallback) const
{
    ZKUXMLAttribute const* const attribute = node.getNamedAttribute(ZKStringToken(name));
    return attribute != nullptr ? attribute->getValue().getStr().c_str() : fallback;
}

// An empty value counts as absent and gives the fallback. Otherwise the whole text must be used up
// by the conversion, so "12" passes and "12px" fails. On failure out may already have been
// changed.
bool UIMovieBuilder::number(ZKUXMLNode const& node, char const* name, float fallback, float& out)
{
    std::string const value = text(node, name);
    if (value.empty())
    {
        out = fallback;
        return true;
    }
    char* end = nullptr;
    out = std::strtof(value.c_str(), &end);
    return *end == '\0' || fail(std::string(UIMovieBuilderName(node)) + ": " + name + " \"" + value + "\" is no number");
}

// Like number, but for decimal whole numbers up to and including limit.
bool UIMovieBuilder::unsignedNumber(ZKUXMLNode const& node, char const* name, unsigned fallback, unsigned limit,
                                    unsigned& out)
{
    std::string const value = text(node, name);
    if (value.empty())
    {
        out = fallback;
        return true;
    }
    char* end = nullptr;
    unsigned long const parsed = std::strtoul(value.c_str(), &end, 10);
    out = static_cast<unsigned>(parsed);
    // The limit is tested on the parsed value before narrowing, so a number too large for unsigned
    // is refused instead of being cut down to one that seems to fit.
    return (*end == '\0' && parsed <= limit) ||
           fail(std::string(UIMovieBuilderName(node)) + ": " + name + " \"" + value + "\" is out of range");
}

// Takes eight hexadecimal digits, alpha first: "80FF0000" becomes 0x80FF0000, a half-transparent
// red. A missing attribute means opaque white, while an empty one is an error, unlike in number.
bool UIMovieBuilder::color(ZKUXMLNode const& node, char const* name, std::uint32_t& out)
{
    std::string const value = text(node, name, "FFFFFFFF");
    char* end = nullptr;
    out = static_cast<std::uint32_t>(std::strtoul(value.c_str(), &end, 16));
    // The length test refuses short forms: "FF0000" is valid hexadecimal but has no alpha digits.
    return (*end == '\0' && value.size() == 8) ||
           fail(std::string(UIMovieBuilderName(node)) + ": " + name + " \"" + value + "\" is no AARRGGBB colour");
}

// Accepts exactly "true" or "false". The fallback is turned into one of these words first, so a
// missing attribute takes the same path as a written one.
bool UIMovieBuilder::flag(ZKUXMLNode const& node, char const* name, bool fallback, bool& out)
{
    std::string const value = text(node, name, fallback ? "true" : "false");
    out = value == "true";
    return out || value == "false" ||
           fail(std::string(UIMovieBuilderName(node)) + ": " + name + " \"" + value + "\" is neither true nor false");
}

// Parts may come in any order and may repeat, since each one appends to its list. After a failure
// data still holds what was read up to that point, so the caller should discard it.
bool UIMovieBuilder::build(ZKUXMLNode const& movie, GFxMovieData& data)
{
    if (std::strcmp(UIMovieBuilderName(movie), "Movie") != 0)
    {
        return fail("the root element is no Movie");
    }
    // These come before the parts because label frames are checked against frameCount.
    if (!unsignedNumber(movie, "width", 640, GFxMovieData::kMaxStageSide, data.width) ||
        !unsignedNumber(movie, "height", 480, GFxMovieData::kMaxStageSide, data.height) ||
        !unsignedNumber(movie, "frameRate", 30, 240, data.frameRate) ||
        !unsignedNumber(movie, "frameCount", 1, 65535, data.frameCount))
    {
        return false;
    }
    for (ZKUXMLNode const* part = movie.getFirstChild(); part != nullptr; part = part->getNextSibling())
    {
        if (!UIMovieBuilderIsElement(part))
        {
            continue;
        }
        std::string const name = UIMovieBuilderName(*part);
        for (ZKUXMLNode const* item = part->getFirstChild(); item != nullptr; item = item->getNextSibling())
        {
            // The Elements part is left to readElements after this loop. For the other parts the
            // tag names of the items are not looked at; the part's name alone decides how an item
            // is read.
            if (!UIMovieBuilderIsElement(item) || name == "Elements")
            {
                continue;
            }
            if (name == "Variables")
            {
                data.variables.push_back(GFxMovieVariable{text(*item, "name"), text(*item, "value")});
            }
            else if (name == "Labels")
            {
                GFxMovieLabel label;
                unsigned frame = 0;
                label.name = text(*item, "name");
                label.function = text(*item, "function");
                // Frames count from 0, so in a movie of 30 frames the last valid label frame is
                // 29.
                if (!unsignedNumber(*item, "frame", 0, data.frameCount - 1, frame))
                {
                    return false;
                }
                label.frame = static_cast<std::uint16_t>(frame);
                data.labels.push_back(label);
            }
            else if (name == "Functions")
            {
                // The record is appended first and filled in place. The reference stays valid
                // because readFunction adds nothing to data.functions.
                data.functions.emplace_back();
                if (!readFunction(*item, data.functions.back()))
                {
                    return false;
                }
            }
        }
        if (name == "Elements" && !readElements(*part, data.elements))
        {
            return false;
        }
        // An unknown part gets this far because the loop above does nothing with its items.
        if (name != "Elements" && name != "Variables" && name != "Labels" && name != "Functions")
        {
            return fail("unknown part " + name);
        }
    }
    return true;
}

// Reads the child elements in document order. It serves both the top level and the children of a
// clip, so clips can nest.
bool UIMovieBuilder::readElements(ZKUXMLNode const& parent, std::vector<GFxMovieElement>& out)
{
    for (ZKUXMLNode const* node = parent.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        if (UIMovieBuilderIsElement(node))
        {
            out.emplace_back();
            // Nested clips grow only their own children list, never out, so the reference to the
            // last entry holds during the recursion.
            if (!readElement(*node, out.back()))
            {
                return false;
            }
        }
    }
    return true;
}

// Finds the kind from the tag name, reads the attributes shared by all kinds, then those of its
// own kind.
bool UIMovieBuilder::readElement(ZKUXMLNode const& node, GFxMovieElement& element)
{
    std::string const kind = UIMovieBuilderName(node);
    bool known = false;
    for (UIMovieBuilderKind const& candidate : kUIMovieElementKinds)
    {
        if (kind == candidate.name)
        {
            element.kind = candidate.kind;
            known = true;
        }
    }
    if (!known)
    {
        return fail("unknown element " + kind);
    }
    element.name = text(node, "name");
    unsigned alpha = 255;
    // The defaults describe an element at the origin, unscaled, visible and fully opaque, so the
    // XML needs to give only what differs.
    if (!number(node, "x", 0, element.x) || !number(node, "y", 0, element.y) ||
        !number(node, "scaleX", 1, element.scaleX) || !number(node, "scaleY", 1, element.scaleY) ||
        !flag(node, "visible", true, element.visible) || !unsignedNumber(node, "alpha", 255, 255, alpha) ||
        !number(node, "width", 0, element.width) || !number(node, "height", 0, element.height))
    {
        return false;
    }
    // The limit of 255 above makes this narrowing lossless.
    element.alpha = static_cast<std::uint8_t>(alpha);
    switch (element.kind)
    {
    case GFxMovieElement::Kind_Clip:
        // Recursion: the clip's children go through readElements and back into this method.
        return readElements(node, element.children);
    case GFxMovieElement::Kind_Rect:
        return number(node, "radius", 0, element.cornerRadius) && color(node, "color", element.color);
    case GFxMovieElement::Kind_Bitmap:
        element.bitmap = text(node, "bitmap");
        // A bitmap without a texture name stops the build here; whether that texture exists is not
        // checked.
        return !element.bitmap.empty() || fail("bitmap " + element.name + " names no texture");
    case GFxMovieElement::Kind_Button:
        // Both handlers are optional and are stored as plain names, without a check that such a
        // function exists.
        element.onPress = text(node, "onPress");
        element.onRelease = text(node, "onRelease");
        return color(node, "color", element.color) && color(node, "overColor", element.overColor) &&
               color(node, "downColor", element.downColor);
    case GFxMovieElement::Kind_Text:
    {
        unsigned font = 0;
        std::string const align = text(node, "align", "left");
        // Align_Count marks "not found": if no name matches, it is still set after the loop and
        // the element is refused.
        element.align = GFxMovieElement::Align_Count;
        for (unsigned i = 0; i < GFxMovieElement::Align_Count; ++i)
        {
            if (align == kUIMovieAlignments[i])
            {
                element.align = static_cast<GFxMovieElement::Align>(i);
            }
        }
        element.variable = text(node, "variable");
        element.text = text(node, "text");
        if (element.align == GFxMovieElement::Align_Count)
        {
            return fail("unknown alignment " + align);
        }
        if (!unsignedNumber(node, "font", 0, 65535, font))
        {
            return false;
        }
        element.font = static_cast<std::uint16_t>(font);
        return number(node, "size", 16, element.fontSize) && color(node, "color", element.color) &&
               flag(node, "wrap", false, element.wrap);
    }
    // No table entry has this value, so the search above cannot lead here; the case completes the
    // switch over the enum.
    case GFxMovieElement::Kind_Count:
        break;
    }
    return false;
}

// A name is required. The actions are kept in document order, and a function without any is
// accepted.
bool UIMovieBuilder::readFunction(ZKUXMLNode const& node, GFxMovieFunction& function)
{
    function.name = text(node, "name");
    if (function.name.empty())
    {
        return fail("a function without a name");
    }
    for (ZKUXMLNode const* item = node.getFirstChild(); item != nullptr; item = item->getNextSibling())
    {
        if (UIMovieBuilderIsElement(item))
        {
            function.actions.emplace_back();
            if (!readAction(*item, function.actions.back()))
            {
                return false;
            }
        }
    }
    return true;
}

// The tag name selects the operation. The arguments are collected in order, but their number and
// kinds are not compared with what the operation expects.
bool UIMovieBuilder::readAction(ZKUXMLNode const& node, GFxMovieAction& action)
{
    std::string const op = UIMovieBuilderName(node);
    bool known = false;
    for (UIMovieBuilderOp const& candidate : kUIMovieActionOps)
    {
        if (op == candidate.name)
        {
            action.op = candidate.op;
            known = true;
        }
    }
    if (!known)
    {
        return fail("unknown action " + op);
    }
    action.target = text(node, "target");
    action.result = text(node, "result");
    // A value attribute is the one string argument.
    if (node.getNamedAttribute(ZKStringToken("value")) != nullptr)
    {
        // The test above asks whether the attribute exists, not whether it has text, so value=""
        // still passes one empty string. This argument comes before any given as child elements.
        action.arguments.push_back(GFxMovieArgument{GFxMovieArgument::Kind_String, text(node, "value")});
    }
    for (ZKUXMLNode const* item = node.getFirstChild(); item != nullptr; item = item->getNextSibling())
    {
        if (!UIMovieBuilderIsElement(item))
        {
            continue;
        }
        std::string const kind = text(*item, "kind", "string");
        GFxMovieArgument argument;
        // Kind_Count again means "no match yet" and is refused after the search. A child without a
        // kind attribute is a string.
        argument.kind = GFxMovieArgument::Kind_Count;
        for (unsigned i = 0; i < GFxMovieArgument::Kind_Count; ++i)
        {
            if (kind == kUIMovieArgumentKinds[i])
            {
                argument.kind = static_cast<GFxMovieArgument::Kind>(i);
            }
        }
        if (argument.kind == GFxMovieArgument::Kind_Count)
        {
            return fail("unknown argument kind " + kind);
        }
        // The value stays text whatever its kind; a "number" argument is not converted here.
        argument.text = text(*item, "value");
        action.arguments.push_back(argument);
    }
    return true;
}
