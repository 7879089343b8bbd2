// The in-memory dataset.
#include "frame/ZDataSet.h"

// Holds a table of text rows in memory and walks it with one row index and two end flags. Field
// reads go to the row at that index. A move past either end sets a flag and leaves the index in
// place, so the last row reached stays readable. Without rows the index is 0, both flags are true
// and values read as null.
ZMemDataSet::ZMemDataSet(QString name, std::vector<Field> fields, std::vector<QStringList> rows)
    : m_name(std::move(name)), m_fields(std::move(fields)), m_rows(std::move(rows))
{
    first();
}

void ZMemDataSet::appendRow(const QStringList& row)
{
    m_rows.push_back(row);
    // The first row clears the end flag of the empty table; later rows leave index and flags
    // alone, so an end flag already set stays set.
    if (m_rows.size() == 1)
        first();
}

void ZMemDataSet::first()
{
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void ZMemDataSet::next()
{
    if (m_rows.empty() || m_current + 1 >= int(m_rows.size())) {
        m_eof = true;
        return;
    }
    ++m_current;
    m_bof = false;
    m_eof = false;
}

void ZMemDataSet::prior()
{
    if (m_rows.empty() || m_current == 0) {
        m_bof = true;
        return;
    }
    --m_current;
    m_bof = false;
    m_eof = false;
}

QString ZMemDataSet::fieldName(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)].name : QString();
}

ZDataSet::FieldKind ZMemDataSet::fieldKind(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)].kind : FieldKind::Text;
}

int ZMemDataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString ZMemDataSet::fieldText(int index) const
{
    if (m_rows.empty() || index < 0)
        return {};
    const QStringList& row = m_rows[size_t(m_current)];
    return index < row.size() ? row[index] : QString();
}

bool ZMemDataSet::fieldIsNull(int index) const
{
    if (m_rows.empty() || index < 0)
        return true;
    const QStringList& row = m_rows[size_t(m_current)];
    // A row may be shorter than the field list; its missing values count as null.
    return index >= row.size() || row[index].isNull();
}
