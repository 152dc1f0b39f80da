#pragma once

class IRALDevice;
class IRALVertexBuffer;

// The frame's shared ring of dynamic vertices: each lock takes the range after the previous one
// and wraps to the start when a request does not fit; the renderer rewinds it every frame. Its
// device buffer is made by the first lock.
class ZKRStreamingVertexBuffer
{
public:
    static constexpr int kDefaultSize = 0x80000;

    explicit ZKRStreamingVertexBuffer(IRALDevice& device);
    ZKRStreamingVertexBuffer(ZKRStreamingVertexBuffer const&) = delete;
    ZKRStreamingVertexBuffer& operator=(ZKRStreamingVertexBuffer const&) = delete;
    virtual ~ZKRStreamingVertexBuffer();

    // The renderer's buffer; null without a renderer.
    static ZKRStreamingVertexBuffer* instance();

    // A new size makes a new device buffer; the current size (or a negative one) changes nothing.
    void setBufferSize(int bytes);
    int getBufferSize() const { return mSize; }

    // Writable memory for count vertices of stride bytes in out, and the first vertex's index in
    // the buffer; -1 with out null when the request is malformed or no buffer can be had.
    int onLock(int count, int stride, void*& out);
    void onUnlock();
    void onBind(unsigned long stride);
    void rewind() { mCursor = 0; }

    void onDeviceLost();
    void onDeviceReset();
    void shutdown();

private:
    bool createBuffer();
    void deleteBuffer();

    IRALVertexBuffer* mpBuffer = nullptr;
    int mCursor = 0;
    int mSize = kDefaultSize;
    IRALDevice& mDevice;
};
