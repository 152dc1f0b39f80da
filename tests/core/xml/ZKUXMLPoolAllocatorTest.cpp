/*
 * Checks the XML pool allocator: falling back to the memory manager when a pool runs out, reusing
 * freed blocks and giving everything back. The tests compare pool counters and memory-manager use
 * around document loads. Interned names and values use memory too, so they are cleared or loaded
 * beforehand where a test compares usage.
 */
#include "XMLTestSupport.h"

#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLElement.h"

namespace
{
using SmallAllocator = ZKUXMLPoolAllocator<2, 1, 1, 1, 2, 3>;

// Installs no allocator, unlike the shared XML fixture, because each test sets up its own with the
// pool sizes it needs.
class ZKUXMLPoolAllocatorTest : public ::testing::Test
{
protected:
    ~ZKUXMLPoolAllocatorTest() override { ZKUXMLUtil::cleanupZKUXMLUtilStatics(); }
};

// Names repeat after 7 and values after 5, so a long file has few distinct strings to intern while
// every property still costs one element and three attributes.
std::string propertyFile(int properties)
{
    std::string text = "<PropertyMap>\n";
    for (int i = 0; i < properties; ++i)
    {
        text += "  <Property name=\"Key" + std::to_string(i % 7) + "\" type=\"float\" value=\"" +
                std::to_string(i % 5) + "\" />\n";
    }
    return text + "</PropertyMap>\n";
}

TEST_F(ZKUXMLPoolAllocatorTest, ADocumentLargerThanThePoolsLoadsAndGivesEveryBlockBack)
{
    SmallAllocator allocator;
    ZKUXMLAllocatorSingletonSetter const setter(&allocator);
    // Drops strings interned by earlier tests, so that the count taken next and the one at the end
    // start from the same state.
    ZKUXMLUtil::cleanupZKUXMLUtilStatics();
    auto const before = memoryManagerUse();
    {
        ZKUXMLDocument document;
        ASSERT_TRUE(document.loadData(propertyFile(50).c_str()));
        int count = 0;
        for (ZKUXMLNode const* p = document.getFirstChild()->getFirstChild(); p != nullptr;
             p = p->getNextSibling())
        {
            EXPECT_EQ(p->getAttrInt("value", -1), count++ % 5);
        }
        EXPECT_EQ(count, 50);
        // 50 properties and their parent make 51 elements, and three attributes per property make
        // 150.
        EXPECT_EQ(allocator.getElementPool().getNumInUse(), 51u);
        EXPECT_EQ(allocator.getAttributePool().getNumInUse(), 150u);
    }
    EXPECT_EQ(allocator.getElementPool().getNumInUse(), 0u);
    // The high-water mark keeps the peak after the blocks have been returned.
    EXPECT_EQ(allocator.getElementPool().getHighWaterMark(), 51u);
    EXPECT_EQ(allocator.getAttributePool().getHighWaterMark(), 150u);
    ZKUXMLUtil::cleanupZKUXMLUtilStatics();
    EXPECT_EQ(memoryManagerUse(), before) << "blocks beyond the pools went back to the memory manager";
}

TEST_F(ZKUXMLPoolAllocatorTest, ReadingTakesNothingFromTheMemoryManagerWhileThePoolsHaveBlocks)
{
    auto allocator = std::make_unique<ZKUXMLPoolAllocator<2000, 32, 4, 32, 1000, 5000>>();
    ZKUXMLAllocatorSingletonSetter const setter(allocator.get());
    std::string const text = propertyFile(200);
    // This first load interns the names and values, so the second one, measured below, needs
    // blocks for its nodes alone. Both documents are declared after the allocator and the setter,
    // and so are destroyed before them.
    ZKUXMLDocument first;
    ASSERT_TRUE(first.loadData(text.c_str()));
    auto const before = memoryManagerUse();
    ZKUXMLDocument second;
    ASSERT_TRUE(second.loadData(text.c_str()));
    EXPECT_EQ(memoryManagerUse(), before) << "names and values are interned already";
}

TEST_F(ZKUXMLPoolAllocatorTest, FreedBlocksAreReusedFirst)
{
    SmallAllocator allocator;
    void* const a = allocator.allocateElement();
    void* const b = allocator.allocateElement();
    EXPECT_LT(a, b) << "the free list is in address order";
    // The block freed last is the next one handed out, so the following allocation returns a and
    // not a fresh block.
    allocator.deallocateElement(a);
    EXPECT_EQ(allocator.allocateElement(), a);
    allocator.deallocateElement(a);
    allocator.deallocateElement(b);
    allocator.deallocateElement(nullptr);
    EXPECT_EQ(allocator.getElementPool().getNumInUse(), 0u);
}

TEST_F(ZKUXMLPoolAllocatorTest, TheSetterEmptiesTheSlotAtTheEndOfItsScope)
{
    SmallAllocator first;
    SmallAllocator second;
    ZKUXMLAllocatorSingleton::set(&first);
    {
        ZKUXMLAllocatorSingletonSetter const setter(&second);
        EXPECT_EQ(ZKUXMLAllocatorSingleton::get(), &second);
    }
    EXPECT_EQ(ZKUXMLAllocatorSingleton::get(), nullptr) << "the earlier allocator is not restored";
    ZKUXMLAllocatorSingleton::set(&first);
    // clear hands back the pointer it takes out of the slot.
    EXPECT_EQ(ZKUXMLAllocatorSingleton::clear(), &first);
    EXPECT_EQ(ZKUXMLAllocatorSingleton::get(), nullptr);
}
} // namespace
