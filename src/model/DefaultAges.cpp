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

namespace {

std::unique_ptr<TMeetingAges>& ages()
{
    static std::unique_ptr<TMeetingAges> table;
    return table;
}

const QString kCr = QStringLiteral("\r");

}  // namespace

TMeetingAges* oMeetingAges() { return ages().get(); }

void ZMeetingAgesCreate()
{
    if (ages()) {
        ZError(3749, QStringLiteral("ZMeetingAgesCreate already called"));
        return;
    }
    ages() = std::make_unique<TMeetingAges>();
}

void ZMeetingAgesFree()
{
    if (!ages())
        ZError(1253, QStringLiteral("ZMeetingAgesFree already called"));
    ages().reset();
}

QString ZMeetingAgeMax(const QString& list)
{
    if (list.isEmpty())
        return {};
    int largest = 0;
    const int count = ZDelimCount(list, QStringLiteral(";"), true);
    for (int i = 1; i <= count; ++i)
        largest = std::max(largest, ZDelimElementInt(list, QStringLiteral(";"), i));
    return ZIntToStrZeros(largest, 2);
}

void ZMeetingAgesLoad(int meetingNo)
{
    TMeetingAges* table = oMeetingAges();
    if (!table)
        return;
    TWaiterScope waiting(QStringLiteral("Collecting the Gender-Ages for the Items of the Meeting"));
    table->femaleAges.clear();
    table->maleAges.clear();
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
            if (!ZDelimContains(age, *list, QStringLiteral(";")))
                ZAddDelim(*list, QStringLiteral(";"), age);
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
    table->femaleMax = ZMeetingAgeMax(table->femaleAges);
    table->maleMax = ZMeetingAgeMax(table->maleAges);
}
