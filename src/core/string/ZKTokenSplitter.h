#pragma once

// The split shared by the tokenizers. A token ends at the delimiter. With quote handling (and a
// delimiter other than the double quote) a double quote opens a run in which delimiters are plain
// characters: the token restarts after the opening quote and ends at the closing one, and the next
// token starts after it. A run that never closes extends to the end of the text. The last token
// runs from its start to the end of the text, empty or not.
struct ZKTokenSplitter
{
    // Calls emit(first, count) for every token in order.
    template <class T, class Emit>
    static void split(T const* text, unsigned long length, T delimiter, bool quotes, Emit emit)
    {
        bool const handleQuotes = quotes && delimiter != T('"');
        bool quoted = false;
        unsigned long start = 0;
        for (unsigned long i = 0; i < length; ++i)
        {
            if (handleQuotes && text[i] == T('"'))
            {
                if (quoted)
                {
                    emit(text + start, i - start);
                }
                quoted = !quoted;
                start = i + 1;
            }
            else if (!quoted && text[i] == delimiter)
            {
                emit(text + start, i - start);
                start = i + 1;
            }
        }
        emit(text + start, length - start);
    }
};
