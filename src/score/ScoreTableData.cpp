// The lookup of a family's generated score tables by item code.
#include "score/ScoreTableData.h"

#include <cstring>

TScoreTableIndex::TScoreTableIndex(std::initializer_list<std::span<const TScoreTableEntry>> lists)
{
    // A code given twice keeps its last table.
    QHash<QString, const TScoreTableEntry*> byCode;
    for (const auto& list : lists)
        for (const auto& entry : list)
            byCode.insert(QString::fromLatin1(entry.item), &entry);

    std::size_t capacity = 16;
    m_shift = 60;
    while (capacity < 2 * std::size_t(byCode.size())) {
        capacity *= 2;
        --m_shift;
    }
    m_slots.resize(capacity);
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        m_entries.push_back(it.value());
        Key key;
        if (!pack(it.key(), key)) {
            m_other.insert(it.key(), it.value());
            continue;
        }
        std::size_t slot = slotOf(key);
        while (m_slots[slot].entry)
            slot = (slot + 1) & (capacity - 1);
        m_slots[slot] = {key, it.value()};
    }
}

const TScoreTableEntry* TScoreTableIndex::find(QStringView item) const
{
    Key key;
    if (!pack(item, key))
        return m_other.isEmpty() ? nullptr : m_other.value(item.toString(), nullptr);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
        const Slot& s = m_slots[slot];
        if (!s.entry)
            return nullptr;
        if (s.key == key)
            return s.entry;
    }
}

// Up to 16 characters from 1 to 127, one byte each; the unused bytes stay 0, so the length is part of the key.
// Read four characters to a word: every find packs its code, and scoring finds a table at every score.
bool TScoreTableIndex::pack(QStringView item, Key& key)
{
    const qsizetype n = item.size();
    if (n > 16)
        return false;
    std::uint64_t lanes[4] = {0, 0, 0, 0};
    std::memcpy(lanes, item.utf16(), std::size_t(n) * sizeof(char16_t));
    if ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) & 0xFF80FF80FF80FF80ull)
        return false;  // a character above 127
    // Four characters below 128 into four bytes, in order.
    const auto bytes = [](std::uint64_t lane) {
        lane = (lane | (lane >> 8)) & 0x0000FFFF0000FFFFull;
        return (lane | (lane >> 16)) & 0x00000000FFFFFFFFull;
    };
    key.low = bytes(lanes[0]) | (bytes(lanes[1]) << 32);
    key.high = bytes(lanes[2]) | (bytes(lanes[3]) << 32);
    // A character 0 would make the code look shorter: exactly the first n bytes must be set. Below 128, a
    // byte gets its top bit from adding 127 exactly when it is not 0.
    constexpr std::uint64_t kTops = 0x8080808080808080ull;
    const auto setBytes = [](std::uint64_t word) { return (word + 0x7F7F7F7F7F7F7F7Full) & kTops; };
    const auto firstBytes = [](qsizetype count) {
        return count >= 8 ? kTops : count <= 0 ? 0 : kTops & ((std::uint64_t(1) << (8 * count)) - 1);
    };
    return setBytes(key.low) == firstBytes(n) && setBytes(key.high) == firstBytes(n - 8);
}

std::size_t TScoreTableIndex::slotOf(const Key& key) const
{
    return std::size_t(((key.low ^ (key.high * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full) >> m_shift);
}
