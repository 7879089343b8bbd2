// A row cursor over a table of values: what the writers and the seek routine read from.
// Query results of the database layer implement it; ZMemDataSet holds rows in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class ZDataSet {
public:
    enum class FieldKind { Text, Integer, Float, Date, Time, DateTime, Boolean, Blob };

    virtual ~ZDataSet() = default;

    virtual QString name() const = 0;
    virtual bool isOpen() const = 0;

    // Navigation as in a classic dataset: eof() turns true when next() leaves the last
    // record, bof() when prior() leaves the first; both are true on an empty dataset.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual int recordCount() = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual FieldKind fieldKind(int index) const = 0;
    // The index of the named field (case-insensitive), -1 when there is none.
    virtual int fieldIndex(const QString& name) const = 0;
    // The current record's value as text; empty for a null value.
    virtual QString fieldText(int index) const = 0;
    virtual bool fieldIsNull(int index) const = 0;

    // Display updates of bound controls; no-ops unless a grid shows the dataset.
    virtual void disableControls() {}
    virtual void enableControls() {}
};

// Rows held in memory; a null value is a null QString.
class ZMemDataSet final : public ZDataSet {
public:
    struct Field {
        QString name;
        FieldKind kind = FieldKind::Text;
    };

    ZMemDataSet(QString name, std::vector<Field> fields, std::vector<QStringList> rows = {});

    void setOpen(bool open) { m_open = open; }
    void appendRow(const QStringList& row);

    QString name() const override { return m_name; }
    bool isOpen() const override { return m_open; }
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    int recordCount() override { return int(m_rows.size()); }
    int fieldCount() const override { return int(m_fields.size()); }
    QString fieldName(int index) const override;
    FieldKind fieldKind(int index) const override;
    int fieldIndex(const QString& name) const override;
    QString fieldText(int index) const override;
    bool fieldIsNull(int index) const override;

    int recordNo() const { return m_current; }  // 0-based; tests look at where a seek stopped

private:
    QString m_name;
    std::vector<Field> m_fields;
    std::vector<QStringList> m_rows;
    int m_current = 0;
    bool m_open = true;
    bool m_eof = true;
    bool m_bof = true;
};
