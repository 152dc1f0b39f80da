#pragma once

// An intern table of text of units T: chains of records R, each holding one text as an S, chosen
// by the CRC-32 of the text modulo N, a prime. Case-sensitive. Not locked: tokens live on the main
// thread. What the 8-bit and the UTF-16 table share.
template <class T, class S, class R, unsigned int N> class ZKStringTokenTable
{
public:
    using Unit = T;
    using String = S;
    using Record = R;

    static constexpr unsigned int kNumChains = N;

    // Where the performance-counter registry binds a count of the records; records are counted
    // only while it is bound.
    static inline int volatile* spRecordCounter = nullptr;

    // The record of the text; null for a null text or one not interned.
    R* findString(T const* text) const;
    // As above; the null string and "" find nothing.
    R* findString(S const& text) const;
    // The record of length units of text, which need not be terminated.
    R* findString(T const* text, unsigned long length) const;
    // False, and nothing added, for a null record, one without text, or a table without memory.
    bool addString(R* record);
    // The record of length units of text, made and added when missing; null when memory ran out.
    R* intern(T const* text, unsigned long length);
    // As above, for the text up to its terminator, which is measured and hashed in one pass.
    R* intern(T const* text);
    // Takes the record out of its chain; one not in the table is ignored.
    void eraseString(R const* record);

protected:
    // Without memory for the chains the table stays empty and refuses records.
    ZKStringTokenTable();

private:
    // intern with the text's hash already known.
    R* intern(T const* text, unsigned long length, unsigned int hash);
    // Links a record whose hash is set at the head of its chain.
    void link(R* record);

    R** mpChains;
};
