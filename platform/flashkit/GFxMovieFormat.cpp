/*
 * Converts between movie file bytes and GFxMovieData, with numbers stored high byte first. A file
 * holds a header, a string table, then elements, labels, variables and functions, which refer to
 * texts by index into the table. Reading runs through one cursor whose first error sticks, so the
 * parser can read on and test for failure only where it matters. Writing builds the body first,
 * because that fills the string table, and then puts header and table in front of it. Reader and
 * writer must keep the same field order.
 */
#include "flashkit/GFxMovieFormat.h"

#include <cmath>
#include <cstring>

namespace
{
// Reads the file front to back; the first failure sticks and every later read gives zero.
class GFxMovieFormatReader
{
public:
    // Only the pointer is kept, so the bytes must outlive the reader; strings are copied out.
    GFxMovieFormatReader(std::uint8_t const* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    bool Failed() const { return !mError.empty(); }
    std::string const& Error() const { return mError; }
    // No read moves mPos past mSize, so this subtraction cannot wrap.
    std::size_t Remaining() const { return mSize - mPos; }
    void Fail(std::string const& why)
    {
        // Later errors are mostly results of the first, so only that one is kept. The position is
        // where reading had got to, which for a bad value is just after it.
        if (mError.empty())
        {
            mError = why + " (at byte " + std::to_string(mPos) + ")";
        }
    }

    std::uint32_t ReadUnsigned(unsigned byteCount)
    {
        // A read that does not fit leaves the position alone and gives 0. Otherwise bytes are
        // shifted in from the top: 0x12 0x34 gives 0x1234.
        if (Failed() || Remaining() < byteCount)
        {
            Fail("file ends early");
            return 0;
        }
        std::uint32_t value = 0;
        for (unsigned i = 0; i < byteCount; ++i)
        {
            value = (value << 8) | mBytes[mPos++];
        }
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(ReadUnsigned(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(ReadUnsigned(2)); }
    std::uint32_t U32() { return ReadUnsigned(4); }
    float F32()
    {
        std::uint32_t const bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // The finite test is needed beside the range test, because a NaN compares false with any
        // limit. After an earlier failure the bits are 0, which passes as 0.0.
        if (!std::isfinite(value) || std::fabs(value) > 1.0e6f)
        {
            Fail("number out of range");
            return 0.0f;
        }
        return value;
    }
    // A count whose records take at least recordBytes each must fit in the rest of the file.
    unsigned Count(unsigned recordBytes, unsigned limit, char const* what)
    {
        // Callers size their vectors by this count, so a false one must be stopped before memory
        // is taken: 100 elements of at least 29 bytes need 2900, and are refused when only 500
        // remain.
        unsigned const count = U16();
        if (count > limit || static_cast<std::size_t>(count) * recordBytes > Remaining())
        {
            Fail(std::string("too many ") + what);
            return 0;
        }
        return count;
    }
    void ReadStrings()
    {
        unsigned const count = Count(2, GFxMovieData::kMaxStrings, "strings");
        mStrings.reserve(count);
        for (unsigned i = 0; i < count && !Failed(); ++i)
        {
            unsigned const length = U16();
            // If the length itself could not be read it is 0 and passes this test; one empty
            // string is added and the loop then ends on Failed.
            if (length > GFxMovieData::kMaxStringBytes || length > Remaining())
            {
                Fail("string too long");
                return;
            }
            mStrings.emplace_back(reinterpret_cast<char const*>(mBytes + mPos), length);
            mPos += length;
        }
    }
    std::string String()
    {
        // After a failure the index reads as 0, so the first string may come back. Callers
        // therefore rely on Failed, not on the text.
        unsigned const index = U16();
        if (index >= mStrings.size())
        {
            Fail("string index out of range");
            return std::string();
        }
        return mStrings[index];
    }

private:
    std::uint8_t const* mBytes;
    std::size_t mSize;
    std::size_t mPos = 0;
    std::string mError;
    std::vector<std::string> mStrings;
};

class GFxMovieFormatParser
{
public:
    explicit GFxMovieFormatParser(GFxMovieFormatReader& in) : mIn(in) {}

    void Elements(std::vector<GFxMovieElement>& out, unsigned depth)
    {
        // The top list has depth 0, so with a limit of 16 the depths 0 to 15 are accepted. This
        // bounds the recursion through Element.
        if (depth >= GFxMovieData::kMaxDepth)
        {
            mIn.Fail("elements nested too deep");
            return;
        }
        unsigned const count = mIn.Count(kElementBytes, GFxMovieData::kMaxElements, "elements");
        out.resize(count);
        for (GFxMovieElement& element : out)
        {
            if (mIn.Failed())
            {
                return;
            }
            // Count limits one list, this total the whole tree: two lists of 3000 each pass Count,
            // but the 4097th element fails here.
            if (++mElementTotal > GFxMovieData::kMaxElements)
            {
                mIn.Fail("too many elements");
                return;
            }
            Element(element, depth);
        }
    }

    void Functions(std::vector<GFxMovieFunction>& out)
    {
        // A function takes at least 4 bytes: its name index and its action count, 2 each.
        unsigned const count = mIn.Count(4, GFxMovieData::kMaxActions, "functions");
        out.resize(count);
        for (GFxMovieFunction& function : out)
        {
            function.name = mIn.String();
            // An action takes at least 6 bytes: 1 for the op, 2 each for target and result, 1 for
            // the argument count.
            unsigned const actions = mIn.Count(6, GFxMovieData::kMaxActions, "actions");
            mActionTotal += actions;
            // Limits the actions of all functions together to 1024 * 8 = 8192.
            if (mActionTotal > GFxMovieData::kMaxActions * 8)
            {
                mIn.Fail("too many actions");
            }
            // After a failure no actions are allocated, and the loop below has nothing to do.
            function.actions.resize(mIn.Failed() ? 0 : actions);
            for (GFxMovieAction& action : function.actions)
            {
                Action(action);
            }
            if (mIn.Failed())
            {
                return;
            }
        }
    }

private:
    // The fields shared by all kinds: kind 1, name 2, position and scale 16, visible 1, alpha 1,
    // width and height 8. It must change along with the reads in Element, or Count would refuse
    // good files or let false counts through.
    static constexpr unsigned kElementBytes = 29;

    void Element(GFxMovieElement& element, unsigned depth)
    {
        unsigned const kind = mIn.U8();
        // Checked before the cast, so the switch below sees only listed kinds.
        if (kind >= GFxMovieElement::Kind_Count)
        {
            mIn.Fail("unknown element kind");
            return;
        }
        element.kind = static_cast<GFxMovieElement::Kind>(kind);
        element.name = mIn.String();
        element.x = mIn.F32();
        element.y = mIn.F32();
        element.scaleX = mIn.F32();
        element.scaleY = mIn.F32();
        element.visible = mIn.U8() != 0;
        element.alpha = mIn.U8();
        element.width = mIn.F32();
        element.height = mIn.F32();
        switch (element.kind)
        {
        case GFxMovieElement::Kind_Clip:
            Elements(element.children, depth + 1);
            break;
        case GFxMovieElement::Kind_Rect:
            element.cornerRadius = mIn.F32();
            element.color = mIn.U32();
            break;
        case GFxMovieElement::Kind_Bitmap:
            element.bitmap = mIn.String();
            break;
        case GFxMovieElement::Kind_Text:
            TextField(element);
            break;
        case GFxMovieElement::Kind_Button:
            element.color = mIn.U32();
            element.overColor = mIn.U32();
            element.downColor = mIn.U32();
            element.onPress = mIn.String();
            element.onRelease = mIn.String();
            break;
        case GFxMovieElement::Kind_Count:
            break;
        }
    }

    void TextField(GFxMovieElement& element)
    {
        element.font = mIn.U16();
        element.fontSize = mIn.F32();
        element.color = mIn.U32();
        unsigned const align = mIn.U8();
        // No return is needed here: the reads that follow give zeros, and the failure refuses the
        // whole file.
        if (align >= GFxMovieElement::Align_Count)
        {
            mIn.Fail("unknown text alignment");
        }
        element.align = static_cast<GFxMovieElement::Align>(align);
        element.wrap = mIn.U8() != 0;
        element.variable = mIn.String();
        element.text = mIn.String();
    }

    void Action(GFxMovieAction& action)
    {
        unsigned const op = mIn.U8();
        if (op >= GFxMovieAction::Op_Count)
        {
            mIn.Fail("unknown action");
            return;
        }
        action.op = static_cast<GFxMovieAction::Op>(op);
        action.target = mIn.String();
        action.result = mIn.String();
        unsigned const count = mIn.U8();
        // Each argument takes 3 bytes, a kind and a string index, so 10 arguments need 30 bytes
        // left in the file.
        if (count > GFxMovieData::kMaxArguments || count * 3u > mIn.Remaining())
        {
            mIn.Fail("too many arguments");
            return;
        }
        action.arguments.resize(count);
        for (GFxMovieArgument& argument : action.arguments)
        {
            unsigned const kind = mIn.U8();
            if (kind >= GFxMovieArgument::Kind_Count)
            {
                mIn.Fail("unknown argument kind");
                return;
            }
            argument.kind = static_cast<GFxMovieArgument::Kind>(kind);
            argument.text = mIn.String();
        }
    }

    GFxMovieFormatReader& mIn;
    unsigned mElementTotal = 0;
    unsigned mActionTotal = 0;
};

// Writes the file, interning strings; index 0 is the empty string.
class GFxMovieFormatWriter
{
public:
    // Seeding the table with the empty string lets unset names and texts share index 0.
    GFxMovieFormatWriter() { mStrings.emplace_back(); }

    std::string const& Error() const { return mError; }
    void Fail(std::string const& why)
    {
        // Writing carries on after a failure; the recorded error is what makes the result invalid.
        if (mError.empty())
        {
            mError = why;
        }
    }
    void U8(std::vector<std::uint8_t>& out, unsigned value) { out.push_back(static_cast<std::uint8_t>(value)); }
    void U16(std::vector<std::uint8_t>& out, unsigned value)
    {
        if (value > 0xFFFF)
        {
            Fail("a count or number beyond 16 bits");
        }
        out.push_back(static_cast<std::uint8_t>(value >> 8));
        out.push_back(static_cast<std::uint8_t>(value));
    }
    void U32(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        // Shifts of 24, 16, 8 and 0 put the highest byte first, as ReadUnsigned expects.
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            out.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void F32(std::vector<std::uint8_t>& out, float value)
    {
        // The same range as the reader's F32, so a number written without an error can be read
        // back.
        if (!std::isfinite(value) || std::fabs(value) > 1.0e6f)
        {
            Fail("a number out of range");
        }
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        U32(out, bits);
    }
    void String(std::vector<std::uint8_t>& out, std::string const& text)
    {
        if (text.size() > GFxMovieData::kMaxStringBytes)
        {
            Fail("a text longer than " + std::to_string(GFxMovieData::kMaxStringBytes) + " bytes");
        }
        unsigned index = 0;
        // Looks for an equal text already in the table. If there is none, index ends at the
        // table's size, which is the place the new text takes: the first non-empty text gets 1.
        // The search is linear, so its cost grows with the number of distinct texts.
        while (index < mStrings.size() && mStrings[index] != text)
        {
            ++index;
        }
        if (index == mStrings.size())
        {
            mStrings.push_back(text);
        }
        U16(out, index);
    }
    // Must run after the last String call, since a text added later would have an index but no
    // entry in the file.
    void Strings(std::vector<std::uint8_t>& out)
    {
        if (mStrings.size() > GFxMovieData::kMaxStrings)
        {
            Fail("too many texts");
        }
        U16(out, static_cast<unsigned>(mStrings.size()));
        for (std::string const& text : mStrings)
        {
            U16(out, static_cast<unsigned>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
        }
    }
    void Elements(std::vector<std::uint8_t>& out, std::vector<GFxMovieElement> const& elements, unsigned depth)
    {
        // Only records the error; the recursion goes on and ends with the tree itself.
        if (depth >= GFxMovieData::kMaxDepth)
        {
            Fail("elements nested too deep");
        }
        U16(out, static_cast<unsigned>(elements.size()));
        for (GFxMovieElement const& element : elements)
        {
            Element(out, element, depth);
        }
    }
    // The order and widths here mirror the parser's Element and TextField. A field added on one
    // side only would shift every read after it.
    void Element(std::vector<std::uint8_t>& out, GFxMovieElement const& e, unsigned depth)
    {
        U8(out, e.kind);
        String(out, e.name);
        F32(out, e.x);
        F32(out, e.y);
        F32(out, e.scaleX);
        F32(out, e.scaleY);
        U8(out, e.visible ? 1 : 0);
        U8(out, e.alpha);
        F32(out, e.width);
        F32(out, e.height);
        switch (e.kind)
        {
        case GFxMovieElement::Kind_Clip:
            Elements(out, e.children, depth + 1);
            break;
        case GFxMovieElement::Kind_Rect:
            F32(out, e.cornerRadius);
            U32(out, e.color);
            break;
        case GFxMovieElement::Kind_Bitmap:
            String(out, e.bitmap);
            break;
        case GFxMovieElement::Kind_Text:
            U16(out, e.font);
            F32(out, e.fontSize);
            U32(out, e.color);
            U8(out, e.align);
            U8(out, e.wrap ? 1 : 0);
            String(out, e.variable);
            String(out, e.text);
            break;
        case GFxMovieElement::Kind_Button:
            U32(out, e.color);
            U32(out, e.overColor);
            U32(out, e.downColor);
            String(out, e.onPress);
            String(out, e.onRelease);
            break;
        case GFxMovieElement::Kind_Count:
            Fail("an element of no kind");
            break;
        }
    }
    void Functions(std::vector<std::uint8_t>& out, std::vector<GFxMovieFunction> const& functions)
    {
        U16(out, static_cast<unsigned>(functions.size()));
        for (GFxMovieFunction const& function : functions)
        {
            String(out, function.name);
            U16(out, static_cast<unsigned>(function.actions.size()));
            for (GFxMovieAction const& action : function.actions)
            {
                U8(out, action.op);
                String(out, action.target);
                String(out, action.result);
                // The limit of 32 also keeps the count within the single byte written below.
                if (action.arguments.size() > GFxMovieData::kMaxArguments)
                {
                    Fail("too many arguments");
                }
                U8(out, static_cast<unsigned>(action.arguments.size()));
                for (GFxMovieArgument const& argument : action.arguments)
                {
                    U8(out, argument.kind);
                    String(out, argument.text);
                }
            }
        }
    }

private:
    std::vector<std::string> mStrings;
    std::string mError;
};
} // namespace

// Expects a fresh GFxMovieData, since fields that an element's kind does not store are left as
// they were. On false, data may be partly filled and must not be used; on true, error is empty.
bool GFxMovieFormat::Read(std::uint8_t const* bytes, std::size_t size, GFxMovieData& data, std::string& error)
{
    GFxMovieFormatReader in(bytes, size);
    if (in.U32() != kMagic)
    {
        in.Fail("not a movie file");
    }
    if (in.U16() != kVersion)
    {
        in.Fail("unknown version");
    }
    data.width = in.U16();
    data.height = in.U16();
    data.frameRate = in.U16();
    data.frameCount = in.U16();
    // After an earlier failure these values may be zero and lead here too, but Fail keeps the
    // first reason.
    if (data.width == 0 || data.height == 0 || data.width > GFxMovieData::kMaxStageSide ||
        data.height > GFxMovieData::kMaxStageSide || data.frameRate == 0 || data.frameRate > 240 ||
        data.frameCount == 0)
    {
        in.Fail("stage size or timing out of range");
    }
    // The table must be read before elements, labels, variables and functions, which look their
    // texts up in it.
    in.ReadStrings();
    GFxMovieFormatParser parser(in);
    parser.Elements(data.elements, 0);
    // A label takes 6 bytes: name, frame and function, 2 each.
    unsigned const labels = in.Count(6, GFxMovieData::kMaxActions, "labels");
    data.labels.resize(labels);
    for (GFxMovieLabel& label : data.labels)
    {
        label.name = in.String();
        label.frame = in.U16();
        label.function = in.String();
        // Frames count from 0, so a movie of 10 frames accepts labels on 0 to 9.
        if (label.frame >= data.frameCount)
        {
            in.Fail("label beyond the last frame");
        }
    }
    unsigned const variables = in.Count(4, GFxMovieData::kMaxActions, "variables");
    data.variables.resize(variables);
    for (GFxMovieVariable& variable : data.variables)
    {
        variable.name = in.String();
        variable.value = in.String();
    }
    parser.Functions(data.functions);
    // Bytes left over mean the counts and the contents disagree, so the file is refused.
    if (!in.Failed() && in.Remaining() != 0)
    {
        in.Fail("bytes after the movie's end");
    }
    error = in.Error();
    return !in.Failed();
}

bool GFxMovieFormat::Write(GFxMovieData const& data, std::vector<std::uint8_t>& out, std::string& error)
{
    GFxMovieFormatWriter writer;
    std::vector<std::uint8_t> body;
    // The body goes into its own buffer, because the string table that precedes it in the file is
    // complete only once the body has been written.
    writer.Elements(body, data.elements, 0);
    writer.U16(body, static_cast<unsigned>(data.labels.size()));
    for (GFxMovieLabel const& label : data.labels)
    {
        writer.String(body, label.name);
        writer.U16(body, label.frame);
        writer.String(body, label.function);
        if (label.frame >= data.frameCount)
        {
            writer.Fail("label " + label.name + " beyond the last frame");
        }
    }
    writer.U16(body, static_cast<unsigned>(data.variables.size()));
    for (GFxMovieVariable const& variable : data.variables)
    {
        writer.String(body, variable.name);
        writer.String(body, variable.value);
    }
    writer.Functions(body, data.functions);

    out.clear();
    writer.U32(out, kMagic);
    writer.U16(out, kVersion);
    writer.U16(out, data.width);
    writer.U16(out, data.height);
    writer.U16(out, data.frameRate);
    writer.U16(out, data.frameCount);
    // Everything that adds a text has run by now, so the table can be written and the body placed
    // after it.
    writer.Strings(out);
    out.insert(out.end(), body.begin(), body.end());
    // On failure out still holds bytes, so callers must go by the return value.
    error = writer.Error();
    return error.empty();
}
