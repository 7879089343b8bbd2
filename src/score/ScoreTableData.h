// The form in which generated score tables reach their family's dispatcher, and a lookup by item code.
#pragma once

#include "score/ScoreTableEntry.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The tables of a family, found by the whole item code (exact, case-sensitive, length included).
// Built once from the generated lists; read-only afterwards. A code of up to 16 ASCII characters, as every
// item code is, is found by its characters packed into two words, without hashing text; longer codes or
// codes with other characters are kept in a text map.
class TScoreTableIndex {
public:
    TScoreTableIndex(std::initializer_list<std::span<const TScoreTableEntry>> lists);

    // The table of the code; nullptr when the family has none.
    const TScoreTableEntry* find(QStringView item) const;

    // The entries of the code's table at the family's three bound indexes, all 0 without a table; true when
    // the low one is set (a table whose low entry is 0 counts as undefined).
    bool bounds(QStringView item, int& low, int& middle, int& top) const
    {
        low = middle = top = 0;
        if (const TScoreTableEntry* table = find(item)) {
            low = table->low;
            middle = table->middle;
            top = table->top;
        }
        return low > 0;
    }
    qsizetype size() const { return qsizetype(m_entries.size()); }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const TScoreTableEntry* entry : m_entries)
            visit(*entry);
    }

private:
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        const TScoreTableEntry* entry = nullptr;
    };

    static bool pack(QStringView item, Key& key);
    std::size_t slotOf(const Key& key) const;

    std::vector<const TScoreTableEntry*> m_entries;  // one per code, the last given of a code
    std::vector<Slot> m_slots;                       // open addressing, a power of two, at most half full
    int m_shift = 64;
    QHash<QString, const TScoreTableEntry*> m_other;  // codes that do not pack
};
