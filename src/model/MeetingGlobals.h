// The current meeting: its settings in cm, the choice of another current meeting, the score captions.
#pragma once

#include "frame/ZDateTime.h"

#include <QString>

class QWidget;

// The settings of the current meeting. Fields in capitals hold the MEETING column of that name
// (integers read NULL as 0); the others are worked out at the load.
struct TCurrentMeeting {
    int nMeetNo = 0;                   // 0: no current meeting
    QString sMeetNo = QStringLiteral("0");  // nMeetNo as decimal text, for "MEETINGNO=" filters
    QString DESCRIPTION;
    QString VENUE;
    QString THEDATE;                   // "yyyy/MM/dd"
    int SCORESETNO = 0;
    int NATHLON_SCORESET = 0;
    int TEAMSCOREBASIS = 0;
    int TEAMSCOREPLACES = 0;
    int ATH_HAS_NUMBERS = 0;
    int ATH_HAS_ID_NUMBERS = 0;
    int ATH_HAS_DEMOGRAPHICS = 0;
    int ATH_HAS_BIRTHDATE = 0;
    bool HAS_PERF_HIST = false;
    int HIDE_AUTO_ATH_NUM = 0;
    int VALIDATED = 0;
    int USE_DISTRIBUTION = 0;
    int SHEETS_SHOW_ATHLETE = 0;
    int SHEETS_SKIP_PREVIEW = 0;
    int SHEETS_HIDE_TEAMDRAW = 0;
    int SHEETS_SKIP_JMP_WIND = 0;
    int SHEETS_SKIP_TRK_TIME = 0;
    int SHEETS_SKIP_START = 0;
    int SHEETS_SKIP_LAP = 0;
    int SHEETS_SKIP_EVENT = 0;
    int SHEET_VERTJUMP_LANDSCAPE = 0;
    int PRINT_LANGUAGE = 0;
    QString TWITTER_USERNAME;
    QString TWITTER_FOLDER;
    int OLDERSTARTAGE = 0;
    int HEIGHTABOVESEA = 0;
    int ELECHAND = 0;                  // 2: hand timing; any other value electronic timing
    QString EXCLUDEGROUPS;
    int MEDALBASEDON = 0;
    int MEDALS_XCLD_TEAMS = 0;
    int SHAREPLACEPOINTS = 0;
    int ATHLETESCOREBASIS = 0;
    int ATHLETESCOREEVENTS = 0;
    int MAXPARTSPERATH = 0;
    int DRAW_METHOD = 0;               // 1, 2 and 4 are stored as 3 after the load
    bool HAS_BEST_BEFORES = false;
    int HIST_PERF_COUNT = 0;
    int HIST_TIME_COUNT = 0;
    int HISTTIMES_AVG_NOT_BEST = 0;
    TDateTime dDate = 0;
    QString sTitleEng;                 // one line
    QString sTitleAfr;
    QString sTitleEng2;                // two lines, for report headers
    QString sTitleAfr2;
    QString sScoreCaptionEng;
    QString sScoreCaptionAfr;
    int CHECKGOLD = 0;
    int CHECKSILVER = 0;
    int CHECKBRONZE = 0;
    int POINTGOLD = 0;
    int POINTSILVER = 0;
    int POINTBRONZE = 0;
    int AGE_DESC_TYPE = 0;
    int HAS_N_ATHLONS = 0;
    int ELEC_TIME_MODE = 0;            // 0 none, 1 Time-Tronics, 2 SprintTimer, 3 FinishLynx
    int USES_CALLROOM = 0;
    int CALLROOM_TRGR_ALL = 0;
    int SHOW_ADD_DISABLED = 0;
    int SHOW_SPECIALISED = 0;
    int HAS_LEAGUES = 0;
    int HAS_MASTERS_ITEMS = 0;
    int ROUND_SEQ_SAME = 0;
    int RESULTS_VIEW_EXTERNAL = 0;
    int RESULTS_HAS_REVISIONS = 0;
    int IS_ASA = 0;
    int HAS_TABLE_SCORE = 0;
    int HIDE_POINTS_ON_EVT_RSLTS = 0;
    int COMP_PLACEPOINTS_HAS_SETS = 0;
    int MARBLETS_LANE_COUNT = 0;
    int XCD_TRACKCOUNT_110M = 0;
    int XCD_TRACKCOUNT_200M = 0;
    int XCD_TRACKCOUNT_400M = 0;
    int LONG_HEAT_ATHS_800M = 0;
    int LONG_HEAT_ATHS_1500M = 0;
    int LONG_HEAT_ATHS_3000M = 0;
    int LONG_HEAT_ATHS_5000M = 0;
    int DAY_COUNT = 0;
    QString CONFIGOTHER;
    int DO_AGE_DEFAULTING = 0;
    QString DEFAULT_AGES;
    int SHOW_COMBINE = 0;
    int COMBINED_RESULTS_IS_ONE = 0;
    int DISQ_DEDUCT_POINTS = 0;
    int RCRD_TEAM_BONUS = 0;
    int HAS_WIND = 0;
    int HAS_CATEGORIES = 0;
    int CATEGORIES_RECSET_EACH = 0;
    QString CURRENT_ADD_CATEGORY;
    bool IS_CROSSCOUNTRY = false;
    int XCNT_TEAM_SCORE_PLACES = 0;
    int PATTERN_LANE_COUNT = 0;
    int HAS_DRAW_SUMMARIES = 0;
    QString sMeetingSets;              // "F" or "N" , record set , points; ";"-separated
    QString sRecordSets;               // record sets of the rows that are not fail standards
    QString sRecordSetBonuses;         // record set , points of those rows with points
    QString sFailStdSets;              // record sets of the fail-standard rows
    QString sFailStdBonuses;           // record set , points of those rows with points
    bool bHasFailStds = false;
    int nHasTeamRecset = 0;            // 1 when the meeting has a TEAM_RECSET row
    int nTeamRecsetTeam = 0;           // TEAMNO of the first such row
    int nTeamRecsetRecordSet = 0;      // RECORDSETNO of the first such row
    int PRINT_RECS_ONE_PER_LINE = 0;
    int nCaptureDuringMode = 0;        // the setting CM_CAPTURE_DURING_MODE: 1 on, else 0
};

// The current meeting of the process. Per thread: a thread beside the screen works on a copy that it
// is given when it starts its work (so the screen's thread never shares it).
extern thread_local TCurrentMeeting cm;

// The current meeting of one job beside the screen, for the scope's lifetime on the calling thread: cm is the
// copy the job was handed, and the job counts as having its meeting set, which the statements of a thread
// with a database module of its own require (TdmdCoreDbsOfThread). Both are as before once it ends.
class TJobMeeting {
public:
    explicit TJobMeeting(const TCurrentMeeting& meeting);
    ~TJobMeeting();
    TJobMeeting(const TJobMeeting&) = delete;
    TJobMeeting& operator=(const TJobMeeting&) = delete;

private:
    TCurrentMeeting m_before;
    bool m_markedBefore;
};

// Loads meeting meetingNo into cm, under the wait window; failed is set when a column could not be read (error 4524
// each). Meeting 0 only clears the number; a number without a row makes the current meeting 0.
void ZLoadCurrentMeeting(int meetingNo, bool& failed);
void ZReloadCurrentMeeting(int meetingNo);
// Lets the user choose another current meeting and saves it, reading the database under the wait window; true when
// the current meeting changed. False when the database did not answer (said once): a choice that was saved then is
// not loaded.
bool ZSelectCurrentMeeting();
// True when there is a current meeting; otherwise, when asked, the warning that there is none.
bool ZHasCurrentMeeting(bool warn);
// Puts the English one-line title (or "Not Selected") into the control's text.
void ZShowCurrentMeeting(bool warn, QWidget* control);
bool ZSelectAndShowCurrentMeeting(QWidget* control);

// "Performance Scores:  <set> table, <timing>,  Height above sea=<height>" in English or Afrikaans.
QString ZScoreCaption(int scoreSet, int elecHand, int heightAboveSea, bool afrikaans);
// Warns when a score set above 0 is not among the score sets this program offers.
void ZCheckScoreSetAvailable(int scoreSet, bool combined);
// The setting CM_CAPTURE_DURING_MODE: 1 stays 1, anything else gives 0.
int ZMeetingCaptureDuringMode();

// Steps of the load, also used on their own.
void ZNormaliseDrawMethod();
void ZSetScoreCaptions();
void ZLoadMeetingSets();
void ZTeamRecsets();
