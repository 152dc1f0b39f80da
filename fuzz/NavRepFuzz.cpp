// Builds a navigation graph from fuzzed sphere records (as an entity's navigation record or save
// data gives them, finite or not), regenerates it and searches and follows routes across it. Each
// record is one operation byte and five floats: a nav sphere (centre, radius, bias), a culling
// sphere, the removal of an owner's spheres, or a feeler edge.
#include "NullShapePool.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUMessageManager.h"
#include "navigation/ZKNavRouteCircleOverlap.h"
#include "navigation/ZKNavRouteSnapShot.h"
#include "navigation/ZKNavigationManager.h"
#include "property/value/IZKPropertyVector.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Fixed-size records are cut from the input and used twice. First they are applied in order to one
// navigation manager, adding and removing shapes, and the graph is updated afterwards. Then
// neighbouring records are paired as the start and end of a route, which is generated, smoothed
// and followed for a few steps. The manager has to be started before the first record and is shut
// down after the last route, and reported errors are dropped.
class NavRepFuzzErrors : public IZKErrorHandler
{
public:
    void report(char const*) override {}
};

// The low two bits of op pick the operation and the top three the owner; for a nav sphere the bits
// between are flags. For example 0x34 adds a sphere for owner 1, with notCut set and the water
// type.
struct NavRepFuzzRecord
{
    std::uint8_t op = 0;
    float values[5] = {};
};

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    constexpr std::size_t kRecordSize = 1 + 5 * sizeof(float);
    std::vector<NavRepFuzzRecord> records;
    // A record takes 21 bytes, so an input of 50 bytes gives two records and its last 8 bytes are
    // ignored. The limit of 400 records bounds the size of the graph.
    for (std::size_t at = 0; at + kRecordSize <= size && records.size() < 400; at += kRecordSize)
    {
        NavRepFuzzRecord record;
        record.op = data[at];
        // The floats start one byte into the record and so may be unaligned, which is why they are
        // copied. No bit pattern is rejected, so NaN and infinity get through.
        std::memcpy(record.values, data + at + 1, sizeof(record.values));
        records.push_back(record);
    }
    ZKUMessageManager bus;
    NavRepFuzzErrors errors;
    NullShapePool pool;
    ZKNavigationManager nav(bus, errors);
    nav.startup();
    for (NavRepFuzzRecord const& r : records)
    {
        // Just eight owners, 0 to 7, are possible, so a removal has a fair chance of meeting
        // shapes that earlier records added.
        ZKEntityHandle const owner(r.op >> 5, nullptr);
        ZKUVector3 const centre(r.values[0], r.values[1], r.values[2]);
        switch (r.op & 3)
        {
        case 0:
        {
            float const bias = r.values[4];
            bool const notCut = (r.op & 4) != 0;
            nav.addNavShape(centre, r.values[3], nullptr, nullptr, nullptr, {}, owner, false, (r.op & 8) != 0,
                            (r.op & 16) != 0 ? kNavShapeWater : kNavShapeLand, true, kNavShapeCategoryDefault, -1,
                            -1, 2 + (r.op & 1), 0, bias, notCut);
            break;
        }
        case 1:
            nav.addCullingShape({}, owner, centre, r.values[3], kNavShapeLand);
            break;
        case 2:
            nav.removeNavShape({}, owner);
            // Updated at once, so the records that follow work on a graph regenerated after the
            // removal.
            nav.update(&pool);
            break;
        default:
        {
            // The edge ends at height 0, and the fifth float serves both as its z and as the
            // distance.
            ZKULineSegment const edge(centre, ZKUVector3(r.values[3], 0.0f, r.values[4]));
            float const distance = r.values[4];
            nav.constructNavFeelers(&edge, distance, ZKUTransform(), true);
            break;
        }
        }
    }
    // Brings in the shapes added since the last removal before routes are searched.
    nav.update(&pool);
    // At most eight routes are tried. Five records give the pairs (0, 1) and (2, 3), and the fifth
    // is left over. The op bits are read again here as route options, whatever operation they
    // stood for before.
    for (std::size_t i = 0; i + 1 < records.size() && i < 16; i += 2)
    {
        ZKUVector3 const from(records[i].values[0], records[i].values[1], records[i].values[2]);
        ZKUVector3 const to(records[i + 1].values[0], records[i + 1].values[1], records[i + 1].values[2]);
        ZKNavRouteSnapShot route(nullptr, 1.0f, (records[i].op & 1) != 0, (records[i].op & 2) != 0);
        eNavSystemPathCodes code = kNavPathPartial;
        nav.generateRoute(from, to, route, code, kNavShapeLand, kNavShapeLand, records[i].values[3], records[i].op & 3,
                          ZKUVector3(1, 0, 0), (records[i].op & 4) != 0);
        ZKNavRouteCircleOverlap().smooth(route, from);
        ZKUVector3 position = from;
        for (int step = 0; step < 8; ++step)
        {
            route.update(position, 1.0f, ZKUVector3(1, 0, 0), kNavShapeLand);
            // The position jumps straight to the current target, so each step can reach a new part
            // of the route without simulating the walk.
            position = route.getCurrentTarget();
        }
        nav.isSphereWithinNavRep(from, records[i].values[4], kNavShapeLand, 0.5f);
        route.setRouteState(kNavRouteFinished);
    }
    nav.shutdown();
    return 0;
}
