// The competition choice and loop shared by both kinds of team totals, the per-competition top-athlete
// settings, and the per-competition file name.
#pragma once

#include <QString>
#include <functional>
#include <memory>

// The top-athlete settings of one competition as the settings screens stored them.
class TTopAthDefsForComp {
public:
    int LEAGUE = 0;
    int TOP_ATH_SPLIT_GENDER = 0;
    int TOP_ATH_SCORE_BASIS = 0;
    QString TOP_ATH_MIN_PARTS;
    int TOP_ATH_GENDERS_PARTS = 0;
    QString TOP_ATH_AGES_PARTS;
    int TOP_ATH_REST_PARTS = 0;
    int TOP_ATH_MAX_ATH_PARTS = 0;
};

// The settings of a competition of a meeting: missing settings report 566473 and give zero values;
// TOP_ATH_MIN_PARTS is padded after the meeting's team score basis.
std::unique_ptr<TTopAthDefsForComp> ZTopAthDefsLoad(int meetingNo, int competition);
// Frees the settings; a missing object reports 2558787.
void ZTopAthDefsFree(std::unique_ptr<TTopAthDefsForComp>& defs);
// -1 when the competition has no settings row, else its TOP_ATH_VALIDATED.
int ZTopAthSettingsState(int meetingNo, int competition);

// What the competition choice gave.
struct TCompetitionChoice {
    bool chosen = false;           // false: no competition, "Done" or Escape
    int competition = 0;           // 0 for a meeting without competitions
    bool settingsCorrect = false;  // the settings (top athletes) or place points (event points) are sound
    bool moreToCome = false;       // the meeting has two or more competitions
};
// Lets the user choose a competition of the current meeting (none asked without competitions) and checks
// its settings; with warn an unsound state is shown as a warning.
TCompetitionChoice ZSelectCompetition(const QString& title, bool warn);

using TTopAthStep = std::function<void(TTopAthDefsForComp&)>;
using TEvtpntsStep = std::function<void(int competition)>;
// Takes the competitions one at a time until the user is done, calling the step of the mode for each:
// mode 1 the top-athlete step with the competition's loaded settings, mode 0 the event-points step.
void ZCompLoop(const QString& title, int mode, const TTopAthStep& topAthStep, const TEvtpntsStep& evtpntsStep);
void ZCompLoopTopAth(const QString& title, const TTopAthStep& step);
void ZCompLoopEvtpnts(const QString& title, const TEvtpntsStep& step);

// The file name unchanged for competition 0; otherwise "_Comp" + competition before the extension.
QString ZCompFileName(const QString& fileName, int competition);
