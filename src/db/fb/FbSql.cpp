// Statements with named parameters and queries with buffered rows of the Firebird layer.
#include "db/fb/FbInternal.h"

#include "platform/RangeError.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

using namespace Firebird;

namespace fb {

using detail::MessageBuffer;
using detail::Ref;
using detail::Status;

// ---------------------------------------------------------------- parameters

Params::Params(std::initializer_list<Item> items)
{
    for (const Item& item : items)
        set(item.first, item.second);
}

Params& Params::set(const QString& name, const QVariant& value)
{
    for (Item& item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return *this;
        }
    }
    m_items.emplace_back(name, value);
    return *this;
}

Params& Params::add(const QString& name, const QVariant& value)
{
    m_items.emplace_back(name, value);
    return *this;
}

bool Params::contains(const QString& name) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const Item& item) { return item.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QVariant Params::value(const QString& name) const
{
    for (const Item& item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return {};
}

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

}  // namespace

PositionalSql toPositional(const QString& sql, const QStringList& names)
{
    QStringList wanted;
    for (const QString& name : names)
        wanted << name.toUpper();

    PositionalSql result;
    result.sql.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == '\'' || c == '"') {
            // A literal or quoted identifier; a doubled quote stays inside it.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int end = std::min(j + 1, n);
            result.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            int j = sql.indexOf('\n', i);
            if (j < 0)
                j = n;
            result.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = (j < 0) ? n : j + 2;
            result.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == ':' && i + 1 < n && isNameStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            if (wanted.contains(name)) {
                result.sql += '?';
                result.names << name;
            } else {
                result.sql += QStringView(sql).mid(i, j - i);
            }
            i = j;
        } else if (isNamePart(c)) {
            // A whole word, so that "a:b" inside a name such as RDB$... never splits oddly.
            int j = i;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            result.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

// ---------------------------------------------------------------- binding

namespace {

constexpr unsigned kCharSetNone = 0;
constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetUtf8 = 4;
constexpr unsigned kMaxVarchar = 32765;

template <typename T>
void put(unsigned char* buffer, unsigned offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof value);
}

template <typename T>
T get(const unsigned char* buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

ISC_DATE encodeDate(const QDate& date)
{
    return detail::util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
}

ISC_TIME encodeTime(const QTime& time)
{
    return detail::util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()), unsigned(time.second()),
                                      unsigned(time.msec()) * 10);
}

QDate decodeDate(ISC_DATE value)
{
    unsigned y = 0, m = 0, d = 0;
    detail::util()->decodeDate(value, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QTime decodeTime(ISC_TIME value)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    detail::util()->decodeTime(value, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / 10));
}

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// The text that stands for a value sent to a text column or text blob.
QString textOf(const QVariant& value, const QString& name, const QString& sql)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QDateTime:
        return value.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        break;
    }
    if (!value.canConvert<QString>())
        throw Error(QStringLiteral("Parameter %1: a value of type %2 cannot be bound.")
                        .arg(name, QString::fromLatin1(value.typeName())),
                    0, 0, sql);
    return value.toString();
}

// Writes the bytes into a new blob of the transaction and returns its id.
ISC_QUAD writeBlob(IAttachment* attachment, ITransaction* transaction, const QByteArray& bytes, const QString& sql)
{
    Status status;
    ISC_QUAD id{};
    Ref<IBlob> blob(attachment->createBlob(&status, transaction, &id, 0, nullptr));
    status.check(sql);
    constexpr qsizetype kSegment = 32768;
    for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
        const qsizetype n = std::min(kSegment, bytes.size() - at);
        blob->putSegment(&status, unsigned(n), bytes.constData() + at);
        status.check(sql);
    }
    blob->close(&status);
    status.check(sql);
    (void)blob.release();  // a closed blob released itself
    return id;
}

QByteArray readBlob(IAttachment* attachment, ITransaction* transaction, ISC_QUAD id, const QString& sql)
{
    Status status;
    Ref<IBlob> blob(attachment->openBlob(&status, transaction, &id, 0, nullptr));
    status.check(sql);
    QByteArray bytes;
    char buffer[32768];
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&status, sizeof buffer, buffer, &got);
        if (result == IStatus::RESULT_OK || result == IStatus::RESULT_SEGMENT)
            bytes.append(buffer, got);
        else if (result == IStatus::RESULT_NO_DATA)
            break;
        else
            status.throwError(sql);
    }
    blob->close(&status);
    status.check(sql);
    (void)blob.release();
    return bytes;
}

// A value's type in a message: as the engine describes a parameter, or as a value is sent (without the null bit).
struct Shape {
    unsigned type = SQL_NULL;
    int subType = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    int scale = 0;
    bool operator==(const Shape&) const = default;
};

// How one value goes into the message: the shape sent, and its bytes.
struct Slot {
    Shape shape;
    bool null = true;
    unsigned fixedSize = 0;     // the bytes in fixed; 0 for a VARYING, whose bytes are in text
    unsigned char fixed[16] = {};
    QByteArray text;
};

template <typename T>
void setFixed(Slot& slot, T value)
{
    static_assert(sizeof value <= sizeof slot.fixed);
    std::memcpy(slot.fixed, &value, sizeof value);
    slot.fixedSize = sizeof value;
}

bool isTextType(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

// The slot for a value against the described parameter. The engine converts what is sent to the
// parameter's own type (text to numbers and dates, numbers to text ...); blobs and booleans, which
// it cannot convert from other types, are made here. A text sent to a text parameter takes the parameter's
// length at least, so that texts of other lengths bind with the same message.
void fillSlot(Slot& slot, const Shape& described, const QVariant& value, const QString& name, IAttachment* attachment,
              ITransaction* transaction, const QString& sql)
{
    slot.shape = described;
    slot.fixedSize = 0;
    slot.text.clear();
    slot.null = isNullValue(value);
    if (slot.null)
        return;
    slot.shape.scale = 0;
    const int kind = value.typeId();
    const unsigned type = described.type;

    if (type == SQL_BLOB) {
        const QByteArray content = (kind == QMetaType::QByteArray) ? value.toByteArray()
                                                                   : textOf(value, name, sql).toUtf8();
        setFixed(slot, writeBlob(attachment, transaction, content, sql));
        slot.shape.length = sizeof(ISC_QUAD);
        // A text blob written in the connection's character set; the engine converts it on store.
        if (slot.shape.subType == isc_blob_text)
            slot.shape.charSet = kCharSetUtf8;
        return;
    }
    const bool numberLike = kind == QMetaType::Bool || kind == QMetaType::Int || kind == QMetaType::LongLong
                            || kind == QMetaType::UInt || kind == QMetaType::ULongLong || kind == QMetaType::Double;
    if (type == SQL_BOOLEAN && numberLike) {
        const bool flag = (kind == QMetaType::Bool) ? value.toBool() : value.toDouble() != 0;
        setFixed<FB_BOOLEAN>(slot, flag ? FB_TRUE : FB_FALSE);
        slot.shape.length = sizeof(FB_BOOLEAN);
        slot.shape.charSet = 0;
        slot.shape.subType = 0;
        return;
    }
    slot.shape.subType = 0;
    slot.shape.charSet = 0;
    switch (kind) {
    case QMetaType::Bool:
        slot.shape.type = SQL_INT64;
        setFixed<ISC_INT64>(slot, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        slot.shape.type = SQL_INT64;
        setFixed<ISC_INT64>(slot, value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        slot.shape.type = SQL_INT64;
        setFixed<ISC_INT64>(slot, platform::checkedRange<ISC_INT64>(value.toULongLong(), "parameter"));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        slot.shape.type = SQL_DOUBLE;
        setFixed<double>(slot, value.toDouble());
        break;
    case QMetaType::QDate:
        slot.shape.type = SQL_TYPE_DATE;
        setFixed<ISC_DATE>(slot, encodeDate(value.toDate()));
        break;
    case QMetaType::QTime:
        slot.shape.type = SQL_TYPE_TIME;
        setFixed<ISC_TIME>(slot, encodeTime(value.toTime()));
        break;
    case QMetaType::QDateTime: {
        const QDateTime local = value.toDateTime().toLocalTime();
        slot.shape.type = SQL_TIMESTAMP;
        setFixed(slot, ISC_TIMESTAMP{encodeDate(local.date()), encodeTime(local.time())});
        break;
    }
    case QMetaType::QByteArray: {
        slot.text = value.toByteArray();
        if (slot.text.size() > qsizetype(kMaxVarchar))
            throw Error(QStringLiteral("Parameter %1: %2 bytes do not fit a non-blob column.").arg(name).arg(slot.text.size()),
                        0, 0, sql);
        slot.shape.type = SQL_VARYING;
        slot.shape.charSet = kCharSetOctets;
        break;
    }
    default: {
        slot.text = textOf(value, name, sql).toUtf8();
        if (slot.text.size() > qsizetype(kMaxVarchar))
            throw Error(QStringLiteral("Parameter %1: a text of %2 bytes does not fit a non-blob column.")
                            .arg(name)
                            .arg(slot.text.size()),
                        0, 0, sql);
        slot.shape.type = SQL_VARYING;
        slot.shape.charSet = kCharSetUtf8;
        break;
    }
    }
    if (slot.shape.type != SQL_VARYING) {
        slot.shape.length = slot.fixedSize;
        return;
    }
    const unsigned bytes = unsigned(slot.text.size());
    slot.shape.length = isTextType(type) ? std::max(described.length, bytes) : bytes;
}

// Where each name given goes, and the input message of a statement's latest run, kept with its preparation: the
// metadata built for the values' shapes and the buffer serve the next run again while its values have the same
// shapes (building the metadata costs more than the rest of a binding).
struct Binding {
    QStringList given;         // the names the positions were found for, as given
    std::vector<int> itemOf;   // per "?", the index of its value among the values given; -1 for none
    std::vector<Shape> shape;  // the shapes the metadata was built for
    Ref<IMessageMetadata> metadata;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;
    MessageBuffer buffer;
    std::vector<Slot> values;  // the values of the run being bound
    std::vector<Shape> wanted;  // their shapes
};

// True when the values' names are the very names given before, in the same order.
bool sameNames(const QStringList& given, const std::vector<Params::Item>& items)
{
    if (given.size() != qsizetype(items.size()))
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (given.at(qsizetype(i)) != items[i].first)
            return false;
    return true;
}

// Finds for each "?" its value among the items, by name without regard to case.
void resolveNames(Binding& binding, const QStringList& order, const std::vector<Params::Item>& items)
{
    binding.given.clear();
    for (const Params::Item& item : items)
        binding.given << item.first;
    binding.itemOf.assign(std::size_t(order.size()), -1);
    for (qsizetype i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j < items.size(); ++j)
            if (items[j].first.compare(order.at(i), Qt::CaseInsensitive) == 0) {
                binding.itemOf[std::size_t(i)] = int(j);
                break;
            }
}

// A column of a select's output message.
struct Column {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned charSet = 0;
};

struct Target {
    IAttachment* attachment;
    ITransaction* transaction;
    quint64 epoch;
};

// A prepared statement with the order of its parameter names, what the engine describes of its messages (read
// once), and its binding.
struct Prepared {
    Ref<IStatement> statement;
    Ref<IMessageMetadata> input;
    Ref<IMessageMetadata> output;
    QStringList order;
    QStringList givenNames;  // upper case, sorted: the names the translation was made for
    unsigned type = 0;
    quint64 epoch = 0;       // the attachment it was prepared on
    std::vector<Shape> described;  // the parameters, one per "?"
    MessageBuffer outputBuffer;
    Binding bound;
    // A select's fields and where they are in the output message; read at its first open.
    bool outputDescribed = false;
    std::vector<Field> fields;
    std::vector<Column> columns;
    quint64 usedAt = 0;  // its cache's count of uses at its latest use
};

QStringList sortedUpper(const Params& params)
{
    QStringList names;
    for (const auto& item : params.items())
        names << item.first.toUpper();
    names.sort();
    return names;
}

// True when the preparation was made for the names of the values (in any order and case).
bool madeFor(const Prepared& p, const Params& params)
{
    return sameNames(p.bound.given, params.items()) || p.givenNames == sortedUpper(params);
}

Prepared prepare(const Target& target, const QString& sql, const Params& params)
{
    IAttachment* attachment = target.attachment;
    ITransaction* transaction = target.transaction;
    Prepared p;
    p.epoch = target.epoch;
    p.givenNames = sortedUpper(params);
    const PositionalSql positional = toPositional(sql, p.givenNames);
    for (const QString& name : p.givenNames) {
        if (!positional.names.contains(name))
            throw Error(QStringLiteral("The parameter %1 does not occur in the statement.").arg(name), 0, 0, sql);
    }
    p.order = positional.names;
    Status status;
    p.statement.reset(attachment->prepare(&status, transaction, 0, positional.sql.toUtf8().constData(),
                                          SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA));
    status.check(sql);
    p.type = p.statement->getType(&status);
    p.input.reset(p.statement->getInputMetadata(&status));
    status.check(sql);
    p.output.reset(p.statement->getOutputMetadata(&status));
    status.check(sql);
    const unsigned count = p.input->getCount(&status);
    status.check(sql);
    p.described.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        Shape& shape = p.described[i];
        shape.type = p.input->getType(&status, i) & ~1u;
        shape.subType = p.input->getSubType(&status, i);
        shape.length = p.input->getLength(&status, i);
        shape.charSet = p.input->getCharSet(&status, i);
        shape.scale = p.input->getScale(&status, i);
        status.check(sql);
    }
    p.outputBuffer = MessageBuffer(p.output->getMessageLength(&status));
    status.check(sql);
    resolveNames(p.bound, p.order, params.items());
    return p;
}

// Binds the values to the statement's parameters in its kept input message; the metadata to run it with, whose
// buffer is p.bound.buffer.
IMessageMetadata* bindInput(Prepared& p, const Params& params, IAttachment* attachment, ITransaction* transaction,
                            const QString& sql)
{
    const std::size_t count = p.described.size();
    if (count == 0)
        return p.input.get();
    if (count != std::size_t(p.order.size()))
        throw Error(QStringLiteral("The statement has %1 parameters where %2 were named.").arg(count).arg(p.order.size()),
                    0, 0, sql);
    Binding& b = p.bound;
    const std::vector<Params::Item>& items = params.items();
    if (!sameNames(b.given, items))
        resolveNames(b, p.order, items);
    static const QVariant none;
    b.values.resize(count);
    b.wanted.resize(count);
    const bool boundBefore = b.metadata && b.shape.size() == count;
    for (std::size_t i = 0; i < count; ++i) {
        const int item = b.itemOf[i];
        Slot& slot = b.values[i];
        fillSlot(slot, p.described[i], item >= 0 ? items[std::size_t(item)].second : none, p.order.at(qsizetype(i)),
                 attachment, transaction, sql);
        // A NULL is sent in any shape: the one bound before serves.
        b.wanted[i] = slot.null && boundBefore ? b.shape[i] : slot.shape;
    }
    Status status;
    if (!b.metadata || b.wanted != b.shape) {
        b.metadata.reset();
        Ref<IMetadataBuilder> builder(p.input->getBuilder(&status));
        status.check(sql);
        for (unsigned i = 0; i < unsigned(count); ++i) {
            const Shape& s = b.wanted[i];
            builder->setType(&status, i, s.type | 1u);
            builder->setSubType(&status, i, s.subType);
            builder->setLength(&status, i, s.length);
            builder->setCharSet(&status, i, s.charSet);
            builder->setScale(&status, i, s.scale);
            status.check(sql);
        }
        b.metadata.reset(builder->getMetadata(&status));
        status.check(sql);
        b.offsets.resize(count);
        b.nullOffsets.resize(count);
        for (unsigned i = 0; i < unsigned(count); ++i) {
            b.offsets[i] = b.metadata->getOffset(&status, i);
            b.nullOffsets[i] = b.metadata->getNullOffset(&status, i);
        }
        b.buffer = MessageBuffer(b.metadata->getMessageLength(&status));
        status.check(sql);
        b.shape.swap(b.wanted);
    }
    unsigned char* buffer = b.buffer.data();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& s = b.values[i];
        put<short>(buffer, b.nullOffsets[i], s.null ? -1 : 0);
        if (s.null)
            continue;
        if (s.fixedSize > 0) {
            std::memcpy(buffer + b.offsets[i], s.fixed, s.fixedSize);
        } else {
            put<ISC_USHORT>(buffer, b.offsets[i], ISC_USHORT(s.text.size()));
            std::memcpy(buffer + b.offsets[i] + 2, s.text.constData(), std::size_t(s.text.size()));
        }
    }
    return b.metadata.get();
}

Target targetOf(Transaction& transaction, const QString& sql)
{
    Transaction::Impl& impl = transaction.impl();
    ITransaction* handle = impl.checkedTransaction(sql);
    if (!impl.connection)
        throw Error(QStringLiteral("The database is not connected."), 0, 0, sql);
    return {impl.connection->checkedAttachment(), handle, impl.connection->epoch};
}

}  // namespace

// The preparations a StatementReuse or KeptStatements keeps, by SQL, each for the parameter names it was made
// for. They go when the attachment closes.
struct StatementReuse::Cache : detail::Dependent {
    Connection::Impl* connection = nullptr;
    std::unordered_map<QString, Prepared> prepared;
    quint64 uses = 0;

    void attachmentClosing() override { prepared.clear(); }
    void connectionDestroyed() override { connection = nullptr; }
};

StatementReuse::StatementReuse(Connection& connection) : StatementReuse(connection, nullptr) {}

StatementReuse::StatementReuse(Connection& connection, KeptStatements& kept)
    : StatementReuse(connection, kept.m_cache.get())
{
}

StatementReuse::StatementReuse(Connection& connection, Cache* kept)
{
    Connection::Impl& impl = connection.impl();
    if (impl.reuse)
        return;  // the outer one keeps them
    if (kept && kept->connection == &impl) {
        m_cache = kept;
    } else {
        m_own = std::make_unique<Cache>();
        m_own->connection = &impl;
        impl.add(m_own.get());
        m_cache = m_own.get();
    }
    impl.reuse = m_cache;
}

StatementReuse::~StatementReuse()
{
    if (!m_cache || !m_cache->connection)
        return;
    m_cache->connection->reuse = nullptr;
    if (m_own)
        m_cache->connection->remove(m_own.get());
}

KeptStatements::KeptStatements(Connection& connection) : m_cache(std::make_unique<StatementReuse::Cache>())
{
    m_cache->connection = &connection.impl();
    connection.impl().add(m_cache.get());
}

KeptStatements::~KeptStatements()
{
    Connection::Impl* impl = m_cache->connection;
    if (!impl)
        return;
    if (impl->reuse == m_cache.get())
        impl->reuse = nullptr;
    impl->remove(m_cache.get());
}

bool KeptStatements::keptFor(const Connection& connection) const
{
    return m_cache->connection == &connection.impl();
}

int KeptStatements::count() const
{
    return int(m_cache->prepared.size());
}

namespace {

// True for a failed run of a statement prepared earlier that may come from a change another attachment made
// since to what it uses. The engine runs such a preparation on with a table's new formats (columns added,
// dropped or altered), and refuses to drop what it uses ("object in use"); but an index its plan reads that was
// deactivated fails its run with "index unexpectedly deleted", which has no code of its own (the engine's code
// for a bare text comes first). Its codes for a column or metadata found changed at a run ("column has been
// unexpectedly deleted", "metadata is obsolete") count too. Prepared anew, it runs with the tables as they are.
// A cursor of an earlier run that the engine still holds open ("attempt to reopen an open cursor": its close was lost
// on the way) counts too: the preparation made anew has none.
bool mayComeFromChangedTables(const Error& error)
{
    return error.gdsCode() == isc_random || error.hasGdsCode(isc_field_disappeared)
           || error.hasGdsCode(isc_obsolete_metadata) || error.hasGdsCode(isc_dsql_cursor_open_err);
}

// Runs use with the statement prepared for the SQL and the names given: kept and used again while the
// connection has a StatementReuse (not after a run that failed, which may have left it unusable). A kept one
// whose run fails as one made for tables that changed since is prepared anew and run once more.
template <typename F>
auto withPrepared(const Transaction& transaction, const Target& target, const QString& sql, const Params& params, F&& use)
    -> decltype(use(std::declval<Prepared&>()))
{
    StatementReuse::Cache* cache = transaction.impl().connection ? transaction.impl().connection->reuse : nullptr;
    if (!cache) {
        Prepared p = prepare(target, sql, params);
        return use(p);
    }
    const QString& key = sql;
    const auto prepared = [&] {
        // A bound on what the connection keeps in the engine. Only the one used longest ago goes: the others are
        // what the work runs again and again, and preparing all of them anew at once would stall it.
        if (cache->prepared.size() >= std::size_t(kMostKeptStatements) && !cache->prepared.count(key))
            cache->prepared.erase(std::min_element(cache->prepared.begin(), cache->prepared.end(), [](const auto& a, const auto& b) {
                return a.second.usedAt < b.second.usedAt;
            }));
        const auto made = cache->prepared.insert_or_assign(key, prepare(target, sql, params)).first;
        made->second.usedAt = ++cache->uses;
        return made;
    };
    auto found = cache->prepared.find(key);
    // The names given with one SQL are those it holds; other names (a mistake, or ":NAME" of a procedural block
    // left as written) are prepared anew.
    const bool kept = found != cache->prepared.end() && found->second.epoch == target.epoch && madeFor(found->second, params);
    if (kept)
        found->second.usedAt = ++cache->uses;
    else
        found = prepared();
    try {
        return use(found->second);
    } catch (const Error& error) {
        cache->prepared.erase(key);
        if (!kept || !mayComeFromChangedTables(error))
            throw;
    } catch (...) {
        cache->prepared.erase(key);
        throw;
    }
    found = prepared();
    try {
        return use(found->second);
    } catch (...) {
        cache->prepared.erase(key);
        throw;
    }
}

// Closes the cursor of a run that failed, so that the statement holds no open cursor when it is used again (the
// engine refuses to open a second one); a close that fails too leaves the cursor to its release.
void closeQuietly(Ref<IResultSet>& cursor)
{
    Status status;
    cursor->close(&status);
    if (!status.failed())
        (void)cursor.release();  // a closed cursor released itself
}

int run(Prepared& p, Target target, const QString& sql, const Params& params)
{
    IMessageMetadata* input = bindInput(p, params, target.attachment, target.transaction, sql);
    Status status;
    if (p.type == isc_info_sql_stmt_select || p.type == isc_info_sql_stmt_select_for_upd) {
        // A select run as a statement: its rows are not wanted.
        Ref<IResultSet> cursor(p.statement->openCursor(&status, target.transaction, input,
                                                       p.bound.buffer.data(), p.output.get(), 0));
        status.check(sql);
        cursor->close(&status);
        status.check(sql);
        (void)cursor.release();
        return 0;
    }
    p.statement->execute(&status, target.transaction, input, p.bound.buffer.data(), p.output.get(),
                         p.outputBuffer.data());
    status.check(sql);
    switch (p.type) {
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete: {
        const ISC_UINT64 rows = p.statement->getAffectedRecords(&status);
        status.check(sql);
        return platform::checkedRange<int>(rows, "rows affected");
    }
    default:
        return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------- statements

int execute(Transaction& transaction, const QString& sql, const Params& params)
{
    const Target target = targetOf(transaction, sql);
    transaction.impl().ranStatements = true;
    return detail::watched(transaction.impl(), [&] {
        return withPrepared(transaction, target, sql, params, [&](Prepared& p) { return run(p, target, sql, params); });
    });
}

struct Statement::Impl {
    Transaction& transaction;
    std::optional<Prepared> prepared;
};

Statement::Statement(Transaction& transaction, const QString& sql)
    : m_sql(sql)
    , m_impl(std::make_unique<Impl>(Impl{transaction, std::nullopt}))
{
}

Statement::~Statement() = default;

int Statement::execute(const Params& params)
{
    const Target target = targetOf(m_impl->transaction, m_sql);
    m_impl->transaction.impl().ranStatements = true;
    return detail::watched(m_impl->transaction.impl(), [&] {
        // While the connection keeps its statements, this one is among them: prepared once for all its uses.
        if (m_impl->transaction.impl().connection && m_impl->transaction.impl().connection->reuse)
            return withPrepared(m_impl->transaction, target, m_sql, params,
                                [&](Prepared& p) { return run(p, target, m_sql, params); });
        // The translation of ":NAME" depends on the names given; other names need a new preparation.
        if (!m_impl->prepared || !madeFor(*m_impl->prepared, params)
            || m_impl->prepared->epoch != target.epoch)
            m_impl->prepared = prepare(target, m_sql, params);
        return run(*m_impl->prepared, target, m_sql, params);
    });
}

// ---------------------------------------------------------------- queries

namespace {

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case kCharSetUtf8:
        return 4;
    case 3:  // UNICODE_FSS
        return 3;
    default:
        return 1;
    }
}

QString decodeText(const char* data, unsigned length, unsigned charSet)
{
    return QString::fromUtf8(data, qsizetype(length));
    (void)charSet;
}

double scaled(qint64 value, int scale)
{
    return double(value) / std::pow(10.0, -scale);
}

FieldType fieldTypeOf(unsigned type, int scale)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? FieldType::Float : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT:
    case SQL_VARYING:
        return FieldType::Text;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Other;
    }
}

QVariant readValue(const unsigned char* buffer, const Field& field, const Column& column, Target target,
                   const QString& sql)
{
    if (get<short>(buffer, column.nullOffset) != 0)
        return {};
    const unsigned char* at = buffer + column.offset;
    switch (unsigned(field.sqlType)) {
    case SQL_SHORT: {
        const auto v = get<ISC_SHORT>(buffer, column.offset);
        return field.scale > 0 ? QVariant(scaled(v, -field.scale)) : QVariant(int(v));
    }
    case SQL_LONG: {
        const auto v = get<ISC_LONG>(buffer, column.offset);
        return field.scale > 0 ? QVariant(scaled(v, -field.scale)) : QVariant(int(v));
    }
    case SQL_INT64: {
        const auto v = get<ISC_INT64>(buffer, column.offset);
        return field.scale > 0 ? QVariant(scaled(v, -field.scale)) : QVariant(qint64(v));
    }
    case SQL_FLOAT:
        return double(get<float>(buffer, column.offset));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return get<double>(buffer, column.offset);
    case SQL_TEXT: {
        if (column.charSet == kCharSetOctets)
            return QByteArray(reinterpret_cast<const char*>(at), qsizetype(field.length));
        // CHAR(n) arrives padded to n characters' worth of bytes: keep n characters.
        const QString text = decodeText(reinterpret_cast<const char*>(at), unsigned(field.length), column.charSet);
        return text.left(field.length / bytesPerChar(column.charSet));
    }
    case SQL_VARYING: {
        const auto n = get<ISC_USHORT>(buffer, column.offset);
        if (column.charSet == kCharSetOctets)
            return QByteArray(reinterpret_cast<const char*>(at) + 2, n);
        return decodeText(reinterpret_cast<const char*>(at) + 2, n, column.charSet);
    }
    case SQL_TYPE_DATE:
        return decodeDate(get<ISC_DATE>(buffer, column.offset));
    case SQL_TYPE_TIME:
        return decodeTime(get<ISC_TIME>(buffer, column.offset));
    case SQL_TIMESTAMP: {
        const auto stamp = get<ISC_TIMESTAMP>(buffer, column.offset);
        return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
    }
    case SQL_BOOLEAN:
        return get<FB_BOOLEAN>(buffer, column.offset) != FB_FALSE;
    case SQL_BLOB: {
        const QByteArray bytes =
            readBlob(target.attachment, target.transaction, get<ISC_QUAD>(buffer, column.offset), sql);
        if (field.textBlob)
            return decodeText(bytes.constData(), unsigned(bytes.size()), column.charSet);
        return bytes;
    }
    default:
        return {};
    }
}

// Reads the select's fields and where they are in its output message, once for its preparation.
void describeOutput(Prepared& p, const QString& sql)
{
    Status status;
    const unsigned count = p.output->getCount(&status);
    status.check(sql);
    std::vector<Field> fields(count);
    std::vector<Column> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        Field& f = fields[i];
        f.name = QString::fromUtf8(p.output->getAlias(&status, i));
        f.relation = QString::fromUtf8(p.output->getRelation(&status, i));
        f.sqlType = int(p.output->getType(&status, i) & ~1u);
        f.subType = p.output->getSubType(&status, i);
        f.length = int(p.output->getLength(&status, i));
        const int scale = p.output->getScale(&status, i);
        f.type = fieldTypeOf(unsigned(f.sqlType), scale);
        f.scale = (f.type == FieldType::Float && scale < 0) ? -scale : 0;
        f.textBlob = f.sqlType == SQL_BLOB && f.subType == isc_blob_text;
        columns[i].offset = p.output->getOffset(&status, i);
        columns[i].nullOffset = p.output->getNullOffset(&status, i);
        columns[i].charSet = p.output->getCharSet(&status, i);
        status.check(sql);
    }
    p.fields = std::move(fields);
    p.columns = std::move(columns);
    p.outputDescribed = true;
}

}  // namespace

Query::Query(Transaction& transaction, const QString& sql, const Params& params)
{
    open(transaction, sql, params);
}

void Query::open(Transaction& transaction, const QString& sql, const Params& params)
{
    close();
    const Target target = targetOf(transaction, sql);
    detail::watched(transaction.impl(), [&] {
        withPrepared(transaction, target, sql, params, [&](Prepared& p) {
            if (p.type != isc_info_sql_stmt_select && p.type != isc_info_sql_stmt_select_for_upd
                && p.type != isc_info_sql_stmt_exec_procedure)
                throw Error(QStringLiteral("The statement is not a select."), 0, 0, sql);

            Status status;
            if (!p.outputDescribed)
                describeOutput(p, sql);
            const unsigned count = unsigned(p.fields.size());
            const std::vector<Field>& fields = p.fields;
            const std::vector<Column>& columns = p.columns;

            std::vector<std::vector<QVariant>> rows;
            IMessageMetadata* input = bindInput(p, params, target.attachment, target.transaction, sql);
            MessageBuffer& buffer = p.outputBuffer;
            auto readRow = [&] {
                std::vector<QVariant> row(count);
                for (unsigned i = 0; i < count; ++i)
                    row[i] = readValue(buffer.data(), fields[i], columns[i], target, sql);
                rows.push_back(std::move(row));
            };
            if (p.type == isc_info_sql_stmt_exec_procedure) {
                // EXECUTE PROCEDURE returns its one row through the output message.
                p.statement->execute(&status, target.transaction, input, p.bound.buffer.data(), p.output.get(),
                                     buffer.data());
                status.check(sql);
                if (count > 0)
                    readRow();
            } else {
                Ref<IResultSet> cursor(p.statement->openCursor(&status, target.transaction, input,
                                                               p.bound.buffer.data(), p.output.get(), 0));
                status.check(sql);
                try {
                    for (;;) {
                        const int result = cursor->fetchNext(&status, buffer.data());
                        if (result == IStatus::RESULT_OK)
                            readRow();
                        else if (result == IStatus::RESULT_NO_DATA)
                            break;
                        else
                            status.throwError(sql);
                    }
                } catch (...) {
                    closeQuietly(cursor);
                    throw;
                }
                cursor->close(&status);
                status.check(sql);
                (void)cursor.release();
            }

            m_sql = sql;
            m_fields = fields;
            m_rows = std::move(rows);
            m_open = true;
            first();
        });
    });
}

void Query::close()
{
    m_open = false;
    m_fields.clear();
    m_rows.clear();
    m_current = 0;
    m_eof = true;
    m_bof = true;
}

const Field& Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("There is no field %1.").arg(index), 0, 0, m_sql);
    return m_fields[size_t(index)];
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_fields[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Query::first()
{
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void Query::last()
{
    m_current = m_rows.empty() ? 0 : recordCount() - 1;
    m_eof = true;
    m_bof = m_rows.empty();
}

void Query::next()
{
    if (m_current + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    ++m_current;
    m_bof = false;
    m_eof = false;
}

void Query::prior()
{
    if (m_rows.empty() || m_current == 0) {
        m_bof = true;
        return;
    }
    --m_current;
    m_bof = false;
    m_eof = false;
}

void Query::moveTo(int row)
{
    m_current = std::clamp(row, 0, std::max(0, recordCount() - 1));
    m_bof = m_eof = m_rows.empty();
}

int Query::checkedIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("There is no field %1.").arg(name), 0, 0, m_sql);
    return index;
}

const QVariant& Query::cell(int index) const
{
    static const QVariant none;
    field(index);  // checks the index
    if (m_rows.empty())
        return none;
    return m_rows[size_t(m_current)][size_t(index)];
}

QVariant Query::value(int index) const
{
    return cell(index);
}

QVariant Query::value(const QString& name) const
{
    return cell(checkedIndex(name));
}

bool Query::isNull(const QString& name) const
{
    return !cell(checkedIndex(name)).isValid();
}

QString Query::asString(const QString& name) const
{
    const int index = checkedIndex(name);
    const QVariant& v = cell(index);
    if (!v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double: {
        const int scale = m_fields[size_t(index)].scale;
        return scale > 0 ? QString::number(v.toDouble(), 'f', scale) : QString::number(v.toDouble(), 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 Query::asInt64(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (!v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = std::nearbyint(v.toDouble());
        if (!(d >= -9.2e18 && d <= 9.2e18))
            throw platform::RangeError(QStringLiteral("Range check error: %1 = %2").arg(name).arg(v.toDouble()));
        return qint64(d);
    }
    default: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()), 0, 0, m_sql);
        return n;
    }
    }
}

int Query::asInt(const QString& name) const
{
    return platform::checkedRange<int>(asInt64(name), qPrintable(name));
}

double Query::asDouble(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (!v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        return v.toDouble();
    default: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()), 0, 0, m_sql);
        return d;
    }
    }
}

bool Query::asBool(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (!v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble() != 0;
    default: {
        const QString text = v.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
        throw Error(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()), 0, 0, m_sql);
    }
    }
}

QDate Query::asDate(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Query::asTime(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Query::asDateTime(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QByteArray Query::asBytes(const QString& name) const
{
    const QVariant& v = cell(checkedIndex(name));
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return asString(name).toUtf8();
}

}  // namespace fb
