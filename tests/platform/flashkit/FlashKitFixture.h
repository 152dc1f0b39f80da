/*
 * Test doubles and builders for running the kit without files, a game or a screen. A test
 * describes a movie with FlashKitElement and FlashKitAction, turns it into bytes with
 * FlashKitBytes and stores them in FlashKitMemoryOpener::files, where the loader finds them by
 * path. What the kit sends out lands in public vectors in call order, which a test reads or clears
 * between steps. The doubles hold no expectations of their own; checking is left to the test.
 */
#pragma once
// Serves movies of the kit's format from memory, and records what the kit tells its host: log
// lines, calls to the game and the renderer's calls.
#include "flashkit/GFile.h"
#include "flashkit/GFxExternalInterface.h"
#include "flashkit/GFxFileOpener.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxLog.h"
#include "flashkit/GFxMovieFormat.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxTranslator.h"
#include "flashkit/GFxValue.h"
#include "flashkit/GRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// A read-only file over its own copy of the bytes; mPos stays between 0 and the length, which Read
// and BytesAvailable rely on.
class FlashKitMemoryFile : public GFile
{
public:
    FlashKitMemoryFile(std::string path, std::vector<std::uint8_t> bytes) : mPath(std::move(path)), mBytes(std::move(bytes)) {}
    char const* GetFilePath() override { return mPath.c_str(); }
    bool IsValid() override { return true; }
    bool IsWritable() override { return false; }
    int Tell() override { return mPos; }
    std::int64_t LTell() override { return mPos; }
    int GetLength() override { return static_cast<int>(mBytes.size()); }
    std::int64_t LGetLength() override { return static_cast<std::int64_t>(mBytes.size()); }
    int GetErrorCode() override { return 0; }
    int Write(std::uint8_t const*, int) override { return 0; }
    int Read(std::uint8_t* buffer, int count) override
    {
        // A read past the end is cut short: with 10 bytes and mPos 8, asking for 5 gives 2, and 0
        // after that.
        int const n = std::min(count, GetLength() - mPos);
        std::memcpy(buffer, mBytes.data() + mPos, static_cast<std::size_t>(n));
        mPos += n;
        return n;
    }
    int SkipBytes(int count) override { return Seek(count, Seek_Cur); }
    int BytesAvailable() override { return GetLength() - mPos; }
    bool Flush() override { return false; }
    int Seek(int offset, int origin) override
    {
        // An origin other than Seek_Set and Seek_Cur counts from the end, with the offset added:
        // in 10 bytes, -4 goes to 6. Targets outside the file stop at its edge, so 20 from the
        // start gives 10.
        mPos = std::clamp(origin == Seek_Set ? offset : origin == Seek_Cur ? mPos + offset : GetLength() + offset, 0,
                          GetLength());
        return mPos;
    }
    std::int64_t LSeek(std::int64_t offset, int origin) override { return Seek(static_cast<int>(offset), origin); }
    bool ChangeSize(int) override { return false; }
    int CopyFromStream(GFile*, int) override { return 0; }
    bool Close() override { return true; }

private:
    std::string mPath;
    std::vector<std::uint8_t> mBytes;
    int mPos = 0;
};

class FlashKitMemoryOpener : public GFxFileOpener
{
public:
    GFile* OpenFile(char const* url) override
    {
        // Noted before the lookup, so paths that are not found are listed too.
        opened.push_back(url);
        auto const found = files.find(url);
        // Each open makes a new file at position 0 and keeps no pointer to it, so the caller owns
        // it. The path must match a key exactly.
        return found == files.end() ? nullptr : new FlashKitMemoryFile(url, found->second);
    }
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::string> opened;
};

class FlashKitRecordingLog : public GFxLog
{
public:
    void LogMessageVarg(LogMessageType, char const* format, std::va_list arguments) override
    {
        char buffer[1024];
        // Messages are cut to 1023 characters and the type is dropped, so lines holds the text
        // alone.
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        lines.emplace_back(buffer);
    }
    std::vector<std::string> lines;
};

class FlashKitRecordingGame : public GFxExternalInterface
{
public:
    struct Call
    {
        std::string method;
        std::vector<GFxValue> args;
    };
    void Callback(GFxMovieView* movie, char const* method, GFxValue const* args, unsigned count) override
    {
        calls.push_back(Call{method, std::vector<GFxValue>(args, args + count)});
        // A return value is passed on if the test has set answer; left undefined, the movie is
        // given none.
        if (!answer.IsUndefined())
        {
            movie->SetExternalInterfaceRetVal(answer);
        }
    }
    std::vector<Call> calls;
    GFxValue answer;
};

// Upper-cases every text and says so; texts starting with '=' are left as authored.
class FlashKitUpperTranslator : public GFxTranslator
{
public:
    bool Translate(GFxWStringBuffer* result, char16_t const* key) override
    {
        ++calls;
        if (key[0] == u'=')
        {
            return false;
        }
        std::u16string text(key);
        for (char16_t& c : text)
        {
            // Changes ASCII letters alone: a (97) becomes A (65), while é stays.
            c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        }
        result->SetString(text.data(), text.size());
        return true;
    }
    int calls = 0;
};

class FlashKitRecordingRenderer : public GRenderer
{
public:
    void BeginDisplay(GColor background, GViewport const&, float, float x1, float, float y1) override
    {
        calls.push_back("BeginDisplay " + std::to_string(background >> 24) + " " + std::to_string(int(x1)) + "x" +
                        std::to_string(int(y1)));
    }
    void EndDisplay() override { calls.push_back("EndDisplay"); }
    // Matrix, alpha and vertices are kept without a line of their own; a later draw reports the
    // latest ones, so they must be set before it.
    void SetMatrix(GMatrix2D const& m) override { matrix = m; }
    void SetCxform(Cxform const& c) override { alpha = c.M[3][0]; }
    void FillStyleDisable() override {}
    void FillStyleColor(GColor color) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "Fill %08X", color);
        calls.emplace_back(text);
    }
    void FillStyleBitmap(FillTexture const*) override { calls.push_back("FillBitmap"); }
    void LineStyleDisable() override {}
    void SetVertexData(void const* vertices, int count, VertexFormat) override
    {
        // Reads pairs of 16-bit coordinates whatever the format argument says, so callers must
        // pass x, y vertices of that kind.
        auto const* v = static_cast<std::int16_t const*>(vertices);
        lastQuad.assign(v, v + count * 2);
    }
    void SetIndexData(void const*, int, IndexFormat) override {}
    void DrawIndexedTriList(int, int, int, int, int triangles) override
    {
        char text[64];
        // Elements 4 and 5 are the third vertex, so three or more are needed. For a quad from 0,0
        // by way of 40,0 to 40,20 that is the far corner, giving size 40x20.
        std::snprintf(text, sizeof text, "Draw %d at %.0f,%.0f size %dx%d alpha %.2f", triangles, matrix.M[0][2],
                      matrix.M[1][2], lastQuad[4], lastQuad[5], alpha);
        calls.emplace_back(text);
    }
    std::vector<std::string> calls;
    GMatrix2D matrix;
    float alpha = 1.0f;
    std::vector<std::int16_t> lastQuad;
};

// Builders for movies in tests.
inline GFxMovieElement FlashKitElement(GFxMovieElement::Kind kind, std::string name, float x, float y, float w,
                                       float h)
{
    // Fields not passed here keep their defaults; tests set visible, children or variable
    // afterwards.
    GFxMovieElement element;
    element.kind = kind;
    element.name = std::move(name);
    element.x = x;
    element.y = y;
    element.width = w;
    element.height = h;
    return element;
}

inline GFxMovieAction FlashKitAction(GFxMovieAction::Op op, std::string target,
                                     std::vector<GFxMovieArgument> arguments = {}, std::string result = "")
{
    GFxMovieAction action;
    action.op = op;
    action.target = std::move(target);
    action.arguments = std::move(arguments);
    action.result = std::move(result);
    return action;
}

inline std::vector<std::uint8_t> FlashKitBytes(GFxMovieData const& data)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    GFxMovieFormat::Write(data, bytes, error);
    return bytes;
}
