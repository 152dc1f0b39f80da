#pragma once
// Shared pieces of the XML tests: a pool allocator and the system layer installed per test, an
// in-memory file, an error handler that keeps its reports, and a count of memory-manager blocks.
#include "core/file/IZKUSynchronousFile.h"
#include "core/math/IZKErrorHandler.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "support/RecordingErrorHandler.h"

#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using TestXMLAllocator = ZKUXMLPoolAllocator<100, 100, 100, 100, 100, 100>;

// Leaves nothing interned behind for the tests that follow.
class XMLTest : public ::testing::Test
{
protected:
    XMLTest() : mAllocator(std::make_unique<TestXMLAllocator>()), mSetter(mAllocator.get())
    {
        SAL::setInstance(&mSal);
    }
    ~XMLTest() override
    {
        SAL::setInstance(nullptr);
        ZKUXMLUtil::cleanupZKUXMLUtilStatics();
    }

    // The whole document in its string form.
    static std::string toString(ZKUXMLNode const& node)
    {
        ZKString out;
        node.writeToString(out, 0);
        return out.c_str();
    }

    SALWii mSal;
    std::unique_ptr<TestXMLAllocator> mAllocator;
    ZKUXMLAllocatorSingletonSetter mSetter;
};

// A file over a byte vector. A limit makes reads or writes stop short, as a truncated or full
// file would.
class MemoryFile : public IZKUSynchronousFile
{
public:
    explicit MemoryFile(std::string text = std::string()) : bytes(text.begin(), text.end()) {}

    bool isValid() const override { return valid; }
    unsigned int read(void* out, unsigned int count) override
    {
        unsigned int const n = std::min({count, size() - position, readLimit});
        std::copy_n(bytes.begin() + position, n, static_cast<char*>(out));
        position += n;
        return n;
    }
    unsigned int write(void const* data, unsigned int count) override
    {
        unsigned int const n = std::min(count, writeLimit - std::min(writeLimit, size()));
        bytes.insert(bytes.end(), static_cast<char const*>(data), static_cast<char const*>(data) + n);
        return n;
    }
    bool seek(int offset, eSeekType type) override
    {
        long const base = type == kSeekStart ? 0 : type == kSeekCurrent ? position : size();
        if (base + offset < 0 || base + offset > size())
        {
            return false;
        }
        position = static_cast<unsigned int>(base + offset);
        return true;
    }
    unsigned int tell() const override { return position; }
    void close() override { valid = false; }
    unsigned int size() const override { return static_cast<unsigned int>(bytes.size()); }

    std::string text() const { return std::string(bytes.begin(), bytes.end()); }

    std::vector<char> bytes;
    unsigned int position = 0;
    unsigned int readLimit = ~0u;
    unsigned int writeLimit = ~0u;
    bool valid = true;
};
