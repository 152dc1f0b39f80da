/*
 * Loads a file whole, parses it in place in the object's buffer and returns the first element, or
 * writes bytes out, reporting failures on stderr.
 */
#include "ToolXMLInput.h"

#include <cstdio>
#include <fstream>
#include <iterator>

ZKUXMLNode const* ToolXMLInput::load(char const* path, char const* what)
{
    std::ifstream in(path, std::ios::binary);
    mText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The buffer iterators set no stream flags, so a file that did not open is recognised here by
    // its failbit.
    if (!in.eof() && !in)
    {
        std::fprintf(stderr, "%s: cannot read %s\n", mTool, path);
        return nullptr;
    }
    // The parser is given no length and needs the terminating zero.
    mText.push_back(0);
    ZKUXMLNode const* root = nullptr;
    if (mDocument.loadData(mText.data()))
    {
        for (root = mDocument.getFirstChild(); root && root->getType() != ZKUXMLNode::ELEMENT;)
        {
            root = root->getNextSibling();
        }
    }
    if (!root)
    {
        std::fprintf(stderr, "%s: %s is no XML %s\n", mTool, path, what);
    }
    return root;
}

bool ToolXMLInput::write(char const* path, std::vector<std::uint8_t> const& bytes) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a late write error is caught below.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot write %s\n", mTool, path);
        return false;
    }
    return true;
}
