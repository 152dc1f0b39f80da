// Parses the bytes as an XML document, reads every attribute of the top-level elements through
// the typed getters, then copies the tree and writes it back in both forms. Small pools make the
// reader run past them into the memory manager.
#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Takes every byte and keeps none.
class NullFile : public IZKUSynchronousFile
{
public:
    bool isValid() const override { return true; }
    unsigned int read(void*, unsigned int) override { return 0; }
    unsigned int write(void const*, unsigned int count) override { return count; }
    bool seek(int, eSeekType) override { return true; }
    unsigned int tell() const override { return 0; }
    void close() override {}
    unsigned int size() const override { return 0; }
};

void readAttributes(ZKUXMLNode const& node)
{
    for (unsigned int i = 0; i < node.getNumAttributes(); ++i)
    {
        ZKStringToken const& name = node.getAttribute(i)->getName();
        float values[4];
        int count = 0;
        std::vector<float> floats;
        std::vector<int> ints;
        node.getAttrInt(name, 0);
        node.getAttrUInt(name, 0);
        node.getAttrFloat(name, 0);
        node.getAttrBoolean(name, false);
        node.getAttrFloatVector(name, values, count, 4);
        node.getAttrFloatSTLVector(name, floats);
        node.getAttrIntSTLVector(name, ints);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sAllocator = new ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16>();
    ZKUXMLAllocatorSingletonSetter const setter(sAllocator);

    std::vector<char> text(data, data + size);
    text.push_back(0);
    ZKUXMLDocument document;
    document.loadData(text.data());
    for (ZKUXMLNode const* node = document.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        readAttributes(*node);
    }
    std::unique_ptr<ZKUXMLNode> const copied(document.clone());
    ZKString out;
    copied->writeToString(out, 0);
    NullFile file;
    document.saveFile(file, ZKUXMLUtil::kDocTypeStandard);
    return 0;
}
