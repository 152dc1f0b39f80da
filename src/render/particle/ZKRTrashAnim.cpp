/*
 * Stores and plays a float curve made of keys, each holding the length of the segment that ends at
 * it. Loading and copying rebuild the keys through appendKey, which keeps the total length in
 * step, and then rewind with reset. evaluate moves the play position by a step, gathers area under
 * the curve and time covered, and returns their quotient; it wraps a looped curve and marks any
 * other as finished at its end. The list functions pass a whole set of animations through these
 * methods in order.
 */
#include "render/particle/ZKRTrashAnim.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/IZKUXMLAllocator.h"
#include "core/xml/ZKUXMLElement.h"
#include "render/particle/ZKRParticleErrors.h"

#include <cmath>
#include <string>

void ZKRTrashAnimBase::loadList(List const& list, ZKUXMLNode const* node)
{
    for (ZKRTrashAnimBase* animation : list)
    {
        // The result is dropped on purpose of the loop: an animation with no element of its name
        // in the file keeps the keys it had, and the others are still read.
        animation->readFromXML(node, ZKStringToken(animation->getName()));
    }
}

void ZKRTrashAnimBase::saveList(List const& list, ZKUXMLNode* node)
{
    for (ZKRTrashAnimBase const* animation : list)
    {
        animation->writeToXML(node, ZKStringToken(animation->getName()));
    }
}

bool ZKRTrashAnimBase::copyList(List const& to, List const& from)
{
    bool all = true;
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
    {
        // copyFrom stands before all in the condition, so a pair that fails does not stop the
        // later ones from being copied.
        all = to[i]->copyFrom(from[i]) && all;
    }
    return all;
}

void ZKRTrashAnim::writeToXML(ZKUXMLNode* parent, ZKStringToken const& name) const
{
    auto* const element = new (kAllocBucketXML) ZKUXMLElement(name);
    element->setAttributeBoolean(ZKStringToken("looped"), mLooped);
    for (Key const& key : mKeys)
    {
        auto* const child = new (kAllocBucketXML) ZKUXMLElement(ZKStringToken("key"));
        child->setAttributeFloat(ZKStringToken("time"), key.time);
        child->setAttributeFloat(ZKStringToken("value"), key.value);
        element->addChild(child);
    }
    parent->addChild(element);
}

bool ZKRTrashAnim::readFromXML(ZKUXMLNode const* parent, ZKStringToken const& name)
{
    ZKUXMLNode const* const element = parent != nullptr ? parent->getNamedChild(name) : nullptr;
    if (element == nullptr)
    {
        return false;
    }
    static ZKStringToken const sTime("time");
    static ZKStringToken const sValue("value");
    // Check every key before touching the current ones, so that a refused element leaves them
    // whole. A key without a time counts as 0 and passes.
    for (ZKUXMLNode const* child = element->getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() == ZKUXMLNode::ELEMENT && child->getAttrFloat(sTime, 0.0f) < 0.0f)
        {
            std::string const text = std::string("Particle key animation \"") + mName +
                                     "\": a key has a negative time; the animation keeps its keys.";
            ZKRParticleErrors::report(text.c_str());
            return false;
        }
    }
    mKeys.clear();
    mTotalLength = 0.0f;
    // The current flag is the default, so a file without the attribute leaves looping as it was.
    mLooped = element->getAttrBoolean(ZKStringToken("looped"), mLooped);
    for (ZKUXMLNode const* child = element->getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() == ZKUXMLNode::ELEMENT)
        {
            appendKey(Key{child->getAttrFloat(sValue, 0.0f), child->getAttrFloat(sTime, 0.0f)});
        }
    }
    reset();
    return true;
}

bool ZKRTrashAnim::copyFrom(ZKRTrashAnimBase const* other)
{
    auto const* const source = dynamic_cast<ZKRTrashAnim const*>(other);
    if (source == nullptr)
    {
        return false;
    }
    // Only the pointer is copied: both animations then share one name text, which must outlive
    // them.
    mName = source->mName;
    mKeys.clear();
    mTotalLength = 0.0f;
    for (Key const& key : source->mKeys)
    {
        appendKey(key);
    }
    mLooped = source->mLooped;
    reset();
    return true;
}

// Times are lengths, not positions: keys with times 1 and 2 end at 1 and 3 on the time line, and
// the total becomes 3. The play position is not rewound here.
void ZKRTrashAnim::appendKey(Key const& key)
{
    mKeys.push_back(key);
    mTotalLength += key.time;
}

// Needs at least one key. The first key adds a flat rectangle, each later one a trapezoid: value 4
// held for 1, then 10 reached after 2, gives 4 + 2 * 0.5 * (4 + 10) = 18.
float ZKRTrashAnim::cycleArea() const
{
    float area = mKeys.front().time * mKeys.front().value;
    for (std::size_t i = 1; i < mKeys.size(); ++i)
    {
        area += mKeys[i].time * 0.5f * (mKeys[i - 1].value + mKeys[i].value);
    }
    return area;
}

void ZKRTrashAnim::reset()
{
    mCurrentTime = 0.0f;
    // Without keys there is no start value to take, so the current value stays, and evaluate goes
    // on returning it.
    if (!mKeys.empty())
    {
        mCurrentValue = mKeys.front().value;
    }
    mFinished = false;
}

float ZKRTrashAnim::evaluate(float dt)
{
    if (mKeys.empty())
    {
        return mCurrentValue;
    }
    mCurrentValue = 0.0f;
    if (mFinished)
    {
        return 0.0f;
    }
    // With no length there is nothing to play, so even a looped animation finishes here; the
    // wrapping below divides by the total length.
    if (mTotalLength == 0.0f)
    {
        mFinished = true;
        return 0.0f;
    }
    float const t0 = mCurrentTime;
    float const t1 = t0 + dt;
    mCurrentTime = t1;
    Key const& first = mKeys.front();
    unsigned int const numKeys = static_cast<unsigned int>(mKeys.size());
    // The step ends within the first key's hold, where the curve is flat, so its average is simply
    // that key's value.
    if (t1 <= first.time)
    {
        mCurrentValue = first.value;
        return mCurrentValue;
    }
    float area = 0.0f;
    float covered = 0.0f;
    float remaining = dt;
    float previous = first.value;
    unsigned int next = 1;
    if (t0 < first.time)
    {
        // The rest of the hold enters as a rectangle. With a hold of 1, t0 = 0.25 and dt = 2,
        // covered becomes 0.75 and 1.25 is left for the segments after it.
        covered = first.time - t0;
        area = covered * first.value;
        remaining = dt - covered;
    }
    else
    {
        // Find the segment holding t0 and the value there; a zero-length segment is a step.
        float g = t0 - first.time;
        for (next = 1; next < numKeys; ++next)
        {
            float const length = segmentTime(next);
            if (g <= length)
            {
                // A zero length cannot be divided by; f = 1 takes the later key's value, which is
                // what makes the curve jump.
                float const f = length > 0.0f ? g / length : 1.0f;
                previous = (1.0f - f) * mKeys[next - 1].value + f * mKeys[next].value;
                break;
            }
            g -= length;
        }
        if (next >= numKeys)
        {
            previous = mKeys.back().value;
        }
    }
    while (remaining > 0.0f && next < numKeys)
    {
        float const length = segmentTime(next);
        if (remaining >= length)
        {
            area += length * 0.5f * (previous + mKeys[next].value);
            covered += length;
            remaining -= length;
            previous = mKeys[next].value;
            ++next;
            if (next >= numKeys)
            {
                if (!mLooped)
                {
                    break;
                }
                // Segment 0 is the hold: with previous set to the first key's own value, its
                // trapezoid is flat.
                previous = first.value;
                next = 0;
                // Whole cycles at once, so a long step (a pre-roll) costs no more than one cycle.
                if (remaining >= mTotalLength)
                {
                    // With 7.5 remaining and a total length of 2, three cycles are added in one go
                    // and 1.5 is left for the loop.
                    float const cycles = std::floor(remaining / mTotalLength);
                    area += cycles * cycleArea();
                    covered += cycles * mTotalLength;
                    remaining -= cycles * mTotalLength;
                }
            }
        }
        else
        {
            float const f = remaining / length;
            float const end = (1.0f - f) * previous + f * mKeys[next].value;
            area += remaining * 0.5f * (previous + end);
            covered += remaining;
            break;
        }
    }
    if (t1 >= mTotalLength)
    {
        if (mLooped)
        {
            // With a total length of 3, an end time of 7.5 wraps to 1.5.
            mCurrentTime = std::fmod(t1, mTotalLength);
        }
        else
        {
            mCurrentTime = mTotalLength;
            // The step that reaches the end still returns a value from the curve; the 0 starts
            // with the next call.
            mFinished = true;
        }
    }
    // A dt of 0 past the hold covers no time, so the curve's value at t0 is returned instead of
    // dividing by zero.
    mCurrentValue = covered > 0.0f ? area / covered : previous;
    return mCurrentValue;
}
