/*
 * Appends each token the shared splitter reports to the caller's list; the two public methods
 * differ only in whether zero-length tokens pass the filter.
 */
#include "core/string/ZKStringTokenizer.h"

#include "core/string/ZKTokenSplitter.h"

namespace
{
void split(ZKString const& text, char delimiter, ZKStringTokenizer::Tokens& out, bool quotes,
           bool keepEmpties)
{
    // The splitter reports a last token even for no text, which would append one empty string
    // here.
    if (text.empty())
    {
        return;
    }
    ZKTokenSplitter::split(text.c_str(), text.length(), delimiter, quotes,
                           [&](char const* first, unsigned long count)
                           {
                               // With quotes, "a b",c split at ',' yields a b, then an empty token
                               // between the closing quote and the comma, then c.
                               if (count != 0 || keepEmpties)
                               {
                                   out.emplace_back().set(first, count);
                               }
                           });
}
} // namespace

void ZKStringTokenizer::tokenize(ZKString const& text, char delimiter, Tokens& out, bool quotes) const
{
    split(text, delimiter, out, quotes, true);
}

void ZKStringTokenizer::tokenizeWithoutEmpties(ZKString const& text, char delimiter, Tokens& out,
                                               bool quotes) const
{
    split(text, delimiter, out, quotes, false);
}
