// Tests of the meeting schema: creation from nothing, the tables against their definition, the key source,
// the event triggers, the demo meeting and the meeting-database tool.
#include "db/schema/MeetingDbTool.h"
#include "db/schema/MeetingSchema.h"

#include "db/fb/Fb.h"
#include "KillAtFirstFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand in the global
// namespace with Qt's types; inside the unnamed namespace below they would not be found. The list
// A, B prints as [A, B], without the quotes a single string gets.
void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace {

// The tables of the meeting database at version 2.857 as their definition gives them. "NAME*:" lists every
// column in order; "NAME:" lists columns the table must have (a table may be named on several lines);
// "-COL" is a column the table must not have; a type, "not null" and "default" are checked where given.
// "pk" and "index" lines give named keys and indexes with their columns in order.
const char* const kExpectedSchema = R"(
MEETING: SHEETS_SKIP_START t_logical, ROUND_SEQ_SAME smallint, SHEETS_SKIP_LAP smallint,
    COMP_PLACEPOINTS_HAS_SETS smallint, NOTES blob, XCD_TRACKS_WARN t_logical, XCD_TRACKCOUNT_110M smallint,
    XCD_TRACKCOUNT_200M smallint, XCD_TRACKCOUNT_400M smallint, ASA_PRINT_SCORE t_logical,
    RESULTS_HAS_REVISIONS t_logical, DAY_COUNT smallint, ATHLETESCOREBASIS smallint, SHEETS_SKIP_EVENT t_logical,
    SHEETS_SKIP_STOPMARK t_logical, SHOW_SPECIALISED t_logical, DEFAULT_AGES varchar(70),
    DO_AGE_DEFAULTING t_logical, SHOW_COMBINE t_logical, COMBINED_RESULTS_IS_ONE t_logical,
    DISQ_DEDUCT_POINTS integer, HAS_WIND smallint, SHEET_VERTJUMP_LANDSCAPE t_logical, HAS_TABLE_SCORE t_logical,
    TOP_ATH_AGES_COUNTS varchar(15), HAS_BEST_BEFORES smallint, RCRD_TEAM_BONUS smallint,
    HAS_PERF_HIST t_logical, HIST_PERF_COUNT smallint, HIST_TIME_COUNT smallint, HISTTIMES_AVG_NOT_BEST smallint,
    TWITTER_HASH_TAG varchar(50), TWITTER_FOLDER varchar(250), TWITTER_USERNAME varchar(50),
    NATHLON_SCORESET smallint, XCNT_TEAM_SCORE_PLACES smallint, USES_CALLROOM smallint,
    CALLROOM_TRGR_ALL smallint, HAS_CATEGORIES integer, RESULTS_VIEW_EXTERNAL smallint,
    CURRENT_ADD_CATEGORY varchar(6), PATTERN_LANE_COUNT integer, TOP_ATH_GENDERS_COUNT integer,
    TOP_ATH_MAX_PERFS_PER_ATH integer, HAS_PLACE_POINTS t_logical, HIDE_POINTS_ON_EVT_RSLTS t_logical,
    PRINT_RECS_ONE_PER_LINE smallint, ATH_HAS_ID_NUMBERS smallint, SCORE_GROUP integer, SCORE_GUESS integer,
    DRAW_CONST_SPCFY smallint, ATH_HAS_DEMOGRAPHICS smallint, SHEETS_SKIP_QUILLET t_logical,
    ELEC_FOLDER varchar(20), MEDALS_XCLD_TEAMS smallint, CATEGORIES_RECSET_EACH smallint, T_COMMENT varchar(200),
    HAS_MASTERS_ITEMS smallint, HAS_DRAW_SUMMARIES smallint, LONG_HEAT_ATHS_800M smallint,
    LONG_HEAT_ATHS_1500M smallint, LONG_HEAT_ATHS_3000M smallint, LONG_HEAT_ATHS_5000M smallint,
    MARBLETS_LANE_COUNT smallint, IS_CROSSCOUNTRY smallint, CONFIGOTHER varchar(150), DESCRIPTION varchar(50),
    -GRADE_NOT_AGE, -COMP_PLACEPOINTS_IS_MIXED, -IS_WORK_COPY, -PERFHIST_AVG_NOT_BEST, -BOTH_TEAMS,
    -HAS_DEMOGRAPHICS
MEETINGSET: SEQ_NO smallint, ASA_SHEET_DSCR varchar(30), IS_FAIL_STD smallint, POINTS_TO_ADD smallint
MYEVENT: NO_ENTRIES smallint, SET_TWO_COUNT smallint, T_DIST integer, T_TRACK_ORDER smallint,
    T_HURDLE_HEIGHT smallint, C_DAY_SEQ smallint, CDCT_MAX_DIST integer, COMBINEDNO integer, C_CLASS varchar(7),
    CALLROOM_STATUS smallint, CATEGORY varchar(6), CDCT_CURRENT_PERF_SET smallint, T_CLASS_GROUP smallint,
    T_JNR_SNR smallint, T_STTN_TYPE smallint, T_ITEM varchar(10), EXCLUDE_MEDALS char(1), ITEMCODE varchar(26),
    -NOT_CALCULATED_YET, -T_1ST_ROUND, -T_CLASS_TYPE, -T_AGE_TYPE, -T_ITEM_GEN
EVENTDSCR: PREFIX_WITH_ITEM smallint default 1
PROGRAM: NOT_CALCULATED_YET t_logical, RESULTS_RELEASED t_logical, RESULTS_REVISION smallint,
    DRAW_RELEASED t_logical, DRAW_REVISION smallint, T_ROUND_NUMBER smallint, DAY_SEQ smallint,
    T_ACTUAL_ROUND smallint, CDCT_CURRENT_PERF_SET smallint, SCHED_ROTATE_ORDER smallint, C_CLASS char(7),
    DID_ANNOUNCE t_logical, TIME_ANNOUNCED time, DESCRIPTION varchar(15), PATTERN_SEQ integer, T_VIS smallint,
    DID_START t_logical, TIME_STARTED time, -HAS_RESULTS, -GAI_WIND_STATUS
PROGRAM_BREAK: PROGRAMNO integer
PROGRAM_NEWDAY*: PROGRAM_NEWDAY_NO integer not null, OLDNO integer, PROGRAMNO integer, MEETINGNO integer
HEATPART: E_PLACE smallint, T_EMPTY smallint, CDCT_LANE_SET_2 smallint, CDCT_BEST_SET_1 varchar(15),
    CDCT_BEST_SET_2 varchar(15), GAI_PERF_STATUS smallint, GAI_WIND_STATUS smallint, GAI_RCRD_STATUS smallint,
    T_GAI_RANK smallint, T_GAI_RECORD smallint, WIND_SPEED varchar(5), DISQ_REASON varchar(60),
    MEDAL_WITH_XCLD smallint, THIRD_DIGIT varchar(1), SELECT_REASON varchar(1)
PARTICIPATE: T_LEAGUE_PLACE smallint, T_LEAGUE_SHARECOUNT smallint, FINAL_ORDER smallint, E_PLACE smallint,
    T_EMPTY smallint, CDCT_LANE_SET_2 smallint, CDCT_BEST_SET_1 varchar(15), CDCT_BEST_SET_2 varchar(15),
    GAI_PERF_STATUS smallint, GAI_WIND_STATUS smallint, GAI_RCRD_STATUS smallint, T_GAI_RANK smallint,
    T_GAI_RECORD smallint, WIND_SPEED varchar(5), DID_NOT_CALL smallint, DISQ_REASON varchar(60),
    MEDAL_WITH_XCLD smallint, THIRD_DIGIT varchar(1), SELECT_REASON varchar(1)
RELAY_ATHLETE*: RELAY_ATHLETE_NO integer not null, OLDNO integer, MEETINGNO integer, RELAYTEAMNO integer,
    EVENTNO integer, ATHLETENO integer, LEGNO smallint, FIRST_OR_RESERVE char(1)
STARTER_BEFORE*: STARTER_BEFORE_NO integer not null, MEETINGNO integer, EVENTNO integer, ROUND char(1),
    HEATNO integer, LANE integer, ATHLETENO integer, TEAMNO integer, DISQ_STATUS smallint,
    DISQ_REASON varchar(60), SURNAME varchar(25), FIRSTNAME varchar(25), GENDER char(1), AGE integer,
    NUMBER varchar(9), TEAMNAME varchar(34)
ATHLETE: GAI_RACIST_ABRV varchar(6), GAI_SERS_ATHLTNO integer, T_GAI_RANK smallint, T_GAI_RECORD smallint,
    GAI_TEAM_ABRV varchar(6), DISABILITY_CLASSES varchar(17), LOCAL_SMDS varchar(10), WORLD_SMDS varchar(10),
    CATEGORY varchar(6), AWOL_DNS_DISQ smallint, ID_NUMBER varchar(15), NUMBER varchar(12), -LOOKUP_TEAMABRV,
    -LOOKUP_RCSTABRV, -GAI_ID_TYPE, -GAI_ID_STATUS, -GAI_HAS_DOCS, -T_GAI_TOP_RANK, -DID_NOT_CALL
TEAM: T_IMPORT_LETTERS varchar(30), GAI_SERS_TEAMNO integer, PATTERN_MALE integer, PATTERN_FEMALE integer,
    TEMP_LEAGUE integer, EXCLUDE_MEDALS char(1), TEAMNAME varchar(32), TEAMABRV varchar(8)
CATEGORY*: DUMMY_NO integer not null, MEETINGNO integer not null, CATEGORY varchar(6) not null,
    DESCRIPTION varchar(15), OLDNO integer, RECORDSETNO integer
COMBINED*: COMBINEDNO integer not null, MEETINGNO integer, NAME varchar(3), THETIME time, DAY_SEQ smallint,
    GROUP_TYPE char(11), SEQ integer, OLDNO integer, T_SEQ integer, PIT varchar(5)
RECORD: C_CLASS varchar(6), ITEMCODE varchar(26)
RECORDSET: THE_YEAR smallint
TEAM_RECSET*: TEAMRECSETNO integer not null, MEETINGNO integer, TEAMNO integer, RECORDSETNO integer
MASTERS_RECSET*: DUMMY_NO integer not null, OLDNO integer, MEETINGNO integer, RECORDSETNO integer
MEDAL_TAKEN*: MEDAL_TAKENNO integer, EVENTNO integer, PLACE integer, ATHLETENO integer, COMMENT varchar(20),
    OLDNO integer
PLACEPOINT: LEAGUE smallint
RACE: ELEC_USE_PLACING smallint, FINAL_USE_PLACING smallint, SOURCE smallint, ELEC_PHOTO_NUMBER char(10),
    ELEC_VIDEO_TIME char(10), -ELEC_IGNORE_MANL, -FINAL_IGNORE_MANL
RANK: DISQ_STATUS smallint
CONFIG: SLOT varchar(40)
CONFIG_BLOB: SOME_UNIQ_ID integer
TEMPLATE*: TEMPLATENO integer not null, OLDNO integer, NAME varchar(50), ISSYSTEM varchar(5), DESCRIPTION blob,
    YEARGROUP varchar(10), AGEGROUP varchar(10), CODE varchar(10)
TPLTITEM*: ITEMNO integer not null, OLDNO integer, TEMPLATENO integer, ITEMCODE varchar(17), SEQ integer,
    THETIME time, PIT varchar(5), N_ATHLON smallint, FINAL_NOT_RUN t_logical, EXCLUDEPOINTS char(1),
    HEATCOUNTS varchar(15), HEATFORMAT varchar(30), SET_TWO_COUNT smallint, ESTIMATEDATHLETECOUNT smallint,
    DAY_SEQ smallint, CATEGORY varchar(6)
TPLTPROGRAM*: DUMMYNO integer not null, OLDNO integer, ITEMNO integer, TEMPLATENO integer, ROUND char(1),
    HEATNO integer, THETIME time, SEQ integer, PIT varchar(5), DAY_SEQ smallint
TPLTCATEGORY*: CATEGORYNO integer not null, OLDNO integer, TEMPLATENO integer, CATEGORY varchar(6),
    DESCRIPTION varchar(15)
SERIES*: SERIESNO integer not null, OLDNO integer, NAME varchar(25)
SERS_MEET*: SERS_MEETNO integer not null, OLDNO integer, SERIESNO integer, MEETINGNO integer
SERS_XCLD_ATHLT*: DUMMYNO integer not null, OLDNO integer, SERIESNO integer, SURNAME varchar(25),
    FIRSTNAME varchar(25)
NON_CRUCIAL_SPEC*: EVENTNO integer, OLDNO integer, SPEC_GRAM_OR_MM integer
EIF_RACE*: RACENO integer not null, OLDNO integer, MEETINGNO integer, FILE_NAME varchar(50),
    FILE_INFO varchar(50), FILE_DATE_TIME varchar(22), FILE_SIZE integer, PROGRAM_PROGNO integer,
    PROGRAM_INFO varchar(50), ASSIGN_ATH_OR_LANE smallint, STATUS smallint, MATCH smallint, C_SEQ integer,
    C_HEAT smallint, C_DUPLICATE smallint, C_RUN_IN_LANES smallint, C_OVERWRITTEN smallint
EIF_RANK*: RANKNO integer not null, OLDNO integer, RACENO integer, PLACE smallint, PERFORMANCE varchar(15),
    DISQ_STATUS smallint, ATH_OR_LANE integer
EIF_JOIN_PRGM*: JOINPRGMNO integer not null, OLDNO integer, RACENO integer, PROGRAMNO integer
EIF_JOIN_RANK*: JOINRANKNO integer not null, OLDNO integer, RACENO integer, PLACE smallint, PROGRAMNO integer,
    ATHLETENO integer, DISQ_STATUS smallint
TT_RACE*: RACENO integer not null, MEETINGNO integer, FILE_NAME varchar(50), EVENT_NAME varchar(50),
    WIND_SPEED varchar(5), ATH_COUNT smallint, TARGET_SEQ smallint, TARGET_ROUND char(1), TARGET_HEATNO smallint,
    TARGET_EVENTNO integer, TARGET_PROGRAMNO integer, STATUS smallint, OLDNO integer, SEQ_DSCR varchar(10),
    ASSIGN_ATH_OR_LANE smallint, FILE_INFO varchar(50), PROGRAM_INFO varchar(50), PROGRAM_PROGNO integer,
    MATCH smallint
T_DEBUG_MARK*: MARK_NO integer, MARK_TYPE varchar(6), MARK_COUNT integer, APP_PREFIX char(4),
    APP_VERSION char(6), SHORT_MSG varchar(50), LONG_MSG varchar(200)
TOP_ATH_SETTINGS*: DUMMYNO integer not null, MEETINGNO integer, LEAGUE smallint, TOP_ATH_SPLIT_GENDER smallint,
    TOP_ATH_SCORE_BASIS smallint, TOP_ATH_MIN_PARTS varchar(100), TOP_ATH_REST_PARTS smallint,
    TOP_ATH_GENDERS_PARTS smallint, TOP_ATH_AGES_PARTS varchar(15), TOP_ATH_MAX_ATH_PARTS smallint,
    TOP_ATH_VALIDATED smallint, OLDNO integer
T_TOPATHLETE: GENDER char(1), AGE smallint, T_AGE_RANK smallint, T_GROUP_RANK smallint, T_ALL_RANK smallint,
    PERF_RANK_FOR_ATH smallint
T_TOPATHLETE_QR*: DUMMYNO integer, LEAGUE integer, GENDER char(1), PLACE integer, TEAMNAME varchar(34),
    SCORE integer, N_USED integer, TEAMABRV varchar(10)
T_TOPATHMINPARTS: EDIT_ORDER smallint, DESCRIPTION varchar(25)
T_SCORETOTALS: TEAM_NAME varchar(32), TEAM_ABRV varchar(10)
T_SCORETOTALS_SUM: TEAM_NAME varchar(32), PLACE integer, TEAM_ABRV varchar(10)
T_TRGR_RESLT_RELESD*: DUMMYNO integer, MEETINGNO integer
T_TRGR_DRAW_RELESD*: DUMMYNO integer, MEETINGNO integer
T_TRGR_CLRM_STATUS*: DUMMYNO integer, MEETINGNO integer
T_TRGR_CLRM_DRAWN*: DUMMYNO integer, MEETINGNO integer
T_TRGR_RACE_DONE*: DUMMYNO integer, MEETINGNO integer
T_TRGR_TMTC_LOADED*: DUMMYNO integer, MEETINGNO integer
AWOL_QUE*: AWOL_QUENO integer not null, MEETINGNO integer not null, DRAW_OR_CALC char(4) not null,
    DUE_TO_ATHNO integer not null, DONE integer not null, EVENTNO integer not null, ROUND char(1),
    HEATNO integer, OLDNO integer
CDCT_CONNECT*: CONNECTNO integer not null, OLDNO integer, STATIONNO integer, TOOLNO integer, IS_ACTIVE smallint,
    MEETINGNO integer
CDCT_EMLT_WEB_MSG*: MEETINGNO varchar(10), TO_OR_FROM_PC varchar(4), MESG_SEQ varchar(10), COMMS_ID varchar(12),
    MESG_TYPE varchar(20), MESSAGE varchar(200), WAS_SEEN varchar(3), TIME_STAMP varchar(30), MESSAGENO integer
CDCT_PERF_LOG*: PERF_LOG_NO integer not null, OLDNO integer, MEETINGNO integer, COMMSID varchar(12),
    STATIONNO integer, ATHLETENO integer, PROGRAMNO integer, EVENTNO integer, TIME_STAMP varchar(30),
    PERFORMANCE varchar(15), WIND_SPEED varchar(5), PERF_SEQ smallint, DUPLICATE smallint
CDCT_STATION*: STATIONNO integer not null, MEETINGNO integer, STATION_TYPE char(10), LAST_TIME time,
    CURRENT_PROGRAMNO integer, CURRENT_ATHLETENO integer, COLOUR char(10), OLDNO integer,
    CURRENT_EVENTNO integer, PIT varchar(5)
CDCT_TOOL*: TOOLNO integer not null, OLDNO integer, MEETINGNO integer, TOOL_TYPE varchar(15), OPERATOR char(30),
    COMMS_ID varchar(12)
GAI_RACIST*: RACISTNO integer not null, OLDNO integer, RACISTABRV varchar(6), RACISTNAME varchar(32)
GAI_SERIES*: SERIESNO integer not null, OLDNO integer, NAME varchar(25)
GAI_SERS_ATHLT*: SERS_ATHLTNO integer not null, OLDNO integer, SERIESNO integer, SURNAME varchar(25),
    FIRSTNAME varchar(25), IS_EXCLUDED smallint, BIRTHDATE varchar(10), ID_TYPE smallint, ID_STATUS smallint,
    HAS_DOCS smallint, GENDER char(1), SERS_TEAMNO integer, RACISTNO integer, AGE integer
GAI_SERS_MEET*: SERS_MEETNO integer not null, OLDNO integer, SERIESNO integer, MEETINGNO integer
GAI_SERS_TEAM*: SERS_TEAMNO integer not null, OLDNO integer, SERIESNO integer, TEAMABRV varchar(10),
    TEAMNAME varchar(32), PARENT_TEAMNO integer
INVITE_ATH*: INVITE_ATHNO integer not null, OLDNO integer, MEETINGNO integer, SURNAME varchar(25),
    FIRSTNAME varchar(25), GENDER char(1), AGE integer, N_ATHLON integer, INFO blob, TARGET_ATHLETENO integer
INVITE_PART*: INVITE_PARTNO integer not null, OLDNO integer, INVITE_ATHNO integer, EVENTNO integer,
    TARGET_PARTNO integer, BESTPERFBEFORE varchar(15)
MRTN_ARVL_ATHL*: MRTN_ARVL_ATHLNO integer not null, OLDNO integer, EVENTNO integer, ROUND char(1),
    HEATNO smallint, SEQ_NO integer, ATHLETENO integer, TEAMNO integer, DISQ_STATUS smallint
MRTN_ARVL_TIME*: MRTN_ARVL_TIMENO integer not null, OLDNO integer, EVENTNO integer, ROUND char(1),
    HEATNO smallint, SEQ_NO integer, THETIME varchar(13), PERFORMANCE varchar(15)
PAD_ATH*: PAD_ATHNO integer not null, PAD_EVENTNO integer not null, ATHLETENO integer not null,
    LANE_SET1 smallint not null, WEB_ATHNO integer not null, BEST_PERF varchar(15) not null
PAD_EVENT*: PAD_EVENTNO integer not null, MEETINGNO integer not null, EVENTNO integer not null,
    SET_TWO_COUNT smallint not null, WEB_EVENTNO integer not null, DOWNLOAD_CODE varchar(9) not null,
    DOWNLOADING_LOCKED smallint not null, PAD_RQST_FINISHING smallint not null,
    PC_ALLOW_FINISHING smallint not null
PAD_PERF*: PAD_PERFNO integer not null, WEB_ATHNO integer not null, EVENT_COMM_SEQ smallint not null,
    WAS_REPLACED smallint not null, PERF_SEQ smallint not null, PERF varchar(15) not null,
    WIND varchar(5) not null
PERF_HIST*: PERF_HISTNO integer not null, MEETINGNO integer, EVENTNO integer, ROUND char(1), HEATNO integer,
    ATHLETENO integer, PERF_SEQ integer, PERFORMANCE varchar(15), WIND_SPEED varchar(5), OLDNO integer,
    THETIME time
PERF_HIST_HGT*: PERF_HIST_HGTNO integer not null, MEETINGNO integer, EVENTNO integer, ROUND char(1),
    HEATNO integer, HEIGHT_SEQ integer, HEIGHT varchar(15), OLDNO integer
SCHED_ROTATE*: ROTATENO integer not null, OLDNO integer, STATION_TYPE char(10), ROTATE smallint,
    MEETINGNO integer, PIT varchar(5)
SCHED_UNDO*: SCHED_UNDO_NO integer not null, MEETINGNO integer, BATCH_SEQ integer, PROGRAMNO integer,
    THETIME_BEFORE time, DAY_SEQ_BEFORE smallint, THETIME_AFTER time, DAY_SEQ_AFTER smallint, UNDONE smallint
TEMP_RECORD*: RECORDNO integer not null, OLDNO integer, RECORDSETNO integer, ITEMCODE varchar(26),
    HOLDERTYPENO integer, TEAM varchar(30), SURNAME varchar(25), NAME varchar(25), THEDATE varchar(15),
    RECORD varchar(15), C_GENDER char(1), C_AGE char(2), C_EDROORDER char(2), C_CLASS varchar(6)
TMAVG_ATHLETE*: TMAVG_ATHLETENO integer not null, OLDNO integer, TMAVG_TEAMNO integer, ATHLETENO integer
TMAVG_EVENT*: TMAVG_EVENTNO integer not null, OLDNO integer, MEETINGNO integer, EVENTNO integer,
    USE_PERF_COUNT smallint
TMAVG_TEAM*: TMAVG_TEAMNO integer not null, OLDNO integer, TMAVG_EVENTNO integer, TEAMNO integer,
    NUMBER varchar(7), PLACE integer, PERFORMANCE varchar(15)
T_ATHLETECOUNT: GAI_RACIST_ABRV varchar(6), TEAMNAME varchar(32)
T_ATH_PART*: T_ATH_PARTNO integer not null, ATHLETENO integer, EVENTNO integer, N_ATHLON integer,
    DESCRIPTION varchar(50), ROUND char(1), HEATNO smallint, LANE smallint, PERFORMANCE varchar(15),
    TABLE_SCORE smallint, SURNAME varchar(25), FIRSTNAME varchar(25), BIRTHDATE varchar(10), NUMBER varchar(7),
    ATHLETE_DSCR varchar(50), TEAMNO integer, TEAMABRV varchar(10), TEAMNAME varchar(40), SEQ smallint,
    THETIME time, EVENT_DSCR varchar(70), GENDER char(1), AGE smallint, GENAGE varchar(30), PLACE smallint,
    PLACESHARECOUNT smallint, ITEMGROUP char(3), ITEMGROUP_DSCR varchar(15), ITEM_SHORT varchar(50)
T_AWOL_ATH*: T_AWOL_ATH_NO integer not null, ATHLETENO integer not null, SURNAME varchar(25),
    FIRSTNAME varchar(25), TEAMABRV varchar(10), GENDER char(1), AGE smallint, AWOL_DNS_DISQ smallint,
    FIRST_DNS_SEQ smallint, ITEM_COUNT smallint, ACTS_TOGL_AWOL smallint, ACTS_OIA smallint,
    ACTS_QUE_CALC smallint, ACTS_QUE_DRAW smallint, DISQS_DNS smallint, DISQS_DNSA smallint, DISQS_OIA smallint,
    TEMP_VIEW smallint, SQL_N_OIA smallint, SQL_N_QUE_CALC smallint, SQL_N_QUE_DRAW smallint
T_BEST_ATH: TEAMNO integer, TEAM varchar(32), SHOWNAME varchar(55)
T_BEST_ATH_PART: PLACESHARECOUNT smallint, PLACEPOINT smallint, ITEMCODE varchar(21), ITEMDSCR varchar(80)
T_BEST_ATH_X*: ATHLETENO integer, TEAM varchar(34), GENDER varchar(6), AGE integer, AGEGROUP varchar(7),
    TRACK_OR_FIELD varchar(1), ITEMGROUP varchar(3), SHOWNAME varchar(55), SCORETOTAL integer
T_CATEGORIES*: CATEGORY varchar(6)
T_COMBINED*: EVENTNO integer not null, ITEMCODE varchar(21), C_SEQ integer, C_DAY_SEQ smallint, C_TIME time,
    ESTIMATEDATHLETECOUNT integer, COMBINEDNO integer, C_EDROORDER char(2), C_CLASS char(6), C_AGE char(2),
    NAME char(3), WEIGHT integer, C_PIT varchar(5)
T_CUM_POINTS*: DUMMYNO integer not null, MAIN_SEQ smallint, SUB_SEQ smallint, DESCRIPTION char(50),
    TEAM01 varchar(15), TEAM02 varchar(15), TEAM03 varchar(15), TEAM04 varchar(15), TEAM05 varchar(15),
    TEAM06 varchar(15), TEAM07 varchar(15), TEAM08 varchar(15), TEAM09 varchar(15), TEAM10 varchar(15),
    TEAM11 varchar(15), TEAM12 varchar(15), TEAM13 varchar(15), TEAM14 varchar(15), TEAM15 varchar(15),
    TEAM16 varchar(15), TEAM17 varchar(15), TEAM18 varchar(15), TEAM19 varchar(15), TEAM20 varchar(15),
    TEAM21 varchar(15), TEAM22 varchar(15), TEAM23 varchar(15), TEAM24 varchar(15), TAG smallint
T_DRAW_SUMMARY*: ATHLETENO integer not null, PERF_F varchar(15), PERF_A varchar(15), PERF_B varchar(15)
T_DUM*: DUMNO integer, DUMNAME varchar(6)
T_EDIT_MEDAL_TAKEN*: PLACE integer
T_GAI_DEMOGRAPHICS*: DUMMYNO integer not null, TEAMNAME varchar(32), ITEMSHORT varchar(30),
    RACISTNAME varchar(32), GENDER char(1), ATH_COUNT smallint
T_GAI_PERFS*: DUMMYNO integer not null, OLDNO integer, GAI_SERS_ATHLTNO integer, SERS_TEAMNO integer,
    MEETINGNO integer, EVENTNO integer, SURNAME varchar(25), FIRSTNAME varchar(25), GENDER char(1), AGE integer,
    TEAMABRV varchar(8), PERFORMANCE varchar(15), PERFSCORE integer, HEIGHTABOVESEA integer, ELECHAND integer,
    ITEMCODE varchar(21), N_PERFORMANCE float, RANK smallint, IS_BEST t_logical, ATHLETENO integer,
    USE_ATHLETENO integer
T_GENDERS*: GENDER char(1)
T_HEATERRORS: ITEMCODE varchar(21)
T_LANE*: LANE integer not null
T_MANUAL_DRAW*: ATHLETENO integer not null, SURNAME varchar(25), FIRSTNAME varchar(25), NUMBER varchar(7),
    BIRTHDATE varchar(10), TEAMNO integer, TEAMABRV varchar(10), SELECTED char(1), HEAT_BEFORE smallint,
    LANE_BEFORE smallint, PARTNO_BEFORE integer, PLACE_BEFORE integer, PERF_BEFORE varchar(15),
    ORDER_P_BEFORE varchar(15), HAS_P_BEFORE t_logical, THIS_HEAT smallint, THIS_LANE smallint,
    DID_NOT_CALL integer, DISQ_STATUS smallint
T_MEDAL_COUNT*: TEAMNO integer, PLACE integer, TEAMNAME varchar(32), ATHLETE_COUNT integer, RELAY_COUNT integer,
    MALE_COUNT smallint, M_RELAY_COUNT smallint, FEMALE_COUNT smallint, F_RELAY_COUNT smallint
T_PARTMATRIX*: PARTMATRIXNO integer not null, TEAMNO integer, GENDER char(1), ITEMSUBCODE varchar(10),
    N_ATHLON smallint, EVENTDSCRNO integer, TEAMORDER smallint, ITEMORDER varchar(2)
T_PARTTEMP: CLASS varchar(17), AGE char(2), TEAM varchar(32), TEAMABRV varchar(10), NUMBER varchar(9)
T_PRINTATHLETE: TEAM varchar(32)
T_PRINTATHLETEPART: ITEMCODE varchar(21)
T_PRINTSCORESUM: ITEMTYPE varchar(30), C_SURNAME varchar(25), C_NAME varchar(25), C_NUMBER varchar( 9),
    C_BIRTH varchar(10), C_ITEMSHORT varchar(30), C_CLASS varchar( 6), LOCAL_SMDS varchar(10),
    ITEMGROUP varchar(15), PLACEPOINTS numeric(10,2)
T_PRINTWINDSHEET: WIND_SPEED varchar(5)
T_PROGSUM: ROUND_ORDER char(1), C_ITEMDESCR varchar(120)
T_RECORDSUM_PERTEAM*: TEAMNO integer not null, RECORD_COUNT smallint
T_RECSBEATEN: ATH_PLACE smallint, ITEMCODE varchar(21), TEAMABRV varchar(10), HOLDERSFULL varchar(100),
    ATHLETENAME varchar(55)
T_RECSUPDATE: ATHLETENO integer, TEAM varchar(32), ITEMCODE varchar(21)
T_SCHED_CLASH*: DUMMYNO integer not null, OLDNO integer, ATHLETENO integer, PROGRAMNO_1 integer,
    PROGRAMNO_2 integer, ACTUAL_REST float, DESIRED_REST float, FACTOR float, STATION_TYPE varchar(15),
    STATION_PIT varchar(5)
T_SCHED_PART*: DUMMYNO integer not null, OLDNO integer, PROGRAMNO integer, ATHLETENO integer
T_SCHED_PROGRAM*: PROGRAMNO integer not null, OLDNO integer, ITEMCODE varchar(21), DAY_SEQ smallint,
    ATHLETE_COUNT smallint, TIME_START float, DURATION float, TIME_STOP float, STATION_TYPE varchar(15),
    STATION_PIT varchar(5), N_ATHLON smallint, SET_TWO_COUNT smallint, TRACK_OR_FIELD char(1),
    TRACK_TYPE varchar(10), EVENT_ROUND char(12), CLASS_GROUP smallint
T_SELECT_PARTS*: PARTNO integer not null, EVENTNO integer, ATHLETENO integer, N_ATHLON smallint,
    ITEMCODE varchar(26), GENDER char(1), AGE char(2), EDROORDER char(2), ATHLETE_DSCR varchar(75),
    ITEM_DSCR varchar(70), GENDER_AGE varchar(20), SELECTED char(1), QUALIFY char(1), FINAL_PLACE smallint,
    BEST_PERF varchar(15), BEST_SEQ_R_H varchar(10), PERFSCORE smallint, SURNAME varchar(25),
    FIRSTNAME varchar(25), NUMBER varchar(9 ), BIRTHDATE varchar(10), TEAMABRV varchar(10), T_PERF_PLACE integer,
    T_SCORE_X_100 integer, DISABILITY_CLASSES varchar(17)
T_SERS_PERF*: DUMMYNO integer not null, OLDNO integer, SURNAME varchar(25), FIRSTNAME varchar(25),
    GENDER char(1), AGE integer, MEETINGNO integer, TEAMNO integer, ATHLETENO integer, EVENTNO integer,
    PERFORMANCE varchar(15), PERFSCORE integer, IS_BEST_PERF smallint, RANKING integer
T_STATION*: T_STATIONNO integer not null, ITEMGROUP char(3), SUBTYPE char(7), PIT varchar(5)
T_TEX*: TEX_SET integer, ITEMCODE varchar(21), GENDER char(1), AGE char(2), GROUP char(3), SUBTYPE char(7),
    CLASS char(6), NUMBER_TEX varchar(30), NUMBER_NUM varchar(30), TEXT varchar(30)
T_TEX_GROUP*: GROUP char(3), SUBTYPE char(7), CLASS char(6), GENDER char(1), AGE char(2)
T_TEX_SET*: TEX_SET integer, NAME varchar(100)
DATABASE_VERSION: VERSION
SCORESET: DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, DEFAULT, FORMULA
MEETING: ELEC_TIME_MODE, MEETINGNO, TEAMSCOREBASIS, THEDATE, TOPATHMINPARTS, TOPATHRESTPARTS
MEETINGSET: MEETINGNO
MYEVENT: C_AGE, C_GENDER, C_SELECTEDEDIT, C_SEQ, EVENTNO, EXCLUDEPOINTS, FINAL_NOT_RUN, HEATFORMAT,
    HEATS_ARE_FINALS, MEETINGNO, N_ATHLON, OLDNO, SELECTED
EVENTDSCR: DESCRIPTION, MEETINGNO
PROGRAM: C_AGE, C_GENDER, ELECHAND, EVENTNO, HEATNO, MEETINGNO, PIT, PLACEDCOUNT, PROGRAMNO, RANDOMDRAW, ROUND,
    SEQ, THETIME, WIND_SPEED
PROGRAM_BREAK: AFTER_PROGRAMNO
HEATPART: ATHLETENO, DISQ_STATUS, EVENTNO, HEATPARTNO, LANE, MEETINGNO, PERFORMANCE, PLACE, ROUND
PARTICIPATE: ATHLETENO, DISQ_STATUS, EVENTNO, LANE, PARTNO, PERFORMANCE, PLACE, PLACESHARECOUNT
ATHLETE: AGE, ATHLETENO, BIRTHDATE, FIRSTNAME, GENDER, MEETINGNO, N_ATHLON, SURNAME, TEAMNO
TEAM: LEAGUE, MEETINGNO, TEAMNO
RECORD: C_EDROORDER, C_AGE, C_GENDER, RECORD, RECORDNO, RECORDSETNO
PLACEPOINT: MEETINGNO, PLACE, PLACEPOINTNO, POINT, RELAY
RACE: OLDNO
CONFIG_BLOB: SLOT, THE_BLOB
T_TOPATHLETE: ATHLETENO, DUMMYNO, EVENTNO, ITEMGROUP, PARTNO, SCORE, TEAMNO, USEDCODE
T_TOPATHMINPARTS: ITEMGROUP, MIN_PARTS, SAVE_ORDER
T_SCORETOTALS: AGE, GENDER, LEAGUE, POINTS, SENIORITY, TEAMNO, T_OR_F
T_SCORETOTALS_SUM: TEAMNO
MEETING: DESCRIPTION, VENUE, THEDATE, SCORESETNO, NATHLON_SCORESET, TEAMSCOREBASIS, TEAMSCOREPLACES,
    ATH_HAS_NUMBERS, ATH_HAS_ID_NUMBERS, ATH_HAS_DEMOGRAPHICS, ATH_HAS_BIRTHDATE, HAS_PERF_HIST,
    HIDE_AUTO_ATH_NUM, VALIDATED, USE_DISTRIBUTION, SHEETS_SHOW_ATHLETE, SHEETS_SKIP_PREVIEW,
    SHEETS_HIDE_TEAMDRAW, SHEETS_SKIP_JMP_WIND, SHEETS_SKIP_TRK_TIME, SHEETS_SKIP_START, SHEETS_SKIP_LAP,
    SHEETS_SKIP_EVENT, SHEET_VERTJUMP_LANDSCAPE, PRINT_LANGUAGE, TWITTER_USERNAME, TWITTER_FOLDER, OLDERSTARTAGE,
    HEIGHTABOVESEA, ELECHAND, EXCLUDEGROUPS, MEDALBASEDON, MEDALS_XCLD_TEAMS, SHAREPLACEPOINTS,
    ATHLETESCOREBASIS, ATHLETESCOREEVENTS, MAXPARTSPERATH, DRAW_METHOD, HAS_BEST_BEFORES, HIST_PERF_COUNT,
    HIST_TIME_COUNT, HISTTIMES_AVG_NOT_BEST, CHECKGOLD, CHECKSILVER, CHECKBRONZE, POINTGOLD, POINTSILVER,
    POINTBRONZE, AGE_DESC_TYPE, HAS_N_ATHLONS, ELEC_TIME_MODE, USES_CALLROOM, CALLROOM_TRGR_ALL,
    SHOW_ADD_DISABLED, SHOW_SPECIALISED, HAS_LEAGUES, HAS_MASTERS_ITEMS, ROUND_SEQ_SAME, RESULTS_VIEW_EXTERNAL,
    RESULTS_HAS_REVISIONS, IS_ASA, HAS_TABLE_SCORE, HIDE_POINTS_ON_EVT_RSLTS, COMP_PLACEPOINTS_HAS_SETS,
    MARBLETS_LANE_COUNT, XCD_TRACKCOUNT_110M, XCD_TRACKCOUNT_200M, XCD_TRACKCOUNT_400M, LONG_HEAT_ATHS_800M,
    LONG_HEAT_ATHS_1500M, LONG_HEAT_ATHS_3000M, LONG_HEAT_ATHS_5000M, DAY_COUNT, CONFIGOTHER, DO_AGE_DEFAULTING,
    DEFAULT_AGES, SHOW_COMBINE, COMBINED_RESULTS_IS_ONE, DISQ_DEDUCT_POINTS, RCRD_TEAM_BONUS, HAS_WIND,
    HAS_CATEGORIES, CATEGORIES_RECSET_EACH, CURRENT_ADD_CATEGORY, IS_CROSSCOUNTRY, XCNT_TEAM_SCORE_PLACES,
    PATTERN_LANE_COUNT, HAS_DRAW_SUMMARIES, PRINT_RECS_ONE_PER_LINE
MEETINGSET: IS_FAIL_STD, RECORDSETNO, POINTS_TO_ADD
RECORD: HOLDERTYPENO, ITEMCODE, RECORDSETNO, THEDATE, SURNAME, NAME, TEAM
RECORDSET: RECORDSETNO, ABRV, NAME, THE_YEAR
MYEVENT: ITEMCODE, CATEGORY, N_ATHLON, C_ELECHAND, EXCLUDEPOINTS, CALLROOM_STATUS, HEATFORMAT, FINAL_NOT_RUN,
    C_EDROORDER, SELECTED, COMBINEDNO, HEATCOUNTS, EXCLUDE_MEDALS
TEAM: HASFEMALE, HASMALE, TEAMABRV, TEAMNAME, EXCLUDE_MEDALS
ATHLETE: FIRSTNAME, SURNAME, TEAMNO, NUMBER, ID_NUMBER, BIRTHDATE, GENDER, AGE, DISABILITY_CLASSES, CATEGORY
PROGRAM: EVENTNO, ROUND, HEATNO, SEQ, DAY_SEQ, THETIME, DESCRIPTION, PROGRAMNO, ELECHAND, WIND_SPEED,
    C_EDROORDER, PLACEDCOUNT, RESULTS_RELEASED, DRAW_RELEASED, NOT_CALCULATED_YET
EVENTDSCR: DESCRIPTION, PREFIX_WITH_ITEM, MEETINGNO, EVENTNO
HEATPART: HEATPARTNO, MEETINGNO, EVENTNO, ATHLETENO, ROUND, HEATNO, PERFORMANCE, THIRD_DIGIT, DISQ_STATUS,
    T_EMPTY, E_PLACE, PLACE, PLACESHARECOUNT, LANE, DISQ_REASON, WIND_SPEED
PARTICIPATE: PARTNO, MEETINGNO, EVENTNO, ATHLETENO, PERFORMANCE, THIRD_DIGIT, DISQ_STATUS, T_EMPTY, E_PLACE,
    PLACE, PLACESHARECOUNT, MEDAL_WITH_XCLD, LANE, DISQ_REASON, WIND_SPEED, DID_NOT_CALL
CATEGORY: MEETINGNO, CATEGORY, RECORDSETNO
COMBINED: NAME, PIT
TEMPLATE: TEMPLATENO, NAME
CONFIG_BLOB: SLOT, THE_BLOB, SOME_UNIQ_ID
MEETING: ELEC_FOLDER varchar(20)
PARTICIPATE: EVENTNO integer, PERFORMANCE varchar(15), PLACE integer, DISQ_STATUS smallint,
    PLACESHARECOUNT integer, PARTNO integer, ATHLETENO integer, WIND_SPEED varchar(5)
TEAM: LEAGUE smallint, TEAMNO integer
ATHLETE: AGE integer, N_ATHLON smallint
T_TOPATHLETE: RANK, GENDER char(1), AGE smallint, T_AGE_RANK smallint, T_GROUP_RANK smallint,
    T_ALL_RANK smallint, PERF_RANK_FOR_ATH smallint
T_TOPATHMINPARTS: DESCRIPTION varchar(25), EDIT_ORDER smallint
T_SCORETOTALS: TEAM_ABRV varchar(10), TEAM_NAME varchar(32)
T_SCORETOTALS_SUM: TEAM_ABRV varchar(10), TEAM_NAME varchar(32), LEAGUE, GENDER, AGE, SENIORITY, T_OR_F,
    TOTAL_POINT, PLACE integer
T_DEBUG_MARK: MARK_NO integer, MARK_TYPE varchar(6), MARK_COUNT integer, APP_PREFIX char(4), APP_VERSION char(6),
    SHORT_MSG varchar(50), LONG_MSG varchar(200)
pk PROGRAM_NEWDAY_PRIMARY on PROGRAM_NEWDAY (PROGRAM_NEWDAY_NO)
pk RELAY_ATHLETE_PRIMARY on RELAY_ATHLETE (RELAY_ATHLETE_NO)
pk COMBINED_PRIMARY on COMBINED (COMBINEDNO)
pk TEAM_RECSET_PRIMARY on TEAM_RECSET (TEAMRECSETNO)
pk MASTERS_RECSET_PRIMARY on MASTERS_RECSET (DUMMY_NO)
pk CONFIG_PRIMARY on CONFIG (SLOT)
pk TEMPLATE_PRIMARY on TEMPLATE (TEMPLATENO)
pk TPLTITEM_PRIMARY on TPLTITEM (ITEMNO)
pk TPLTPROGRAM_PRIMARY on TPLTPROGRAM (DUMMYNO)
pk TPLTCATEGORY_TEMPLATE on TPLTCATEGORY (CATEGORYNO)
pk SERIES_PRIMARY on SERIES (SERIESNO)
pk SERS_MEET_PRIMARY on SERS_MEET (SERS_MEETNO)
pk SERS_XCLD_ATHLT_PRIMARY on SERS_XCLD_ATHLT (DUMMYNO)
pk NON_CRUCIAL_SPEC_PRIMARY on NON_CRUCIAL_SPEC (EVENTNO)
pk EIF_RACE_PRIMARY on EIF_RACE (RACENO)
pk EIF_RANK_PRIMARY on EIF_RANK (RANKNO)
pk EIF_JOINPRGM_PRIMARY on EIF_JOIN_PRGM (JOINPRGMNO)
pk EIF_JOIN_RANK_PRIMARY on EIF_JOIN_RANK (JOINRANKNO)
pk TT_RACE_PRIMARY on TT_RACE (RACENO)
pk TOP_ATH_SETTINGS_PRIMARY on TOP_ATH_SETTINGS (DUMMYNO)
pk AWOL_QUE_PRIMARY on AWOL_QUE (AWOL_QUENO)
pk CDCT_CONNECT_PRIMARY on CDCT_CONNECT (CONNECTNO)
pk CDCT_PERF_LOG_PRIMARY on CDCT_PERF_LOG (PERF_LOG_NO)
pk STATION_PRIMARY on CDCT_STATION (STATIONNO)
pk CDCT_TOOL_PRIMARY on CDCT_TOOL (TOOLNO)
pk GAI_RACIST_PRIMARY on GAI_RACIST (RACISTNO)
pk GAI_SERIES_PRIMARY on GAI_SERIES (SERIESNO)
pk GAI_SERS_ATHLT_PRIMARY on GAI_SERS_ATHLT (SERS_ATHLTNO)
pk GAI_SERS_MEET_PRIMARY on GAI_SERS_MEET (SERS_MEETNO)
pk GAI_SERS_TEAM_PRIMARY on GAI_SERS_TEAM (SERS_TEAMNO)
pk INVITE_ATH_PRIMARY on INVITE_ATH (INVITE_ATHNO)
pk INVITE_PART_PRIMARY on INVITE_PART (INVITE_PARTNO)
pk MRT_ARVL_ATHL_PRIMARY on MRTN_ARVL_ATHL (MRTN_ARVL_ATHLNO)
pk MRT_ARVL_TIME_PRIMARY on MRTN_ARVL_TIME (MRTN_ARVL_TIMENO)
pk PAD_ATH_PRIMARY on PAD_ATH (PAD_ATHNO)
pk PAD_EVENT_PRIMARY on PAD_EVENT (PAD_EVENTNO)
pk PAD_PERF_PRIMARY on PAD_PERF (PAD_PERFNO)
pk SCHED_ROTATE_PRIMARY on SCHED_ROTATE (ROTATENO)
pk SCHED_UNDO_PRIMARY on SCHED_UNDO (SCHED_UNDO_NO)
pk TMAVG_ATHLETE_PRIMARY on TMAVG_ATHLETE (TMAVG_ATHLETENO)
pk TMAVG_EVENT_PRIMARY on TMAVG_EVENT (TMAVG_EVENTNO)
pk TMAVG_TEAM_PRIMARY on TMAVG_TEAM (TMAVG_TEAMNO)
pk T_ATH_PART_PRIMARY on T_ATH_PART (T_ATH_PARTNO)
pk T_AWOL_ATH_PRIMARY on T_AWOL_ATH (T_AWOL_ATH_NO)
pk T_COMBINED_PRIMARY on T_COMBINED (EVENTNO)
pk T_CUM_POINTS_PTIMARY on T_CUM_POINTS (DUMMYNO)
pk T_DRAW_SUMMARY_ATH on T_DRAW_SUMMARY (ATHLETENO)
pk T_GAI_DEMOGRAPHICS_PRIMARY on T_GAI_DEMOGRAPHICS (DUMMYNO)
pk T_GAI_PERFS_PRIMARY on T_GAI_PERFS (DUMMYNO)
pk T_MANUAL_DRAW_PRIMARY on T_MANUAL_DRAW (ATHLETENO)
pk T_PARTMATRIX_PRIMARY on T_PARTMATRIX (PARTMATRIXNO)
pk T_PARTTEMP_PRIMARY on T_PARTTEMP (DUMMYNO)
pk T_RECORDSUM_TEAMNO on T_RECORDSUM_PERTEAM (TEAMNO)
pk T_SCHED_CLASH_PRIMARY on T_SCHED_CLASH (DUMMYNO)
pk T_SCHED_PART_PRIMARY on T_SCHED_PART (DUMMYNO)
pk T_SCHED_PROGRAM_PRIMARY on T_SCHED_PROGRAM (PROGRAMNO)
pk T_SELECT_PARTS_PRIMARY on T_SELECT_PARTS (PARTNO)
pk T_SERS_PERFS_PRIMARY on T_SERS_PERF (DUMMYNO)
pk T_STATION_PRIMARY on T_STATION (T_STATIONNO)
index MYEVENT_COMBINED on MYEVENT (COMBINEDNO)
index NEWDAY_PROGRAMNO on PROGRAM_NEWDAY (MEETINGNO, PROGRAMNO)
index HEATPART_ATHLETE on HEATPART (ATHLETENO)
index HEATPART_MEETING on HEATPART (MEETINGNO)
index PART_PARTNO on PARTICIPATE (PARTNO)
index RELAYATHLETE_TEAM on RELAY_ATHLETE (RELAYTEAMNO)
index RELAYATHLETE_EVENT on RELAY_ATHLETE (EVENTNO)
index STARTER_BEFORE_LANE on STARTER_BEFORE (MEETINGNO, EVENTNO, ROUND, HEATNO, LANE)
index ATHLETE_TEAM on ATHLETE (TEAMNO)
index ATHLETE_GAIATHLETE on ATHLETE (GAI_SERS_ATHLTNO)
index ATHLETE_MEETING on ATHLETE (MEETINGNO)
index CATEGORY_MEET_CLASS on CATEGORY (MEETINGNO, CATEGORY)
index COMBINED_MAIN on COMBINED (COMBINEDNO)
index TEAM_RECSET_MEET_TEAM_RECSET on TEAM_RECSET (MEETINGNO, TEAMNO, RECORDSETNO)
index MASTERS_RECSETNO on MASTERS_RECSET (RECORDSETNO)
index MEDAL_TAKEN_ATHLETE on MEDAL_TAKEN (ATHLETENO)
index MEDAL_TAKEN_EVENT on MEDAL_TAKEN (EVENTNO)
index RACE_OLDNO on RACE (OLDNO)
index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)
index EIF_RANK_PLACE on EIF_RANK (RACENO, PLACE)
index EIF_RANK_ATH_OR_LANE on EIF_RANK (RACENO, ATH_OR_LANE)
index EIF_JOINPRGM_RACE on EIF_JOIN_PRGM (RACENO)
index EIF_JOINPRGM_PROGRAM on EIF_JOIN_PRGM (PROGRAMNO)
index EIF_JOINRANK_PLACE on EIF_JOIN_RANK (RACENO, PLACE)
index EIF_JOINRANK_ATH on EIF_JOIN_RANK (RACENO, ATHLETENO)
index T_DEBUG_MARK_PARAMS on T_DEBUG_MARK (MARK_NO, MARK_TYPE, APP_PREFIX, APP_VERSION, SHORT_MSG)
index T_DEBUG_MARK_MESG on T_DEBUG_MARK (SHORT_MSG)
index TOP_ATH_SETTINGS_LEAGUE on TOP_ATH_SETTINGS (MEETINGNO, LEAGUE)
index T_TOPATH_TEAM_GROUP on T_TOPATHLETE (TEAMNO, ITEMGROUP)
index AWOL_QUE_MEETNO on AWOL_QUE (MEETINGNO)
index AWOL_QUE_ATHNO on AWOL_QUE (DUE_TO_ATHNO)
index AWOL_QUE_EVENTNO on AWOL_QUE (EVENTNO)
index GAI_RACIST_ABRV on GAI_RACIST (RACISTABRV)
index GAI_SERS_ATHLT_SRS_SRNM on GAI_SERS_ATHLT (SERIESNO, SURNAME)
index GAI_SERS_ATHLT_SRS_ATH on GAI_SERS_ATHLT (SERIESNO, SERS_ATHLTNO)
index GAI_SERS_MEET_SRS_MEET on GAI_SERS_MEET (SERIESNO, MEETINGNO)
index GAI_SERS_TEAM_SRS_TM on GAI_SERS_TEAM (SERIESNO, SERS_TEAMNO)
index PAD_ATH_EVENT on PAD_ATH (PAD_EVENTNO)
index PAD_EVENT_DOWNLOAD_CODE on PAD_EVENT (DOWNLOAD_CODE)
index PAD_PERF_WEBATH_COMMSEQ on PAD_PERF (WEB_ATHNO, EVENT_COMM_SEQ)
index PAD_PERF_WEBATH_PERFSEQ on PAD_PERF (WEB_ATHNO, PERF_SEQ)
index PERF_HIST_MAIN on PERF_HIST (EVENTNO, ROUND, HEATNO, ATHLETENO, PERF_SEQ)
index PERF_HIST_HGT_MAIN on PERF_HIST_HGT (EVENTNO, ROUND, HEATNO, HEIGHT_SEQ)
index T_AWOL_ATH_ATHNO on T_AWOL_ATH (ATHLETENO)
index T_MEDAL_COUNT_MAIN on T_MEDAL_COUNT (TEAMNO, PLACE)
index T_PARTMATRIX_TEAM_GEN_ITEM on T_PARTMATRIX (TEAMNO, GENDER, ITEMSUBCODE, N_ATHLON, EVENTDSCRNO)
index T_PARTMATRIX_PRINT on T_PARTMATRIX (TEAMORDER, GENDER, N_ATHLON, EVENTDSCRNO, ITEMORDER)
index T_SELECT_PARTS_NAME on T_SELECT_PARTS (SURNAME, FIRSTNAME)
index T_SELECT_PARTS_PLACE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, FINAL_PLACE)
index T_SELECT_PARTS_SCORE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, PERFSCORE)
index T_STATION_ITEM_PIT on T_STATION (ITEMGROUP, SUBTYPE, PIT)
)";

// One item of a table line. Type, notNull and defaultValue hold only what the item says: an empty
// type or default and a false notNull mean that nothing is said, and
// TablesAndColumnsAreThoseOfTheDefinition then leaves that property of the column unchecked.
struct ExpectedColumn {
    QString name;
    QString type;  // lower case, e.g. "varchar(15)", "t_logical"; empty when not given
    bool notNull = false;
    // The text behind the word default, in lower case: 1 for "PREFIX_WITH_ITEM smallint default
    // 1".
    QString defaultValue;
    // Set for "-COL": the table must not have the column. The other fields but the name then stay
    // at their defaults.
    bool absent = false;
};

// Everything the definition says of one table, gathered from all lines that name it. A column
// named on two lines stands twice in columns and is checked twice, so one line may give its type
// and another only ask that it is there.
struct ExpectedTable {
    QStringList exactOrder;  // every column in order, from the "NAME*:" line; empty without one
    std::vector<ExpectedColumn> columns;
};

// A primary key or an index with its columns in order. The expected ones come from parseKey, the
// actual ones from readIndexes, so that the test compares like with like.
struct ExpectedKey {
    QString name;
    QString table;
    QStringList columns;
};

// Tables are merged by name, so the size of the map is the number of distinct tables. Keys and
// indexes are plain lists with one entry per line, and their sizes are the line counts.
struct ExpectedSchema {
    std::map<QString, ExpectedTable> tables;
    std::vector<ExpectedKey> primaryKeys;
    std::vector<ExpectedKey> indexes;
};

// Splits at the commas outside parentheses.
QStringList splitTopLevel(const QString& text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    // depth counts the open parentheses. "ITEMGROUP varchar(15), PLACEPOINTS numeric(10,2)" gives
    // two parts: the first comma is met at depth 0, the one between 10 and 2 at depth 1, where it
    // is kept as part of the type.
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no comma behind it. When only blanks are left, as for an empty text or one
    // that ends in a comma, no empty part is added.
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

// Cuts the item down from its end: first the default, then not null, and what is left is the type.
// "X integer not null default 1" gives the default 1, leaves "integer not null", then sets notNull
// and leaves integer. The default has to go first, since not null is looked for at the end only.
ExpectedColumn parseColumn(QString item)
{
    ExpectedColumn column;
    item = item.simplified();
    if (item.startsWith(u'-')) {
        column.absent = true;
        column.name = item.mid(1);
        return column;
    }
    column.name = item.section(u' ', 0, 0);
    // Lower case, because the types from typeName and the stored defaults are in lower case too.
    // The name keeps its case and is compared as it stands.
    QString rest = item.section(u' ', 1).toLower();
    if (const qsizetype at = rest.indexOf(QStringLiteral(" default ")); at >= 0) {
        // 9 is the length of " default " with its two blanks.
        column.defaultValue = rest.mid(at + 9).trimmed();
        rest = rest.left(at);
    }
    if (rest.endsWith(QStringLiteral("not null"))) {
        column.notNull = true;
        // 8 is the length of "not null"; the blank in front of it goes with the removal below.
        rest.chop(8);
    }
    // The definition writes some lengths with a blank, as "varchar( 9)" and "varchar(9 )"; without
    // blanks both equal the varchar(9) that typeName makes.
    rest.remove(u' ');
    column.type = rest;
    return column;
}

// "pk CONFIG_PRIMARY on CONFIG (SLOT)" without its first word has CONFIG_PRIMARY as word 0, on as
// word 1 and CONFIG as word 2. The kind is not kept; the caller has chosen the list by it.
ExpectedKey parseKey(const QString& line)
{
    // "<kind> NAME on TABLE (A, B)"
    const QString rest = line.section(u' ', 1);
    ExpectedKey key;
    key.name = rest.section(u' ', 0, 0);
    key.table = rest.section(u' ', 2, 2);
    // Whatever stands between the parentheses: "MEETINGNO, C_SEQ, C_HEAT" becomes three names,
    // trimmed of the blank behind each comma and kept in the written order.
    const QString inner = rest.section(u'(', 1).section(u')', 0, 0);
    for (const QString& c : inner.split(u','))
        key.columns << c.trimmed();
    return key;
}

// Works in two passes. The first joins continuation lines to the entry they belong to, so that the
// second sees each entry as one text and can tell by its start whether it is a primary key, an
// index or a table.
ExpectedSchema parseExpectedSchema()
{
    // Continuation lines start with blanks.
    QStringList entries;
    for (const QString& line : QString::fromLatin1(kExpectedSchema).split(u'\n')) {
        // The raw string begins and ends with a line break, which gives an empty first and last
        // part.
        if (line.trimmed().isEmpty())
            continue;
        // Only the blank at the start marks a continuation, so an entry has to begin in the first
        // column. The comma at the end of the line before is still there and separates the joined
        // items.
        if (line.startsWith(u' ') && !entries.isEmpty())
            entries.last() += u' ' + line.trimmed();
        else
            entries << line.trimmed();
    }
    ExpectedSchema schema;
    for (const QString& entry : entries) {
        if (entry.startsWith(QStringLiteral("pk "))) {
            schema.primaryKeys.push_back(parseKey(entry));
            continue;
        }
        if (entry.startsWith(QStringLiteral("index "))) {
            schema.indexes.push_back(parseKey(entry));
            continue;
        }
        // "CATEGORY*: DUMMY_NO integer not null, ..." gives the name CATEGORY* up to the first
        // colon; the star is taken off and remembered in exact.
        QString name = entry.section(u':', 0, 0).trimmed();
        const bool exact = name.endsWith(u'*');
        if (exact)
            name.chop(1);
        // operator[] makes the table at its first line and finds it again at later ones, which add
        // their columns to it.
        ExpectedTable& table = schema.tables[name];
        for (const QString& item : splitTopLevel(entry.section(u':', 1))) {
            table.columns.push_back(parseColumn(item));
            // Filled by the starred line only. A later plain line for the same table, as for
            // COMBINED or T_DEBUG_MARK, adds checks without changing the expected order.
            if (exact)
                table.exactOrder << table.columns.back().name;
        }
    }
    return schema;
}

struct ActualColumn {
    QString name;
    QString type;
    bool notNull = false;
    // The stored source of the default, which starts with the word default itself, in lower case
    // and with single blanks.
    QString defaultSource;
};

struct ActualSchema {
    std::map<QString, std::vector<ActualColumn>> tables;  // columns in position order
    std::map<QString, ExpectedKey> primaryKeys;           // by constraint name
    std::map<QString, ExpectedKey> indexes;               // by index name
};

// Writes a type code of RDB$FIELDS as the definition writes the type. Type 16 with sub type 1,
// precision 10 and scale -2 gives "numeric(10,2)"; the same type with scale 0 gives "bigint".
QString typeName(int type, int subType, int charLength, int precision, int scale, const QString& domain)
{
    // The domain is asked first: by the type code alone the column would come out as its base
    // type, and the definition's t_logical would match nothing.
    if (domain == u"T_LOGICAL")
        return QStringLiteral("t_logical");
    // Used only where the scale is below zero. Numeric and decimal share the type codes and differ
    // in the sub type alone.
    const QString exact = subType == 2 ? QStringLiteral("decimal") : QStringLiteral("numeric");
    switch (type) {
    case 7:
        // The engine keeps the scale as a negative number, -2 for two decimals, so it is turned
        // round for the text. The same holds for the two larger whole-number types below.
        return scale < 0 ? QStringLiteral("%1(%2,%3)").arg(exact).arg(precision).arg(-scale) : QStringLiteral("smallint");
    case 8:
        return scale < 0 ? QStringLiteral("%1(%2,%3)").arg(exact).arg(precision).arg(-scale) : QStringLiteral("integer");
    case 16:
        return scale < 0 ? QStringLiteral("%1(%2,%3)").arg(exact).arg(precision).arg(-scale) : QStringLiteral("bigint");
    case 10:
        return QStringLiteral("float");
    case 27:
        return QStringLiteral("double precision");
    case 12:
        return QStringLiteral("date");
    case 13:
        return QStringLiteral("time");
    case 35:
        return QStringLiteral("timestamp");
    case 14:
        // The length is counted in characters, as in the declaration, not in bytes.
        return QStringLiteral("char(%1)").arg(charLength);
    case 37:
        return QStringLiteral("varchar(%1)").arg(charLength);
    case 261:
        return QStringLiteral("blob");
    default:
        // An unknown code is written out as a number, so the comparison fails with a message that
        // shows it.
        return QStringLiteral("type %1").arg(type);
    }
}

// Keys or indexes with their columns in order.
std::map<QString, ExpectedKey> readIndexes(fb::Transaction& tx, const QString& sql)
{
    // The select gives one row per column of a key, under the names NAME, TABLE_NAME and
    // FIELD_NAME. The three rows of EIF_RACE_SEQ_HEAT end up as one entry with MEETINGNO, C_SEQ,
    // C_HEAT.
    std::map<QString, ExpectedKey> keys;
    fb::Query query(tx, sql);
    for (query.first(); !query.eof(); query.next()) {
        const QString name = query.asString(QStringLiteral("NAME"));
        // Made at the first row of a name, found again at the next ones. The columns are appended
        // as they come, so the select must order by the field position.
        ExpectedKey& key = keys[name];
        key.name = name;
        key.table = query.asString(QStringLiteral("TABLE_NAME"));
        key.columns << query.asString(QStringLiteral("FIELD_NAME"));
    }
    return keys;
}

// Reads the tables, the primary keys and the indexes in one read transaction. It asks the database
// itself and not the script that made it, so the tests see what the engine has stored.
ActualSchema readSchema(fb::Connection& db)
{
    ActualSchema schema;
    fb::Transaction tx(db, fb::TxParams::view());
    tx.start();
    // The type stands not with the column but with the domain its field source names, so each
    // column is joined to RDB$FIELDS. The conditions leave out system tables and views. A column's
    // own default goes before that of its domain, and trim removes the blanks with which the
    // engine pads names. The order by field position is what the check of the column order rests
    // on.
    fb::Query columns(tx, QStringLiteral(
        "select trim(rf.RDB$RELATION_NAME) as TABLE_NAME, trim(rf.RDB$FIELD_NAME) as FIELD_NAME,"
        "       trim(rf.RDB$FIELD_SOURCE) as DOMAIN_NAME, coalesce(rf.RDB$NULL_FLAG, 0) as NOT_NULL,"
        "       f.RDB$FIELD_TYPE as FIELD_TYPE, coalesce(f.RDB$FIELD_SUB_TYPE, 0) as SUB_TYPE,"
        "       coalesce(f.RDB$CHARACTER_LENGTH, 0) as CHAR_LEN, coalesce(f.RDB$FIELD_PRECISION, 0) as PREC,"
        "       coalesce(f.RDB$FIELD_SCALE, 0) as SCALE,"
        "       coalesce(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) as DEFAULT_SOURCE"
        "  from RDB$RELATION_FIELDS rf"
        "  join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME"
        "  join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
        " where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null"
        " order by rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
    for (columns.first(); !columns.eof(); columns.next()) {
        ActualColumn column;
        column.name = columns.asString(QStringLiteral("FIELD_NAME"));
        column.type = typeName(columns.asInt(QStringLiteral("FIELD_TYPE")), columns.asInt(QStringLiteral("SUB_TYPE")),
                               columns.asInt(QStringLiteral("CHAR_LEN")), columns.asInt(QStringLiteral("PREC")),
                               columns.asInt(QStringLiteral("SCALE")), columns.asString(QStringLiteral("DOMAIN_NAME")));
        column.notNull = columns.asInt(QStringLiteral("NOT_NULL")) != 0;
        // Brought to the form of the expected text, so that line breaks, runs of blanks and
        // capitals in the script make no difference.
        column.defaultSource = columns.asString(QStringLiteral("DEFAULT_SOURCE")).simplified().toLower();
        schema.tables[columns.asString(QStringLiteral("TABLE_NAME"))].push_back(column);
    }
    // Keyed by the name of the constraint, which the definition gives. The columns belong to the
    // index behind the constraint, which may have another name, so the segments are joined by
    // RDB$INDEX_NAME.
    schema.primaryKeys = readIndexes(tx, QStringLiteral(
        "select trim(c.RDB$CONSTRAINT_NAME) as NAME, trim(c.RDB$RELATION_NAME) as TABLE_NAME,"
        "       trim(s.RDB$FIELD_NAME) as FIELD_NAME"
        "  from RDB$RELATION_CONSTRAINTS c"
        "  join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME"
        " where c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
        " order by c.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION"));
    // All indexes not marked as the system's own, whatever they are for. The test looks up only
    // the names of the definition, so more entries here do no harm.
    schema.indexes = readIndexes(tx, QStringLiteral(
        "select trim(i.RDB$INDEX_NAME) as NAME, trim(i.RDB$RELATION_NAME) as TABLE_NAME,"
        "       trim(s.RDB$FIELD_NAME) as FIELD_NAME"
        "  from RDB$INDICES i"
        "  join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
        " where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0"
        " order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"));
    return schema;
}

// The pointer goes into the given vector and holds only as long as that is unchanged. Null means
// that there is no such column, which is the wanted result for one marked absent. Names are
// compared with their case.
const ActualColumn* findColumn(const std::vector<ActualColumn>& columns, const QString& name)
{
    for (const ActualColumn& column : columns) {
        if (column.name == name)
            return &column;
    }
    return nullptr;
}

// Runs one statement in a transaction of its own and commits it.
void exec(fb::Connection& db, const QString& sql, const fb::Params& params = {})
{
    fb::Transaction tx(db, fb::TxParams::modify());
    fb::Scope scope(tx);
    fb::execute(tx, sql, params);
    // Reached only when the statement succeeded: an error of execute leaves the function as an
    // exception, before this commit. FlagsHoldOnlyZeroOrOne relies on that.
    scope.commit();
}

// The first row's integer of a select, in a read transaction of its own.
int selectInt(fb::Connection& db, const QString& sql, const fb::Params& params = {})
{
    fb::Transaction tx(db, fb::TxParams::view());
    tx.start();
    fb::Query query(tx, sql, params);
    // -1 stands for no row at all, so that a count of 0 and a missing row are told apart in a
    // failed comparison.
    return query.isEmpty() ? -1 : query.value(0).toInt();
}

QString selectText(fb::Connection& db, const QString& sql)
{
    fb::Transaction tx(db, fb::TxParams::view());
    tx.start();
    fb::Query query(tx, sql);
    // Trimmed because char columns, such as the names in the system tables, are padded with blanks
    // to their length. Without a row the text is empty.
    return query.isEmpty() ? QString() : query.value(0).toString().trimmed();
}

// Runs the tool in this process and keeps what it wrote.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool gets its output streams as arguments, so a test reads the messages and the exit code
// without starting a process. The tests that need a real process use startTool.
ToolRun runTool(const QStringList& arguments)
{
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = dbschema::runMeetingDbTool(arguments, out, err);
    out.flush();
    err.flush();
    return run;
}

// Starts the meeting-database program with a lock folder of the engine of its own: it opens no database while this
// test has it open, and a kill inside the engine then holds up nothing of this test's.
void startTool(QProcess& tool, const QTemporaryDir& locks, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the path is passed on, so the folder must outlive the process. Both callers make it
    // before the QProcess, which is then destroyed first.
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks.path());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(MEETINGDB_PROGRAM), arguments);
}

// ---- Splitting the script ----------------------------------------------------------------------

TEST(SqlScriptSplit, FollowsTerminatorsCommentsQuotesAndCommits)
{
    using Kind = dbschema::ScriptStep::Kind;
    // Nine lines become seven steps. The second line holds two statements around a comment, and
    // the two "set term" lines only change the terminator and give no step. Semicolons in the
    // comments, in the string and, under the terminator ^, in the trigger body end nothing.
    const auto steps = dbschema::splitSqlScript(QStringLiteral(
        "-- a comment; with a terminator\n"
        "create table A (X integer); /* another; */ insert into A values (1);\n"
        "insert into A (\"GROUP\") values ('it''s; here');\n"
        "commit;\n"
        "set term ^ ;\n"
        "create trigger T for A after insert as begin post_event 'E'; end^\n"
        "set term ; ^\n"
        "COMMIT WORK;\n"
        "select 1 from RDB$DATABASE;\n"));
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].sql, QStringLiteral("create table A (X integer)"));
    EXPECT_EQ(steps[1].sql, QStringLiteral("insert into A values (1)"));
    // The statement is kept as written: the quoted identifier and the doubled quote are not
    // unpacked, since the engine reads them itself.
    EXPECT_EQ(steps[2].sql, QStringLiteral("insert into A (\"GROUP\") values ('it''s; here')"));
    EXPECT_EQ(steps[3].kind, Kind::Commit);
    // The terminator ^ is gone and the semicolon after the event is still there.
    EXPECT_EQ(steps[4].sql, QStringLiteral("create trigger T for A after insert as begin post_event 'E'; end"));
    EXPECT_EQ(steps[5].kind, Kind::Commit);
    EXPECT_EQ(steps[6].sql, QStringLiteral("select 1 from RDB$DATABASE"));
}

TEST(SqlScriptSplit, RefusesAScriptThatEndsInsideSomething)
{
    // Three of the four do contain a semicolon, but inside the open string, comment or identifier,
    // where it ends no statement. The first has none. Each script therefore breaks off in
    // mid-statement and has to be refused, not run in part.
    const char* const cases[] = {
        "create table A (X integer)",           // no terminator
        "insert into A values ('open;",         // open string
        "select 1 from RDB$DATABASE /* open;",  // open comment
        "select \"open from A;",                // open identifier
    };
    for (const char* script : cases) {
        SCOPED_TRACE(script);
        EXPECT_THROW(dbschema::splitSqlScript(QString::fromLatin1(script)), fb::Error);
    }
}

TEST(SqlScriptSplit, TheStoredScriptSplitsIntoDdlThenFixedRows)
{
    // The script comes from the program itself, so the counts below have to follow whenever a
    // table or a commit is added there.
    const auto steps = dbschema::splitSqlScript(dbschema::meetingSchemaScript());
    int creates = 0;
    int commits = 0;
    for (const auto& step : steps) {
        if (step.kind == dbschema::ScriptStep::Kind::Commit)
            ++commits;
        else if (step.sql.startsWith(QStringLiteral("create table"), Qt::CaseInsensitive))
            ++creates;
        // A comment left in a statement would show here. This holds as long as no string in the
        // script contains two dashes.
        EXPECT_FALSE(step.sql.contains(QStringLiteral("--")));
    }
    EXPECT_EQ(creates, 117);
    // Two commits, the last of them at the very end, so no statement follows the final commit.
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(steps.back().kind, dbschema::ScriptStep::Kind::Commit);
}

// ---- A database made from nothing ----------------------------------------------------------------

// One database made by the tool for the read-only checks.
class CreatedSchema : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so that all of them share one creation. A
    // failure is not reported here: the result is kept in s_created, and SetUp checks it for each
    // test.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_path = s_dir->filePath(QStringLiteral("meeting.fdb"));
        s_created = runTool({QStringLiteral("create"), s_path});
    }

    // Destroying the QTemporaryDir removes the folder with the database. It happens here, after
    // the last test, and not at the end of the program with the other statics.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override
    {
        // When the tool failed, each test stops here with the tool's own message, and none tries
        // to open a database that is not there.
        ASSERT_EQ(s_created.exitCode, dbschema::ToolOk) << s_created.err.toStdString();
        m_db.open(s_path, QStringLiteral("SYSDBA"), {});
    }

    // Shared by the tests of the suite, which may run in any order. A test that writes rows
    // therefore deletes them again before it ends.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_path;
    static ToolRun s_created;
    fb::Connection m_db;
};

std::unique_ptr<QTemporaryDir> CreatedSchema::s_dir;
QString CreatedSchema::s_path;
ToolRun CreatedSchema::s_created;

TEST_F(CreatedSchema, TheToolReportsTheNewDatabase)
{
    EXPECT_EQ(s_created.out, QStringLiteral("Created the meeting database %1 at schema version 2.857.\n").arg(s_path));
    EXPECT_TRUE(s_created.err.isEmpty());
    EXPECT_EQ(selectText(m_db, QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")),
              QStringLiteral("WIN1252"));
}

TEST_F(CreatedSchema, TablesAndColumnsAreThoseOfTheDefinition)
{
    const ExpectedSchema expected = parseExpectedSchema();
    const ActualSchema actual = readSchema(m_db);
    // Guards the parser and the definition: a table line that is lost or a name misspelt on one of
    // several lines changes the count before the database is compared at all.
    ASSERT_EQ(expected.tables.size(), 117u);

    // The names alone are compared first, as sets, so one failure shows every missing and every
    // surplus table at once.
    std::set<QString> expectedNames;
    for (const auto& [name, table] : expected.tables)
        expectedNames.insert(name);
    std::set<QString> actualNames;
    for (const auto& [name, columns] : actual.tables)
        actualNames.insert(name);
    EXPECT_EQ(actualNames, expectedNames);

    for (const auto& [name, table] : expected.tables) {
        SCOPED_TRACE(name.toStdString());
        const auto found = actual.tables.find(name);
        if (found == actual.tables.end())
            continue;  // reported above
        const std::vector<ActualColumn>& columns = found->second;
        // The order is checked only for starred tables, and as one text with commas, so that a
        // column too many, missing or misplaced shows in a single line.
        if (!table.exactOrder.isEmpty()) {
            QStringList actualOrder;
            for (const ActualColumn& column : columns)
                actualOrder << column.name;
            EXPECT_EQ(actualOrder.join(u',').toStdString(), table.exactOrder.join(u',').toStdString());
        }
        for (const ExpectedColumn& column : table.columns) {
            SCOPED_TRACE(column.name.toStdString());
            const ActualColumn* actualColumn = findColumn(columns, column.name);
            // A dropped column is done after this check; going on would run into the demand below
            // that the column exists.
            if (column.absent) {
                EXPECT_EQ(actualColumn, nullptr) << "dropped column still there";
                continue;
            }
            // ASSERT and not EXPECT, because the pointer is used from here on. It ends the whole
            // test, so tables later in the map are not checked after a missing column.
            ASSERT_NE(actualColumn, nullptr) << "column missing";
            // A column that the definition names without a type, such as VERSION in
            // DATABASE_VERSION, is checked for its existence only.
            if (!column.type.isEmpty()) {
                EXPECT_EQ(actualColumn->type.toStdString(), column.type.toStdString());
            }
            // One-way: a column that is not null in the database and not marked so in the
            // definition passes.
            if (column.notNull) {
                EXPECT_TRUE(actualColumn->notNull);
            }
            if (!column.defaultValue.isEmpty()) {
                // The parser has cut off the word default, and the database keeps it in the
                // source, so it is put back: 1 is compared as "default 1".
                EXPECT_EQ(actualColumn->defaultSource.toStdString(), "default " + column.defaultValue.toStdString());
            }
        }
    }
}

TEST_F(CreatedSchema, NamedKeysAndIndexesCoverTheirColumns)
{
    const ExpectedSchema expected = parseExpectedSchema();
    const ActualSchema actual = readSchema(m_db);
    // The counts make sure that no pk or index line was taken for a table or lost in the parsing.
    // What the database has beyond the definition is not reported by the loops below.
    EXPECT_EQ(expected.primaryKeys.size(), 59u);
    EXPECT_EQ(expected.indexes.size(), 51u);
    for (const ExpectedKey& key : expected.primaryKeys) {
        SCOPED_TRACE(key.name.toStdString());
        const auto found = actual.primaryKeys.find(key.name);
        ASSERT_NE(found, actual.primaryKeys.end()) << "primary key missing";
        EXPECT_EQ(found->second.table, key.table);
        // List against list, so the order of the columns counts: an index on (MEETINGNO, LEAGUE)
        // is not one on (LEAGUE, MEETINGNO).
        EXPECT_EQ(found->second.columns, key.columns);
    }
    for (const ExpectedKey& index : expected.indexes) {
        SCOPED_TRACE(index.name.toStdString());
        const auto found = actual.indexes.find(index.name);
        ASSERT_NE(found, actual.indexes.end()) << "index missing";
        EXPECT_EQ(found->second.table, index.table);
        EXPECT_EQ(found->second.columns, index.columns);
    }
}

TEST_F(CreatedSchema, RecordsItsVersionInOneRow)
{
    // The count comes first because selectText reads the first row only and would not notice a
    // second.
    EXPECT_EQ(selectInt(m_db, QStringLiteral("select count(*) from DATABASE_VERSION")), 1);
    EXPECT_EQ(selectText(m_db, QStringLiteral("select VERSION from DATABASE_VERSION")), QStringLiteral("2.857"));
    // The constant in the code and the row in the database have to move together when the version
    // changes.
    EXPECT_STREQ(dbschema::kSchemaVersion, "2.857");
}

TEST_F(CreatedSchema, TheKeySourceYieldsAFreshNumberAtEverySelect)
{
    const QString sql = QStringLiteral("select NEXT_NO from GEN_NEXT_GLOBAL_NO");
    std::set<int> seen;
    // Starts at 0, so the first number has to be greater than 0 as well.
    int previous = 0;
    {
        // Several selects in one transaction, then in others, and one in a transaction rolled back.
        fb::Transaction tx(m_db, fb::TxParams::view());
        // A read transaction is enough to draw a number, and each of the three selects in it has
        // to get a new one, although the transaction itself changes no row.
        tx.start();
        for (int i = 0; i < 3; ++i) {
            fb::Query query(tx, sql);
            ASSERT_EQ(query.recordCount(), 1);
            const int next = query.asInt(QStringLiteral("NEXT_NO"));
            EXPECT_GT(next, previous);
            previous = next;
            seen.insert(next);
        }
    }
    {
        // The rollback does not give the number back. Were it handed out again, one of the selects
        // below would find it in seen, and the count of seven would not be reached.
        fb::Transaction tx(m_db, fb::TxParams::modify());
        tx.start();
        fb::Query query(tx, sql);
        seen.insert(query.asInt(QStringLiteral("NEXT_NO")));
        tx.rollback();
    }
    for (int i = 0; i < 3; ++i)
        seen.insert(selectInt(m_db, sql));
    // 3 from the first transaction, 1 from the one rolled back and 3 from the last loop; a set
    // keeps equal numbers once, so 7 means that none came twice.
    EXPECT_EQ(seen.size(), 7u);
    // A set is sorted, so its first element is the smallest; a -1 from selectInt without a row
    // would show here.
    EXPECT_GT(*seen.begin(), 0);
}

TEST_F(CreatedSchema, FlagsHoldOnlyZeroOrOne)
{
    // HAS_P_BEFORE has the type t_logical in the definition, and the database itself decides on
    // the value: 1 goes in, null goes in, 2 is refused with an error.
    const QString insert = QStringLiteral("insert into T_MANUAL_DRAW (ATHLETENO, HAS_P_BEFORE) values (:N, :FLAG)");
    exec(m_db, insert, {{QStringLiteral("N"), 1}, {QStringLiteral("FLAG"), 1}});
    exec(m_db, insert, {{QStringLiteral("N"), 2}, {QStringLiteral("FLAG"), QVariant()}});
    EXPECT_THROW(exec(m_db, insert, {{QStringLiteral("N"), 3}, {QStringLiteral("FLAG"), 2}}), fb::Error);
    // Removes rows 1 and 2; the third was not stored. The database is shared with the other tests
    // of the suite.
    exec(m_db, QStringLiteral("delete from T_MANUAL_DRAW"));
}

TEST_F(CreatedSchema, ReservedWordsAreUsableAsQuotedColumns)
{
    // GROUP is a keyword of SQL and a column name of the definition. Without the double quotes the
    // statement would not parse; with them the name is taken with its case, so it must be in
    // capitals.
    exec(m_db, QStringLiteral("insert into T_TEX (TEX_SET, \"GROUP\", CLASS) values (1, 'SHD', 'T11')"));
    EXPECT_EQ(selectText(m_db, QStringLiteral("select \"GROUP\" from T_TEX where TEX_SET = 1")), QStringLiteral("SHD"));
    exec(m_db, QStringLiteral("delete from T_TEX"));
    // DEFAULT is the second such name. The count also says that exactly one score set is marked as
    // the default.
    EXPECT_EQ(selectInt(m_db, QStringLiteral("select count(*) from SCORESET where \"DEFAULT\" = 1")), 1);
}

TEST_F(CreatedSchema, HoldsTheFixedRows)
{
    // list() joins the rows of the inner select, which orders them, so a single text shows the
    // content and the order. Descending order puts M before F.
    EXPECT_EQ(selectText(m_db, QStringLiteral("select list(GENDER, ',') from (select GENDER from T_GENDERS order by GENDER desc)")),
              QStringLiteral("M,F"));
    EXPECT_EQ(selectText(m_db, QStringLiteral("select list(PLACE, ',') from (select PLACE from T_EDIT_MEDAL_TAKEN order by PLACE)")),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(selectText(m_db, QStringLiteral("select NAME from SERIES where SERIESNO = 1")), QStringLiteral("SOUTH AFRICA"));
    EXPECT_EQ(selectText(m_db, QStringLiteral("select list(SCORESETNO, ',') from (select SCORESETNO from SCORESET"
                                              " where PUBLISHED = 1 order by SCORESETNO)")),
              QStringLiteral("7,13,15,16,17"));
    EXPECT_EQ(selectText(m_db, QStringLiteral("select DESCRIPTION from SCORESET where \"DEFAULT\" = 1")),
              QStringLiteral("ASA 2007"));
}

TEST_F(CreatedSchema, EventTriggersExistForAllButRaceDone)
{
    // The name and the table come as parameters and are trimmed in the where clause, as the system
    // tables pad them. Type 2 is Firebird's code for after insert, and an inactive trigger does
    // not count.
    const QString sql = QStringLiteral(
        "select count(*) from RDB$TRIGGERS where trim(RDB$TRIGGER_NAME) = :NAME"
        "   and trim(RDB$RELATION_NAME) = :TABLE_NAME and RDB$TRIGGER_TYPE = 2 and RDB$TRIGGER_INACTIVE = 0");
    for (const char* event : {"RESLT_RELESD", "DRAW_RELESD", "CLRM_STATUS", "CLRM_DRAWN", "TMTC_LOADED"}) {
        SCOPED_TRACE(event);
        // Both names are made from the event: DRAW_RELESD gives the trigger TRIGGER_DRAW_RELESD on
        // the table T_TRGR_DRAW_RELESD.
        EXPECT_EQ(selectInt(m_db, sql, {{QStringLiteral("NAME"), QStringLiteral("TRIGGER_") + QLatin1String(event)},
                                        {QStringLiteral("TABLE_NAME"), QStringLiteral("T_TRGR_") + QLatin1String(event)}}),
                  1);
    }
    // Here the name is compared without trim: SQL ignores the padding blanks when it compares char
    // values.
    EXPECT_EQ(selectInt(m_db, QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = 'T_TRGR_RACE_DONE'")),
              0);
    // Five in all, so there is no user trigger besides those of the loop.
    EXPECT_EQ(selectInt(m_db, QStringLiteral("select count(*) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")), 5);
}

TEST_F(CreatedSchema, ASignalTableInsertPostsItsEventOnCommit)
{
    fb::Events events(m_db);
    // Both names are registered, so a RACE_DONE event would arrive if one were posted; without it
    // the test could not tell a missing event from one nobody listens to.
    events.setNames({QStringLiteral("TMTC_LOADED"), QStringLiteral("RACE_DONE")});
    events.start();
    QStringList received;
    QObject::connect(&events, &fb::Events::eventAlert, [&received](const QString& name, int count) {
        // An alert with a count of 0 reports no posting and is left out.
        if (count > 0)
            received << name;
    });

    // RACE_DONE has its table but no trigger: its insert, committed first, posts nothing.
    exec(m_db, QStringLiteral("insert into T_TRGR_RACE_DONE (DUMMYNO, MEETINGNO) values (1, 1)"));
    // exec commits, and the engine delivers an event only at the commit; a transaction left open
    // would post nothing.
    exec(m_db, QStringLiteral("insert into T_TRGR_TMTC_LOADED (DUMMYNO, MEETINGNO) values (1, 1)"));
    // qWaitFor runs the event loop while it waits, so the signal can reach the lambda. It returns
    // as soon as the name is there, after a minute at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.contains(QStringLiteral("TMTC_LOADED")); }, 60000));
    events.stop();
    // The exact list: one TMTC_LOADED and nothing else, in particular no RACE_DONE.
    EXPECT_EQ(received, QStringList{QStringLiteral("TMTC_LOADED")});
    exec(m_db, QStringLiteral("delete from T_TRGR_RACE_DONE"));
    exec(m_db, QStringLiteral("delete from T_TRGR_TMTC_LOADED"));
}

// ---- The demo meeting ----------------------------------------------------------------------------

class DemoMeeting : public ::testing::Test {
protected:
    // Like CreatedSchema, but the tool adds the demo meeting in the same run. The tests of this
    // suite change no rows, so they need no clean-up.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_path = s_dir->filePath(QStringLiteral("demo.fdb"));
        s_created = runTool({QStringLiteral("create"), s_path, QStringLiteral("--demo")});
    }

    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_created.exitCode, dbschema::ToolOk) << s_created.err.toStdString();
        m_db.open(s_path, QStringLiteral("SYSDBA"), {});
        // The key of the meeting is handed out by the key source and not known beforehand. The
        // database holds one meeting, so the highest number is its number.
        m_meetingNo = selectInt(m_db, QStringLiteral("select max(MEETINGNO) from MEETING"));
    }

    // Counts what the tail selects, with :M bound to the meeting: "from TEAM where MEETINGNO = :M"
    // becomes "select count(*) from TEAM where MEETINGNO = :M". The tails name the meeting by :M,
    // and a count of 0 serves as "no row breaks the rule".
    int count(const QString& sqlTail)
    {
        return selectInt(m_db, QStringLiteral("select count(*) ") + sqlTail, {{QStringLiteral("M"), m_meetingNo}});
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_path;
    static ToolRun s_created;
    fb::Connection m_db;
    int m_meetingNo = 0;
};

std::unique_ptr<QTemporaryDir> DemoMeeting::s_dir;
QString DemoMeeting::s_path;
ToolRun DemoMeeting::s_created;

TEST_F(DemoMeeting, TheMeetingRowCarriesItsSettings)
{
    // The numbers in the message are those the tool reports; the next test counts the rows in the
    // tables and expects the same ones.
    EXPECT_TRUE(s_created.out.contains(QStringLiteral("Added the demo meeting \"Spring Games\" (meeting number %1): "
                                                      "3 teams, 14 athletes, 4 events, 6 program rows, "
                                                      "8 heat starters, 22 entries.")
                                           .arg(m_meetingNo)))
        << s_created.out.toStdString();
    fb::Transaction tx(m_db, fb::TxParams::view());
    tx.start();
    fb::Query meeting(tx, QStringLiteral("select * from MEETING"));
    ASSERT_EQ(meeting.recordCount(), 1);
    EXPECT_EQ(meeting.asString(QStringLiteral("DESCRIPTION")), QStringLiteral("Spring Games"));
    EXPECT_EQ(meeting.asString(QStringLiteral("VENUE")), QStringLiteral("Stadium"));
    EXPECT_EQ(meeting.asString(QStringLiteral("THEDATE")), QStringLiteral("2024/03/16"));
    // The mode this database gets from the tool without being asked for one;
    // AddsASecondDemoMeetingToAnExistingDatabase passes another through addDemoMeeting.
    EXPECT_EQ(meeting.asInt(QStringLiteral("ELEC_TIME_MODE")), 1);
    EXPECT_EQ(meeting.asInt(QStringLiteral("DAY_COUNT")), 1);
    EXPECT_EQ(meeting.asInt(QStringLiteral("TEAMSCOREBASIS")), 1);
    EXPECT_GT(meeting.asInt(QStringLiteral("OLDERSTARTAGE")), 0);
    EXPECT_EQ(meeting.asInt(QStringLiteral("SCORESETNO")), 0);
}

TEST_F(DemoMeeting, EveryRowBelongsToTheMeetingAndPointsAtRowsThatExist)
{
    const QString m = QStringLiteral(" = :M");
    // The counts by meeting number also show that the rows carry it: a row stored without it would
    // be missing from its sum.
    EXPECT_EQ(count(QStringLiteral("from TEAM where MEETINGNO") + m), 3);
    EXPECT_EQ(count(QStringLiteral("from ATHLETE where MEETINGNO") + m), 14);
    EXPECT_EQ(count(QStringLiteral("from MYEVENT where MEETINGNO") + m), 4);
    EXPECT_EQ(count(QStringLiteral("from PROGRAM where MEETINGNO") + m), 6);
    EXPECT_EQ(count(QStringLiteral("from HEATPART where MEETINGNO") + m), 8);
    EXPECT_EQ(count(QStringLiteral("from PARTICIPATE where MEETINGNO") + m), 22);
    EXPECT_EQ(count(QStringLiteral("from PLACEPOINT where MEETINGNO") + m), 3);
    // Nothing dangles.
    EXPECT_EQ(count(QStringLiteral("from ATHLETE a where not exists (select 1 from TEAM t where t.TEAMNO = a.TEAMNO"
                                   " and t.MEETINGNO = a.MEETINGNO) and a.MEETINGNO = :M")), 0);
    EXPECT_EQ(count(QStringLiteral("from PROGRAM p where not exists (select 1 from MYEVENT e where e.EVENTNO = p.EVENTNO"
                                   " and e.MEETINGNO = p.MEETINGNO) and p.MEETINGNO = :M")), 0);
    // A heat is named by event, round and heat number together; a starter whose three values fit
    // no program row would be counted.
    EXPECT_EQ(count(QStringLiteral("from HEATPART h where not exists (select 1 from PROGRAM p where p.EVENTNO = h.EVENTNO"
                                   " and p.ROUND = h.ROUND and p.HEATNO = h.HEATNO) and h.MEETINGNO = :M")), 0);
    // Entries hang on the final, which stands in PROGRAM as round F with heat number 0, so every
    // event that has entries needs such a row.
    EXPECT_EQ(count(QStringLiteral("from PARTICIPATE x where not exists (select 1 from PROGRAM p where p.EVENTNO = x.EVENTNO"
                                   " and p.ROUND = 'F' and p.HEATNO = 0) and x.MEETINGNO = :M")), 0);
    EXPECT_EQ(count(QStringLiteral("from PARTICIPATE x where not exists (select 1 from ATHLETE a where a.ATHLETENO = x.ATHLETENO"
                                   " and a.MEETINGNO = x.MEETINGNO) and x.MEETINGNO = :M")), 0);
    // A heat starter is entered in the event; athletes run in events of their gender and age.
    EXPECT_EQ(count(QStringLiteral("from HEATPART h where not exists (select 1 from PARTICIPATE x where x.EVENTNO = h.EVENTNO"
                                   " and x.ATHLETENO = h.ATHLETENO) and h.MEETINGNO = :M")), 0);
    // The demo events with entries are for age 19, so an entry in an event of another age is
    // counted, as is an athlete whose gender differs from the event's.
    EXPECT_EQ(count(QStringLiteral("from PARTICIPATE x join ATHLETE a on a.ATHLETENO = x.ATHLETENO"
                                   " join MYEVENT e on e.EVENTNO = x.EVENTNO"
                                   " where (a.GENDER <> e.C_GENDER or e.C_AGE <> '19') and x.MEETINGNO = :M")), 0);
}

TEST_F(DemoMeeting, KeysComeFromTheKeySourceAndNeverRepeat)
{
    // union all keeps equal numbers, so this is the count of all keys; a plain union would drop
    // the repeats that the test looks for.
    const int allKeys = selectInt(m_db, QStringLiteral(
        "select count(*) from (select MEETINGNO as K from MEETING union all select TEAMNO from TEAM"
        " union all select ATHLETENO from ATHLETE union all select EVENTNO from MYEVENT"
        " union all select PROGRAMNO from PROGRAM union all select HEATPARTNO from HEATPART"
        " union all select PARTNO from PARTICIPATE union all select PLACEPOINTNO from PLACEPOINT)"));
    // Distinct over the eight tables together, not within each: the number of a team must not come
    // back as that of an athlete.
    const int distinctKeys = selectInt(m_db, QStringLiteral(
        "select count(distinct K) from (select MEETINGNO as K from MEETING union all select TEAMNO from TEAM"
        " union all select ATHLETENO from ATHLETE union all select EVENTNO from MYEVENT"
        " union all select PROGRAMNO from PROGRAM union all select HEATPARTNO from HEATPART"
        " union all select PARTNO from PARTICIPATE union all select PLACEPOINTNO from PLACEPOINT)"));
    // 61 keys: one meeting, 3 teams, 14 athletes, 4 events, 6 program rows, 8 heat starters, 22
    // entries and 3 place points.
    EXPECT_EQ(allKeys, 1 + 3 + 14 + 4 + 6 + 8 + 22 + 3);
    EXPECT_EQ(distinctKeys, allKeys);
    // The source has to be past the keys in use, or the next row made would take one of them
    // again.
    EXPECT_GT(selectInt(m_db, QStringLiteral("select NEXT_NO from GEN_NEXT_GLOBAL_NO")),
              selectInt(m_db, QStringLiteral("select max(PARTNO) from PARTICIPATE")));
}

TEST_F(DemoMeeting, HeatsAndFinalsHaveStartersInDistinctLanes)
{
    // Groups by the four selected columns, event, round, heat and lane. A group of more than one
    // row is two starters in one lane, and the outer select counts such groups.
    EXPECT_EQ(count(QStringLiteral("from (select EVENTNO, ROUND, HEATNO, LANE from HEATPART where MEETINGNO = :M"
                                   " group by 1, 2, 3, 4 having count(*) > 1)")), 0);
    EXPECT_EQ(count(QStringLiteral("from (select EVENTNO, LANE from PARTICIPATE where MEETINGNO = :M"
                                   " group by 1, 2 having count(*) > 1)")), 0);
    EXPECT_EQ(count(QStringLiteral("from HEATPART where LANE <= 0 and MEETINGNO = :M")), 0);

    // The 100 m has two heats of round A (one round of two heats, then the final).
    fb::Transaction tx(m_db, fb::TxParams::view());
    tx.start();
    // One row per heat of the 100 m, with its starters counted by a subselect on event, round and
    // heat number. An inner join instead would lose the final, which has no starters in HEATPART.
    fb::Query rows(tx, QStringLiteral(
        "select p.SEQ, p.ROUND, p.HEATNO, e.ITEMCODE, e.HEATFORMAT,"
        "       (select count(*) from HEATPART h where h.EVENTNO = p.EVENTNO and h.ROUND = p.ROUND"
        "          and h.HEATNO = p.HEATNO and h.LANE > 0) as STARTERS"
        "  from PROGRAM p join MYEVENT e on e.EVENTNO = p.EVENTNO"
        " where e.ITEMCODE = 'SHD____100M19' and p.MEETINGNO = :M order by p.SEQ, p.ROUND, p.HEATNO"),
        {{QStringLiteral("M"), m_meetingNo}});
    ASSERT_EQ(rows.recordCount(), 3);
    QStringList seen;
    for (rows.first(); !rows.eof(); rows.next()) {
        seen << QStringLiteral("%1 %2%3 %4").arg(rows.asInt(QStringLiteral("SEQ")))
                    .arg(rows.asString(QStringLiteral("ROUND")))
                    .arg(rows.asInt(QStringLiteral("HEATNO")))
                    .arg(rows.asInt(QStringLiteral("STARTERS")));
        EXPECT_EQ(rows.asString(QStringLiteral("HEATFORMAT")), QStringLiteral("2"));
    }
    // "1 A1 4" reads: sequence 1, round A, heat 1, four starters. The two heats share a sequence
    // number and hold the eight heat starters of the demo; the final has sequence 5 and heat 0,
    // and its athletes stand in PARTICIPATE, not in HEATPART.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1 A1 4"), QStringLiteral("1 A2 4"), QStringLiteral("5 F0 0")}));
}

TEST_F(DemoMeeting, TheTrackProgramListsTrackRowsOnlyInSequenceOrder)
{
    // The select the timing exchange builds its schedule on.
    fb::Transaction tx(m_db, fb::TxParams::view());
    tx.start();
    // The events must be selected, and codes that begin with JMP or THR are left out, as is the
    // final of an event whose FINAL_NOT_RUN is 1. The order is by sequence, then round, then heat.
    fb::Query rows(tx, QStringLiteral(
        " select p.PROGRAMNO, p.EVENTNO, p.DAY_SEQ, p.SEQ, p.ROUND, p.HEATNO, p.THETIME,"
        "          p.PLACEDCOUNT, p.C_EDROORDER, e.ITEMCODE,"
        "          e.N_ATHLON, e.FINAL_NOT_RUN"
        "   from MYEVENT e, PROGRAM p"
        "  where (e.MEETINGNO = :M)"
        "    and (e.SELECTED = 'X')"
        "    and (not (e.ITEMCODE like 'JMP%'))"
        "    and (not (e.ITEMCODE like 'THR%'))"
        "    and (e.EVENTNO = p.EVENTNO )"
        "    and (not ((p.ROUND='F')and(e.FINAL_NOT_RUN=1)))"
        "  order by p.SEQ,p.ROUND,p.HEATNO"),
        {{QStringLiteral("M"), m_meetingNo}});
    QStringList seen;
    for (rows.first(); !rows.eof(); rows.next()) {
        seen << rows.asString(QStringLiteral("ITEMCODE")) + u' ' + rows.asString(QStringLiteral("ROUND"))
                    + QString::number(rows.asInt(QStringLiteral("HEATNO"))) + u' '
                    + rows.asTime(QStringLiteral("THETIME")).toString(QStringLiteral("HH:mm"));
    }
    // Five of the six program rows; the conditions keep one out. The final of the 100 m comes
    // last, although its heats come first, because the order follows the sequence number and not
    // the event.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("SHD____100M19 A1 09:00"), QStringLiteral("SHD____100M19 A2 09:05"),
                                 QStringLiteral("SHD____200F19 F0 10:00"), QStringLiteral("LOD____800M19 F0 10:30"),
                                 QStringLiteral("SHD____100M19 F0 11:00")}));
}

TEST_F(DemoMeeting, ItemCodesAgreeWithTheirCalculatedColumns)
{
    // In SHD____100M19 character 11 is the M and characters 12 and 13 are the 19, which C_GENDER
    // and C_AGE have to repeat.
    EXPECT_EQ(count(QStringLiteral("from MYEVENT where (C_GENDER <> substring(ITEMCODE from 11 for 1)"
                                   " or C_AGE <> substring(ITEMCODE from 12 for 2)) and MEETINGNO = :M")), 0);
    // PROGRAM keeps copies of the event's three calculated columns; they must agree with their
    // event.
    EXPECT_EQ(count(QStringLiteral("from PROGRAM p join MYEVENT e on e.EVENTNO = p.EVENTNO"
                                   " where (p.C_GENDER <> e.C_GENDER or p.C_AGE <> e.C_AGE"
                                   " or p.C_EDROORDER <> e.C_EDROORDER) and p.MEETINGNO = :M")), 0);
    // SHD____100M19 has 13 characters; the positions 11 to 13 used above are the end of a code
    // only at this length.
    EXPECT_EQ(count(QStringLiteral("from MYEVENT where char_length(ITEMCODE) <> 13 and MEETINGNO = :M")), 0);
}

// ---- Creating and the tool ----------------------------------------------------------------------

TEST(MeetingDbTool, RefusesAnExistingFileAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.fdb"));
    {
        // The inner block closes the file and so writes the text out before the tool looks at it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    // Both forms have to refuse before they touch the file, so the second run also meets the file
    // as it was.
    for (const QStringList& arguments : {QStringList{QStringLiteral("create"), path},
                                         QStringList{QStringLiteral("create"), path, QStringLiteral("--demo")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, dbschema::ToolRefused);
        EXPECT_EQ(run.err, QStringLiteral("meetingdb: %1 exists already; it was left as it is.\n").arg(path));
        EXPECT_TRUE(run.out.isEmpty());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database"));
    // The function under the tool refuses as well, for a caller that does not go through the
    // command line.
    EXPECT_THROW(dbschema::createMeetingDatabase(path), fb::Error);
}

TEST(MeetingDbTool, RejectsWrongCommandLines)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    // Each case breaks one rule of the command line: a command must be given and known, create
    // takes one PATH and at most the option --demo, demo takes one PATH. The first case has an
    // empty argument list. Where an argument is at fault, the message names it.
    const std::vector<Case> cases{
        {{}, QStringLiteral("no command given.")},
        {{QStringLiteral("make"), QStringLiteral("x.fdb")}, QStringLiteral("unknown command \"make\".")},
        {{QStringLiteral("create")}, QStringLiteral("no PATH given.")},
        {{QStringLiteral("create"), QStringLiteral("a.fdb"), QStringLiteral("b.fdb")},
         QStringLiteral("unexpected argument \"b.fdb\".")},
        {{QStringLiteral("create"), QStringLiteral("a.fdb"), QStringLiteral("--force")},
         QStringLiteral("unexpected argument \"--force\".")},
        {{QStringLiteral("demo")}, QStringLiteral("\"demo\" takes one PATH.")},
        {{QStringLiteral("--demo"), QStringLiteral("a.fdb"), QStringLiteral("b.fdb")},
         QStringLiteral("\"--demo\" takes one PATH.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, dbschema::ToolUsageError);
        // Only the start is compared: the message, a blank line and the word Usage. The usage text
        // behind it may change.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("meetingdb: ") + c.message + QStringLiteral("\n\nUsage: ")))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Help asked for is a success and goes to the normal output, where the usage after a mistake
    // goes to the error output.
    const ToolRun help = runTool({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, dbschema::ToolOk);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: meetingdb create PATH [--demo]")));
}

TEST(MeetingDbTool, DemoNeedsAnExistingMeetingDatabase)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.fdb"));
    const ToolRun run = runTool({QStringLiteral("demo"), missing});
    // A missing file is a refusal; the database of the wrong version further down is a database
    // error, found only after opening it.
    EXPECT_EQ(run.exitCode, dbschema::ToolRefused);
    EXPECT_EQ(run.err, QStringLiteral("meetingdb: %1 does not exist.\n").arg(missing));
    // Trying to open the path must not create a file there.
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A database of another kind is refused without a change.
    const QString other = dir.filePath(QStringLiteral("other.fdb"));
    {
        // The block ends the life of the connection before the tool opens the same file.
        fb::Connection db;
        db.create(other, QStringLiteral("SYSDBA"), {});
        // Only the version table is there, enough to be asked for the version, so that the wrong
        // number and not a missing table is what the tool reports.
        exec(db, QStringLiteral("create table DATABASE_VERSION (VERSION varchar(10))"));
        exec(db, QStringLiteral("insert into DATABASE_VERSION values ('2.700')"));
    }
    const ToolRun refused = runTool({QStringLiteral("--demo"), other});
    EXPECT_EQ(refused.exitCode, dbschema::ToolDatabaseError);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("\"2.700\", not 2.857"))) << refused.err.toStdString();
}

TEST(MeetingDbTool, AddsASecondDemoMeetingToAnExistingDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.fdb"));
    dbschema::createMeetingDatabase(path);
    fb::Connection db;
    db.open(path, QStringLiteral("SYSDBA"), {});
    // The 3 ends up in ELEC_TIME_MODE, as the select on the first meeting below shows. That select
    // is made after the tool has added its own meeting, so it proves too that the first was left
    // alone.
    const dbschema::DemoMeeting first = dbschema::addDemoMeeting(db, 3);
    // Closed for the run of the tool, which opens the database by its path, and opened again
    // afterwards to look at the result.
    db.close();
    const ToolRun run = runTool({QStringLiteral("demo"), path});
    ASSERT_EQ(run.exitCode, dbschema::ToolOk) << run.err.toStdString();

    db.open(path, QStringLiteral("SYSDBA"), {});
    EXPECT_EQ(selectInt(db, QStringLiteral("select count(*) from MEETING")), 2);
    EXPECT_EQ(selectInt(db, QStringLiteral("select ELEC_TIME_MODE from MEETING where MEETINGNO = :M"),
                        {{QStringLiteral("M"), first.meetingNo}}),
              3);
    // Both demo meetings have the same number of athletes, so the sum is twice that of the first.
    EXPECT_EQ(selectInt(db, QStringLiteral("select count(*) from ATHLETE")), 2 * first.athletes);
    // 4 is not accepted as a mode. The count after it shows that the failed call left no meeting
    // row behind.
    EXPECT_THROW(dbschema::addDemoMeeting(db, 4), fb::Error);
    EXPECT_EQ(selectInt(db, QStringLiteral("select count(*) from MEETING")), 2);
}

TEST(MeetingDbTool, AFailedCreationLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/meeting.fdb"));
    const ToolRun run = runTool({QStringLiteral("create"), path});
    // This is a database error, unlike a path with a colon, which is a usage error. The message
    // names the path and leaves the reason for the next line.
    EXPECT_EQ(run.exitCode, dbschema::ToolDatabaseError);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("meetingdb: could not create %1:\n").arg(path)));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A failure after the schema is in: neither the database nor its temporary file stays.
    const QString late = dir.filePath(QStringLiteral("late.fdb"));
    // The third argument is called with a connection once the schema is made. What it throws has
    // to come out of createMeetingDatabase as an fb::Error, after the clean-up.
    EXPECT_THROW(dbschema::createMeetingDatabase(late, {}, [](fb::Connection&) { throw fb::Error(QStringLiteral("stop")); }),
                 fb::Error);
    // The whole folder is listed, hidden entries too, so a leftover is found under whatever
    // temporary name it was made.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(MeetingDbTool, ACreationKilledHalfWayLeavesNothingUnderTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("killed.fdb"));
    // Given to the tool only, and declared before it, so the folder is still there when the
    // process is destroyed.
    const QTemporaryDir toolLocks;
    QProcess tool;
    // Killed the moment its first file appears in the folder, seconds before the schema is complete.
    ASSERT_TRUE(test::killAtItsFirstFile(tool, dir.path(), [&] {
        // Called once the folder is watched: started any earlier, the program could make its first
        // file unseen.
        startTool(tool, toolLocks, {QStringLiteral("create"), path, QStringLiteral("--demo")});
    }));
    // The first file in the folder had another name: the database gets the wanted one only when it
    // is complete.
    EXPECT_FALSE(QFileInfo::exists(path));

    // What the killed process left in the folder must not stand in the way of a new try under the
    // same name.
    const ToolRun again = runTool({QStringLiteral("create"), path, QStringLiteral("--demo")});
    ASSERT_EQ(again.exitCode, dbschema::ToolOk) << again.err.toStdString();
    fb::Connection db;
    db.open(path, QStringLiteral("SYSDBA"), {});
    EXPECT_EQ(selectInt(db, QStringLiteral("select count(*) from MEETING")), 1);
}

TEST(MeetingDbTool, TheProgramCreatesADatabaseAndRefusesToOverwriteIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cli.fdb"));
    const QTemporaryDir toolLocks;
    QProcess tool;
    startTool(tool, toolLocks, {QStringLiteral("create"), path});
    // The program itself is run here, not the function within the test, so the way from the
    // command line to the exit code is covered too. A run of more than two minutes counts as
    // failed.
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
    // Taken after the first run, to show below that the refused second run did not write to the
    // file.
    const QDateTime written = QFileInfo(path).lastModified();

    startTool(tool, toolLocks, {QStringLiteral("create"), path, QStringLiteral("--demo")});
    ASSERT_TRUE(tool.waitForFinished(120000));
    // The number that a calling script sees for the refusal; a change of it would show here.
    EXPECT_EQ(tool.exitCode(), 3);
    EXPECT_EQ(QString::fromLocal8Bit(tool.readAllStandardError()),
              QStringLiteral("meetingdb: %1 exists already; it was left as it is.\n").arg(path));
    EXPECT_EQ(QFileInfo(path).lastModified(), written);

    fb::Connection db;
    db.open(path, QStringLiteral("SYSDBA"), {});
    // 0 and not 1: the refused run had --demo, and it must not have added the meeting to the
    // database that was there.
    EXPECT_EQ(selectInt(db, QStringLiteral("select count(*) from MEETING")), 0);
}

// ---- Paths with a colon and half-made databases of killed creators -----------------------------

// The number of a process that has ended: a child made and reaped here.
qint64 endedProcess()
{
    // The child leaves by _exit, which runs none of the exit handlers it has inherited from the
    // test program. The parent waits for it, so its number is free again when the function
    // returns.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(MeetingDbToolPaths, AColonIsNeverTakenForAHostWhenTheFolderIsHere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // Relative paths are looked up in the current folder, so the test moves into an empty one. In
    // meet:2024.gdb the file would lie right there, and the colon belongs to its name.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case {
        QString path;
        QString message;
    };
    // The first three paths are a name, a name behind ./ and an absolute path, each with a colon
    // in the file name and an existing folder before it. In the fourth the folder would be
    // server:data, which is not there, and the part after the colon does not start with a slash,
    // so it is no path on a server either.
    const Case cases[] = {
        {QStringLiteral("meet:2024.gdb"),
         QStringLiteral("meet:2024.gdb is a local file whose path holds a colon (\":\"), which the database engine "
                        "reads as host:path; choose a name without a colon.")},
        {QStringLiteral("./a:b.gdb"),
         QStringLiteral("./a:b.gdb is a local file whose path holds a colon (\":\"), which the database engine "
                        "reads as host:path; choose a name without a colon.")},
        {dir.filePath(QStringLiteral("x:y.gdb")),
         dir.filePath(QStringLiteral("x:y.gdb"))
             + QStringLiteral(" is a local file whose path holds a colon (\":\"), which the database engine "
                              "reads as host:path; choose a name without a colon.")},
        {QStringLiteral("server:data/meet.gdb"),
         QStringLiteral("server:data/meet.gdb is neither a file in an existing folder nor host:/path of a database "
                        "on a server.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const QString& command : {QStringLiteral("create"), QStringLiteral("demo")}) {
            const ToolRun run = runTool({command, c.path});
            EXPECT_EQ(run.exitCode, dbschema::ToolUsageError);
            EXPECT_EQ(run.err, QStringLiteral("meetingdb: ") + c.message + u'\n');
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    // The folder is left before dir goes out of scope and removes it, and later tests get their
    // old current folder back.
    QDir::setCurrent(previous);
}

TEST(MeetingDbToolPaths, ACreateRemovesTheHalfMadeDatabasesOfKilledCreatorsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a database");
    };
    // The file name carries the number of the process that makes the database. Here it belongs to
    // a process that has ended, so nobody will finish the file, and a later create may remove it.
    const QString dead = QStringLiteral("meet.fdb.x7Kq2a-%1.part").arg(endedProcess());
    // This test's own number, of a process that is running: the file may still be written to and
    // has to stay.
    const QString running = QStringLiteral("meet.fdb.Ab3dE9-%1.part").arg(::getpid());
    // Ends in .part but holds no process number, so it is not known to be the tool's and stays.
    const QString other = QStringLiteral("notes.part");
    for (const QString& name : {dead, running, other})
        touch(name);

    // The database to be made is new.fdb and the leftovers belong to meet.fdb: a create cleans the
    // folder, not just the files of its own name.
    const ToolRun run = runTool({QStringLiteral("create"), dir.filePath(QStringLiteral("new.fdb"))});
    ASSERT_EQ(run.exitCode, dbschema::ToolOk) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(dead)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(running)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(other)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("new.fdb"))));
}

}  // namespace
