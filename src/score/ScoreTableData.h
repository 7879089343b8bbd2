// The form in which generated score tables reach their family's dispatcher, and a lookup by item code.
#pragma once

#include "score/ScoreTableEntry.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <span>

// The tables of a family, found by the whole item code (exact, case-sensitive, length included).
// Built once from the generated lists; read-only afterwards.
class TScoreTableIndex {
public:
    TScoreTableIndex(std::initializer_list<std::span<const TScoreTableEntry>> lists)
    {
        for (const auto& list : lists)
            for (const auto& entry : list)
                m_entries.insert(QString::fromLatin1(entry.item), &entry);
    }

    // The table of the code; nullptr when the family has none.
    const TScoreTableEntry* find(const QString& item) const { return m_entries.value(item, nullptr); }

    // The entries of the code's table at the family's three bound indexes, all 0 without a table; true when
    // the low one is set (a table whose low entry is 0 counts as undefined).
    bool bounds(const QString& item, int& low, int& middle, int& top) const
    {
        low = middle = top = 0;
        if (const TScoreTableEntry* table = find(item)) {
            low = table->low;
            middle = table->middle;
            top = table->top;
        }
        return low > 0;
    }
    qsizetype size() const { return m_entries.size(); }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            visit(*it.value());
    }

private:
    QHash<QString, const TScoreTableEntry*> m_entries;
};
