#pragma once

class IRALDevice;
class IRALIndexBuffer;

// The frame's shared ring of dynamic 16-bit indices, used as the streaming vertex buffer is.
class ZKRStreamingIndexBuffer
{
public:
    static constexpr int kDefaultNumIndices = 0xFFFF;

    explicit ZKRStreamingIndexBuffer(IRALDevice& device);
    ZKRStreamingIndexBuffer(ZKRStreamingIndexBuffer const&) = delete;
    ZKRStreamingIndexBuffer& operator=(ZKRStreamingIndexBuffer const&) = delete;
    virtual ~ZKRStreamingIndexBuffer();

    // The renderer's buffer; null without a renderer.
    static ZKRStreamingIndexBuffer* instance();

    // A new capacity makes a new device buffer; the current one (or a negative one) changes nothing.
    void setNumIndices(int count);
    int getNumIndices() const { return mCapacity; }

    // Writable room for count indices in out, and the position of the first in the buffer; -1 with
    // out null for a count of 0 or less, or when no buffer or lock can be had.
    int onLock(int count, unsigned short*& out);
    void onUnlock();
    void onBind();
    // Draws from caller-owned indices (size bytes) instead of the buffer's own.
    void onBindExternal(void const* data, unsigned int size);
    void rewind() { mCursor = 0; }

    bool releaseBuffer();
    void onDeviceLost();
    void onDeviceReset();
    void shutdown();

private:
    bool createBuffer();

    IRALDevice& mDevice;
    IRALIndexBuffer* mpBuffer = nullptr;
    int mCursor = 0;
    int mCapacity = kDefaultNumIndices;
};
