// Item accessors, track distances, the family message box and the registry of table families and score sets.
#include "score/ScoreDllFuncs.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"
#include "frame/Zstring.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <exception>
#include <limits>

namespace {

// Characters from..to (1-based, inclusive) that exist in the code.
QString chars(const QString& item, int from, int to) { return item.mid(from - 1, to - from + 1); }

// The -1 for any other character is what ends the number in ZDllStrToInt.
int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The array is built on the first call, so a family may register from a static initializer in any
// file, whatever the start-up order. Nothing locks it afterwards: registration has to be finished
// before several threads read it.
std::array<TScoreTableFamilyOps, kScoreTableFamilyCount>& families()
{
    static std::array<TScoreTableFamilyOps, kScoreTableFamilyCount> registered;
    return registered;
}

std::array<TScoreSetLibraryOps, kScoreSetLibraryCount>& libraries()
{
    static std::array<TScoreSetLibraryOps, kScoreSetLibraryCount> registered;
    return registered;
}

// The enumerator is the slot index. A new family also needs kScoreTableFamilyCount raised,
// otherwise at() throws std::out_of_range.
const TScoreTableFamilyOps& family(TScoreTableFamily f) { return families().at(static_cast<size_t>(f)); }
const TScoreSetLibraryOps& library(TScoreSetLibrary l) { return libraries().at(static_cast<size_t>(l)); }

// Decides what an empty slot does to the caller's text in ZScoreTableItemSpec, so a new family has
// to be placed on one side or the other.
bool isWorldFamily(TScoreTableFamily f)
{
    return f == TScoreTableFamily::Iaaf2014 || f == TScoreTableFamily::Iaaf2017 || f == TScoreTableFamily::WA2022;
}

// The eight medley relays and the mile relay: names whose distance is not N legs of M metres.
int fixedRelayDistance(const QString& name)
{
    // Names are compared with their underscores. They have to be looked up before the legs are
    // computed: 842_2X1 would otherwise read as 8422 legs of 1 metre, and 4_3_2_1 has no X at all.
    static const struct {
        const char* name;
        int metres;
    } fixed[] = {{"4_3_2_1", 1000}, {"842_2X1", 1600}, {"84224X1", 2000}, {"42X24X1", 1200},
                 {"8_4_2X2", 1600}, {"84224__", 2000}, {"82X48_M", 2400}, {"2X84_12", 3200},
                 {"4X1MILE", 7040}};
    for (const auto& f : fixed)
        if (name == QLatin1String(f.name))
            return f.metres;
    return -1;
}

}  // namespace

void ZDllError(int number, const QString& text)
{
    // A plain box on purpose: the table libraries report without the numbered error report's mark.
    ZInfo(QStringLiteral("ZDllError: ") + QString::number(number) + CR + text);
}

// As an example of the four accessors, HDL____200M15 splits into group HDL, name ____200, gender M
// and age 15.
void ZDllItemGender(const QString& item, QString& text) { text = chars(item, 11, 11); }
void ZDllItemAge(const QString& item, QString& text) { text = chars(item, 12, 13); }
void ZDllItemGroup(const QString& item, QString& text) { text = chars(item, 1, 3); }
void ZDllItemName(const QString& item, QString& text) { text = chars(item, 4, 10); }

void ZDllItemPortion(const QString& item, QString& text)
{
    QString group;
    ZDllItemGroup(item, group);
    // An empty group would be found in any text; it is no field group.
    const bool field = !group.isEmpty() && QStringLiteral("JMP.THR.NTH").contains(group);
    text = field ? QStringLiteral("F") : QStringLiteral("T");
}

bool ZDllItemIsField(const QString& item)
{
    QString portion;
    ZDllItemPortion(item, portion);
    return portion == QLatin1String("F");
}

bool ZDllIsRelayGroup(const QString& group) { return group == QLatin1String("REL"); }

// Reads in a fixed order: leading spaces, one sign, a hex prefix, then digits. The sign precedes
// the prefix, so -$1F gives -31.
int ZDllStrToInt(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    for (; i < n; ++i) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; the limit of 128 keeps only 0 to 9.
        const int digit = base == 16 ? hexDigit(text.at(i)) : (text.at(i).isDigit() && text.at(i).unicode() < 128
                                                                    ? text.at(i).unicode() - u'0'
                                                                    : -1);
        if (digit < 0)
            break;
        value = value * base + digit;
        // Checked after every digit so that the 64-bit sum can't overflow on long text. The limit
        // is one above the largest int to let -2147483648 through; a positive 2147483648 is caught
        // by the range check at the end.
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1)
            throw platform::RangeError(QStringLiteral("Integer overflow reading \"%1\"").arg(text));
    }
    return platform::checkedRange<int>(negative ? -value : value, "integer text");
}

void ZDllIntToStr(int value, QString& text) { text = QString::number(value); }

bool ZDllInRange(long double value, long double low, long double high) { return low <= value && value <= high; }

bool DllRelayLegsDistance(const QString& name, int& metres)
{
    QString plain = name;
    // Padding has to go first, because ZDllStrToInt skips spaces but stops at an underscore: __4
    // would read as 0.
    plain.remove(u'_');
    const qsizetype x = plain.indexOf(u'X');
    if (x < 0)
        return false;
    const std::int64_t legs = ZDllStrToInt(plain.left(x));
    const std::int64_t each = ZDllStrToInt(plain.mid(x + 1, 100));
    // Multiplied in 64 bits and checked before metres is assigned, so an overflow leaves the
    // caller's value alone. 4X400__ gives 4 * 400 = 1600.
    metres = platform::checkedRange<int>(legs * each, "relay distance");
    return true;
}

int DllItemDistance(const QString& item)
{
    QString name;
    // Read outside the try block because the 8867 message in the handler quotes it.
    ZDllItemName(item, name);
    try {
        if (ZDllItemIsField(item)) {
            ZDllError(3547, QStringLiteral("Not a track event:") + item + CR
                                + QStringLiteral("Only get the distance for items that you know is track items."));
            return 0;
        }
        QString group;
        ZDllItemGroup(item, group);
        if (ZDllIsRelayGroup(group)) {
            // A result of -1 means the name is not in the fixed list and the legs are worked out
            // instead.
            if (const int fixed = fixedRelayDistance(name); fixed >= 0)
                return fixed;
            int metres = 0;
            if (DllRelayLegsDistance(name, metres))
                return metres;
            ZDllError(5649, QStringLiteral("Invalid relay:") + item);
            return 0;
        }
        static const QStringList byName = {QStringLiteral("SHD"), QStringLiteral("LOD"), QStringLiteral("HDL"),
                                           QStringLiteral("STP"), QStringLiteral("WLK"), QStringLiteral("RDR")};
        if (byName.contains(group)) {
            // Without its padding, the name ___1000 reads as 1000. A number too large for int
            // throws and ends as error 8867 with 0.
            QString digits = name;
            digits.remove(u'_');
            return ZDllStrToInt(digits);
        }
        return 0;
    } catch (const std::exception&) {
        ZDllError(8867, QStringLiteral("Invalid distance for ") + item + QStringLiteral(": ") + name);
        return 0;
    }
}

// ---- Registry ----

void ZRegisterScoreTableFamily(TScoreTableFamily f, TScoreTableFamilyOps ops)
{
    families().at(static_cast<size_t>(f)) = std::move(ops);
}

// Judged by tablePerf alone: a family that installed only other operations counts as not
// registered.
bool ZScoreTableFamilyRegistered(TScoreTableFamily f) { return static_cast<bool>(family(f).tablePerf); }

bool ZScoreTableFind(TScoreTableFamily f, const QString& item, const TScoreTableEntry*& table)
{
    // Set first so that the caller never keeps a table from an earlier item. On false the caller
    // still has ZScoreTablePerf and ZScoreTableBounds to read the family.
    table = nullptr;
    const auto& ops = family(f);
    if (!ops.findTable)
        return false;
    table = ops.findTable(item);
    return true;
}

int ZScoreTablePerf(TScoreTableFamily f, const QString& item, int index)
{
    const auto& ops = family(f);
    // Each operation is tested by itself, since a family may offer only some of them and calling
    // an empty std::function throws std::bad_function_call.
    return ops.tablePerf ? ops.tablePerf(item, index) : 0;
}

bool ZScoreTableBounds(TScoreTableFamily f, const QString& item, int& low, int& middle, int& top)
{
    // Zeroed before the call, so a bound that the operation does not set reads as 0.
    low = middle = top = 0;
    const auto& ops = family(f);
    return ops.tableBounds ? ops.tableBounds(item, low, middle, top) : false;
}

void ZScoreTableItemSpec(TScoreTableFamily f, const QString& item, QString& spec)
{
    const auto& ops = family(f);
    // An installed operation receives the caller's text uncleared, so whether old text survives is
    // up to that operation.
    if (ops.itemSpec)
        ops.itemSpec(item, spec);
    else if (!isWorldFamily(f))
        spec.clear();
}

bool ZScoreTableBarrierBoardSpec(TScoreTableFamily f, const QString& item, QString& spec)
{
    const auto& ops = family(f);
    if (ops.barrierBoardSpec)
        return ops.barrierBoardSpec(item, spec);
    spec.clear();
    return false;
}

void ZRegisterScoreSetLibrary(TScoreSetLibrary l, TScoreSetLibraryOps ops)
{
    // Replaces the whole set of operations; nothing is merged with what the slot held before.
    libraries().at(static_cast<size_t>(l)) = std::move(ops);
}

bool ZScoreSetItemIsDefined(TScoreSetLibrary l, const QString& item)
{
    const auto& ops = library(l);
    return ops.itemIsDefined ? ops.itemIsDefined(item) : false;
}

float ZScoreSetScore(TScoreSetLibrary l, const QString& item, bool direction, float value)
{
    const auto& ops = library(l);
    // The 0 for a missing operation looks like a real result of 0, so ask ZScoreSetItemIsDefined
    // first.
    return ops.score ? ops.score(item, direction, value) : 0.0f;
}

bool ZScoreSetItemSpec(TScoreSetLibrary l, const QString& item, QString& spec)
{
    const auto& ops = library(l);
    // Does not depend on itemIsDefined: a set that offers only implement texts answers here
    // although it defines no item.
    if (ops.itemSpec)
        return ops.itemSpec(item, spec);
    spec.clear();
    return false;
}
