// Error marks: the counting rules over the registered store.
#include "frame/ZDebugMark.h"

#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "platform/Codec.h"

#include <exception>
#include <utility>

namespace {

// Counts each error report in a row of the store, inside a transaction of its own. ZDebugMarkAdd
// takes the calling thread's store or else the process-wide one and passes it through writeMark to
// writeMarkOn, which reads the group's rows and then inserts or raises a single one. A failure on
// a connected store becomes a warning and the work goes on; a lost connection throws StoreLost,
// which writeMark ends quietly.
std::unique_ptr<DebugMarkStore>& storeSlot()
{
    static std::unique_ptr<DebugMarkStore> store;
    return store;
}

// A plain pointer that does not own its store: the thread has to reset it before that store is
// destroyed.
thread_local DebugMarkStore* threadStore = nullptr;

// The store lost its connection at a failure: the mark is dropped.
struct StoreLost {};

// A store that lost its connection on the way says nothing of its own: the loss is said where it is met, and the
// rest of the mark would only fail again.
void warnFailure(const DebugMarkStore& store, int number, const QString& what)
{
    if (!store.isConnected())
        throw StoreLost{};
    ZWarning(QStringLiteral("Failure %1 : %2").arg(number).arg(what));
}

int readOrZero(const DebugMarkStore& store, int number, auto&& read)
{
    // After a warned failure the rules go on as if nothing had been found, so a failed look for
    // the "-enough-" row leads on to counting the group's rows.
    try {
        return read();
    } catch (const std::exception&) {
        warnFailure(store, number, QStringLiteral("Counting"));
        return 0;
    }
}

void writeOrWarn(const DebugMarkStore& store, int number, const QString& what, auto&& write)
{
    try {
        write();
    } catch (const std::exception&) {
        warnFailure(store, number, what);
    }
}

void writeMarkOn(DebugMarkStore& store, int number, const QString& text)
{
    if (!store.isConnected())
        return;
    // The commit at the end would also commit the work of whoever started the running transaction,
    // so the mark is given up instead.
    if (store.transactionActive()) {
        ZWarning(QStringLiteral("oTscDebug is already active: %1").arg(number));
        return;
    }
    try {
        store.start();
    } catch (const std::exception&) {
        warnFailure(store, number, QStringLiteral("Starting"));
        return;
    }
    const TAppGlobals* app = xAppGlobals();
    const DebugMarkGroup group{number, ZDebugMarkType(number), app ? app->appCode : QString(),
                               app ? app->version : QString()};
    const QString longText = ZDebugMarkLongText(text);
    const QString shortText = ZDebugMarkShortText(longText);
    const QString inserting = QStringLiteral("Inserting");
    const QString incrementing = QStringLiteral("Incrementing");

    const int enough = readOrZero(store, number, [&] { return store.markCount(group, kMarkEnough); });
    // Once a group has its "-enough-" row, each later report only raises that count, even when its
    // text has a row of its own.
    if (enough >= 1) {
        writeOrWarn(store, number, incrementing, [&] { store.raiseCount(group, kMarkEnough, enough + 1, QString()); });
    } else if (const int rows = readOrZero(store, number, [&] { return store.countRows(group, std::nullopt); });
               rows >= kMarkRowsPerGroup) {
        // With 200 rows present, the next report adds no text of its own but creates the
        // "-enough-" row with count 1; the one after that raises it to 2.
        writeOrWarn(store, number, inserting, [&] { store.insertRow(group, kMarkEnough, QString(), 1); });
    } else if (rows == 0) {
        writeOrWarn(store, number, inserting, [&] { store.insertRow(group, shortText, longText, 1); });
    } else {
        const int same = readOrZero(store, number, [&] { return store.countRows(group, shortText); });
        if (same == 0) {
            writeOrWarn(store, number, inserting, [&] { store.insertRow(group, shortText, longText, 1); });
        } else if (same == 1) {
            const int count = readOrZero(store, number, [&] { return store.markCount(group, shortText); });
            writeOrWarn(store, number, incrementing, [&] { store.raiseCount(group, shortText, count + 1, longText); });
        } else {
            // Several rows share this short text, so no single one can take the count; the group's
            // "-searching-error-" row collects such reports instead.
            const int searching = readOrZero(store, number, [&] { return store.countRows(group, kMarkSearching); });
            if (searching == 0) {
                writeOrWarn(store, number, inserting, [&] { store.insertRow(group, kMarkSearching, QString(), 1); });
            } else {
                const int count = readOrZero(store, number, [&] { return store.markCount(group, kMarkSearching); });
                writeOrWarn(store, number, incrementing,
                            [&] { store.raiseCount(group, kMarkSearching, count + 1, QString()); });
            }
        }
    }
    try {
        store.commit();
    } catch (const std::exception&) {
        warnFailure(store, number, QStringLiteral("Committing"));
    }
}

void writeMark(DebugMarkStore& store, int number, const QString& text)
{
    try {
        writeMarkOn(store, number, text);
    } catch (const StoreLost&) {
        // Its transaction goes with the lost attachment.
    }
}

}  // namespace

std::unique_ptr<DebugMarkStore> ZSetDebugMarkStore(std::unique_ptr<DebugMarkStore> store)
{
    // After the swap the parameter holds the former store, so its ownership passes to the caller,
    // and dropping the result destroys it.
    std::swap(storeSlot(), store);
    return store;
}

DebugMarkStore* ZSetThreadDebugMarkStore(DebugMarkStore* store) { return std::exchange(threadStore, store); }

DebugMarkStore* ZDebugMarkStore() { return threadStore ? threadStore : storeSlot().get(); }

QString ZDebugMarkType(int number)
{
    return number <= 999999 ? QStringLiteral("ERROR") : QStringLiteral("NUMERR");
}

QString ZDebugMarkLongText(const QString& text)
{
    // The cut comes before the removal, so 199 characters with four quotes among them leave 195.
    QString cleaned = platform::asWin1252(text).left(199);
    cleaned.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return cleaned;
}

QString ZDebugMarkShortText(const QString& longText) { return longText.left(48); }

void ZDebugMarkAdd(int number, const QString& text)
{
    if (DebugMarkStore* store = ZDebugMarkStore())
        writeMark(*store, number, text);
}
