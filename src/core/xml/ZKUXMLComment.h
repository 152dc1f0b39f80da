#pragma once

// Comments are passed over by the reader and never kept.
class ZKUXMLComment
{
public:
    // The position after the "-->" that ends the comment at text; null when text does not start
    // with "<!--" or the comment does not end.
    static char const* skip(char const* text);
};
