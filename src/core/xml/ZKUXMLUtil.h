#pragma once

#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"

#include <cstring>

class IZKErrorHandler;
class IZKUSynchronousFile;

// The reader's and writer's shared pieces. The reader keeps its state here (a scratch buffer, the
// first fault of the current parse), so it runs on one thread and is not re-entrant.
class ZKUXMLUtil
{
public:
    enum ZKUXMLDocType
    {
        kDocTypeStandard = 0,
        // Apostrophes are written as they are.
        kDocTypeApostrophes = 1,
    };

    // When false, indent writes nothing.
    static bool sAllowIndentsInXML;

    // Space, tab, line feed, vertical tab, form feed, carriage return.
    static bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    // A name starts with an ASCII letter or "_" and goes on with letters, digits, "_", "-", ":".
    static bool isNameStart(char c);
    static bool isNameChar(char c);
    // Null stays null; otherwise the first character that is not white space (maybe the end).
    static char const* skipWhiteSpace(char const* text)
    {
        while (text != nullptr && isWhiteSpace(*text))
        {
            ++text;
        }
        return text;
    }
    // Whether text starts with the first n characters of prefix.
    static bool stringEqual(char const* text, char const* prefix, unsigned long n, bool ignoreCase);
    static bool stringEqual(char const* text, char const* prefix, bool ignoreCase);

    // The name at text into token; the position after it, or null (token empty) when text is not
    // at a name.
    static char const* readName(char const* text, ZKStringToken* token);
    // Text up to terminator or the end into token, entities decoded; with condense, white space as
    // ZKUXMLText::read describes. Returns where it stopped (at the terminator or the end), or null
    // when no memory was left.
    static char const* readText(char const* text, ZKStringToken* token, bool condense, char terminator);
    // Decodes the reference at text ("&" there) into the scratch buffer: the five named entities
    // and "&#x" with two hexadecimal digits (and the ";" after them, when there). Anything else
    // gives a plain "&". Returns the position after what was decoded.
    static char const* readEntityAppendStaticBuffer(char const* text);
    // Appends in to out with "&", "<", ">", double quotes and (in the standard save type)
    // apostrophes escaped; a reference starting "&#x" is copied as it is up to its ";". Zero bytes
    // are left out.
    static void writeString(ZKString const& in, ZKString* out);
    static void indent(IZKUSynchronousFile& file, int level);
    static void indent(ZKString& out, int level);
    // Every append of the writers: the string's buffer grows by doubling, so that writing a
    // document takes time in proportion to its size. The n bytes of text hold no zero byte; the
    // other forms end the text at its first.
    static void append(ZKString& out, char const* text, unsigned long n)
    {
        // Inline while the buffer has room, so that short literal pieces copy without a call.
        unsigned long const length = out.length();
        if (n < out.capacity() - length)
        {
            std::memcpy(out.data() + length, text, n);
            out.resize(length + n, true);
            return;
        }
        appendGrowing(out, text, n);
    }
    static void append(ZKString& out, char const* text) { append(out, text, std::strlen(text)); }
    static void append(ZKString& out, ZKString const& text);
    static void append(ZKString& out, char c) { append(out, &c, 1); }
    static void setSaveType(ZKUXMLDocType type) { sSaveType = type; }
    static ZKUXMLDocType getSaveType() { return sSaveType; }
    // Frees the scratch buffer and lets go of the recent tokens at shutdown.
    static void cleanupZKUXMLUtilStatics();

    // Interns n characters of text into token ("" gives the null token); false when no memory.
    // Names and values repeat through a file: recent tokens are kept at hand, so that most
    // look-ups skip the intern table.
    static bool intern(char const* text, unsigned long n, ZKStringToken* token);
    // Records position as the fault of the current parse unless one is recorded; returns null, so
    // that a failing read can return it.
    static char const* fail(char const* position);
    // Forgets the recorded fault when a new parse starts.
    static void resetFailure() { spFailure = nullptr; }
    static char const* getFailure() { return spFailure; }
    // The end of the text being parsed when its length is known: CDATA sections may then hold
    // zero bytes. Null while the text ends at its first zero.
    static void setTextEnd(char const* end) { spTextEnd = end; }
    static char const* getTextEnd() { return spTextEnd; }
    // Where documents loaded from files report parse faults; none by default.
    static void setErrorHandler(IZKErrorHandler* handler) { spErrorHandler = handler; }
    static IZKErrorHandler* getErrorHandler() { return spErrorHandler; }

private:
    // intern, inlined into the reader's own loops.
    static bool internCached(char const* text, unsigned long n, ZKStringToken* token);
    // The intern table's record of the text; kept out of line, off the path of cached texts.
    [[gnu::noinline]] static bool internInTable(char const* text, unsigned long n, ZKStringToken* token);
    // readText's path for text with references or white space to condense: assembles it in the
    // scratch buffer from p on, text to p being plain.
    [[gnu::noinline]] static char const* readTextInStaticBuffer(char const* text, char const* p,
                                                                ZKStringToken* token, bool condense,
                                                                char terminator);
    // Appends n bytes to the scratch buffer, growing it by halves; on failure the buffer stays as
    // it was and sgTmpBufFailed is set.
    static void appendStaticBuffer(char const* text, unsigned long n);
    static void appendGrowing(ZKString& out, char const* text, unsigned long n);
    static void appendCharStaticBuffer(char c);

    // Texts of up to 16 characters, in 2^kRecentTokenBits slots chosen by a hash of the text.
    static constexpr unsigned long kMaxRecentLength = 16;
    static constexpr int kRecentTokenBits = 12;
    struct RecentToken
    {
        // Held, so that a cached text cannot die while it is cached.
        ZKStringToken token;
        unsigned long long head = 0;
        unsigned long long tail = 0;
        unsigned long length = 0;
    };

    static char* sgTmpBuf;
    static unsigned long sgTmpBufSize;
    static unsigned long sgTmpBufLen;
    static bool sgTmpBufFailed;
    static ZKUXMLDocType sSaveType;
    static char const* spFailure;
    static char const* spTextEnd;
    static IZKErrorHandler* spErrorHandler;
    static RecentToken sRecentTokens[1 << kRecentTokenBits];
};
