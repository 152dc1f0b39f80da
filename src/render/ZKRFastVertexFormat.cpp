/*
 * Describes where the attributes of a vertex lie, reads that description from a stored blob and
 * gives access to single values as floats. Load parses the big-endian header into a local format,
 * checks it against the size of the vertex data, sets the data pointers and swaps the values in
 * place once; only then does the caller's format change. A format built by hand gets its shapes
 * from SetSize and its offsets and strides from ComputeLayout. Reads and writes of values both go
 * through accessElement and use the load quantisation, while the description for the device uses
 * the store quantisation.
 */
#include "render/ZKRFastVertexFormat.h"

#include "core/file/ZKUBigEndian.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "render/device/IRALVertexDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
using Format = ZKRFastVertexFormat;

// Where the blob's fields lie.
constexpr unsigned int kVertexCountOffset = 8;
// Nine records of 24 bytes run from here to 12 + 9 * 24 = 228, where the data reference begins.
constexpr unsigned int kAttributesOffset = 12;
constexpr unsigned int kAttributeRecordSize = 24;
constexpr unsigned int kDataReferenceOffset = 228;
// 4 + 264 = 268 bytes, the least a blob must have before Load reads any field.
constexpr unsigned int kHeaderSize = Format::kImageOffset + Format::kImageSize;
// Written over the blob's first word, which the format does not read otherwise, once its vertex
// data is in host byte order.
constexpr unsigned char kHostOrderMark[4] = {'h', 'o', 's', 't'};
constexpr unsigned int kMaxElements = 8;
// The largest shift a 64-bit 1 allows; readValue and writeValue would be undefined at 64. It is
// also a mask of the low six bits, which accessElement relies on.
constexpr unsigned int kMaxScale = 63;

// Indexed by attribute type, so the order must follow the enumeration. The three later Position
// entries belong to the types isDrawn rejects, which ConfigureRALDescription skips before it looks
// here.
constexpr eRALVertexComponentSemantic kSemantics[Format::VE_NumTypes] = {
    kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Normal,
    kRALVertexComponentSemantic_Tangent,  kRALVertexComponentSemantic_Binormal,
    kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Position,
    kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Color0,
    kRALVertexComponentSemantic_TexCoord0};

bool isDrawn(Format::VE_Types_Enum type)
{
    return type != Format::VE_Extra0 && type != Format::VE_Extra1 && type != Format::VE_SkinWeights;
}

// Picks the device type from the shape, with the store type deciding only between signed and
// unsigned. The key is components * 8 + componentSize, unique because a component size is at most
// 4: three 2-byte components give 3 * 8 + 2 = 26. Four 1-byte components and one 4-byte component
// both become a packed colour, whatever the sign. Shapes without a case of their own fall back to
// Float1.
eRALVertexComponentType deviceType(Format::BufferAttributes const& attribute)
{
    unsigned int const store = attribute.quantization.getStoreType();
    bool const isUnsigned = store == ZK_CPU::GQR_State::kUnsigned8 || store == ZK_CPU::GQR_State::kUnsigned16;
    auto pick = [&](int u, int s) { return static_cast<eRALVertexComponentType>(isUnsigned ? u : s); };
    switch (attribute.components * 8 + attribute.componentSize)
    {
    case 1 * 8 + 4:
        return kRALVertexComponentType_Color;
    case 2 * 8 + 4:
        return kRALVertexComponentType_Float2;
    case 2 * 8 + 2:
        return pick(kRALVertexComponentType_UShort2, kRALVertexComponentType_Short2);
    case 2 * 8 + 1:
        return pick(kRALVertexComponentType_UByte2, kRALVertexComponentType_Byte2);
    case 3 * 8 + 4:
        return kRALVertexComponentType_Float3;
    case 3 * 8 + 2:
        return pick(kRALVertexComponentType_UShort3, kRALVertexComponentType_Short3);
    case 3 * 8 + 1:
        return pick(kRALVertexComponentType_UByte3, kRALVertexComponentType_Byte3);
    case 4 * 8 + 4:
        return kRALVertexComponentType_Float4;
    case 4 * 8 + 2:
        return kRALVertexComponentType_Color16;
    case 4 * 8 + 1:
        return kRALVertexComponentType_Color;
    default:
        return kRALVertexComponentType_Float1;
    }
}

// Divides a stored integer by 2 to the power loadScale: a signed 16-bit 384 at scale 8 gives 384 /
// 256 = 1.5. Other types are read as a plain float and the scale is ignored. The caller must keep
// loadScale at 63 or less. Wider values are copied out with memcpy because p need not be aligned
// for them.
float readValue(unsigned char const* p, unsigned int loadType, unsigned int loadScale)
{
    float const scale = 1.0f / static_cast<float>(1ull << loadScale);
    switch (loadType)
    {
    case ZK_CPU::GQR_State::kUnsigned8:
        return p[0] * scale;
    case ZK_CPU::GQR_State::kSigned8:
        return static_cast<signed char>(p[0]) * scale;
    case ZK_CPU::GQR_State::kUnsigned16:
    {
        unsigned short v;
        std::memcpy(&v, p, 2);
        return v * scale;
    }
    case ZK_CPU::GQR_State::kSigned16:
    {
        short v;
        std::memcpy(&v, p, 2);
        return v * scale;
    }
    default:
    {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

template <class T> void writeInteger(unsigned char* p, float scaled)
{
    float const low = static_cast<float>(std::numeric_limits<T>::min());
    float const high = static_cast<float>(std::numeric_limits<T>::max());
    T const v = static_cast<T>(std::lround(std::clamp(scaled, low, high)));
    std::memcpy(p, &v, sizeof(T));
}

// The inverse of readValue.
void writeValue(unsigned char* p, unsigned int type, unsigned int scale, float value)
{
    // 1.5 at scale 6 is stored as 96. At scale 8 it would be 384, which an unsigned byte limits to
    // 255, so it reads back as 255 / 256.
    float const scaled = value * static_cast<float>(1ull << scale);
    switch (type)
    {
    case ZK_CPU::GQR_State::kUnsigned8:
        return writeInteger<unsigned char>(p, scaled);
    case ZK_CPU::GQR_State::kSigned8:
        return writeInteger<signed char>(p, scaled);
    case ZK_CPU::GQR_State::kUnsigned16:
        return writeInteger<unsigned short>(p, scaled);
    case ZK_CPU::GQR_State::kSigned16:
        return writeInteger<short>(p, scaled);
    default:
        std::memcpy(p, &value, 4);
    }
}

// The result is false in every case, so that a check can report and leave in one return statement.
// Text beyond the buffer is cut off by snprintf.
bool fail(IZKErrorHandler& errors, char const* what, unsigned int detail)
{
    char text[160];
    std::snprintf(text, sizeof(text), "Fast vertex data: %s (%u).", what, detail);
    errors.report(text);
    return false;
}

bool isTypeKnown(unsigned int type)
{
    return ZK_CPU::GQR_State::sizeOfType(type) != 0;
}

// Checks one attribute record against the vertex data of dataSize bytes; reports what is wrong.
bool checkAttribute(Format::BufferAttributes const& a, unsigned int vertexCount, unsigned long dataSize,
                    IZKErrorHandler& errors, unsigned int index)
{
    if (a.componentSize != 0 && a.componentSize != 1 && a.componentSize != 2 && a.componentSize != 4)
    {
        return fail(errors, "an attribute's component size is not 0, 1, 2 or 4", index);
    }
    // The remaining fields of an absent attribute are not checked, so nothing may use them before
    // testing the component size.
    if (a.componentSize == 0)
    {
        return true;
    }
    // These limits also keep GetFullSize small, at most 4 * 4 * 8 = 128 bytes, so its product
    // cannot overflow.
    if (a.components < 1 || a.components > 4 || a.elements < 1 || a.elements > kMaxElements)
    {
        return fail(errors, "an attribute has a component or element count out of range", index);
    }
    ZK_CPU::GQR_State const q = a.quantization;
    if (!isTypeKnown(q.getLoadType()) || !isTypeKnown(q.getStoreType()) || q.getLoadScale() > kMaxScale ||
        q.getStoreScale() > kMaxScale)
    {
        return fail(errors, "an attribute has an unknown quantisation", index);
    }
    // The end of the attribute in the last vertex, which needs its own bytes but not a whole
    // stride. Offset 12, stride 32 and 12 bytes over 10 vertices end at 12 + 9 * 32 + 12 = 312.
    // The sum is taken in 64 bits so that large fields cannot wrap to a small result, and a count
    // of 0 is handled apart because vertexCount - 1 would wrap.
    unsigned long long const last =
        vertexCount == 0 ? 0
                         : static_cast<unsigned long long>(a.offset) +
                               static_cast<unsigned long long>(vertexCount - 1) * a.stride + a.GetFullSize();
    if (last > dataSize)
    {
        return fail(errors, "an attribute lies outside the vertex data", index);
    }
    return true;
}

// Turns the big-endian values of every present attribute into host order. Packed colours are
// bytes in channel order and stay as they are.
void convertToHostOrder(Format const& format)
{
    for (unsigned int t = 0; t < Format::VE_NumTypes; ++t)
    {
        auto const type = static_cast<Format::VE_Types_Enum>(t);
        Format::BufferAttributes const& a = format.GetVertexFormat()[type];
        bool const packedColour = a.components == 1 && a.componentSize == 4 && type == Format::VE_Color;
        // An absent attribute has size 0 and a null pointer, so it must be skipped before its
        // buffer is touched. Single bytes have no order to change.
        if (a.componentSize < 2 || packedColour)
        {
            continue;
        }
        auto* element = static_cast<unsigned char*>(format.GetRawBuffer(type));
        for (unsigned int v = 0; v < format.getVertexCount(); ++v, element += a.stride)
        {
            for (unsigned int byte = 0; byte < a.GetFullSize(); byte += a.componentSize)
            {
                unsigned char* value = element + byte;
                // Swaps the outer bytes and works inwards, so half the size is enough: 3F 80 00 00
                // becomes 00 00 80 3F.
                for (unsigned int i = 0; i < a.componentSize / 2; ++i)
                {
                    std::swap(value[i], value[a.componentSize - 1 - i]);
                }
            }
        }
    }
}
} // namespace

// Sets the shape only. Offset, stride and quantisation keep their values, so ComputeLayout has to
// run after the last call for the layout to match. A component size of 0 removes the attribute.
void ZKRFastVertexFormat::MeshBufferAttributes::SetSize(VE_Types_Enum type, unsigned int componentSize,
                                                        unsigned int components, unsigned int elements)
{
    mAttributes[type].componentSize = componentSize;
    mAttributes[type].components = components;
    mAttributes[type].elements = elements;
}

// Absent attributes add 0 because their component size is a factor of GetFullSize. A position of
// three floats, a 4-byte colour and two texture-coordinate sets of two shorts give 12 + 4 + 8 =
// 24.
unsigned int ZKRFastVertexFormat::MeshBufferAttributes::ComputeSingleStrideSize() const
{
    unsigned int size = 0;
    for (BufferAttributes const& attribute : mAttributes)
    {
        size += attribute.GetFullSize();
    }
    return size;
}

// Places the present attributes one after another in enumeration order. With sizes 12, 4 and 8 and
// 100 vertices, the interleaved offsets are 0, 12 and 16 with a common stride of 24; the separate
// ones are 0, 1200 and 1600 with strides 12, 4 and 8. Both layouts take 2400 bytes. The vertex
// count matters only to the separate layout.
void ZKRFastVertexFormat::MeshBufferAttributes::ComputeLayout(Layouts_Enum layout, unsigned int vertexCount)
{
    if (layout != kLayoutInterleaved && layout != kLayoutSeparate)
    {
        return;
    }
    unsigned int const vertexStride = ComputeSingleStrideSize();
    unsigned int running = 0;
    for (BufferAttributes& attribute : mAttributes)
    {
        if (attribute.componentSize == 0)
        {
            continue;
        }
        attribute.offset = running;
        bool const interleaved = layout == kLayoutInterleaved;
        attribute.stride = interleaved ? vertexStride : attribute.GetFullSize();
        running += attribute.GetFullSize() * (interleaved ? 1 : vertexCount);
    }
}

ZKRFastVertexFormat::ZKRFastVertexFormat(unsigned int vertexCount, MeshBufferAttributes const& attributes,
                                         unsigned char* dataBase)
    : mFirstCount(vertexCount), mVertexCount(vertexCount), mAttributes(attributes), mpDataBase(dataBase)
{
    SetupBufferLayout();
}

// Rebuilds every pointer, so one set by PointAtNewBuffer is lost. Deallocate clears only the data
// base; the old pointers stay until this runs again and makes them null.
void ZKRFastVertexFormat::SetupBufferLayout()
{
    for (unsigned int t = 0; t < VE_NumTypes; ++t)
    {
        BufferAttributes const& attribute = mAttributes[static_cast<VE_Types_Enum>(t)];
        bool const present = attribute.componentSize != 0 && mpDataBase != nullptr;
        mpData[t] = present ? mpDataBase + attribute.offset : nullptr;
    }
}

bool ZKRFastVertexFormat::Load(unsigned char* blob, unsigned long blobSize, unsigned int alignment,
                               IZKErrorHandler& errors, ZKRFastVertexFormat& format)
{
    if (blob == nullptr || blobSize < kHeaderSize)
    {
        return fail(errors, "the blob is shorter than its header", static_cast<unsigned int>(blobSize));
    }
    if (alignment == 0)
    {
        return fail(errors, "the data alignment is 0", alignment);
    }
    // The next multiple of the alignment strictly past the header. For 32 this is 268 + 32 - 12 =
    // 288; for 4, where 268 is already a multiple, it is still a full step further, 272. The
    // stored reference counts from its own position, so 288 is stored as 288 - 228 = 60.
    unsigned long long const dataStart = kHeaderSize + alignment - kHeaderSize % alignment;
    unsigned int const reference = ZKUBigEndian::read32(blob + kDataReferenceOffset);
    if (dataStart > blobSize || reference != dataStart - kDataReferenceOffset)
    {
        return fail(errors, "the data reference does not match the alignment", reference);
    }
    // Everything is gathered in a local format so that a failing check can return without having
    // touched the caller's.
    ZKRFastVertexFormat loaded;
    loaded.mFirstCount = ZKUBigEndian::read32(blob + kImageOffset);
    loaded.mVertexCount = ZKUBigEndian::read32(blob + kVertexCountOffset);
    unsigned long const dataSize = blobSize - static_cast<unsigned long>(dataStart);
    for (unsigned int t = 0; t < VE_NumTypes; ++t)
    {
        unsigned char const* record = blob + kAttributesOffset + t * kAttributeRecordSize;
        BufferAttributes& a = loaded.mAttributes[static_cast<VE_Types_Enum>(t)];
        a = {ZKUBigEndian::read32(record),      ZKUBigEndian::read32(record + 4),
             ZKUBigEndian::read32(record + 8),  ZKUBigEndian::read32(record + 12),
             ZKUBigEndian::read32(record + 16), ZK_CPU::GQR_State(ZKUBigEndian::read32(record + 20))};
        if (!checkAttribute(a, loaded.mVertexCount, dataSize, errors, t))
        {
            return false;
        }
    }
    // Attributes that each fit may still overlap, so this also asks for room for all of them side
    // by side, the size ComputeTotalBufferSize gives. The product is taken in 64 bits so that a
    // large count cannot wrap past the check.
    if (static_cast<unsigned long long>(loaded.mVertexCount) * loaded.mAttributes.ComputeSingleStrideSize() >
        dataSize)
    {
        return fail(errors, "the blob is shorter than its vertices", loaded.mVertexCount);
    }
    loaded.mpDataBase = blob + dataStart;
    loaded.SetupBufferLayout();
    // Swapping twice would restore the stored order, so the mark decides whether it has been done.
    // This comes after every check, which leaves a rejected blob unchanged, and after
    // SetupBufferLayout, whose pointers the conversion follows.
    if (std::memcmp(blob, kHostOrderMark, sizeof(kHostOrderMark)) != 0)
    {
        convertToHostOrder(loaded);
        std::memcpy(blob, kHostOrderMark, sizeof(kHostOrderMark));
    }
    format = loaded;
    return true;
}

// All eight texture-coordinate sets share one attribute, as its elements. The first four
// components are cast directly, so both enumerations must give them equal values. VE_NumTypes
// means that no attribute matches.
ZKRFastVertexFormat::VE_Types_Enum ZKRFastVertexFormat::attributeOf(eZKRVertexComponent component)
{
    if (component >= kZKRVertexComponent_TexCoord0 && component <= kZKRVertexComponent_TexCoord7)
    {
        return VE_TexCoord;
    }
    switch (component)
    {
    case kZKRVertexComponent_Position:
    case kZKRVertexComponent_Normal:
    case kZKRVertexComponent_Tangent:
    case kZKRVertexComponent_Binormal:
        return static_cast<VE_Types_Enum>(component);
    case kZKRVertexComponent_Color:
        return VE_Color;
    case kZKRVertexComponent_Extra1:
        return VE_Extra1;
    case kZKRVertexComponent_Extra0:
        return VE_Extra0;
    case kZKRVertexComponent_SkinWeights:
        return VE_SkinWeights;
    default:
        return VE_NumTypes;
    }
}

bool ZKRFastVertexFormat::hasComponent(eZKRVertexComponent component) const
{
    VE_Types_Enum const type = attributeOf(component);
    // VE_NumTypes must be ruled out first, since it would index past the last attribute.
    return type != VE_NumTypes && mAttributes[type].componentSize != 0;
}

unsigned int ZKRFastVertexFormat::ComputeTotalBufferSize() const
{
    return mVertexCount * mAttributes.ComputeSingleStrideSize();
}

bool ZKRFastVertexFormat::ConfigureRALDescription(IRALDevice& device,
                                                  IRALVertexDescription& description) const
{
    description.beginVertexDeclaration();
    for (unsigned int t = 0; t < VE_NumTypes; ++t)
    {
        auto const type = static_cast<VE_Types_Enum>(t);
        BufferAttributes const& a = mAttributes[type];
        if (!isDrawn(type) || a.componentSize == 0)
        {
            continue;
        }
        // Each element is declared as a component of its own, with the semantic j places after the
        // first, so the semantics must be consecutive. Two sets of two shorts at offset 16 become
        // TexCoord0 at 16 and the one after it at 20.
        for (unsigned int j = 0; j < a.elements; ++j)
        {
            description.addVertexComponent(0, a.offset + j * a.components * a.componentSize, deviceType(a),
                                           static_cast<unsigned char>(a.quantization.getStoreScale()),
                                           static_cast<eRALVertexComponentSemantic>(kSemantics[t] + j));
        }
    }
    return description.endVertexDeclaration(device);
}

// Finds one vertex's element for both reading and writing. A null element in the result means
// there is nothing to access, and callers must test it before using the other fields.
ZKRFastVertexFormat::ElementAccess ZKRFastVertexFormat::accessElement(unsigned int vertex,
                                                                      VE_Types_Enum type) const
{
    BufferAttributes const& a = mAttributes[type];
    ElementAccess access;
    if (mpData[type] == nullptr || a.componentSize == 0 || vertex >= mVertexCount)
    {
        return access;
    }
    access.element = mpData[type] + static_cast<unsigned long>(vertex) * a.stride;
    access.type = a.quantization.getLoadType();
    // The mask keeps the later shift defined for formats that did not pass through Load's checks.
    access.scale = a.quantization.getLoadScale() & kMaxScale;
    access.valueSize = ZK_CPU::GQR_State::sizeOfType(access.type);
    // Counts values across all elements of the attribute: two sets of two shorts hold 8 / 2 = 4.
    // An unknown type has value size 0 and holds none, which also avoids dividing by 0.
    access.available = access.valueSize == 0 ? 0 : a.GetFullSize() / access.valueSize;
    return access;
}

// Fills count floats, which out must have room for; on false, out is left untouched.
bool ZKRFastVertexFormat::readValues(unsigned int vertex, VE_Types_Enum type, float* out,
                                     unsigned int count) const
{
    ElementAccess const access = accessElement(vertex, type);
    if (access.element == nullptr)
    {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        out[i] = i < access.available
                     ? readValue(access.element + i * access.valueSize, access.type, access.scale)
                     : 0.0f;
    }
    return true;
}

bool ZKRFastVertexFormat::GetElementAsUserType(unsigned int vertex, VE_Types_Enum type, ZKUVector3& out) const
{
    float values[3];
    if (!readValues(vertex, type, values, 3))
    {
        return false;
    }
    out = ZKUVector3(values[0], values[1], values[2]);
    return true;
}

bool ZKRFastVertexFormat::SetElementFromUserType(unsigned int vertex, VE_Types_Enum type,
                                                 ZKUVector3 const& value)
{
    ElementAccess const access = accessElement(vertex, type);
    if (access.element == nullptr)
    {
        return false;
    }
    float const values[3] = {value.x, value.y, value.z};
    // A two-value element takes x and y and drops z; a fourth value in the element keeps what it
    // had.
    for (unsigned int i = 0; i < access.available && i < 3; ++i)
    {
        writeValue(access.element + i * access.valueSize, access.type, access.scale, values[i]);
    }
    return true;
}

// The four values are taken in a row, so the second pair comes from the second set when each set
// has two components. With one such set, second is (0, 0).
bool ZKRFastVertexFormat::GetElementAsUserType(unsigned int vertex, VE_Types_Enum type, ZKUVector2& first,
                                               ZKUVector2& second) const
{
    float values[4];
    if (!readValues(vertex, type, values, 4))
    {
        return false;
    }
    first = ZKUVector2(values[0], values[1]);
    second = ZKUVector2(values[2], values[3]);
    return true;
}
