-- The meeting database at schema version 2.857: domain, key source, tables, indexes, event triggers, fixed rows.
--
-- Run statement by statement: "set term" only changes the terminator, "commit" ends a unit of work.
-- Objects and columns whose type the meeting schema does not fix carry the type chosen here, noted
-- beside them ("chosen"). Keys of the older base tables are named <TABLE>_PRIMARY.

-- Yes/no flags of the suite; 0 and 1 are the only values written.
create domain T_LOGICAL as smallint check (value in (0, 1));

-- The one key source: every select of NEXT_NO from GEN_NEXT_GLOBAL_NO yields a new number.
-- A sequence under a view (chosen): one row per select, a new value per select, never rolled back.
create sequence GEN_GLOBAL_NO;
create view GEN_NEXT_GLOBAL_NO (NEXT_NO) as
  select cast(gen_id(GEN_GLOBAL_NO, 1) as integer) from RDB$DATABASE;

-- One row: the version of the schema.
create table DATABASE_VERSION (
  VERSION  VARCHAR(10)  -- chosen: "2." and three digits
);

-- Registry of score sets.
create table SCORESET (
  DUMMYNO      INTEGER not null,   -- chosen
  SCORESETNO   INTEGER,            -- chosen
  DESCRIPTION  VARCHAR(50),        -- chosen
  PUBLISHED    SMALLINT,           -- chosen: flag
  "DEFAULT"    SMALLINT,           -- chosen: flag
  FORMULA      SMALLINT,           -- chosen: flag
  constraint SCORESET_PRIMARY primary key (DUMMYNO)
);

-- A meeting and its settings. Types of the settings columns that predate the version chain are
-- chosen: flags and small codes SMALLINT, numbers INTEGER, texts VARCHAR; the meeting date is kept
-- as the text yyyy/MM/dd.
create table MEETING (
  MEETINGNO                  INTEGER not null,
  DESCRIPTION                VARCHAR(50),
  VENUE                      VARCHAR(50),   -- chosen
  THEDATE                    VARCHAR(10),   -- chosen: yyyy/MM/dd text
  CONFIGOTHER                VARCHAR(150),
  SCORESETNO                 INTEGER,       -- chosen
  TEAMSCOREBASIS             SMALLINT,      -- chosen
  TEAMSCOREPLACES            SMALLINT,      -- chosen
  TOPATHMINPARTS             VARCHAR(100),  -- chosen: as TOP_ATH_SETTINGS.TOP_ATH_MIN_PARTS
  TOPATHRESTPARTS            SMALLINT,      -- chosen
  ATH_HAS_NUMBERS            SMALLINT,      -- chosen
  ATH_HAS_BIRTHDATE          SMALLINT,      -- chosen
  HIDE_AUTO_ATH_NUM          SMALLINT,      -- chosen
  VALIDATED                  SMALLINT,      -- chosen
  USE_DISTRIBUTION           SMALLINT,      -- chosen
  SHEETS_SHOW_ATHLETE        SMALLINT,      -- chosen
  SHEETS_SKIP_PREVIEW        SMALLINT,      -- chosen
  SHEETS_HIDE_TEAMDRAW       SMALLINT,      -- chosen
  SHEETS_SKIP_JMP_WIND       SMALLINT,      -- chosen
  SHEETS_SKIP_TRK_TIME       SMALLINT,      -- chosen
  PRINT_LANGUAGE             SMALLINT,      -- chosen
  OLDERSTARTAGE              SMALLINT,      -- chosen
  HEIGHTABOVESEA             INTEGER,       -- chosen: metres
  ELECHAND                   SMALLINT,      -- chosen: 2 hand timing, else electronic
  EXCLUDEGROUPS              VARCHAR(50),   -- chosen
  MEDALBASEDON               SMALLINT,      -- chosen
  SHAREPLACEPOINTS           SMALLINT,      -- chosen
  ATHLETESCOREEVENTS         SMALLINT,      -- chosen
  MAXPARTSPERATH             SMALLINT,      -- chosen
  DRAW_METHOD                SMALLINT,      -- chosen
  CHECKGOLD                  SMALLINT,      -- chosen
  CHECKSILVER                SMALLINT,      -- chosen
  CHECKBRONZE                SMALLINT,      -- chosen
  POINTGOLD                  INTEGER,       -- chosen: a place or a minimum score
  POINTSILVER                INTEGER,       -- chosen
  POINTBRONZE                INTEGER,       -- chosen
  AGE_DESC_TYPE              SMALLINT,      -- chosen
  HAS_N_ATHLONS              SMALLINT,      -- chosen
  SHOW_ADD_DISABLED          SMALLINT,      -- chosen
  HAS_LEAGUES                SMALLINT,      -- chosen
  IS_ASA                     SMALLINT,      -- chosen
  ELEC_TIME_MODE             SMALLINT,      -- chosen: 0 none, 1 Time-Tronics, 2 SprintTimer, 3 FinishLynx
  SHEETS_SKIP_START          T_LOGICAL,
  ROUND_SEQ_SAME             SMALLINT,
  SHEETS_SKIP_LAP            SMALLINT,
  COMP_PLACEPOINTS_HAS_SETS  SMALLINT,
  NOTES                      BLOB SUB_TYPE TEXT,  -- chosen: text blob
  XCD_TRACKS_WARN            T_LOGICAL,
  XCD_TRACKCOUNT_110M        SMALLINT,
  XCD_TRACKCOUNT_200M        SMALLINT,
  XCD_TRACKCOUNT_400M        SMALLINT,
  ASA_PRINT_SCORE            T_LOGICAL,
  RESULTS_HAS_REVISIONS      T_LOGICAL,
  DAY_COUNT                  SMALLINT,
  ATHLETESCOREBASIS          SMALLINT,
  SHEETS_SKIP_EVENT          T_LOGICAL,
  SHEETS_SKIP_STOPMARK       T_LOGICAL,
  SHOW_SPECIALISED           T_LOGICAL,
  DEFAULT_AGES               VARCHAR(70),
  DO_AGE_DEFAULTING          T_LOGICAL,
  SHOW_COMBINE               T_LOGICAL,
  COMBINED_RESULTS_IS_ONE    T_LOGICAL,
  DISQ_DEDUCT_POINTS         INTEGER,
  HAS_WIND                   SMALLINT,
  SHEET_VERTJUMP_LANDSCAPE   T_LOGICAL,
  HAS_TABLE_SCORE            T_LOGICAL,
  TOP_ATH_AGES_COUNTS        VARCHAR(15),
  HAS_BEST_BEFORES           SMALLINT,
  RCRD_TEAM_BONUS            SMALLINT,
  HAS_PERF_HIST              T_LOGICAL,
  HIST_PERF_COUNT            SMALLINT,
  HIST_TIME_COUNT            SMALLINT,
  HISTTIMES_AVG_NOT_BEST     SMALLINT,
  TWITTER_HASH_TAG           VARCHAR(50),
  TWITTER_FOLDER             VARCHAR(250),
  TWITTER_USERNAME           VARCHAR(50),
  NATHLON_SCORESET           SMALLINT,
  XCNT_TEAM_SCORE_PLACES     SMALLINT,
  USES_CALLROOM              SMALLINT,
  CALLROOM_TRGR_ALL          SMALLINT,
  HAS_CATEGORIES             INTEGER,
  RESULTS_VIEW_EXTERNAL      SMALLINT,
  CURRENT_ADD_CATEGORY       VARCHAR(6),
  PATTERN_LANE_COUNT         INTEGER,
  TOP_ATH_GENDERS_COUNT      INTEGER,
  TOP_ATH_MAX_PERFS_PER_ATH  INTEGER,
  HAS_PLACE_POINTS           T_LOGICAL,
  HIDE_POINTS_ON_EVT_RSLTS   T_LOGICAL,
  PRINT_RECS_ONE_PER_LINE    SMALLINT,
  ATH_HAS_ID_NUMBERS         SMALLINT,
  SCORE_GROUP                INTEGER,
  SCORE_GUESS                INTEGER,
  DRAW_CONST_SPCFY           SMALLINT,
  ATH_HAS_DEMOGRAPHICS       SMALLINT,
  SHEETS_SKIP_QUILLET        T_LOGICAL,
  ELEC_FOLDER                VARCHAR(20),
  MEDALS_XCLD_TEAMS          SMALLINT,
  CATEGORIES_RECSET_EACH     SMALLINT,
  T_COMMENT                  VARCHAR(200),
  HAS_MASTERS_ITEMS          SMALLINT,
  HAS_DRAW_SUMMARIES         SMALLINT,
  LONG_HEAT_ATHS_800M        SMALLINT,
  LONG_HEAT_ATHS_1500M       SMALLINT,
  LONG_HEAT_ATHS_3000M       SMALLINT,
  LONG_HEAT_ATHS_5000M       SMALLINT,
  MARBLETS_LANE_COUNT        SMALLINT,
  IS_CROSSCOUNTRY            SMALLINT,
  constraint MEETING_PRIMARY primary key (MEETINGNO)
);

-- Record-set and fail-standard rows of a meeting.
create table MEETINGSET (
  DUMMYNO        INTEGER not null,  -- chosen key
  MEETINGNO      INTEGER,
  RECORDSETNO    INTEGER,           -- chosen
  SEQ_NO         SMALLINT,
  ASA_SHEET_DSCR VARCHAR(30),
  IS_FAIL_STD    SMALLINT,
  POINTS_TO_ADD  SMALLINT,
  constraint MEETINGSET_PRIMARY primary key (DUMMYNO)
);

-- An event of a meeting.
create table MYEVENT (
  EVENTNO                INTEGER not null,
  OLDNO                  INTEGER,       -- chosen; also the start sheets' track mark
  MEETINGNO              INTEGER,       -- chosen
  ITEMCODE               VARCHAR(26),
  C_GENDER               CHAR(1),       -- chosen
  C_AGE                  CHAR(2),       -- chosen
  C_EDROORDER            CHAR(2),       -- chosen: two-letter sort code
  C_SEQ                  INTEGER,       -- chosen
  C_SELECTEDEDIT         VARCHAR(1),    -- chosen
  C_ELECHAND             SMALLINT,      -- chosen
  SELECTED               CHAR(1),       -- chosen: "X" when selected
  EXCLUDEPOINTS          CHAR(1),       -- chosen: "X" when the event earns no place points
  FINAL_NOT_RUN          T_LOGICAL,     -- chosen
  HEATFORMAT             VARCHAR(30),   -- chosen
  HEATCOUNTS             VARCHAR(15),   -- chosen
  HEATS_ARE_FINALS       SMALLINT,      -- chosen
  N_ATHLON               SMALLINT,      -- chosen
  NO_ENTRIES             SMALLINT,
  SET_TWO_COUNT          SMALLINT,
  T_DIST                 INTEGER,
  T_TRACK_ORDER          SMALLINT,
  T_HURDLE_HEIGHT        SMALLINT,
  C_DAY_SEQ              SMALLINT,
  CDCT_MAX_DIST          INTEGER,
  COMBINEDNO             INTEGER,
  C_CLASS                VARCHAR(7),
  CALLROOM_STATUS        SMALLINT,
  CATEGORY               VARCHAR(6),
  CDCT_CURRENT_PERF_SET  SMALLINT,
  T_CLASS_GROUP          SMALLINT,
  T_JNR_SNR              SMALLINT,
  T_STTN_TYPE            SMALLINT,
  T_ITEM                 VARCHAR(10),
  EXCLUDE_MEDALS         CHAR(1),
  constraint MYEVENT_PRIMARY primary key (EVENTNO)
);
create index MYEVENT_COMBINED on MYEVENT (COMBINEDNO);

-- Named event descriptions.
create table EVENTDSCR (
  EVENTDSCRNO       INTEGER not null,  -- chosen key
  MEETINGNO         INTEGER,
  EVENTNO           INTEGER,           -- chosen
  DESCRIPTION       VARCHAR(50),       -- chosen
  PREFIX_WITH_ITEM  SMALLINT default 1,
  constraint EVENTDSCR_PRIMARY primary key (EVENTDSCRNO)
);

-- A round or heat of an event at its time.
create table PROGRAM (
  PROGRAMNO              INTEGER not null,
  OLDNO                  INTEGER,       -- chosen
  MEETINGNO              INTEGER,       -- chosen
  EVENTNO                INTEGER,       -- chosen
  SEQ                    INTEGER,       -- chosen
  ROUND                  CHAR(1),       -- chosen: F final, A B C rounds of heats
  HEATNO                 INTEGER,       -- chosen: 0 for a final
  THETIME                TIME,          -- chosen
  PIT                    VARCHAR(5),    -- chosen: as every other PIT
  ELECHAND               SMALLINT,      -- chosen: 2 hand timing, else electronic
  PLACEDCOUNT            SMALLINT,      -- chosen
  RANDOMDRAW             CHAR(1),       -- chosen
  WIND_SPEED             VARCHAR(5),    -- chosen: as every other WIND_SPEED
  C_GENDER               CHAR(1),       -- chosen
  C_AGE                  CHAR(2),       -- chosen
  C_EDROORDER            CHAR(2),       -- chosen
  NOT_CALCULATED_YET     T_LOGICAL,
  RESULTS_RELEASED       T_LOGICAL,
  RESULTS_REVISION       SMALLINT,
  DRAW_RELEASED          T_LOGICAL,
  DRAW_REVISION          SMALLINT,
  T_ROUND_NUMBER         SMALLINT,
  DAY_SEQ                SMALLINT,
  T_ACTUAL_ROUND         SMALLINT,
  CDCT_CURRENT_PERF_SET  SMALLINT,
  SCHED_ROTATE_ORDER     SMALLINT,
  C_CLASS                CHAR(7),
  DID_ANNOUNCE           T_LOGICAL,
  TIME_ANNOUNCED         TIME,
  DESCRIPTION            VARCHAR(15),
  PATTERN_SEQ            INTEGER,
  T_VIS                  SMALLINT,
  DID_START              T_LOGICAL,
  TIME_STARTED           TIME,
  constraint PROGRAM_PRIMARY primary key (PROGRAMNO)
);

-- Breaks in the program.
create table PROGRAM_BREAK (
  DUMMYNO          INTEGER not null,  -- chosen key
  MEETINGNO        INTEGER,           -- chosen
  AFTER_PROGRAMNO  INTEGER,           -- chosen
  PROGRAMNO        INTEGER,
  constraint PROGRAM_BREAK_PRIMARY primary key (DUMMYNO)
);

-- A starter of a heat with lane and result.
create table HEATPART (
  HEATPARTNO       INTEGER not null,
  OLDNO            INTEGER,       -- chosen
  MEETINGNO        INTEGER,       -- chosen
  EVENTNO          INTEGER,       -- chosen
  ROUND            CHAR(1),       -- chosen
  HEATNO           INTEGER,       -- chosen
  LANE             INTEGER,       -- chosen
  ATHLETENO        INTEGER,       -- chosen
  PERFORMANCE      VARCHAR(15),   -- chosen: as every other performance text
  PLACE            INTEGER,       -- chosen
  PLACESHARECOUNT  INTEGER,       -- chosen
  DISQ_STATUS      SMALLINT,      -- chosen: result status 0..11
  E_PLACE          SMALLINT,
  T_EMPTY          SMALLINT,
  CDCT_LANE_SET_2  SMALLINT,
  CDCT_BEST_SET_1  VARCHAR(15),
  CDCT_BEST_SET_2  VARCHAR(15),
  GAI_PERF_STATUS  SMALLINT,
  GAI_WIND_STATUS  SMALLINT,
  GAI_RCRD_STATUS  SMALLINT,
  T_GAI_RANK       SMALLINT,
  T_GAI_RECORD     SMALLINT,
  WIND_SPEED       VARCHAR(5),
  DISQ_REASON      VARCHAR(60),
  MEDAL_WITH_XCLD  SMALLINT,
  THIRD_DIGIT      VARCHAR(1),
  SELECT_REASON    VARCHAR(1),
  constraint HEATPART_PRIMARY primary key (HEATPARTNO)
);
create index HEATPART_ATHLETE on HEATPART (ATHLETENO);
create index HEATPART_MEETING on HEATPART (MEETINGNO);

-- An athlete's entry in an event with the final result.
create table PARTICIPATE (
  PARTNO               INTEGER not null,
  OLDNO                INTEGER,       -- chosen
  MEETINGNO            INTEGER,       -- chosen
  EVENTNO              INTEGER,       -- chosen
  ATHLETENO            INTEGER,       -- chosen
  LANE                 INTEGER,       -- chosen
  PERFORMANCE          VARCHAR(15),   -- chosen
  PLACE                INTEGER,       -- chosen
  PLACESHARECOUNT      INTEGER,       -- chosen
  DISQ_STATUS          SMALLINT,      -- chosen
  T_LEAGUE_PLACE       SMALLINT,
  T_LEAGUE_SHARECOUNT  SMALLINT,
  FINAL_ORDER          SMALLINT,
  E_PLACE              SMALLINT,
  T_EMPTY              SMALLINT,
  CDCT_LANE_SET_2      SMALLINT,
  CDCT_BEST_SET_1      VARCHAR(15),
  CDCT_BEST_SET_2      VARCHAR(15),
  GAI_PERF_STATUS      SMALLINT,
  GAI_WIND_STATUS      SMALLINT,
  GAI_RCRD_STATUS      SMALLINT,
  T_GAI_RANK           SMALLINT,
  T_GAI_RECORD         SMALLINT,
  WIND_SPEED           VARCHAR(5),
  DID_NOT_CALL         SMALLINT,
  DISQ_REASON          VARCHAR(60),
  MEDAL_WITH_XCLD      SMALLINT,
  THIRD_DIGIT          VARCHAR(1),
  SELECT_REASON        VARCHAR(1),
  constraint PARTICIPATE_PRIMARY primary key (PARTNO)
);
create index PART_PARTNO on PARTICIPATE (PARTNO);

-- An athlete of a meeting.
create table ATHLETE (
  ATHLETENO           INTEGER not null,
  OLDNO               INTEGER,       -- chosen
  MEETINGNO           INTEGER,       -- chosen
  TEAMNO              INTEGER,       -- chosen
  SURNAME             VARCHAR(25),   -- chosen: as every other SURNAME
  FIRSTNAME           VARCHAR(25),   -- chosen
  GENDER              CHAR(1),       -- chosen
  AGE                 INTEGER,       -- chosen
  BIRTHDATE           VARCHAR(10),   -- chosen: yyyy/MM/dd text
  N_ATHLON            SMALLINT,      -- chosen
  NUMBER              VARCHAR(12),
  GAI_RACIST_ABRV     VARCHAR(6),
  GAI_SERS_ATHLTNO    INTEGER,
  T_GAI_RANK          SMALLINT,
  T_GAI_RECORD        SMALLINT,
  GAI_TEAM_ABRV       VARCHAR(6),
  DISABILITY_CLASSES  VARCHAR(17),
  LOCAL_SMDS          VARCHAR(10),
  WORLD_SMDS          VARCHAR(10),
  CATEGORY            VARCHAR(6),
  AWOL_DNS_DISQ       SMALLINT,
  ID_NUMBER           VARCHAR(15),
  constraint ATHLETE_PRIMARY primary key (ATHLETENO)
);
create index ATHLETE_TEAM on ATHLETE (TEAMNO);
create index ATHLETE_GAIATHLETE on ATHLETE (GAI_SERS_ATHLTNO);
create index ATHLETE_MEETING on ATHLETE (MEETINGNO);

-- A team of a meeting.
create table TEAM (
  TEAMNO            INTEGER not null,
  OLDNO             INTEGER,       -- chosen
  MEETINGNO         INTEGER,       -- chosen
  TEAMNAME          VARCHAR(32),
  TEAMABRV          VARCHAR(8),
  LEAGUE            SMALLINT,      -- chosen: competition number
  HASFEMALE         SMALLINT,      -- chosen: flag
  HASMALE           SMALLINT,      -- chosen: flag
  T_IMPORT_LETTERS  VARCHAR(30),
  GAI_SERS_TEAMNO   INTEGER,
  PATTERN_MALE      INTEGER,
  PATTERN_FEMALE    INTEGER,
  TEMP_LEAGUE       INTEGER,
  EXCLUDE_MEDALS    CHAR(1),
  constraint TEAM_PRIMARY primary key (TEAMNO)
);

-- A holder of a record of a record set; the C_ columns are calculated from ITEMCODE.
create table RECORD (
  RECORDNO      INTEGER not null,   -- chosen key
  OLDNO         INTEGER,            -- chosen, as TEMP_RECORD
  RECORDSETNO   INTEGER,            -- chosen, as TEMP_RECORD
  ITEMCODE      VARCHAR(26),
  HOLDERTYPENO  INTEGER,            -- chosen: 1 main holder, higher co-holders
  TEAM          VARCHAR(30),        -- chosen, as TEMP_RECORD
  SURNAME       VARCHAR(25),        -- chosen
  NAME          VARCHAR(25),        -- chosen
  THEDATE       VARCHAR(15),        -- chosen
  RECORD        VARCHAR(15),        -- chosen: performance text
  C_GENDER      CHAR(1),            -- chosen
  C_AGE         CHAR(2),            -- chosen
  C_EDROORDER   CHAR(2),            -- chosen
  C_CLASS       VARCHAR(6),
  constraint RECORD_PRIMARY primary key (RECORDNO)
);

-- Record sets.
create table RECORDSET (
  RECORDSETNO  INTEGER not null,   -- chosen key
  OLDNO        INTEGER,            -- chosen
  NAME         VARCHAR(50),        -- chosen
  ABRV         VARCHAR(10),        -- chosen
  THE_YEAR     SMALLINT,
  constraint RECORDSET_PRIMARY primary key (RECORDSETNO)
);

-- Points per place and competition.
create table PLACEPOINT (
  PLACEPOINTNO  INTEGER not null,   -- chosen key
  MEETINGNO     INTEGER,            -- chosen
  PLACE         INTEGER,            -- chosen
  POINT         NUMERIC(10,2),      -- chosen: points of an individual item
  RELAY         NUMERIC(10,2),      -- chosen: points of a relay
  LEAGUE        SMALLINT,
  constraint PLACEPOINT_PRIMARY primary key (PLACEPOINTNO)
);

-- An older timing race and its lines.
create table RACE (
  RACENO             INTEGER not null,  -- chosen key
  OLDNO              INTEGER,           -- chosen
  ELEC_USE_PLACING   SMALLINT,
  FINAL_USE_PLACING  SMALLINT,
  SOURCE             SMALLINT,
  ELEC_PHOTO_NUMBER  CHAR(10),
  ELEC_VIDEO_TIME    CHAR(10),
  constraint RACE_PRIMARY primary key (RACENO)
);
create index RACE_OLDNO on RACE (OLDNO);

create table RANK (
  RANKNO       INTEGER not null,  -- chosen key
  DISQ_STATUS  SMALLINT,
  constraint RANK_PRIMARY primary key (RANKNO)
);

-- Configuration slots and stored pictures (report logos).
create table CONFIG (
  SLOT  VARCHAR(40) not null,
  constraint CONFIG_PRIMARY primary key (SLOT)
);

create table CONFIG_BLOB (
  SLOT          VARCHAR(40),   -- chosen: "MEETING_" or "COMPANY_" and the meeting number
  THE_BLOB      BLOB,          -- chosen: binary picture
  SOME_UNIQ_ID  INTEGER
);

-- Work tables of the top-athlete and event-points team totals.
create table T_TOPATHLETE (
  DUMMYNO            INTEGER,      -- chosen
  PARTNO             INTEGER,      -- chosen
  ATHLETENO          INTEGER,      -- chosen
  EVENTNO            INTEGER,      -- chosen
  TEAMNO             INTEGER,      -- chosen
  SCORE              INTEGER,      -- chosen: points
  ITEMGROUP          VARCHAR(3),   -- chosen: SHD, MID, L_S, TRK, FLD, M, F ...
  USEDCODE           SMALLINT,     -- chosen: -4 .. 3
  RANK               SMALLINT,      -- chosen
  GENDER             CHAR(1),
  AGE                SMALLINT,
  T_AGE_RANK         SMALLINT,
  T_GROUP_RANK       SMALLINT,
  T_ALL_RANK         SMALLINT,
  PERF_RANK_FOR_ATH  SMALLINT
);
create index T_TOPATH_TEAM_GROUP on T_TOPATHLETE (TEAMNO, ITEMGROUP);

create table T_TOPATHMINPARTS (
  ITEMGROUP    VARCHAR(3),    -- chosen
  MIN_PARTS    SMALLINT,      -- chosen
  DESCRIPTION  VARCHAR(25),
  SAVE_ORDER   SMALLINT,      -- chosen
  EDIT_ORDER   SMALLINT
);

create table T_SCORETOTALS (
  LEAGUE      SMALLINT,      -- chosen
  TEAM_ABRV   VARCHAR(10),
  TEAMNO      INTEGER,       -- chosen
  GENDER      VARCHAR(6),    -- chosen: "Male" or "Female"
  AGE         INTEGER,       -- chosen
  SENIORITY   VARCHAR(6),    -- chosen: "Junior" or "Senior"
  T_OR_F      VARCHAR(5),    -- chosen: "Track" or "Field"
  POINTS      FLOAT,         -- chosen: single-precision total
  TEAM_NAME   VARCHAR(32)
);

create table T_SCORETOTALS_SUM (
  TEAMNO       INTEGER,        -- chosen
  TEAM_ABRV    VARCHAR(10),
  LEAGUE       SMALLINT,       -- chosen
  GENDER       VARCHAR(6),     -- chosen
  AGE          INTEGER,        -- chosen
  SENIORITY    VARCHAR(6),     -- chosen
  T_OR_F       VARCHAR(5),     -- chosen
  TOTAL_POINT  NUMERIC(15,2),  -- chosen: total to two decimals
  TEAM_NAME    VARCHAR(32),
  PLACE        INTEGER
);

-- Work tables of reports that predate the version chain; only the columns the schema names.
create table T_ATHLETECOUNT (
  TEAMNAME         VARCHAR(32),
  GAI_RACIST_ABRV  VARCHAR(6)
);

create table T_BEST_ATH (
  TEAM      VARCHAR(32),
  SHOWNAME  VARCHAR(55),
  TEAMNO    INTEGER
);

create table T_BEST_ATH_PART (
  ITEMCODE         VARCHAR(21),
  ITEMDSCR         VARCHAR(80),
  PLACESHARECOUNT  SMALLINT,
  PLACEPOINT       SMALLINT
);

create table T_HEATERRORS (
  ITEMCODE  VARCHAR(21)
);

create table T_PARTTEMP (
  DUMMYNO   INTEGER not null,  -- chosen
  TEAM      VARCHAR(32),
  TEAMABRV  VARCHAR(10),
  NUMBER    VARCHAR(9),
  CLASS     VARCHAR(17),
  AGE       CHAR(2),
  constraint T_PARTTEMP_PRIMARY primary key (DUMMYNO)
);

create table T_PRINTATHLETE (
  TEAM  VARCHAR(32)
);

create table T_PRINTATHLETEPART (
  ITEMCODE  VARCHAR(21)
);

create table T_PRINTSCORESUM (
  ITEMGROUP    VARCHAR(15),
  PLACEPOINTS  NUMERIC(10,2),
  ITEMTYPE     VARCHAR(30),
  C_SURNAME    VARCHAR(25),
  C_NAME       VARCHAR(25),
  C_NUMBER     VARCHAR(9),
  C_BIRTH      VARCHAR(10),
  C_ITEMSHORT  VARCHAR(30),
  C_CLASS      VARCHAR(6),
  LOCAL_SMDS   VARCHAR(10)
);

create table T_PRINTWINDSHEET (
  WIND_SPEED  VARCHAR(5)
);

create table T_PROGSUM (
  C_ITEMDESCR  VARCHAR(120),
  ROUND_ORDER  CHAR(1)
);

create table T_RECSBEATEN (
  ITEMCODE     VARCHAR(21),
  TEAMABRV     VARCHAR(10),
  HOLDERSFULL  VARCHAR(100),
  ATHLETENAME  VARCHAR(55),
  ATH_PLACE    SMALLINT
);

create table T_RECSUPDATE (
  TEAM       VARCHAR(32),
  ITEMCODE   VARCHAR(21),
  ATHLETENO  INTEGER
);

-- Tables created by the version chain, each with every column in order.

create table PROGRAM_NEWDAY (
  PROGRAM_NEWDAY_NO  INTEGER not null,
  OLDNO              INTEGER,
  PROGRAMNO          INTEGER,
  MEETINGNO          INTEGER,
  constraint PROGRAM_NEWDAY_PRIMARY primary key (PROGRAM_NEWDAY_NO)
);
create index NEWDAY_PROGRAMNO on PROGRAM_NEWDAY (MEETINGNO, PROGRAMNO);

create table RELAY_ATHLETE (
  RELAY_ATHLETE_NO  INTEGER not null,
  OLDNO             INTEGER,
  MEETINGNO         INTEGER,
  RELAYTEAMNO       INTEGER,
  EVENTNO           INTEGER,
  ATHLETENO         INTEGER,
  LEGNO             SMALLINT,
  FIRST_OR_RESERVE  CHAR(1),
  constraint RELAY_ATHLETE_PRIMARY primary key (RELAY_ATHLETE_NO)
);
create index RELAYATHLETE_TEAM on RELAY_ATHLETE (RELAYTEAMNO);
create index RELAYATHLETE_EVENT on RELAY_ATHLETE (EVENTNO);

create table STARTER_BEFORE (
  STARTER_BEFORE_NO  INTEGER not null,
  MEETINGNO          INTEGER,
  EVENTNO            INTEGER,
  ROUND              CHAR(1),
  HEATNO             INTEGER,
  LANE               INTEGER,
  ATHLETENO          INTEGER,
  TEAMNO             INTEGER,
  DISQ_STATUS        SMALLINT,
  DISQ_REASON        VARCHAR(60),
  SURNAME            VARCHAR(25),
  FIRSTNAME          VARCHAR(25),
  GENDER             CHAR(1),
  AGE                INTEGER,
  NUMBER             VARCHAR(9),
  TEAMNAME           VARCHAR(34)
);
create index STARTER_BEFORE_LANE on STARTER_BEFORE (MEETINGNO, EVENTNO, ROUND, HEATNO, LANE);

create table CATEGORY (
  DUMMY_NO     INTEGER not null,
  MEETINGNO    INTEGER not null,
  CATEGORY     VARCHAR(6) not null,
  DESCRIPTION  VARCHAR(15),
  OLDNO        INTEGER,
  RECORDSETNO  INTEGER
);
create index CATEGORY_MEET_CLASS on CATEGORY (MEETINGNO, CATEGORY);

create table COMBINED (
  COMBINEDNO  INTEGER not null,
  MEETINGNO   INTEGER,
  NAME        VARCHAR(3),
  THETIME     TIME,
  DAY_SEQ     SMALLINT,
  GROUP_TYPE  CHAR(11),
  SEQ         INTEGER,
  OLDNO       INTEGER,
  T_SEQ       INTEGER,
  PIT         VARCHAR(5),
  constraint COMBINED_PRIMARY primary key (COMBINEDNO)
);
create index COMBINED_MAIN on COMBINED (COMBINEDNO);

create table TEAM_RECSET (
  TEAMRECSETNO  INTEGER not null,
  MEETINGNO     INTEGER,
  TEAMNO        INTEGER,
  RECORDSETNO   INTEGER,
  constraint TEAM_RECSET_PRIMARY primary key (TEAMRECSETNO)
);
create index TEAM_RECSET_MEET_TEAM_RECSET on TEAM_RECSET (MEETINGNO, TEAMNO, RECORDSETNO);

create table MASTERS_RECSET (
  DUMMY_NO     INTEGER not null,
  OLDNO        INTEGER,
  MEETINGNO    INTEGER,
  RECORDSETNO  INTEGER,
  constraint MASTERS_RECSET_PRIMARY primary key (DUMMY_NO)
);
create index MASTERS_RECSETNO on MASTERS_RECSET (RECORDSETNO);

create table MEDAL_TAKEN (
  MEDAL_TAKENNO  INTEGER,
  EVENTNO        INTEGER,
  PLACE          INTEGER,
  ATHLETENO      INTEGER,
  COMMENT        VARCHAR(20),
  OLDNO          INTEGER
);
create index MEDAL_TAKEN_ATHLETE on MEDAL_TAKEN (ATHLETENO);
create index MEDAL_TAKEN_EVENT on MEDAL_TAKEN (EVENTNO);

create table TEMPLATE (
  TEMPLATENO   INTEGER not null,
  OLDNO        INTEGER,
  NAME         VARCHAR(50),
  ISSYSTEM     VARCHAR(5),
  DESCRIPTION  BLOB SUB_TYPE TEXT,  -- chosen: text blob
  YEARGROUP    VARCHAR(10),
  AGEGROUP     VARCHAR(10),
  CODE         VARCHAR(10),
  constraint TEMPLATE_PRIMARY primary key (TEMPLATENO)
);

create table TPLTITEM (
  ITEMNO                 INTEGER not null,
  OLDNO                  INTEGER,
  TEMPLATENO             INTEGER,
  ITEMCODE               VARCHAR(17),
  SEQ                    INTEGER,
  THETIME                TIME,
  PIT                    VARCHAR(5),
  N_ATHLON               SMALLINT,
  FINAL_NOT_RUN          T_LOGICAL,
  EXCLUDEPOINTS          CHAR(1),
  HEATCOUNTS             VARCHAR(15),
  HEATFORMAT             VARCHAR(30),
  SET_TWO_COUNT          SMALLINT,
  ESTIMATEDATHLETECOUNT  SMALLINT,
  DAY_SEQ                SMALLINT,
  CATEGORY               VARCHAR(6),
  constraint TPLTITEM_PRIMARY primary key (ITEMNO)
);

create table TPLTPROGRAM (
  DUMMYNO     INTEGER not null,
  OLDNO       INTEGER,
  ITEMNO      INTEGER,
  TEMPLATENO  INTEGER,
  ROUND       CHAR(1),
  HEATNO      INTEGER,
  THETIME     TIME,
  SEQ         INTEGER,
  PIT         VARCHAR(5),
  DAY_SEQ     SMALLINT,
  constraint TPLTPROGRAM_PRIMARY primary key (DUMMYNO)
);

create table TPLTCATEGORY (
  CATEGORYNO   INTEGER not null,
  OLDNO        INTEGER,
  TEMPLATENO   INTEGER,
  CATEGORY     VARCHAR(6),
  DESCRIPTION  VARCHAR(15),
  constraint TPLTCATEGORY_TEMPLATE primary key (CATEGORYNO)
);

create table SERIES (
  SERIESNO  INTEGER not null,
  OLDNO     INTEGER,
  NAME      VARCHAR(25),
  constraint SERIES_PRIMARY primary key (SERIESNO)
);

create table SERS_MEET (
  SERS_MEETNO  INTEGER not null,
  OLDNO        INTEGER,
  SERIESNO     INTEGER,
  MEETINGNO    INTEGER,
  constraint SERS_MEET_PRIMARY primary key (SERS_MEETNO)
);

create table SERS_XCLD_ATHLT (
  DUMMYNO    INTEGER not null,
  OLDNO      INTEGER,
  SERIESNO   INTEGER,
  SURNAME    VARCHAR(25),
  FIRSTNAME  VARCHAR(25),
  constraint SERS_XCLD_ATHLT_PRIMARY primary key (DUMMYNO)
);

create table NON_CRUCIAL_SPEC (
  EVENTNO          INTEGER,
  OLDNO            INTEGER,
  SPEC_GRAM_OR_MM  INTEGER,
  constraint NON_CRUCIAL_SPEC_PRIMARY primary key (EVENTNO)
);

create table EIF_RACE (
  RACENO              INTEGER not null,
  OLDNO               INTEGER,
  MEETINGNO           INTEGER,
  FILE_NAME           VARCHAR(50),
  FILE_INFO           VARCHAR(50),
  FILE_DATE_TIME      VARCHAR(22),
  FILE_SIZE           INTEGER,
  PROGRAM_PROGNO      INTEGER,
  PROGRAM_INFO        VARCHAR(50),
  ASSIGN_ATH_OR_LANE  SMALLINT,
  STATUS              SMALLINT,
  MATCH               SMALLINT,
  C_SEQ               INTEGER,
  C_HEAT              SMALLINT,
  C_DUPLICATE         SMALLINT,
  C_RUN_IN_LANES      SMALLINT,
  C_OVERWRITTEN       SMALLINT,
  constraint EIF_RACE_PRIMARY primary key (RACENO)
);
create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT);

create table EIF_RANK (
  RANKNO       INTEGER not null,
  OLDNO        INTEGER,
  RACENO       INTEGER,
  PLACE        SMALLINT,
  PERFORMANCE  VARCHAR(15),
  DISQ_STATUS  SMALLINT,
  ATH_OR_LANE  INTEGER,
  constraint EIF_RANK_PRIMARY primary key (RANKNO)
);
create index EIF_RANK_PLACE on EIF_RANK (RACENO, PLACE);
create index EIF_RANK_ATH_OR_LANE on EIF_RANK (RACENO, ATH_OR_LANE);

create table EIF_JOIN_PRGM (
  JOINPRGMNO  INTEGER not null,
  OLDNO       INTEGER,
  RACENO      INTEGER,
  PROGRAMNO   INTEGER,
  constraint EIF_JOINPRGM_PRIMARY primary key (JOINPRGMNO)
);
create index EIF_JOINPRGM_RACE on EIF_JOIN_PRGM (RACENO);
create index EIF_JOINPRGM_PROGRAM on EIF_JOIN_PRGM (PROGRAMNO);

create table EIF_JOIN_RANK (
  JOINRANKNO   INTEGER not null,
  OLDNO        INTEGER,
  RACENO       INTEGER,
  PLACE        SMALLINT,
  PROGRAMNO    INTEGER,
  ATHLETENO    INTEGER,
  DISQ_STATUS  SMALLINT,
  constraint EIF_JOIN_RANK_PRIMARY primary key (JOINRANKNO)
);
create index EIF_JOINRANK_PLACE on EIF_JOIN_RANK (RACENO, PLACE);
create index EIF_JOINRANK_ATH on EIF_JOIN_RANK (RACENO, ATHLETENO);

create table TT_RACE (
  RACENO              INTEGER not null,
  MEETINGNO           INTEGER,
  FILE_NAME           VARCHAR(50),
  EVENT_NAME          VARCHAR(50),
  WIND_SPEED          VARCHAR(5),
  ATH_COUNT           SMALLINT,
  TARGET_SEQ          SMALLINT,
  TARGET_ROUND        CHAR(1),
  TARGET_HEATNO       SMALLINT,
  TARGET_EVENTNO      INTEGER,
  TARGET_PROGRAMNO    INTEGER,
  STATUS              SMALLINT,
  OLDNO               INTEGER,
  SEQ_DSCR            VARCHAR(10),
  ASSIGN_ATH_OR_LANE  SMALLINT,
  FILE_INFO           VARCHAR(50),
  PROGRAM_INFO        VARCHAR(50),
  PROGRAM_PROGNO      INTEGER,
  MATCH               SMALLINT,
  constraint TT_RACE_PRIMARY primary key (RACENO)
);

create table T_DEBUG_MARK (
  MARK_NO      INTEGER,
  MARK_TYPE    VARCHAR(6),
  MARK_COUNT   INTEGER,
  APP_PREFIX   CHAR(4),
  APP_VERSION  CHAR(6),
  SHORT_MSG    VARCHAR(50),
  LONG_MSG     VARCHAR(200)
);
create index T_DEBUG_MARK_PARAMS on T_DEBUG_MARK (MARK_NO, MARK_TYPE, APP_PREFIX, APP_VERSION, SHORT_MSG);
create index T_DEBUG_MARK_MESG on T_DEBUG_MARK (SHORT_MSG);

create table TOP_ATH_SETTINGS (
  DUMMYNO                INTEGER not null,
  MEETINGNO              INTEGER,
  LEAGUE                 SMALLINT,
  TOP_ATH_SPLIT_GENDER   SMALLINT,
  TOP_ATH_SCORE_BASIS    SMALLINT,
  TOP_ATH_MIN_PARTS      VARCHAR(100),
  TOP_ATH_REST_PARTS     SMALLINT,
  TOP_ATH_GENDERS_PARTS  SMALLINT,
  TOP_ATH_AGES_PARTS     VARCHAR(15),
  TOP_ATH_MAX_ATH_PARTS  SMALLINT,
  TOP_ATH_VALIDATED      SMALLINT,
  OLDNO                  INTEGER,
  constraint TOP_ATH_SETTINGS_PRIMARY primary key (DUMMYNO)
);
create index TOP_ATH_SETTINGS_LEAGUE on TOP_ATH_SETTINGS (MEETINGNO, LEAGUE);

create table T_TOPATHLETE_QR (
  DUMMYNO   INTEGER,
  LEAGUE    INTEGER,
  GENDER    CHAR(1),
  PLACE     INTEGER,
  TEAMNAME  VARCHAR(34),
  SCORE     INTEGER,
  N_USED    INTEGER,
  TEAMABRV  VARCHAR(10)
);

create table T_TRGR_RESLT_RELESD (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table T_TRGR_DRAW_RELESD (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table T_TRGR_CLRM_STATUS (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table T_TRGR_CLRM_DRAWN (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table T_TRGR_RACE_DONE (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table T_TRGR_TMTC_LOADED (
  DUMMYNO    INTEGER,
  MEETINGNO  INTEGER
);

create table AWOL_QUE (
  AWOL_QUENO    INTEGER not null,
  MEETINGNO     INTEGER not null,
  DRAW_OR_CALC  CHAR(4) not null,
  DUE_TO_ATHNO  INTEGER not null,
  DONE          INTEGER not null,
  EVENTNO       INTEGER not null,
  ROUND         CHAR(1),
  HEATNO        INTEGER,
  OLDNO         INTEGER,
  constraint AWOL_QUE_PRIMARY primary key (AWOL_QUENO)
);
create index AWOL_QUE_MEETNO on AWOL_QUE (MEETINGNO);
create index AWOL_QUE_ATHNO on AWOL_QUE (DUE_TO_ATHNO);
create index AWOL_QUE_EVENTNO on AWOL_QUE (EVENTNO);

create table CDCT_CONNECT (
  CONNECTNO  INTEGER not null,
  OLDNO      INTEGER,
  STATIONNO  INTEGER,
  TOOLNO     INTEGER,
  IS_ACTIVE  SMALLINT,
  MEETINGNO  INTEGER,
  constraint CDCT_CONNECT_PRIMARY primary key (CONNECTNO)
);

create table CDCT_EMLT_WEB_MSG (
  MEETINGNO      VARCHAR(10),
  TO_OR_FROM_PC  VARCHAR(4),
  MESG_SEQ       VARCHAR(10),
  COMMS_ID       VARCHAR(12),
  MESG_TYPE      VARCHAR(20),
  MESSAGE        VARCHAR(200),
  WAS_SEEN       VARCHAR(3),
  TIME_STAMP     VARCHAR(30),
  MESSAGENO      INTEGER
);

create table CDCT_PERF_LOG (
  PERF_LOG_NO  INTEGER not null,
  OLDNO        INTEGER,
  MEETINGNO    INTEGER,
  COMMSID      VARCHAR(12),
  STATIONNO    INTEGER,
  ATHLETENO    INTEGER,
  PROGRAMNO    INTEGER,
  EVENTNO      INTEGER,
  TIME_STAMP   VARCHAR(30),
  PERFORMANCE  VARCHAR(15),
  WIND_SPEED   VARCHAR(5),
  PERF_SEQ     SMALLINT,
  DUPLICATE    SMALLINT,
  constraint CDCT_PERF_LOG_PRIMARY primary key (PERF_LOG_NO)
);

create table CDCT_STATION (
  STATIONNO          INTEGER not null,
  MEETINGNO          INTEGER,
  STATION_TYPE       CHAR(10),
  LAST_TIME          TIME,
  CURRENT_PROGRAMNO  INTEGER,
  CURRENT_ATHLETENO  INTEGER,
  COLOUR             CHAR(10),
  OLDNO              INTEGER,
  CURRENT_EVENTNO    INTEGER,
  PIT                VARCHAR(5),
  constraint STATION_PRIMARY primary key (STATIONNO)
);

create table CDCT_TOOL (
  TOOLNO     INTEGER not null,
  OLDNO      INTEGER,
  MEETINGNO  INTEGER,
  TOOL_TYPE  VARCHAR(15),
  OPERATOR   CHAR(30),
  COMMS_ID   VARCHAR(12),
  constraint CDCT_TOOL_PRIMARY primary key (TOOLNO)
);

create table GAI_RACIST (
  RACISTNO    INTEGER not null,
  OLDNO       INTEGER,
  RACISTABRV  VARCHAR(6),
  RACISTNAME  VARCHAR(32),
  constraint GAI_RACIST_PRIMARY primary key (RACISTNO)
);
create index GAI_RACIST_ABRV on GAI_RACIST (RACISTABRV);

create table GAI_SERIES (
  SERIESNO  INTEGER not null,
  OLDNO     INTEGER,
  NAME      VARCHAR(25),
  constraint GAI_SERIES_PRIMARY primary key (SERIESNO)
);

create table GAI_SERS_ATHLT (
  SERS_ATHLTNO  INTEGER not null,
  OLDNO         INTEGER,
  SERIESNO      INTEGER,
  SURNAME       VARCHAR(25),
  FIRSTNAME     VARCHAR(25),
  IS_EXCLUDED   SMALLINT,
  BIRTHDATE     VARCHAR(10),
  ID_TYPE       SMALLINT,
  ID_STATUS     SMALLINT,
  HAS_DOCS      SMALLINT,
  GENDER        CHAR(1),
  SERS_TEAMNO   INTEGER,
  RACISTNO      INTEGER,
  AGE           INTEGER,
  constraint GAI_SERS_ATHLT_PRIMARY primary key (SERS_ATHLTNO)
);
create index GAI_SERS_ATHLT_SRS_SRNM on GAI_SERS_ATHLT (SERIESNO, SURNAME);
create index GAI_SERS_ATHLT_SRS_ATH on GAI_SERS_ATHLT (SERIESNO, SERS_ATHLTNO);

create table GAI_SERS_MEET (
  SERS_MEETNO  INTEGER not null,
  OLDNO        INTEGER,
  SERIESNO     INTEGER,
  MEETINGNO    INTEGER,
  constraint GAI_SERS_MEET_PRIMARY primary key (SERS_MEETNO)
);
create index GAI_SERS_MEET_SRS_MEET on GAI_SERS_MEET (SERIESNO, MEETINGNO);

create table GAI_SERS_TEAM (
  SERS_TEAMNO    INTEGER not null,
  OLDNO          INTEGER,
  SERIESNO       INTEGER,
  TEAMABRV       VARCHAR(10),
  TEAMNAME       VARCHAR(32),
  PARENT_TEAMNO  INTEGER,
  constraint GAI_SERS_TEAM_PRIMARY primary key (SERS_TEAMNO)
);
create index GAI_SERS_TEAM_SRS_TM on GAI_SERS_TEAM (SERIESNO, SERS_TEAMNO);

create table INVITE_ATH (
  INVITE_ATHNO      INTEGER not null,
  OLDNO             INTEGER,
  MEETINGNO         INTEGER,
  SURNAME           VARCHAR(25),
  FIRSTNAME         VARCHAR(25),
  GENDER            CHAR(1),
  AGE               INTEGER,
  N_ATHLON          INTEGER,
  INFO              BLOB SUB_TYPE TEXT,  -- chosen: text blob
  TARGET_ATHLETENO  INTEGER,
  constraint INVITE_ATH_PRIMARY primary key (INVITE_ATHNO)
);

create table INVITE_PART (
  INVITE_PARTNO   INTEGER not null,
  OLDNO           INTEGER,
  INVITE_ATHNO    INTEGER,
  EVENTNO         INTEGER,
  TARGET_PARTNO   INTEGER,
  BESTPERFBEFORE  VARCHAR(15),
  constraint INVITE_PART_PRIMARY primary key (INVITE_PARTNO)
);

create table MRTN_ARVL_ATHL (
  MRTN_ARVL_ATHLNO  INTEGER not null,
  OLDNO             INTEGER,
  EVENTNO           INTEGER,
  ROUND             CHAR(1),
  HEATNO            SMALLINT,
  SEQ_NO            INTEGER,
  ATHLETENO         INTEGER,
  TEAMNO            INTEGER,
  DISQ_STATUS       SMALLINT,
  constraint MRT_ARVL_ATHL_PRIMARY primary key (MRTN_ARVL_ATHLNO)
);

create table MRTN_ARVL_TIME (
  MRTN_ARVL_TIMENO  INTEGER not null,
  OLDNO             INTEGER,
  EVENTNO           INTEGER,
  ROUND             CHAR(1),
  HEATNO            SMALLINT,
  SEQ_NO            INTEGER,
  THETIME           VARCHAR(13),
  PERFORMANCE       VARCHAR(15),
  constraint MRT_ARVL_TIME_PRIMARY primary key (MRTN_ARVL_TIMENO)
);

create table PAD_ATH (
  PAD_ATHNO    INTEGER not null,
  PAD_EVENTNO  INTEGER not null,
  ATHLETENO    INTEGER not null,
  LANE_SET1    SMALLINT not null,
  WEB_ATHNO    INTEGER not null,
  BEST_PERF    VARCHAR(15) not null,
  constraint PAD_ATH_PRIMARY primary key (PAD_ATHNO)
);
create index PAD_ATH_EVENT on PAD_ATH (PAD_EVENTNO);

create table PAD_EVENT (
  PAD_EVENTNO         INTEGER not null,
  MEETINGNO           INTEGER not null,
  EVENTNO             INTEGER not null,
  SET_TWO_COUNT       SMALLINT not null,
  WEB_EVENTNO         INTEGER not null,
  DOWNLOAD_CODE       VARCHAR(9) not null,
  DOWNLOADING_LOCKED  SMALLINT not null,
  PAD_RQST_FINISHING  SMALLINT not null,
  PC_ALLOW_FINISHING  SMALLINT not null,
  constraint PAD_EVENT_PRIMARY primary key (PAD_EVENTNO)
);
create index PAD_EVENT_DOWNLOAD_CODE on PAD_EVENT (DOWNLOAD_CODE);

create table PAD_PERF (
  PAD_PERFNO      INTEGER not null,
  WEB_ATHNO       INTEGER not null,
  EVENT_COMM_SEQ  SMALLINT not null,
  WAS_REPLACED    SMALLINT not null,
  PERF_SEQ        SMALLINT not null,
  PERF            VARCHAR(15) not null,
  WIND            VARCHAR(5) not null,
  constraint PAD_PERF_PRIMARY primary key (PAD_PERFNO)
);
create index PAD_PERF_WEBATH_COMMSEQ on PAD_PERF (WEB_ATHNO, EVENT_COMM_SEQ);
create index PAD_PERF_WEBATH_PERFSEQ on PAD_PERF (WEB_ATHNO, PERF_SEQ);

create table PERF_HIST (
  PERF_HISTNO  INTEGER not null,
  MEETINGNO    INTEGER,
  EVENTNO      INTEGER,
  ROUND        CHAR(1),
  HEATNO       INTEGER,
  ATHLETENO    INTEGER,
  PERF_SEQ     INTEGER,
  PERFORMANCE  VARCHAR(15),
  WIND_SPEED   VARCHAR(5),
  OLDNO        INTEGER,
  THETIME      TIME
);
create index PERF_HIST_MAIN on PERF_HIST (EVENTNO, ROUND, HEATNO, ATHLETENO, PERF_SEQ);

create table PERF_HIST_HGT (
  PERF_HIST_HGTNO  INTEGER not null,
  MEETINGNO        INTEGER,
  EVENTNO          INTEGER,
  ROUND            CHAR(1),
  HEATNO           INTEGER,
  HEIGHT_SEQ       INTEGER,
  HEIGHT           VARCHAR(15),
  OLDNO            INTEGER
);
create index PERF_HIST_HGT_MAIN on PERF_HIST_HGT (EVENTNO, ROUND, HEATNO, HEIGHT_SEQ);

create table SCHED_ROTATE (
  ROTATENO      INTEGER not null,
  OLDNO         INTEGER,
  STATION_TYPE  CHAR(10),
  ROTATE        SMALLINT,
  MEETINGNO     INTEGER,
  PIT           VARCHAR(5),
  constraint SCHED_ROTATE_PRIMARY primary key (ROTATENO)
);

create table SCHED_UNDO (
  SCHED_UNDO_NO   INTEGER not null,
  MEETINGNO       INTEGER,
  BATCH_SEQ       INTEGER,
  PROGRAMNO       INTEGER,
  THETIME_BEFORE  TIME,
  DAY_SEQ_BEFORE  SMALLINT,
  THETIME_AFTER   TIME,
  DAY_SEQ_AFTER   SMALLINT,
  UNDONE          SMALLINT,
  constraint SCHED_UNDO_PRIMARY primary key (SCHED_UNDO_NO)
);

create table TEMP_RECORD (
  RECORDNO      INTEGER not null,
  OLDNO         INTEGER,
  RECORDSETNO   INTEGER,
  ITEMCODE      VARCHAR(26),
  HOLDERTYPENO  INTEGER,
  TEAM          VARCHAR(30),
  SURNAME       VARCHAR(25),
  NAME          VARCHAR(25),
  THEDATE       VARCHAR(15),
  RECORD        VARCHAR(15),
  C_GENDER      CHAR(1),
  C_AGE         CHAR(2),
  C_EDROORDER   CHAR(2),
  C_CLASS       VARCHAR(6)
);

create table TMAVG_ATHLETE (
  TMAVG_ATHLETENO  INTEGER not null,
  OLDNO            INTEGER,
  TMAVG_TEAMNO     INTEGER,
  ATHLETENO        INTEGER,
  constraint TMAVG_ATHLETE_PRIMARY primary key (TMAVG_ATHLETENO)
);

create table TMAVG_EVENT (
  TMAVG_EVENTNO   INTEGER not null,
  OLDNO           INTEGER,
  MEETINGNO       INTEGER,
  EVENTNO         INTEGER,
  USE_PERF_COUNT  SMALLINT,
  constraint TMAVG_EVENT_PRIMARY primary key (TMAVG_EVENTNO)
);

create table TMAVG_TEAM (
  TMAVG_TEAMNO   INTEGER not null,
  OLDNO          INTEGER,
  TMAVG_EVENTNO  INTEGER,
  TEAMNO         INTEGER,
  NUMBER         VARCHAR(7),
  PLACE          INTEGER,
  PERFORMANCE    VARCHAR(15),
  constraint TMAVG_TEAM_PRIMARY primary key (TMAVG_TEAMNO)
);

create table T_ATH_PART (
  T_ATH_PARTNO     INTEGER not null,
  ATHLETENO        INTEGER,
  EVENTNO          INTEGER,
  N_ATHLON         INTEGER,
  DESCRIPTION      VARCHAR(50),
  ROUND            CHAR(1),
  HEATNO           SMALLINT,
  LANE             SMALLINT,
  PERFORMANCE      VARCHAR(15),
  TABLE_SCORE      SMALLINT,
  SURNAME          VARCHAR(25),
  FIRSTNAME        VARCHAR(25),
  BIRTHDATE        VARCHAR(10),
  NUMBER           VARCHAR(7),
  ATHLETE_DSCR     VARCHAR(50),
  TEAMNO           INTEGER,
  TEAMABRV         VARCHAR(10),
  TEAMNAME         VARCHAR(40),
  SEQ              SMALLINT,
  THETIME          TIME,
  EVENT_DSCR       VARCHAR(70),
  GENDER           CHAR(1),
  AGE              SMALLINT,
  GENAGE           VARCHAR(30),
  PLACE            SMALLINT,
  PLACESHARECOUNT  SMALLINT,
  ITEMGROUP        CHAR(3),
  ITEMGROUP_DSCR   VARCHAR(15),
  ITEM_SHORT       VARCHAR(50),
  constraint T_ATH_PART_PRIMARY primary key (T_ATH_PARTNO)
);

create table T_AWOL_ATH (
  T_AWOL_ATH_NO   INTEGER not null,
  ATHLETENO       INTEGER not null,
  SURNAME         VARCHAR(25),
  FIRSTNAME       VARCHAR(25),
  TEAMABRV        VARCHAR(10),
  GENDER          CHAR(1),
  AGE             SMALLINT,
  AWOL_DNS_DISQ   SMALLINT,
  FIRST_DNS_SEQ   SMALLINT,
  ITEM_COUNT      SMALLINT,
  ACTS_TOGL_AWOL  SMALLINT,
  ACTS_OIA        SMALLINT,
  ACTS_QUE_CALC   SMALLINT,
  ACTS_QUE_DRAW   SMALLINT,
  DISQS_DNS       SMALLINT,
  DISQS_DNSA      SMALLINT,
  DISQS_OIA       SMALLINT,
  TEMP_VIEW       SMALLINT,
  SQL_N_OIA       SMALLINT,
  SQL_N_QUE_CALC  SMALLINT,
  SQL_N_QUE_DRAW  SMALLINT,
  constraint T_AWOL_ATH_PRIMARY primary key (T_AWOL_ATH_NO)
);
create index T_AWOL_ATH_ATHNO on T_AWOL_ATH (ATHLETENO);

create table T_BEST_ATH_X (
  ATHLETENO       INTEGER,
  TEAM            VARCHAR(34),
  GENDER          VARCHAR(6),
  AGE             INTEGER,
  AGEGROUP        VARCHAR(7),
  TRACK_OR_FIELD  VARCHAR(1),
  ITEMGROUP       VARCHAR(3),
  SHOWNAME        VARCHAR(55),
  SCORETOTAL      INTEGER
);

create table T_CATEGORIES (
  CATEGORY  VARCHAR(6)
);

create table T_COMBINED (
  EVENTNO                INTEGER not null,
  ITEMCODE               VARCHAR(21),
  C_SEQ                  INTEGER,
  C_DAY_SEQ              SMALLINT,
  C_TIME                 TIME,
  ESTIMATEDATHLETECOUNT  INTEGER,
  COMBINEDNO             INTEGER,
  C_EDROORDER            CHAR(2),
  C_CLASS                CHAR(6),
  C_AGE                  CHAR(2),
  NAME                   CHAR(3),
  WEIGHT                 INTEGER,
  C_PIT                  VARCHAR(5),
  constraint T_COMBINED_PRIMARY primary key (EVENTNO)
);

create table T_CUM_POINTS (
  DUMMYNO      INTEGER not null,
  MAIN_SEQ     SMALLINT,
  SUB_SEQ      SMALLINT,
  DESCRIPTION  CHAR(50),
  TEAM01       VARCHAR(15),
  TEAM02       VARCHAR(15),
  TEAM03       VARCHAR(15),
  TEAM04       VARCHAR(15),
  TEAM05       VARCHAR(15),
  TEAM06       VARCHAR(15),
  TEAM07       VARCHAR(15),
  TEAM08       VARCHAR(15),
  TEAM09       VARCHAR(15),
  TEAM10       VARCHAR(15),
  TEAM11       VARCHAR(15),
  TEAM12       VARCHAR(15),
  TEAM13       VARCHAR(15),
  TEAM14       VARCHAR(15),
  TEAM15       VARCHAR(15),
  TEAM16       VARCHAR(15),
  TEAM17       VARCHAR(15),
  TEAM18       VARCHAR(15),
  TEAM19       VARCHAR(15),
  TEAM20       VARCHAR(15),
  TEAM21       VARCHAR(15),
  TEAM22       VARCHAR(15),
  TEAM23       VARCHAR(15),
  TEAM24       VARCHAR(15),
  TAG          SMALLINT,
  constraint T_CUM_POINTS_PTIMARY primary key (DUMMYNO)
);

create table T_DRAW_SUMMARY (
  ATHLETENO  INTEGER not null,
  PERF_F     VARCHAR(15),
  PERF_A     VARCHAR(15),
  PERF_B     VARCHAR(15),
  constraint T_DRAW_SUMMARY_ATH primary key (ATHLETENO)
);

create table T_DUM (
  DUMNO    INTEGER,
  DUMNAME  VARCHAR(6)
);

create table T_EDIT_MEDAL_TAKEN (
  PLACE  INTEGER
);

create table T_GAI_DEMOGRAPHICS (
  DUMMYNO     INTEGER not null,
  TEAMNAME    VARCHAR(32),
  ITEMSHORT   VARCHAR(30),
  RACISTNAME  VARCHAR(32),
  GENDER      CHAR(1),
  ATH_COUNT   SMALLINT,
  constraint T_GAI_DEMOGRAPHICS_PRIMARY primary key (DUMMYNO)
);

create table T_GAI_PERFS (
  DUMMYNO           INTEGER not null,
  OLDNO             INTEGER,
  GAI_SERS_ATHLTNO  INTEGER,
  SERS_TEAMNO       INTEGER,
  MEETINGNO         INTEGER,
  EVENTNO           INTEGER,
  SURNAME           VARCHAR(25),
  FIRSTNAME         VARCHAR(25),
  GENDER            CHAR(1),
  AGE               INTEGER,
  TEAMABRV          VARCHAR(8),
  PERFORMANCE       VARCHAR(15),
  PERFSCORE         INTEGER,
  HEIGHTABOVESEA    INTEGER,
  ELECHAND          INTEGER,
  ITEMCODE          VARCHAR(21),
  N_PERFORMANCE     FLOAT,
  RANK              SMALLINT,
  IS_BEST           T_LOGICAL,
  ATHLETENO         INTEGER,
  USE_ATHLETENO     INTEGER,
  constraint T_GAI_PERFS_PRIMARY primary key (DUMMYNO)
);

create table T_GENDERS (
  GENDER  CHAR(1)
);

create table T_LANE (
  LANE  INTEGER not null
);

create table T_MANUAL_DRAW (
  ATHLETENO       INTEGER not null,
  SURNAME         VARCHAR(25),
  FIRSTNAME       VARCHAR(25),
  NUMBER          VARCHAR(7),
  BIRTHDATE       VARCHAR(10),
  TEAMNO          INTEGER,
  TEAMABRV        VARCHAR(10),
  SELECTED        CHAR(1),
  HEAT_BEFORE     SMALLINT,
  LANE_BEFORE     SMALLINT,
  PARTNO_BEFORE   INTEGER,
  PLACE_BEFORE    INTEGER,
  PERF_BEFORE     VARCHAR(15),
  ORDER_P_BEFORE  VARCHAR(15),
  HAS_P_BEFORE    T_LOGICAL,
  THIS_HEAT       SMALLINT,
  THIS_LANE       SMALLINT,
  DID_NOT_CALL    INTEGER,
  DISQ_STATUS     SMALLINT,
  constraint T_MANUAL_DRAW_PRIMARY primary key (ATHLETENO)
);

create table T_MEDAL_COUNT (
  TEAMNO         INTEGER,
  PLACE          INTEGER,
  TEAMNAME       VARCHAR(32),
  ATHLETE_COUNT  INTEGER,
  RELAY_COUNT    INTEGER,
  MALE_COUNT     SMALLINT,
  M_RELAY_COUNT  SMALLINT,
  FEMALE_COUNT   SMALLINT,
  F_RELAY_COUNT  SMALLINT
);
create index T_MEDAL_COUNT_MAIN on T_MEDAL_COUNT (TEAMNO, PLACE);

create table T_PARTMATRIX (
  PARTMATRIXNO  INTEGER not null,
  TEAMNO        INTEGER,
  GENDER        CHAR(1),
  ITEMSUBCODE   VARCHAR(10),
  N_ATHLON      SMALLINT,
  EVENTDSCRNO   INTEGER,
  TEAMORDER     SMALLINT,
  ITEMORDER     VARCHAR(2),
  constraint T_PARTMATRIX_PRIMARY primary key (PARTMATRIXNO)
);
create index T_PARTMATRIX_TEAM_GEN_ITEM on T_PARTMATRIX (TEAMNO, GENDER, ITEMSUBCODE, N_ATHLON, EVENTDSCRNO);
create index T_PARTMATRIX_PRINT on T_PARTMATRIX (TEAMORDER, GENDER, N_ATHLON, EVENTDSCRNO, ITEMORDER);

create table T_RECORDSUM_PERTEAM (
  TEAMNO        INTEGER not null,
  RECORD_COUNT  SMALLINT,
  constraint T_RECORDSUM_TEAMNO primary key (TEAMNO)
);

create table T_SCHED_CLASH (
  DUMMYNO       INTEGER not null,
  OLDNO         INTEGER,
  ATHLETENO     INTEGER,
  PROGRAMNO_1   INTEGER,
  PROGRAMNO_2   INTEGER,
  ACTUAL_REST   FLOAT,
  DESIRED_REST  FLOAT,
  FACTOR        FLOAT,
  STATION_TYPE  VARCHAR(15),
  STATION_PIT   VARCHAR(5),
  constraint T_SCHED_CLASH_PRIMARY primary key (DUMMYNO)
);

create table T_SCHED_PART (
  DUMMYNO    INTEGER not null,
  OLDNO      INTEGER,
  PROGRAMNO  INTEGER,
  ATHLETENO  INTEGER,
  constraint T_SCHED_PART_PRIMARY primary key (DUMMYNO)
);

create table T_SCHED_PROGRAM (
  PROGRAMNO       INTEGER not null,
  OLDNO           INTEGER,
  ITEMCODE        VARCHAR(21),
  DAY_SEQ         SMALLINT,
  ATHLETE_COUNT   SMALLINT,
  TIME_START      FLOAT,
  DURATION        FLOAT,
  TIME_STOP       FLOAT,
  STATION_TYPE    VARCHAR(15),
  STATION_PIT     VARCHAR(5),
  N_ATHLON        SMALLINT,
  SET_TWO_COUNT   SMALLINT,
  TRACK_OR_FIELD  CHAR(1),
  TRACK_TYPE      VARCHAR(10),
  EVENT_ROUND     CHAR(12),
  CLASS_GROUP     SMALLINT,
  constraint T_SCHED_PROGRAM_PRIMARY primary key (PROGRAMNO)
);

create table T_SELECT_PARTS (
  PARTNO              INTEGER not null,
  EVENTNO             INTEGER,
  ATHLETENO           INTEGER,
  N_ATHLON            SMALLINT,
  ITEMCODE            VARCHAR(26),
  GENDER              CHAR(1),
  AGE                 CHAR(2),
  EDROORDER           CHAR(2),
  ATHLETE_DSCR        VARCHAR(75),
  ITEM_DSCR           VARCHAR(70),
  GENDER_AGE          VARCHAR(20),
  SELECTED            CHAR(1),
  QUALIFY             CHAR(1),
  FINAL_PLACE         SMALLINT,
  BEST_PERF           VARCHAR(15),
  BEST_SEQ_R_H        VARCHAR(10),
  PERFSCORE           SMALLINT,
  SURNAME             VARCHAR(25),
  FIRSTNAME           VARCHAR(25),
  NUMBER              VARCHAR(9),
  BIRTHDATE           VARCHAR(10),
  TEAMABRV            VARCHAR(10),
  T_PERF_PLACE        INTEGER,
  T_SCORE_X_100       INTEGER,
  DISABILITY_CLASSES  VARCHAR(17),
  constraint T_SELECT_PARTS_PRIMARY primary key (PARTNO)
);
create index T_SELECT_PARTS_NAME on T_SELECT_PARTS (SURNAME, FIRSTNAME);
create index T_SELECT_PARTS_PLACE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, FINAL_PLACE);
create index T_SELECT_PARTS_SCORE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, PERFSCORE);

create table T_SERS_PERF (
  DUMMYNO       INTEGER not null,
  OLDNO         INTEGER,
  SURNAME       VARCHAR(25),
  FIRSTNAME     VARCHAR(25),
  GENDER        CHAR(1),
  AGE           INTEGER,
  MEETINGNO     INTEGER,
  TEAMNO        INTEGER,
  ATHLETENO     INTEGER,
  EVENTNO       INTEGER,
  PERFORMANCE   VARCHAR(15),
  PERFSCORE     INTEGER,
  IS_BEST_PERF  SMALLINT,
  RANKING       INTEGER,
  constraint T_SERS_PERFS_PRIMARY primary key (DUMMYNO)
);

create table T_STATION (
  T_STATIONNO  INTEGER not null,
  ITEMGROUP    CHAR(3),
  SUBTYPE      CHAR(7),
  PIT          VARCHAR(5),
  constraint T_STATION_PRIMARY primary key (T_STATIONNO)
);
create index T_STATION_ITEM_PIT on T_STATION (ITEMGROUP, SUBTYPE, PIT);

create table T_TEX (
  TEX_SET     INTEGER,
  ITEMCODE    VARCHAR(21),
  GENDER      CHAR(1),
  AGE         CHAR(2),
  "GROUP"     CHAR(3),
  SUBTYPE     CHAR(7),
  CLASS       CHAR(6),
  NUMBER_TEX  VARCHAR(30),
  NUMBER_NUM  VARCHAR(30),
  TEXT        VARCHAR(30)
);

create table T_TEX_GROUP (
  "GROUP"  CHAR(3),
  SUBTYPE  CHAR(7),
  CLASS    CHAR(6),
  GENDER   CHAR(1),
  AGE      CHAR(2)
);

create table T_TEX_SET (
  TEX_SET  INTEGER,
  NAME     VARCHAR(100)
);

-- Database events: an insert into T_TRGR_<name> posts <name> when its transaction commits.
-- RACE_DONE keeps its signal table without a trigger.
set term ^ ;
create trigger TRIGGER_RESLT_RELESD for T_TRGR_RESLT_RELESD
after insert as begin
    post_event 'RESLT_RELESD';
end^
create trigger TRIGGER_DRAW_RELESD for T_TRGR_DRAW_RELESD
after insert as begin
    post_event 'DRAW_RELESD';
end^
create trigger TRIGGER_CLRM_STATUS for T_TRGR_CLRM_STATUS
after insert as begin
    post_event 'CLRM_STATUS';
end^
create trigger TRIGGER_CLRM_DRAWN for T_TRGR_CLRM_DRAWN
after insert as begin
    post_event 'CLRM_DRAWN';
end^
create trigger TRIGGER_TMTC_LOADED for T_TRGR_TMTC_LOADED
after insert as begin
    post_event 'TMTC_LOADED';
end^
set term ; ^

commit;

-- Fixed rows that every meeting database holds.
insert into DATABASE_VERSION (VERSION) values ('2.857');

insert into T_GENDERS (GENDER) values ('M');
insert into T_GENDERS (GENDER) values ('F');

insert into T_EDIT_MEDAL_TAKEN (PLACE) values (1);
insert into T_EDIT_MEDAL_TAKEN (PLACE) values (2);
insert into T_EDIT_MEDAL_TAKEN (PLACE) values (3);

insert into SERIES (SERIESNO, NAME) values (1, 'SOUTH AFRICA');

-- The score sets registered by the schema's own history, with their final published and default marks.
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 6, 'WorldAth 2005 using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 7, 'WorldAth 2005', 1, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 8, 'WorldAth 2005 indoor using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 9, 'WorldAth 2005 Indoor', 0, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 10, 'Tolbek 2005 using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 11, 'Tolbek 2005', 0, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 12, 'APE 2005 tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 13, 'APE 2005', 1, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 14, 'EDRO 2006', 0, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 15, 'EDRO 2007', 1, 0, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 16, 'ASA 2007', 1, 1, 1 from GEN_NEXT_GLOBAL_NO;
insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, "DEFAULT", FORMULA)
  select NEXT_NO, 17, 'Disabled 2008', 1, 0, 1 from GEN_NEXT_GLOBAL_NO;

commit;
