// The meeting age table: the age classes of the current meeting's selected events, per gender.
#include "model/DefaultAges.h"

#include "db/ZCoreDbs.h"
#include "frame/ZDelimStr.h"
#include "frame/ZGeneral.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The table as its last load left it; a load puts a new one in its place, so a reader on another thread
// keeps the one it took whole.
struct Ages {
    // Guards the pointer below and not the table's contents, which are const once they are put
    // there.
    std::mutex mutex;
    // Null until ZMeetingAgesCreate and again after ZMeetingAgesFree; a created table without ages
    // is not null.
    std::shared_ptr<const TMeetingAges> table;
};

// The slot is built at its first use, so it does not depend on the order in which static objects
// are set up.
Ages& ages()
{
    static Ages slot;
    return slot;
}

const QString kCr = QStringLiteral("\r");

}  // namespace

std::shared_ptr<const TMeetingAges> oMeetingAges()
{
    const std::lock_guard hold(ages().mutex);
    return ages().table;
}

void ZMeetingAgesCreate()
{
    // The lock is let go before the error is reported, so that readers do not wait on the report.
    std::unique_lock hold(ages().mutex);
    if (ages().table) {
        hold.unlock();
        ZError(3749, QStringLiteral("ZMeetingAgesCreate already called"));
        return;
    }
    ages().table = std::make_shared<const TMeetingAges>();
}

void ZMeetingAgesFree()
{
    std::unique_lock hold(ages().mutex);
    const bool existed = ages().table != nullptr;
    ages().table.reset();
    hold.unlock();
    if (!existed)
        ZError(1253, QStringLiteral("ZMeetingAgesFree already called"));
}

QString ZMeetingAgeMax(const QString& list)
{
    if (list.isEmpty())
        return {};
    // Elements count from 1. For "08;13;10" the result is "13", for "08;09" it is "09"; starting
    // at 0 makes "00" the lowest result.
    int largest = 0;
    const int count = ZDelimCount(list, QStringLiteral(";"), true);
    for (int i = 1; i <= count; ++i)
        largest = std::max(largest, ZDelimElementInt(list, QStringLiteral(";"), i));
    return ZIntToStrZeros(largest, 2);
}

void ZMeetingAgesLoad(int meetingNo)
{
    // Without a created table there is nothing to fill, and the query is saved.
    if (!oMeetingAges())
        return;
    TWaiterScope waiting(QStringLiteral("Collecting the Gender-Ages for the Items of the Meeting"));
    // Filled privately without the lock; other threads see the old table until the swap at the
    // end.
    auto table = std::make_shared<TMeetingAges>();
    // The sort order matters: ages are appended as they come, so the lists ascend, and the rows of
    // M come before those of T.
    ZQuery query = ZQryViewCreate(QStringLiteral(" select distinct e.C_GENDER, e.C_AGE ") + kCr
                                      + QStringLiteral(" from MYEVENT e ") + kCr
                                      + QStringLiteral(" where (e.MEETINGNO=:MEETINGNO) ") + kCr
                                      + QStringLiteral("   and (e.SELECTED='X') ") + kCr
                                      + QStringLiteral(" order by e.C_GENDER,e.C_AGE "),
                                  false, false);
    query->setParam(QStringLiteral("MEETINGNO"), meetingNo);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const QString gender = query->asString(QStringLiteral("C_GENDER")).trimmed();
            const QString age = query->asString(QStringLiteral("C_AGE")).trimmed();
            QString* list = nullptr;
            if (gender == QLatin1String("F"))
                list = &table->femaleAges;
            else if (gender == QLatin1String("M") || gender == QLatin1String("T"))
                list = &table->maleAges;
            else {
                ZError(8617, QStringLiteral("Incorrect gender") + kCr + gender);
                continue;
            }
            // M and T share a list, so "distinct" alone does not prevent repeats: M with 17 and
            // 19, then T with 17 and 21, gives "17;19;21".
            if (!ZDelimContains(age, *list, QStringLiteral(";")))
                ZAddDelim(*list, QStringLiteral(";"), age);
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
    table->femaleMax = ZMeetingAgeMax(table->femaleAges);
    table->maleMax = ZMeetingAgeMax(table->maleAges);
    // Unless the table was freed meanwhile.
    const std::lock_guard hold(ages().mutex);
    if (ages().table)
        ages().table = std::move(table);
}
