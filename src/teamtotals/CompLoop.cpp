// The competition choice and loop shared by both kinds of team totals, and the top-athlete settings.
#include "teamtotals/CompLoop.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "items/PerfTexts.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "teamtotals/TeamTotalsDb.h"
#include "teamtotals/TopAthlete.h"
#include "frame/Zstring.h"

#include <QFileInfo>

namespace {

// Runs a team-totals step for one competition after another of the current meeting. In each round
// ZCompLoop gets a choice and a verdict on its settings from ZSelectCompetition, then calls the
// event-points step with the number, or loads the top-athlete settings, lends them to the step and
// frees them. The loop ends when nothing is chosen, when the settings are not correct, or after
// one round if there is no further competition to offer. The database helpers are also used by the
// event-points calculation, and the meeting comes from the global cm.
QString num(int value) { return QString::number(value); }

}  // namespace

namespace teamtotals {

// Gives no value only when the read failed, which has been reported by then. A query without rows
// is still a value, so callers test for both.
std::optional<fb::Query> readRows(const QString& sql, const fb::Params& params)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, QStringLiteral("Database not created (nor opened)"));
        return std::nullopt;
    }
    try {
        // A view transaction that is already active is reused, and this function does not end it.
        if (!module->oTscView.isActive())
            module->oTscView.start();
        return fb::Query(module->oTscView, sql, params);
    } catch (const fb::Error& error) {
        ZError(674420, error.message() + CR + sql);
        return std::nullopt;
    }
}

// The prefix is put straight before TEAMNO, so an alias needs its dot: "t." gives "t.TEAMNO in
// (...". The caller must bind :MEETINGNO.
QString meetingTeamsFilter(const QString& prefix)
{
    return prefix + QStringLiteral("TEAMNO in (select TEAMNO from TEAM where MEETINGNO = :MEETINGNO)");
}

void lockMeeting()
{
    // The row is selected for its lock, not its value. The lock lasts until the transaction ends,
    // so this belongs inside a unit of work, before the meeting's work rows are deleted and
    // rewritten.
    db::select(QStringLiteral("select MEETINGNO from MEETING where MEETINGNO = :MEETINGNO with lock"),
               {{QStringLiteral("MEETINGNO"), cm.nMeetNo}});
}

}  // namespace teamtotals

// The result is never null: after a failed or empty read it holds the competition number and zero
// or empty values. If there are several rows, DUMMYNO settles their order.
std::unique_ptr<TTopAthDefsForComp> ZTopAthDefsLoad(int meetingNo, int competition)
{
    auto defs = std::make_unique<TTopAthDefsForComp>();
    defs->LEAGUE = competition;
    const auto rows = teamtotals::readRows(
        QStringLiteral("select * from TOP_ATH_SETTINGS ") + CR
            + QStringLiteral(" where MEETINGNO = :MEETINGNO and LEAGUE = :LEAGUE order by DUMMYNO"),
        {{QStringLiteral("MEETINGNO"), meetingNo}, {QStringLiteral("LEAGUE"), competition}});
    if (!rows || rows->isEmpty()) {
        ZError(566473, QStringLiteral("No TopAthlete Settings for Competition ") + num(competition));
        return defs;
    }
    const fb::Query& q = *rows;
    if (q.asInt(QStringLiteral("LEAGUE")) != competition)
        ZError(659812, QStringLiteral("Did not find the competition"));
    defs->TOP_ATH_SPLIT_GENDER = q.asInt(QStringLiteral("TOP_ATH_SPLIT_GENDER"));
    defs->TOP_ATH_SCORE_BASIS = q.asInt(QStringLiteral("TOP_ATH_SCORE_BASIS"));
    defs->TOP_ATH_GENDERS_PARTS = q.asInt(QStringLiteral("TOP_ATH_GENDERS_PARTS"));
    defs->TOP_ATH_AGES_PARTS = q.asString(QStringLiteral("TOP_ATH_AGES_PARTS"));
    defs->TOP_ATH_REST_PARTS = q.asInt(QStringLiteral("TOP_ATH_REST_PARTS"));
    defs->TOP_ATH_MAX_ATH_PARTS = q.asInt(QStringLiteral("TOP_ATH_MAX_ATH_PARTS"));
    // Padded after the competition's own basis: the meeting's team score basis says nothing about how
    // this competition's groups are saved.
    defs->TOP_ATH_MIN_PARTS = ZTopAthPadMinParts(q.asString(QStringLiteral("TOP_ATH_MIN_PARTS")),
                                                 defs->TOP_ATH_SCORE_BASIS);
    return defs;
}

void ZTopAthDefsFree(std::unique_ptr<TTopAthDefsForComp>& defs)
{
    // Only reports; the reset below does nothing on a null pointer. As the pointer is taken by
    // reference, the caller's own becomes null, and freeing it twice lands here.
    if (!defs)
        ZError(2558787, QStringLiteral("TTopAthDefsForComp is nil"));
    defs.reset();
}

int ZTopAthSettingsState(int meetingNo, int competition)
{
    const QString from = QStringLiteral(" from TOP_ATH_SETTINGS ") + CR
        + QStringLiteral(" where MEETINGNO = :MEETINGNO and LEAGUE = :LEAGUE");
    const fb::Params params{{QStringLiteral("MEETINGNO"), meetingNo}, {QStringLiteral("LEAGUE"), competition}};
    // Counting first keeps a missing row (-1) apart from a row whose TOP_ATH_VALIDATED is 0.
    if (ZSqlNRecs(QStringLiteral(" select count(*) as NRECS ") + from, params) <= 0)
        return -1;
    return ZSqlXlatI(QStringLiteral("select TOP_ATH_VALIDATED ") + from, QStringLiteral("TOP_ATH_VALIDATED"), params);
}

TCompetitionChoice ZSelectCompetition(const QString& title, bool warn)
{
    TCompetitionChoice choice;
    if (cm.HAS_LEAGUES != 0) {
        const auto rows = teamtotals::readRows(
            QStringLiteral("select distinct LEAGUE from TEAM ") + CR
                + QStringLiteral(" where MEETINGNO = :MEETINGNO and LEAGUE > 0 order by LEAGUE"),
            {{QStringLiteral("MEETINGNO"), cm.nMeetNo}});
        if (!rows)
            return choice;
        QStringList competitions;
        for (const auto& row : rows->rows())
            competitions << QString::number(row.at(0).toInt());
        if (competitions.isEmpty()) {
            ZWarning(QStringLiteral("You must indicate the Competition numbers of the Teams before you can edit "
                                    "their TopAthlete Settings"));
            return choice;
        }
        // A single competition is taken without asking, and moreToCome stays false, so ZCompLoop
        // stops after it.
        if (competitions.size() == 1) {
            choice.competition = competitions.first().toInt();
        } else {
            choice.moreToCome = true;
            QStringList buttons = competitions;
            buttons << QStringLiteral("Done");
            const int pressed = ZChooseButton(title + QStringLiteral(": One TopAthlete Competition at a time"),
                                              QStringLiteral("Select the Competition"), buttons, true, false, 1,
                                              false);
            // Buttons count from 1 and "Done" comes last. With competitions 1 and 3, button 2
            // gives competition 3, while button 3 is "Done" and leaves chosen false.
            if (pressed < 1 || pressed > competitions.size())
                return choice;
            choice.competition = competitions.at(pressed - 1).toInt();
        }
    }
    // Set before the settings are checked, so chosen alone does not mean that they are correct.
    choice.chosen = true;

    QString kind;
    int state = 0;
    if (ZTeamScoreBasisInvalid(cm.TEAMSCOREBASIS)) {
        kind = QStringLiteral("TopAthlete");
        state = ZTopAthSettingsState(cm.nMeetNo, choice.competition);
    } else {
        kind = QStringLiteral("EventPoints");
        state = ZCheckPlacePoints(false, choice.competition, false) ? 1 : 0;
    }
    // Exactly 1 counts as correct. The state -1 can come only from the top-athlete branch, as the
    // event-points check gives 1 or 0.
    choice.settingsCorrect = state == 1;
    if (!choice.settingsCorrect && warn && (state == -1 || state == 0)) {
        QString text = QStringLiteral("The ") + kind + QStringLiteral(" Settings ");
        if (choice.competition != 0)
            text += QStringLiteral(" for Competition ") + num(choice.competition);
        text += state == -1 ? QStringLiteral(" does not exist.") : QStringLiteral(" is not correct.");
        text += CR + QStringLiteral("Please edit it under \"Settings: Scores and Points\" and \"Settings: Winners\".");
        ZWarning(text);
    }
    return choice;
}

void ZCompLoop(const QString& title, int mode, const TTopAthStep& topAthStep, const TEvtpntsStep& evtpntsStep)
{
    for (;;) {
        const TCompetitionChoice choice = ZSelectCompetition(title, true);
        // Incorrect settings end the whole loop, not just this round; the user was already warned
        // during the choice.
        if (!choice.chosen || !choice.settingsCorrect)
            return;
        const int n = choice.competition;
        if (mode == 0) {
            if (evtpntsStep)
                evtpntsStep(n);
            ZInfo(QStringLiteral("Competition ") + num(n) + QStringLiteral(" printed"));
        } else {
            // Loaded anew in each round. The step may change the object, but nothing here writes
            // it back before it is freed.
            std::unique_ptr<TTopAthDefsForComp> defs = ZTopAthDefsLoad(cm.nMeetNo, n);
            if (topAthStep)
                topAthStep(*defs);
            ZTopAthDefsFree(defs);
            ZInfo((n != 0 ? QStringLiteral("Competition ") + num(n) : QString())
                  + QStringLiteral(" Top Athlete Team Totals printed"));
        }
        if (!choice.moreToCome)
            return;
    }
}

// The unused step is passed empty, which ZCompLoop allows by testing a step before calling it.
void ZCompLoopTopAth(const QString& title, const TTopAthStep& step) { ZCompLoop(title, 1, step, {}); }

void ZCompLoopEvtpnts(const QString& title, const TEvtpntsStep& step) { ZCompLoop(title, 0, {}, step); }

QString ZCompFileName(const QString& fileName, int competition)
{
    if (competition == 0)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString tag = QStringLiteral("_Comp") + num(competition);
    // Without this case the cut below would remove the last character of a name that has no dot.
    if (suffix.isEmpty())
        return fileName + tag;
    // For "totals.csv" and competition 3, the first 10 - 3 - 1 = 6 characters are kept, giving
    // "totals_Comp3.csv". Only the part after the last dot counts as the suffix.
    return fileName.left(fileName.size() - suffix.size() - 1) + tag + QLatin1Char('.') + suffix;
}
