/*
 * Builds save buffers of several sizes, loads byte images into them and checks the magic, the
 * stream position and whether data is reported. Data means "10KZ" followed by a block type of two
 * bytes that is not zero, so a buffer needs at least six bytes to have any.
 */
#include "game/setting/save/QXSaveGameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The count is passed in because the buffer holds zero bytes, at which a plain C string would end.
// It must not exceed the buffer's size.
std::string bytes(IZKASaveGameData const& data, unsigned int count)
{
    return std::string(reinterpret_cast<char const*>(data.getDataBuffer()), count);
}

TEST(QXSaveGameDataTest, AFreshBufferHoldsTheMagicAndZerosAndNoData)
{
    QXSaveGameData data(64);
    EXPECT_EQ(data.getDataBufferSize(), 64u);
    EXPECT_EQ(bytes(data, 64), std::string("10KZ") + std::string(60, '\0'))
        << "no leftover memory may reach a file in flash storage";
    EXPECT_FALSE(data.hasData());
    EXPECT_EQ(data.getFile().tell(), 4u) << "the first block header goes behind the magic";
}

TEST(QXSaveGameDataTest, DataIsABlockTypeBehindTheMagic)
{
    struct Case
    {
        std::string image;
        bool hasData;
    };
    std::string const zeros(8, '\0');
    std::vector<Case> const cases = {
        {std::string("10KZ\0\4", 6) + zeros, true},  // the file-version block
        {std::string("10KZ\1\0", 6) + zeros, true},  // a type in the high byte
        {std::string("10KY\0\4", 6) + zeros, false}, // another magic
        {std::string("10KZ\0\0\7", 7) + zeros.substr(1), false},
    };
    // Each image is 14 bytes long, 6 + 8 or 7 + 7. setDataBuffer gets no length, so an image has
    // to fill the whole buffer.
    QXSaveGameData data(14);
    for (Case const& c : cases)
    {
        data.setDataBuffer(c.image.data());
        EXPECT_EQ(data.hasData(), c.hasData) << testing::PrintToString(c.image);
        EXPECT_EQ(data.getFile().tell(), 4u) << "loading moves no stream";
    }
    data.clearData();
    EXPECT_FALSE(data.hasData());
}

TEST(QXSaveGameDataTest, BuffersTooSmallForABlockHeaderHaveNoData)
{
    // Four bytes of magic and two of block type make 6: size 5 just misses it, and the buffer of 6
    // below just fits.
    for (unsigned int size : {0u, 3u, 5u})
    {
        QXSaveGameData data(size);
        EXPECT_EQ(data.getDataBufferSize(), size);
        EXPECT_FALSE(data.hasData()) << size;
    }
    QXSaveGameData data(6);
    data.setDataBuffer("10KZ\0\4");
    EXPECT_TRUE(data.hasData());
}
} // namespace
