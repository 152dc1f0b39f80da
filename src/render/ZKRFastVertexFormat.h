#pragma once
#include "render/ZKCPUGQRState.h"
#include "render/eZKRFastVertexElement.h"
#include "render/eZKRVertexComponent.h"

class IRALDevice;
class IRALVertexDescription;
class IZKErrorHandler;
class ZKUVector2;
class ZKUVector3;

// Where the per-vertex attributes of a mesh lie (each its own offset, stride, shape and
// quantisation), interleaved in one record or each in a block of its own. A format never owns
// the vertex data it points at.
class ZKRFastVertexFormat
{
public:
    using VE_Types_Enum = eZKRFastVertexElement;
    using enum eZKRFastVertexElement;
    enum Layouts_Enum : unsigned int
    {
        kLayoutInterleaved = 0,
        kLayoutSeparate = 1,
    };

    struct QuantizationAttributes
    {
        static constexpr ZK_CPU::GQR_State NOT_QUANTIZED{};
    };

    // One attribute; a component size of 0 means it is absent.
    struct BufferAttributes
    {
        unsigned int offset = 0;
        unsigned int stride = 0;
        unsigned int components = 0;
        unsigned int componentSize = 0;
        unsigned int elements = 0;
        ZK_CPU::GQR_State quantization;

        // Bytes of the attribute in one vertex.
        unsigned int GetFullSize() const { return components * componentSize * elements; }
    };

    class MeshBufferAttributes
    {
    public:
        void SetSize(VE_Types_Enum type, unsigned int componentSize, unsigned int components,
                     unsigned int elements);
        // Bytes of one vertex.
        unsigned int ComputeSingleStrideSize() const;
        // Fills offsets and strides for vertexCount vertices; an unknown layout changes nothing.
        void ComputeLayout(Layouts_Enum layout, unsigned int vertexCount);

        BufferAttributes& operator[](VE_Types_Enum type) { return mAttributes[type]; }
        BufferAttributes const& operator[](VE_Types_Enum type) const { return mAttributes[type]; }

    private:
        BufferAttributes mAttributes[VE_NumTypes];
    };

    // Bytes of the format's image in a stored blob, and of the header before the image.
    static constexpr unsigned int kImageSize = 264;
    static constexpr unsigned int kImageOffset = 4;

    ZKRFastVertexFormat() = default;
    // dataBase: where the vertex data lies, or null.
    ZKRFastVertexFormat(unsigned int vertexCount, MeshBufferAttributes const& attributes,
                        unsigned char* dataBase = nullptr);

    // Points each present attribute at the data base plus its offset.
    void SetupBufferLayout();

    // Checks a stored blob (blobSize bytes, vertex data aligned to alignment) and sets format to
    // it, pointing into the blob. The first load turns the vertex data into host byte order in
    // place; loading the same blob again only rebuilds the format. A malformed blob is reported
    // and gives false, leaving format unchanged.
    static bool Load(unsigned char* blob, unsigned long blobSize, unsigned int alignment,
                     IZKErrorHandler& errors, ZKRFastVertexFormat& format);

    MeshBufferAttributes const& GetVertexFormat() const { return mAttributes; }
    unsigned int getVertexCount() const { return mVertexCount; }
    void* GetRawBuffer(VE_Types_Enum type) const { return mpData[type]; }
    void PointAtNewBuffer(VE_Types_Enum type, void* data)
    {
        mpData[type] = static_cast<unsigned char*>(data);
    }
    void Deallocate() { mpDataBase = nullptr; }
    bool hasComponent(eZKRVertexComponent component) const;
    unsigned int ComputeTotalBufferSize() const;

    // Declares the attributes the device draws (all but 4, 5 and 6) on description.
    bool ConfigureRALDescription(IRALDevice& device, IRALVertexDescription& description) const;

    // One element of a vertex read as floats through the attribute's quantisation; values the
    // element does not hold read as 0. False for an absent attribute or a vertex past the count.
    bool GetElementAsUserType(unsigned int vertex, VE_Types_Enum type, ZKUVector3& out) const;
    // Texture-coordinate sets 0 and 1.
    bool GetElementAsUserType(unsigned int vertex, VE_Types_Enum type, ZKUVector2& first,
                              ZKUVector2& second) const;
    // Writes the values the element holds of value (at most three) in the element's own encoding,
    // quantised values rounded to the nearest and limited to their type's range. False for an
    // absent attribute or a vertex past the count.
    bool SetElementFromUserType(unsigned int vertex, VE_Types_Enum type, ZKUVector3 const& value);

    static VE_Types_Enum attributeOf(eZKRVertexComponent component);

private:
    // One vertex's element: where it lies, the type and scale its values are stored in, the bytes of
    // one value and how many values it holds. No element for an absent attribute or vertex.
    struct ElementAccess
    {
        unsigned char* element = nullptr;
        unsigned int type = 0;
        unsigned int scale = 0;
        unsigned int valueSize = 0;
        unsigned int available = 0;
    };
    ElementAccess accessElement(unsigned int vertex, VE_Types_Enum type) const;
    bool readValues(unsigned int vertex, VE_Types_Enum type, float* out, unsigned int count) const;

    unsigned int mFirstCount = 0;
    unsigned int mVertexCount = 0;
    MeshBufferAttributes mAttributes;
    unsigned char* mpDataBase = nullptr;
    unsigned char* mpData[VE_NumTypes] = {};
};
