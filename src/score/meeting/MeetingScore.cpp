// The points of a performance in the current meeting, and the scoring core's registration with the model.
#include "score/meeting/MeetingScore.h"

#include "db/ZDbUdfs.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/ModelServices.h"
#include "model/RecordsMedalsPoints.h"
#include "score/MasterScore.h"
#include "score/ScoreGlobals.h"

#include <algorithm>
#include <memory>

namespace {

// A combined-event item stays outside even when nAthlon is set, so the total is treated like an
// individual item and only its parts count as members.
bool isMemberEvent(int nAthlon, const QString& item) { return nAthlon != 0 && !ZItemIsNAthlon(item); }

int athleteField(const char* field, int athleteNo)
{
    // A column name cannot be a bound parameter, so field is put into the text and has to name a
    // column of ATHLETE; the athlete number is bound.
    return ZSqlXlatI(QStringLiteral("select %1 from ATHLETE where ATHLETENO = :ATHLETENO").arg(QLatin1String(field)),
                     QLatin1String(field), {{QStringLiteral("ATHLETENO"), athleteNo}});
}

class ScoreSetServices final : public TScoreSetServices {
public:
    QString scoreSetName(int scoreSet) override { return ZScoreSetName(scoreSet); }
    void scoreSetChoices(QString& numbers, QString& names) override { ZScoreSetChoices(&numbers, &names); }
};

// The model's medals, records and place points, and the meeting score for the model.
class XlatScoreServices final : public TXlatScoreServices {
public:
    bool meetingItemIsDefined(const QString& itemCode, int nAthlon) override
    {
        return ZMeetingItemIsDefined(itemCode, nAthlon);
    }
    int meetingScoreCapped(const QString& itemCode, const QString& performance, int athleteNo, int nAthlon,
                           int elecHand) override
    {
        return ZMeetingScoreCapped(itemCode, performance, athleteNo, nAthlon, elecHand);
    }
    double placePointsOf(int competition, int place, int shareCount, const QString& itemCode,
                         const QString& excludePoints, const QString& performance, int disqStatus) override
    {
        return ZPlacePointsOf(competition, place, shareCount, itemCode, excludePoints, performance, disqStatus);
    }
    QString medalOf(bool heat, const QString& performance, int place, const QString& itemCode, int athleteNo,
                    int nAthlon, int elecHand, int eventNo, int disqStatus) override
    {
        return ZMedalOf(heat, performance, place, itemCode, athleteNo, nAthlon, elecHand, eventNo, disqStatus);
    }
    QString recordTest(const QString& performance, const QString& wind, const QString& itemCode,
                       int athleteNo) override
    {
        return ZRecordTest(performance, wind, itemCode, athleteNo);
    }
};

}  // namespace

bool ZUseMastersScoring(const QString& item, int age)
{
    // The meeting-wide setting means every athlete over 25; younger athletes stay juniors or seniors.
    const bool aboveSenior = ZItemAgeAboveSenior(item);
    // Age 25 is still a senior even on an item above senior. The setting counts only when it is
    // exactly 1.
    return age >= 26 && (aboveSenior || cm.HAS_MASTERS_ITEMS == 1);
}

// An event's own flag wins: 1 stays electronic in a meeting whose ELECHAND is 2, while 0 there
// becomes 2, hand timing.
int ZMeetingElecHand(int elecHand) { return elecHand != 0 ? elecHand : cm.ELECHAND; }

bool ZMeetingScoreSkipped(int nAthlon, const QString& item)
{
    // Parts of a combined event keep their points in a meeting that scores no items; the
    // combined-event item itself is skipped.
    return cm.HAS_TABLE_SCORE == 0 && !isMemberEvent(nAthlon, item);
}

bool ZMeetingItemIsDefined(const QString& item, int nAthlon)
{
    // The same choice as ZMeetingScore makes for athletes below 35. No athlete is known here, so
    // sets 19 and 32 are not asked.
    const int set = nAthlon == 0 || ZItemIsNAthlon(item) ? cm.SCORESETNO : cm.NATHLON_SCORESET;
    // Only event, gender and age class, the first 13 characters, are tested; whatever follows them
    // is dropped.
    return ZItemIsDefined(set, item.left(13));
}

int ZMeetingScore(const QString& item, const QString& performance, int athleteNo, int nAthlon, int elecHand,
                  bool capped)
{
    // Both early exits come before the athlete is read, so an empty result or an unscored item
    // costs no query.
    if (ZPerfIsZero(performance))
        return 0;
    if (ZMeetingScoreSkipped(nAthlon, item))
        return 0;
    // Only the value 2 marks hand timing; every other value is electronic.
    const bool electronic = ZMeetingElecHand(elecHand) != 2;

    // Without an athlete number the age stays 0, which rules out masters scoring and leaves the
    // choice to the meeting's own sets.
    int age = 0;
    if (athleteNo > 0) {
        // The two counts are compared as a check only; the set is chosen below from the nAthlon
        // argument, not from the athlete's row.
        const int athleteNAthlon = athleteField("N_ATHLON", athleteNo);
        if (athleteNAthlon != nAthlon)
            ZError(343737, QStringLiteral("nAthlon of Item and Athlete: ") + QString::number(athleteNAthlon)
                               + QStringLiteral(" and ") + QString::number(nAthlon));
        age = athleteField("AGE", athleteNo);
    }

    // Item and performance are replaced together where a conversion applies, and the lookup below
    // must use this pair rather than the arguments.
    QString scoredItem = item;
    QString scoredPerf = performance;
    if (ZUseMastersScoring(item, age)) {
        if (age < 26) {
            ZError(667710, QStringLiteral("Age not < senior: ") + item);
        } else if (age < 35) {
            // Ages 26 to 34 keep their performance as it is and are scored on the item of age
            // class 25.
            scoredItem = ZItemWithAge(item, QStringLiteral("25"));
        } else {
            // The factor row of the race that was run converts to the base item's performance.
            QString converted;
            // The conversion needs the original item and the real age, so it runs before
            // scoredItem becomes the base item.
            ZMastersConvertPerfText(item, performance, age, converted);
            scoredPerf = converted;
            scoredItem = ZMastersBaseItem(item);
        }
    } else if (ZItemIsOlderAge(item)) {
        // Event and gender, 11 characters, are kept and the athlete's age follows in two digits.
        scoredItem = item.left(11) + ZIntToStrZeros(age, 2);
    }

    const bool member = isMemberEvent(nAthlon, scoredItem);
    int set = 0;
    // From 35 on the set is fixed, 19 for a member event and 32 otherwise, whatever sets the
    // meeting has chosen.
    if (age >= 35)
        set = member ? 19 : 32;
    else
        set = member ? cm.NATHLON_SCORESET : cm.SCORESETNO;

    int points = ZPerfToScore(set, scoredItem, scoredPerf, electronic, cm.HEIGHTABOVESEA, cm.IS_ASA == 1);
    // With the cap, 1250 points become 1200 and a negative value becomes 0; under set 5 both would
    // pass unchanged.
    if (capped && set != 5 && points != 0)
        points = std::clamp(points, 0, 1200);
    return points;
}

int ZMeetingScoreCapped(const QString& item, const QString& performance, int athleteNo, int nAthlon, int elecHand)
{
    return ZMeetingScore(item, performance, athleteNo, nAthlon, elecHand, true);
}

void ZRegisterScoring()
{
    // Ownership of both objects goes to the model. They hold no state: each call goes on to the
    // functions above or the model's own, so a later change of the meeting's settings needs no new
    // registration.
    ZRegisterScoreSetServices(std::make_unique<ScoreSetServices>());
    ZRegisterXlatScoreServices(std::make_unique<XlatScoreServices>());
}
