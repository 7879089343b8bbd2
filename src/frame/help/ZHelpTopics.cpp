// The help topics of the suite, shown by key in the help popup.
#include "frame/help/ZHelpTopics.h"

#include "frame/ui/ZPopupStl.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// One topic: its key, its title and its lines, separated by line feeds (an empty line is an empty text).
struct Topic {
    // The text a caller passes to pick the topic. It must be given letter for letter as it stands
    // in the table: KGAI_KOWN_ATHS_EDIT_MASTER and MANUPILATE_TEAMFILES are found under exactly
    // these spellings, so changing a key here means changing it in the callers too. The view
    // points into a string literal, which lives as long as the program, so a Topic owns no memory
    // and its texts cannot dangle. The three members have the same type and are filled by
    // position: swapping two of them in an entry still compiles.
    std::string_view key;
    // The heading shown above the text. It is independent of the key and can be reworded without
    // touching a caller: PARTS_PER_ATHLETE, for example, is titled "ENTRIES PER ATHLETE". No
    // lookup goes by the title.
    std::string_view title;
    // The whole body as one text. In the table it is written as adjacent string literals, which
    // the compiler joins with nothing in between, so the "\n" at the end of a literal is what ends
    // the line. Leave it out and two lines run together without even a blank; add one after the
    // last line and ZHelpTopicFind returns an extra empty line at the end. Lines are broken by
    // hand, as nothing in this code wraps them, and leading blanks, such as those that indent the
    // second line of a "- " item, are kept.
    std::string_view lines;
};

// Every topic of the library, in ascending order of key (distinct; a key names one topic).
constexpr Topic kTopics[] = {
    {"ABOUT_FEEDBACK", "ABOUT FEEDBACK",
     "Your feedback helps the programs of the suite grow with the needs\n"
     "of the meetings they serve.\n"
     "\n"
     "Tell the support contact what worked well, what was hard to find\n"
     "and what went wrong.\n"
     "\n"
     "When something went wrong, say what you were doing, which screen\n"
     "was open and what message was shown, word for word. A problem that\n"
     "can be repeated can be found and mended."},
    {"ABOUT_TEMPLATES", "ABOUT TEMPLATES",
     "A template keeps the outline of a meeting that you want to use\n"
     "again, such as its age groups and its events, so that a new\n"
     "meeting of the same kind does not have to be set up from nothing.\n"
     "\n"
     "Start a new meeting from a template, then change what is different\n"
     "this time. Changes made to the new meeting do not change the\n"
     "template.\n"
     "\n"
     "Templates can be exported to a transfer file and imported into\n"
     "another database, just like meetings and record sets."},
    {"ADD_ATHLETES_OR_HEATS_INDIVIDUALLY", "ADD ATHLETES OR HEATS INDIVIDUALLY",
     "Use this when a draw has to be adjusted by hand: add one athlete\n"
     "to a heat, or add one heat to a round, without drawing the whole\n"
     "round again.\n"
     "\n"
     "The rest of the draw stays as it is. After the change, check the\n"
     "lanes or the order of the heat, and print new start sheets for\n"
     "every heat that changed."},
    {"ADD_EMPTY_HEAT", "ADD EMPTY HEAT",
     "Adds a heat without athletes to the round of an event.\n"
     "\n"
     "Use it when the round needs one heat more than the draw gave it,\n"
     "for instance after late entries. Then place athletes in the new\n"
     "heat by hand and give them lanes.\n"
     "\n"
     "An empty heat that is not needed any more should be removed again,\n"
     "so that it does not show on start sheets and results."},
    {"ADD_NON_STD_ITEM", "ADD NON-STANDARD ITEM",
     "Most events of a meeting come from the suite's list of standard\n"
     "items, each with its distance or implement, gender and age group.\n"
     "\n"
     "When a meeting holds an event that is not on that list, add it\n"
     "here as a non-standard item. Give it a clear description, as it\n"
     "appears on programmes, start sheets and results.\n"
     "\n"
     "A non-standard item may have no score table and no records, so\n"
     "points and record checks may not be available for it."},
    {"ADD_OR_SELECT_ATH_OR_PART", "ADD OR SELECT ATHLETE OR ENTRY",
     "Find an athlete who is already in the meeting, or add a new one,\n"
     "and then choose the event to enter the athlete in.\n"
     "\n"
     "Always search for the athlete first. Entering the same athlete\n"
     "twice splits the athlete's results and points over two names, and\n"
     "is hard to undo once results are in."},
    {"AGE_GROUPS", "AGE GROUPS",
     "Every event of a meeting is for a gender and an age group, and\n"
     "every athlete falls in an age group.\n"
     "\n"
     "The age group decides which events an athlete may enter, against\n"
     "whom the athlete is placed, which score table gives the points and\n"
     "which records apply.\n"
     "\n"
     "Set up the age groups before entries are made. Changing them later\n"
     "may move athletes to other groups."},
    {"ASSIGN_ATHLETES_NOT_DRAWN", "ASSIGN ATHLETES NOT DRAWN",
     "Lists the athletes who are entered in the event but have no heat\n"
     "or lane yet, for instance because they were entered after the\n"
     "draw.\n"
     "\n"
     "Place each of them in a heat and lane by hand, or draw the round\n"
     "again if the heats have not been published yet."},
    {"ATHLETES_HAS_NUMBERS", "ATHLETES HAVE NUMBERS",
     "Choose this option when the athletes of the meeting wear\n"
     "competitor numbers.\n"
     "\n"
     "The numbers then appear on start sheets and results, and athletes\n"
     "can be found by number when results are entered.\n"
     "\n"
     "Leave it off when no numbers are used; athletes are then found by\n"
     "name."},
    {"ATHLETES_PER_CATEGORY", "ATHLETES PER CATEGORY",
     "Counts the athletes of the meeting in each category of gender and\n"
     "age.\n"
     "\n"
     "Use the counts to plan heats and times, to order medals and to\n"
     "report on the size of the meeting."},
    {"ATHLETE_DISABILITY_CLASSES", "ATHLETE DISABILITY CLASSES",
     "Athletes with a disability compete in sport classes. Give each\n"
     "such athlete the correct class.\n"
     "\n"
     "The class decides in which events the athlete competes and how the\n"
     "athlete is placed and scored: the para-athletics score sets give\n"
     "points by sport class, and implement weights can differ by class.\n"
     "\n"
     "Check the classes against the entry forms before the draw."},
    {"ATHLETE_HAS_BIRTHDATE", "ATHLETE HAS BIRTH DATE",
     "Choose this option when the birth dates of the athletes are known\n"
     "and entered.\n"
     "\n"
     "With birth dates the age of every athlete for the meeting follows\n"
     "from the date, and the athlete's age group can be checked. Without\n"
     "them the age or age group has to be entered for each athlete."},
    {"ATHLETE_REPORTS_WITH_FINALS_SEQ_TIME", "ATHLETE REPORTS WITH FINAL TIMES",
     "Reports per athlete list the events of each athlete.\n"
     "\n"
     "With this option they also show the programme sequence number and\n"
     "the start time of each final, so that athletes and coaches can see\n"
     "when to report.\n"
     "\n"
     "Print them again when the times of the programme change."},
    {"ATHLETE_SCORE_BASIS", "ATHLETE SCORE BASIS",
     "Sets what the score of an athlete is built from, for instance the\n"
     "points that each performance earns under the score set of the\n"
     "meeting, or the points for places.\n"
     "\n"
     "The basis decides how athletes are ranked on score lists and in\n"
     "the top-athlete reports. Choose it before the meeting starts, so\n"
     "that all results are scored the same way."},
    {"ATHLETE_SCORE_EVENTS", "ATHLETE SCORE EVENTS",
     "Chooses the events whose results count towards the score of an\n"
     "athlete.\n"
     "\n"
     "Events that are not chosen still have places and results, but add\n"
     "nothing to an athlete's score."},
    {"CDCT_ACTIVATE_CONNECTION", "ACTIVATE CONNECTION",
     "A connection links a device to a field station. Only an active\n"
     "connection passes readings from the device to the station and on\n"
     "to the meeting database.\n"
     "\n"
     "Activate a connection when the device at the station is ready.\n"
     "Deactivate it when the device is moved to another station or\n"
     "switched off, so that no reading ends up at the wrong station."},
    {"CDCT_ASSIGN_MAX_DIST", "MAXIMUM DISTANCE",
     "Give the greatest distance that can be expected at the station.\n"
     "\n"
     "A reading beyond it is most likely a wrong measurement, for\n"
     "instance of the wrong mark, and should be checked before it\n"
     "becomes a result."},
    {"CDCT_AUTO_FIND_MODE", "AUTOMATIC FIND MODE",
     "In this mode the program finds the event and the athlete at a\n"
     "station by itself, from the state of the competition, instead of\n"
     "waiting for the official to choose them.\n"
     "\n"
     "Watch what it finds, at least at the start of each event, and\n"
     "choose by hand whenever it is not right."},
    {"CDCT_CONFIGURE", "CONFIGURE FIELD STATIONS",
     "Sets up the field conductor for the meeting: the stations where\n"
     "field events take place, the devices used at them and the\n"
     "connections between devices and stations.\n"
     "\n"
     "Do this before the meeting, test each station with its device, and\n"
     "keep the set-up in the meeting database so that it is ready on the\n"
     "day."},
    {"CDCT_DEFAULT_SUBRACT_RADIUS", "RADIUS TO SUBTRACT",
     "In throws from a circle the distance is measured to the inside\n"
     "edge of the circle, not to its centre.\n"
     "\n"
     "When measurements are taken from the centre of the circle, the\n"
     "radius of the circle is subtracted from each reading. Give the\n"
     "radius that is subtracted by default at throwing stations, and\n"
     "check it for each circle."},
    {"CDCT_DRAW_SET", "DRAW A SET OF ATTEMPTS",
     "Field events are run in rounds of attempts. This draws the order\n"
     "in which the athletes at a station take their attempts in a set.\n"
     "\n"
     "The first set follows the draw of the event. The order of a later\n"
     "set can follow the standing of the athletes after the earlier\n"
     "attempts, as the rules of the competition require."},
    {"CDCT_EDGE_OF_STATION", "EDGE OF STATION",
     "The edge of a station is the line from which its performances are\n"
     "measured, such as the inside edge of a throwing circle or the arc\n"
     "at the end of a runway.\n"
     "\n"
     "Distances are only right when the edge is surveyed correctly.\n"
     "Survey it again whenever the measuring device has been moved."},
    {"CDCT_EMLT_CLICK_DIRECT", "EMULATOR: CLICK DIRECTLY",
     "An option of the emulator. It decides whether a click in the\n"
     "emulator acts at once, as a reading from the device itself would,\n"
     "or is first shown for checking."},
    {"CDCT_EMULATE_LITE", "EMULATE LITE DEVICE",
     "The emulator stands in for a lite device: enter on this PC what\n"
     "the device would send from the station.\n"
     "\n"
     "Use it to train officials, to test the set-up before the meeting,\n"
     "or to keep an event going when a device fails."},
    {"CDCT_EMULATE_MODE", "EMULATE MODE",
     "In emulate mode the PC stands in for the devices at the field\n"
     "stations. What would come from a device is entered on the PC\n"
     "instead.\n"
     "\n"
     "Use it for training and for testing the set-up. Make sure emulate\n"
     "mode is off for stations whose devices are in use, so that\n"
     "readings do not arrive twice."},
    {"CDCT_EMULATE_PAD", "EMULATE FIELD PAD",
     "The emulator stands in for a field pad: the results that an\n"
     "official would enter on the pad at the station are entered on this\n"
     "PC.\n"
     "\n"
     "Use it to train officials and test the set-up, or to keep an event\n"
     "going when a pad fails."},
    {"CDCT_LITE_PROMPT_READING", "LITE DEVICE: PROMPT FOR READING",
     "With this option the lite device asks the official for a reading\n"
     "when the current athlete has made an attempt.\n"
     "\n"
     "Make sure the current event and athlete of the station are right\n"
     "before the reading is taken, as the reading goes to that athlete."},
    {"CDCT_MONITOR_STATIONS", "MONITOR STATIONS",
     "Shows all field stations at once: the event and athlete now at\n"
     "each station and the time of its last reading.\n"
     "\n"
     "A station whose last reading is long ago may have a device\n"
     "problem, or may be waiting for an athlete. Check with the\n"
     "officials at the station."},
    {"CDCT_MSG_LOG", "MESSAGE LOG",
     "The log of the messages between this PC and the devices at the\n"
     "stations, with the time of each message and whether it was seen.\n"
     "\n"
     "Use it to find out what a station sent and when, for instance when\n"
     "a performance is missing or arrived twice."},
    {"CDCT_ONLY_ACTIVE_STATIONS", "ONLY ACTIVE STATIONS",
     "Shows only the stations that have an active connection to a\n"
     "device, and hides the others.\n"
     "\n"
     "Turn it off to see every station of the meeting, for instance\n"
     "while setting up."},
    {"CDCT_SELECT_CURRENT_LITE_ATHLETE", "CURRENT ATHLETE OF LITE DEVICE",
     "Chooses the athlete who is now competing at the station of a lite\n"
     "device.\n"
     "\n"
     "Readings from the device go to this athlete, so change the current\n"
     "athlete as soon as the next athlete takes a turn."},
    {"CDCT_SELECT_CURRENT_LITE_EVENT", "CURRENT EVENT OF LITE DEVICE",
     "Chooses the event that is now taking place at the station of a\n"
     "lite device.\n"
     "\n"
     "Readings from the device go to athletes of this event. Change it\n"
     "when the next event starts at the station."},
    {"CDCT_SEND_MESSAGE", "SEND MESSAGE",
     "Sends a short text message from this PC to the device at a\n"
     "station, for instance to ask the officials to check a reading or\n"
     "to tell them the next event.\n"
     "\n"
     "Keep messages short and clear. The message log shows whether the\n"
     "message was seen."},
    {"CDCT_SET_CURRENT_STATION", "SET CURRENT STATION",
     "Chooses the station that this screen works on. What you select or\n"
     "enter next belongs to this station.\n"
     "\n"
     "Check the station before you enter anything, especially when\n"
     "several events take place at the same time."},
    {"CDCT_STATION_COLOUR", "STATION COLOUR",
     "Gives a station a colour so that its rows and readings are easy to\n"
     "tell apart on the screens.\n"
     "\n"
     "Use colours that officials can name, for instance to match flags\n"
     "or boards at the stations."},
    {"CDCT_STATION_CURRENTS", "CURRENT STATE OF STATIONS",
     "Shows what is current at each station: the event and the athlete\n"
     "that readings now go to.\n"
     "\n"
     "Correct them here when a station has moved on without the device\n"
     "being told."},
    {"CDCT_STATION_INPUT_CONFIGURATION", "STATION INPUT CONFIGURATION",
     "Sets how performances reach a station: by which device, or by\n"
     "entry on this PC.\n"
     "\n"
     "Choose what is really used at the station, and test it before the\n"
     "event starts."},
    {"CDCT_STTN_DRAWING", "STATION DRAWING",
     "A plan of the station as it was surveyed: the position of the\n"
     "measuring device, the edge of the station and the points that were\n"
     "measured.\n"
     "\n"
     "Use it to see at a glance whether the survey and the readings make\n"
     "sense."},
    {"CDCT_SURVEY_STATION", "SURVEY STATION",
     "Before a station is used, its position is surveyed: the measuring\n"
     "device takes the reference points of the station, such as its edge\n"
     "or the centre of the circle.\n"
     "\n"
     "The distances of the event are only right when the survey is\n"
     "right. Survey again when the device has been moved or knocked."},
    {"CDCT_VIEW_SURVEY_DATA", "VIEW SURVEY DATA",
     "Shows the points that were taken when the station was surveyed.\n"
     "\n"
     "Check them when distances look wrong. If the survey is in doubt,\n"
     "survey the station again before the next attempt."},
    {"CHANGE_ITEM_SELECTLIST", "CHANGE ITEM SELECTION LIST",
     "Changes which items appear in the list from which events are\n"
     "chosen.\n"
     "\n"
     "A short list of the items that your meetings use makes choosing\n"
     "quicker and avoids picking a wrong item. Items left out of the\n"
     "list remain available; add them back when a meeting needs them."},
    {"CHECK_DRAWING_FORMATS", "CHECK DRAWING FORMATS",
     "Checks the heat format of every event before heats are drawn: the\n"
     "number of heats and how many athletes go on to the next round by\n"
     "place and by performance.\n"
     "\n"
     "A format that does not suit the number of athletes entered is\n"
     "reported, so that it can be corrected before the draw is made and\n"
     "printed."},
    {"CHECK_FOR_UPDATES", "CHECK FOR UPDATES",
     "Finds out whether a newer version of the program is available.\n"
     "This needs a connection to the internet.\n"
     "\n"
     "Install an update when no meeting is in progress, and make a\n"
     "backup of the meeting database first. All programs of the suite\n"
     "that work on the same database should be brought to the same\n"
     "version."},
    {"CLASH_DETECTOR_OVERVIEW", "CLASH DETECTOR OVERVIEW",
     "The clash detector looks for two kinds of clashes in the programme\n"
     "of a meeting:\n"
     "\n"
     "- athletes who are entered in events that take place at the same\n"
     "  time, or too close together to rest between them;\n"
     "- stations, such as a track, a pit or a circle, that two events\n"
     "  would use at the same time.\n"
     "\n"
     "Run it after entries are in and again after every change of times.\n"
     "Each clash is listed so that times can be moved or athletes asked\n"
     "to choose."},
    {"CLASH_DETECTOR_SPECS", "CLASH DETECTOR SETTINGS",
     "Sets what the clash detector counts as a clash, such as the rest\n"
     "an athlete should have between two events.\n"
     "\n"
     "Stricter settings find more clashes. Choose settings that suit the\n"
     "ages and the level of the athletes of the meeting."},
    {"COMBINED_ITEMS", "COMBINED EVENTS",
     "A combined event is made up of several member events that the same\n"
     "athletes take part in.\n"
     "\n"
     "Each member event is run and placed on its own. Its performance is\n"
     "turned into points under the combined-events score set of the\n"
     "meeting, and the points of all member events add up to the\n"
     "athlete's total, which decides the places of the combined event."},
    {"COMMA_DELIMITED_TEXT_FILES", "COMMA DELIMITED TEXT FILES",
     "A comma delimited text file (a CSV file) holds one row per line,\n"
     "with the values of the row separated by commas.\n"
     "\n"
     "A value that itself holds a comma is put between double quotes.\n"
     "The first line may hold the names of the columns.\n"
     "\n"
     "Most spreadsheet programs can save a sheet in this form. Check the\n"
     "file in a text editor when an import does not read it as expected."},
    {"COMPLEX_GRID_EVENT_ATHLETES", "ATHLETES OF AN EVENT",
     "Lists the athletes of the selected event with their details and\n"
     "entries side by side.\n"
     "\n"
     "Change a value in the grid to correct it. Check the event before\n"
     "you change anything, as the grid only shows one event at a time."},
    {"COMPLEX_GRID_HEATS", "HEATS GRID",
     "Shows the heats of the selected event with their athletes, lanes\n"
     "and results side by side.\n"
     "\n"
     "Use it to look over a whole round at once and to correct a lane,\n"
     "an athlete or a result in place."},
    {"COMP_POINTS_HAS_SETS", "PLACE POINTS IN SETS",
     "Place points may come in more than one set: a different scale of\n"
     "points for places in different kinds of events, for instance one\n"
     "for individual events and another for relays.\n"
     "\n"
     "Choose this option when the meeting uses more than one set, and\n"
     "then give each event its set."},
    {"CONFIG_ASA_SHEET_RECSETS", "RECORD SETS ON ASA SHEETS",
     "Chooses the record sets whose records are printed on the ASA\n"
     "sheets of the meeting.\n"
     "\n"
     "Choose the record sets that matter to the athletes of the meeting,\n"
     "and keep them up to date before the sheets are printed."},
    {"CONFIG_PASSWORD", "CONFIGURATION PASSWORD",
     "Sets or changes the password that protects the configuration from\n"
     "changes by others.\n"
     "\n"
     "Keep the password where the people in charge of the meeting can\n"
     "find it. Without it the protected settings cannot be changed."},
    {"COPY_RECORDSET", "COPY RECORD SET",
     "Makes a copy of a record set with all its records, under a new\n"
     "name and abbreviation.\n"
     "\n"
     "Use it to start a new season's records from the old ones, or to\n"
     "try changes without touching the original record set."},
    {"CREATE_A_NEW_RECORDSET_FOR_MEETING", "NEW RECORD SET FOR THE MEETING",
     "Makes a new record set, for instance for the records of this\n"
     "meeting itself.\n"
     "\n"
     "Give it a name and a short abbreviation, as they show on results.\n"
     "Then add its records, and choose it as a record set of the\n"
     "meeting."},
    {"CREATE_PRESS_TEXTFILE", "CREATE PRESS TEXT FILE",
     "Writes results of the meeting to a plain text file for the press\n"
     "and other media.\n"
     "\n"
     "A plain text file can be opened, pasted and mailed anywhere. Check\n"
     "the file before you send it."},
    {"CREATE_TEAMFILES_MENU", "CREATE TEAM FILES",
     "A team file holds the athletes and entries of one team. Create one\n"
     "for each team, send it to the team manager, and import it again\n"
     "when the team manager has filled in the entries.\n"
     "\n"
     "Create the team files after the events of the meeting are set up,\n"
     "so that teams can enter all of them."},
    {"CURRENT_MEETING", "CURRENT MEETING",
     "A meeting database can hold many meetings. The current meeting is\n"
     "the one that all screens of the program work on.\n"
     "\n"
     "Check that the right meeting is current before you enter or import\n"
     "anything. All programs of the suite that work on the meeting must\n"
     "have the same meeting current."},
    {"DATABASE_MENU", "DATABASE MENU",
     "The options here deal with the meeting database as a whole rather\n"
     "than with one meeting: which database to use, backups and\n"
     "restores, and moving data between databases.\n"
     "\n"
     "Make a backup before any step that changes much data at once, and\n"
     "before a meeting starts."},
    {"DAY_COUNT", "NUMBER OF DAYS",
     "The number of days over which the meeting runs.\n"
     "\n"
     "The programme is divided over these days: each event has a day and\n"
     "a start time on that day. Set the number of days before the\n"
     "programme is made."},
    {"DEFAULT_ADJUSTMENT", "DEFAULT ADJUSTMENT",
     "Performances can be adjusted before they are scored: hand times\n"
     "are converted so that they compare with electronic times, and some\n"
     "score sets take the altitude of the venue into account.\n"
     "\n"
     "This sets the adjustment that is used when no other is given.\n"
     "Choose the one that suits how times are taken at the meeting."},
    {"DEFAULT_AGES_SPECIFIED", "DEFAULT AGES SPECIFIED",
     "The default ages are the ages offered first when events are added\n"
     "to a meeting.\n"
     "\n"
     "With this option the default ages given for the meeting are\n"
     "offered when events are added."},
    {"DEFAULT_AGES_TYPE", "DEFAULT AGES TYPE",
     "Sets how the default ages of the meeting are given, for instance\n"
     "as single years of age or as age groups.\n"
     "\n"
     "Choose the kind that matches how the meeting's events are\n"
     "described on the entry forms."},
    {"DISTRIBUTION", "DISTRIBUTION OVER HEATS",
     "Sets how the athletes of a round are spread over its heats, for\n"
     "instance by their best performances, so that the strongest\n"
     "athletes are divided evenly, or at random.\n"
     "\n"
     "The rules of the competition may prescribe a distribution for\n"
     "rounds after the first. Check the heats after the draw."},
    {"DRAW_ATHLETES_FOR_LANES", "DRAW ATHLETES FOR LANES",
     "Draws the lanes of the athletes in each heat of the round, after\n"
     "the athletes have been placed in their heats.\n"
     "\n"
     "The draw follows the lane rules that the meeting uses. Lanes can\n"
     "still be changed by hand afterwards; print new start sheets when\n"
     "you do."},
    {"DRAW_LANES_FOR_TEAMS", "DRAW LANES FOR TEAMS",
     "Draws lanes per team instead of per athlete, as in relays and in\n"
     "team meetings where each team has one athlete in a heat.\n"
     "\n"
     "Check that every team that takes part has a lane and that no lane\n"
     "is used twice."},
    {"DRAW_MENU", "DRAW MENU",
     "The options for drawing heats, lanes and orders of competition.\n"
     "\n"
     "Draw a round once its entries are complete or, for later rounds,\n"
     "once the results of the round before are in. Check the draw and\n"
     "print the start sheets when you are satisfied."},
    {"DRAW_METHOD", "DRAW METHOD",
     "Chooses how the draw places athletes, for instance by their best\n"
     "performances before the meeting, or at random.\n"
     "\n"
     "Use the method that the rules of the competition prescribe for the\n"
     "event and the round."},
    {"DRAW_NEXTLANE", "DRAW INTO NEXT LANE",
     "With this option each athlete who is drawn or added goes into the\n"
     "next free lane of the heat, instead of a lane chosen by the draw.\n"
     "\n"
     "It suits events where lanes do not matter, or a heat that is\n"
     "filled by hand."},
    {"DURING_BY_SEQUENCE", "DURING THE MEETING: BY SEQUENCE",
     "During the meeting events are worked through in the order of their\n"
     "programme sequence numbers.\n"
     "\n"
     "This keeps the screens in step with the programme: the next event\n"
     "to finish is the next one in the list."},
    {"DURING_CALCULATE", "DURING THE MEETING: CALCULATE",
     "With this option places and points are calculated as soon as\n"
     "results are entered during the meeting.\n"
     "\n"
     "This keeps results, team scores and records up to date all through\n"
     "the meeting. Check the places of an event once all its results are\n"
     "in."},
    {"DURING_NAMES_DONT_PRINT", "DURING THE MEETING: NAMES NOT PRINTED",
     "Controls whether the names of the athletes are printed on the\n"
     "sheets that are printed while the meeting is in progress.\n"
     "\n"
     "When names are left out, athletes are shown by their numbers.\n"
     "Final results should show names in full."},
    {"EDIT_NORMAL_HEATS", "EDIT HEATS",
     "Edits the heats of an event: move athletes between heats, change\n"
     "lanes or the order of competition, and enter or correct results.\n"
     "\n"
     "Changes after the start sheets were printed must be told to the\n"
     "officials, and the sheets printed again."},
    {"EDIT_PARTICIPATION", "EDIT ENTRIES",
     "Edits the entries of an athlete: add or remove events, and give\n"
     "the best performance before the meeting that is used to seed the\n"
     "draw.\n"
     "\n"
     "Entries changed after the draw do not move the athlete into or out\n"
     "of a heat by themselves. Add or remove the athlete in the heats as\n"
     "well."},
    {"ETF_COPY_SELECTION", "COPY SELECTION",
     "Copies the selected rows of the team file, for instance to paste\n"
     "them into a spreadsheet or into another team file.\n"
     "\n"
     "Check what you selected before you paste it elsewhere."},
    {"ETF_TEXT_HAS_HEADER", "TEXT HAS A HEADER LINE",
     "Choose this option when the first line of the text holds the names\n"
     "of the columns rather than an athlete.\n"
     "\n"
     "The header line is then skipped. When the option is set wrongly,\n"
     "the first athlete is lost or a line of column names is read as an\n"
     "athlete."},
    {"EXCLUDE_TEAM_POINTS", "EXCLUDE FROM TEAM POINTS",
     "An event that is excluded from team points still has places and\n"
     "results, but its results earn no points for the teams.\n"
     "\n"
     "Use it for events that the team competition does not include, such\n"
     "as invitation events."},
    {"EXPORT_MEETING", "EXPORT MEETING",
     "Writes a meeting with its events, athletes and results to a\n"
     "transfer file.\n"
     "\n"
     "Use it to move a meeting to another database or PC, or to keep a\n"
     "copy of it. The transfer file can be imported into another\n"
     "database."},
    {"EXPORT_RECORDSET", "EXPORT RECORD SET",
     "Writes a record set with all its records to a transfer file.\n"
     "\n"
     "Use it to give the records to another database or PC, or to keep a\n"
     "copy before the records are updated."},
    {"EXTERNAL_DRIVE", "EXTERNAL DRIVE",
     "An external drive, such as a memory stick, is a safe place for\n"
     "copies of the meeting database and transfer files.\n"
     "\n"
     "Keep copies away from the PC of the meeting. Wait until the copy\n"
     "has finished before you take the drive out."},
    {"FIX_JIX_TEXTFILE_LINES", "REPAIR TRANSFER FILE LINES",
     "Repairs the lines of a transfer text file that cannot be read, for\n"
     "instance when lines were broken or joined on their way by mail or\n"
     "by an editor.\n"
     "\n"
     "Keep a copy of the original file before it is repaired, and import\n"
     "the repaired file afterwards."},
    {"GAI_EXPORT_MEETING", "EXPORT MEETING TO THE ARCHIVE",
     "Passes a meeting with its results to the results archive, where\n"
     "the results of many meetings are kept together.\n"
     "\n"
     "Identify the teams and athletes of the meeting first, so that its\n"
     "results are added to the right athletes in the archive."},
    {"GAI_IDENTIFY_TEAMS_TREE", "IDENTIFY TEAMS IN A TREE",
     "Teams of the archive are kept in a tree: a team can belong to a\n"
     "larger team, as a club belongs to a region.\n"
     "\n"
     "Link each team of a meeting to its place in the tree, so that\n"
     "results can be reported per club and per region."},
    {"GAI_MANAGE_MEETINGS", "MANAGE ARCHIVE MEETINGS",
     "Adds meetings to a series of the results archive, or takes them\n"
     "out again.\n"
     "\n"
     "Only the meetings of a series count in its rankings and reports."},
    {"GAI_NATIONALISE_MEETING", "NATIONALISE MEETING",
     "Brings a meeting in line with the national lists: its athletes and\n"
     "teams are matched with the athletes and teams that are known\n"
     "nationally.\n"
     "\n"
     "After this its results can count in national rankings and reports.\n"
     "Check the matches that are in doubt by hand."},
    {"GAI_REPORTS", "ARCHIVE REPORTS",
     "Reports over the meetings of a series of the results archive, such\n"
     "as rankings, best performances and counts of athletes.\n"
     "\n"
     "A report is only as good as the identification behind it: identify\n"
     "athletes and teams and verify winds first."},
    {"GAI_SETUP", "ARCHIVE SETUP",
     "Sets up the results archive: its series and the settings that the\n"
     "identification of athletes and teams works with.\n"
     "\n"
     "Set it up before the first meeting is added."},
    {"GAI_VERIFY_ATHLETES", "VERIFY ATHLETES",
     "Checks the athletes of the archive: their names, birth dates,\n"
     "genders and teams, and whether their identity was confirmed.\n"
     "\n"
     "Correct mistakes where they are found. An athlete recorded twice\n"
     "should be joined into one, so that all the results belong to the\n"
     "same athlete."},
    {"GAI_VERIFY_WINDS", "VERIFY WINDS",
     "Checks the wind readings of the performances that are affected by\n"
     "wind.\n"
     "\n"
     "A performance with too much following wind, or without a wind\n"
     "reading where one is needed, may count as a result but not for\n"
     "rankings and records."},
    {"GLIMORA_OVERVIEW", "GLIMORA OVERVIEW",
     "Glimora is one of the programs of the suite. Like all of them, it\n"
     "works on the meeting database that Tolbek prepares.\n"
     "\n"
     "Before you start, connect Glimora to the same database and meeting\n"
     "as Tolbek, so that what it reads and writes belongs to the right\n"
     "meeting."},
    {"GRAPH_PACK_STATION", "PACK STATION IN THE GRAPH",
     "Moves the events of one station closer together in time, so that\n"
     "the gaps between them are taken out.\n"
     "\n"
     "The order of the events stays the same. Check afterwards that no\n"
     "athlete now has two events too close together."},
    {"HEATS_ADD_ATHLETE_TO_HEAT", "ADD ATHLETE TO HEAT",
     "Adds an athlete to a heat that has already been drawn, for\n"
     "instance a late entry.\n"
     "\n"
     "Give the athlete a free lane or place in the order. Tell the\n"
     "officials of the heat and print the start sheet again."},
    {"HEATS_ARE_FINALS", "HEATS ARE FINALS",
     "With this option the heats of an event are run as a final: no\n"
     "further round is held, and the places of the event follow the\n"
     "performances of all the heats together.\n"
     "\n"
     "It suits events with more athletes than one race can hold, where\n"
     "time and not a further round decides."},
    {"HEATS_BEST_BEFORE", "BEST PERFORMANCE BEFORE",
     "The best performance of an athlete before the meeting, as given on\n"
     "the entry.\n"
     "\n"
     "The draw uses it to seed the heats and to give lanes. Give it\n"
     "wherever it is known: an athlete without one cannot be seeded by\n"
     "it."},
    {"HEATS_DRAW_LANE_ORDER", "DRAW LANES OR ORDER",
     "Draws the lanes of track events, or the order of competition of\n"
     "field events, for the athletes of a heat.\n"
     "\n"
     "Draw them again only before the start sheets are handed out."},
    {"HEATS_DRAW_ROUND", "DRAW ROUND",
     "Draws a round of an event: the athletes are placed in heats and\n"
     "given lanes or an order.\n"
     "\n"
     "The first round is drawn from the entries; a later round is drawn\n"
     "from those who went on from the round before. Check the heat\n"
     "format of the event before you draw."},
    {"HEATS_DRAW_ROUND_MENU", "DRAW ROUND MENU",
     "The options for drawing a round of an event, and for drawing it\n"
     "again or undoing it.\n"
     "\n"
     "Draw a round again only before its start sheets were handed out.\n"
     "After that, change the heats by hand."},
    {"HEATS_EDIT_FORMAT", "EDIT HEAT FORMAT",
     "The heat format of an event says how many heats a round has, and\n"
     "how many athletes go on to the next round by their place and by\n"
     "their performance.\n"
     "\n"
     "Choose a format that suits the number of athletes entered and the\n"
     "number of lanes."},
    {"HEATS_EDIT_PERF", "EDIT PERFORMANCES",
     "Enters or corrects the performances of the athletes of a heat,\n"
     "with their result status where an athlete did not start, did not\n"
     "finish or was disqualified.\n"
     "\n"
     "After a change, check the places of the heat, and the athletes who\n"
     "go on to the next round."},
    {"HEATS_FORMAT_ATHLETE_COUNT", "ATHLETES PER HEAT FORMAT",
     "Each heat format is meant for a range of numbers of athletes.\n"
     "\n"
     "The format of an event should suit the number of athletes who are\n"
     "entered. When entries change much, choose another format before\n"
     "the draw."},
    {"HEATS_MAIN", "HEATS",
     "The main screen for the heats of the meeting: choose an event, and\n"
     "draw, edit, print and place its rounds.\n"
     "\n"
     "Work through an event in order: check its format, draw its round,\n"
     "print the start sheets, enter the results and let the next round\n"
     "be drawn from them."},
    {"HEATS_PRINT_RESULTS", "PRINT HEAT RESULTS",
     "Prints the results of the heats of an event, with places,\n"
     "performances and who goes on to the next round.\n"
     "\n"
     "Check the results on screen before you print them for the notice\n"
     "board."},
    {"HEATS_PRINT_SHEETS", "PRINT HEAT SHEETS",
     "Prints the sheets of the heats of an event, such as start sheets\n"
     "for the starters and sheets for the officials.\n"
     "\n"
     "Print them again whenever a heat changes after it was printed."},
    {"HEATS_PRINT_SHEETS_MENU", "HEAT SHEETS MENU",
     "Chooses which sheets are printed for the heats of an event, and\n"
     "for which heats.\n"
     "\n"
     "Sheets that an event does not need can be left out."},
    {"HEATS_SHOW_FORMAT_ERRORS", "SHOW FORMAT ERRORS",
     "Lists the events whose heat format does not suit them, for\n"
     "instance a format for fewer athletes than are entered.\n"
     "\n"
     "Correct the formats before the heats are drawn."},
    {"HEATS_SHOW_FORMAT_GROUPS", "SHOW FORMAT GROUPS",
     "Shows the heat formats grouped by the number of athletes that they\n"
     "are meant for.\n"
     "\n"
     "Use it to find a format that suits an event."},
    {"HEATS_SHOW_GROUP_FORMATS", "SHOW FORMATS OF A GROUP",
     "Shows the heat formats that belong to one group.\n"
     "\n"
     "Choose from them the format that suits the number of athletes of\n"
     "the event."},
    {"HEIGHT_ABOVE_SEA", "HEIGHT ABOVE SEA LEVEL",
     "The height of the venue above sea level, in metres.\n"
     "\n"
     "Some score sets take the altitude into account when they score\n"
     "certain events, and performances at altitude may be marked as\n"
     "such. Give the height for every venue."},
    {"HK_ELEC_SAVE_RACE", "SAVE ELECTRONIC RACE",
     "Saves the results of a race that came from the electronic timing\n"
     "into the meeting database.\n"
     "\n"
     "Check the lanes, places and times against the timing system first.\n"
     "Once saved, the results are what every program of the suite shows."},
    {"IH_CHECK_HEAT_PARTS", "CHECK HEAT ENTRIES",
     "An in-house check: it compares the athletes in the heats of each\n"
     "event with the entries of the event, and lists what does not\n"
     "agree, such as an athlete in a heat who is not entered.\n"
     "\n"
     "Correct what it finds in the heats or the entries, not in the\n"
     "database directly."},
    {"IH_CLEAR_MODULE_TABLES", "CLEAR MODULE TABLES",
     "An in-house tool: it empties the work tables of a part of the\n"
     "program. Work tables hold only what a screen or report builds for\n"
     "the moment.\n"
     "\n"
     "Clear them only when no one else works on the database."},
    {"IH_COLLECT_FILES_TO_TEXT", "COLLECT FILES INTO TEXT",
     "An in-house tool: it gathers the text of several files into one\n"
     "text file, so that they can be read, compared or sent together."},
    {"IH_COMPARE_DBS_STRUCS", "COMPARE DATABASE STRUCTURES",
     "An in-house tool: it compares the structure of two databases,\n"
     "their tables, columns and indices, and lists the differences.\n"
     "\n"
     "Use it when a database behaves differently from another of the\n"
     "same version."},
    {"IH_DATABASE_SWEEP", "DATABASE SWEEP",
     "An in-house tool: it sweeps the database, which clears out old\n"
     "versions of changed rows and keeps the database quick.\n"
     "\n"
     "A sweep can take a while on a large database. Run it when no one\n"
     "else works on the database, and not during a meeting."},
    {"IH_DISPLAY_ALLOWED_QR_FONTS", "FONTS ALLOWED IN REPORTS",
     "An in-house tool: it shows the fonts that the printed reports may\n"
     "use.\n"
     "\n"
     "Reports that keep to these fonts look the same on every PC."},
    {"IH_EDIT_SELECTED_HELP", "EDIT SELECTED HELP TOPIC",
     "An in-house tool: it edits the text of the selected help topic.\n"
     "\n"
     "Keep help texts short, plain and true to what the screen does."},
    {"IH_FIX_CALC_FIELDS", "REPAIR CALCULATED FIELDS",
     "An in-house tool: some fields of the database are calculated from\n"
     "others, such as the gender, age and class of a record from its\n"
     "item. This calculates them again where they are wrong.\n"
     "\n"
     "Make a backup first."},
    {"IH_FIX_LAST_ROUND_DRAWN", "REPAIR LAST ROUND DRAWN",
     "An in-house tool: it sets again, for each event, which round was\n"
     "drawn last, from the heats that are in the database.\n"
     "\n"
     "Use it when an event seems to have the wrong round as its last one\n"
     "drawn."},
    {"IH_FIX_PLACED_COUNT_FIELDS", "REPAIR PLACED COUNTS",
     "An in-house tool: it counts again, for each heat and event, how\n"
     "many athletes have a place, and stores the counts where they were\n"
     "wrong.\n"
     "\n"
     "Make a backup first."},
    {"IH_INHOUSE_OVERVIEW", "IN-HOUSE TOOLS OVERVIEW",
     "The in-house tools are meant for the support staff of the suite.\n"
     "They check and repair the database, prepare score tables and help\n"
     "texts, and show technical information.\n"
     "\n"
     "Several of them change data directly and cannot be undone. Make a\n"
     "backup of the database before you use one, and use them only when\n"
     "you know what they do."},
    {"IH_OCR_RENAME_FILES", "RENAME SCANNED FILES",
     "An in-house tool for score tables: it renames the scanned pages of\n"
     "a printed score table in order, so that each file can be traced to\n"
     "its page."},
    {"IH_OCR_SAVE_PRINT_SCREENS", "SAVE SCREEN PRINTS",
     "An in-house tool for score tables: it saves screen prints as\n"
     "files, so that pages shown on screen can be read in like scanned\n"
     "pages."},
    {"IH_OCR_SCORE_PAGES", "READ SCORE PAGES",
     "An in-house tool for score tables: it reads the text of scanned\n"
     "score-table pages, so that the values do not have to be typed.\n"
     "\n"
     "Read text must always be checked against the printed page: check\n"
     "completeness and formats after every page."},
    {"IH_PRINT_RQST_TEST_NOTE", "PRINT TEST REQUEST NOTE",
     "An in-house tool: it prints a note that asks for a change to be\n"
     "tested, with what was changed and what should be checked."},
    {"IH_PRINT_SELECTED_HELP", "PRINT SELECTED HELP TOPICS",
     "An in-house tool: it prints the selected help topics, for instance\n"
     "to check their wording on paper."},
    {"IH_SCORE_CHECK_COMPLETENESS", "CHECK SCORE TABLES COMPLETE",
     "An in-house tool: it checks that a score table has a value for\n"
     "every step it should cover, and lists the gaps.\n"
     "\n"
     "A gap means that some performances would get no points."},
    {"IH_SCORE_CHECK_FORMATS", "CHECK SCORE TABLE FORMATS",
     "An in-house tool: it checks that every performance in a score\n"
     "table is written in the right form for its event, such as a time\n"
     "or a distance.\n"
     "\n"
     "A performance in the wrong form cannot be scored."},
    {"IH_SCORE_CREATE_UPDATE_CDSS", "CREATE OR UPDATE SCORE DATA",
     "An in-house step in preparing score tables: it creates the stored\n"
     "score data of a score set, or brings it up to date after its\n"
     "tables were entered or edited.\n"
     "\n"
     "Check completeness and formats afterwards."},
    {"IH_SCORE_EDIT_TABLES", "EDIT SCORE TABLES",
     "An in-house tool: it edits the values of a score table.\n"
     "\n"
     "Edit with the printed table beside you, and check completeness and\n"
     "formats afterwards."},
    {"IH_SCORE_ENTER_TABLES", "ENTER SCORE TABLES",
     "An in-house tool: it enters the values of a new score table, page\n"
     "by page from the printed table.\n"
     "\n"
     "Check completeness and formats when the table is done."},
    {"IH_SCORE_PRINT_CHECKLIST", "PRINT SCORE CHECKLIST",
     "An in-house tool: it prints a checklist of a score table, to be\n"
     "compared with the printed table line by line."},
    {"IH_SCORE_SHOW_EDIT_FORMATS", "SHOW OR EDIT SCORE FORMATS",
     "An in-house tool: it shows the form in which the performances of\n"
     "each event are written in the score tables, and lets it be\n"
     "changed."},
    {"IH_SUBMIT_SQL", "SUBMIT SQL",
     "An in-house tool: it runs SQL statements on the meeting database.\n"
     "\n"
     "Statements change the database directly and cannot be undone. Make\n"
     "a backup first, and do not use it during a meeting."},
    {"IH_SYS_ADMIN", "SYSTEM ADMINISTRATION",
     "In-house tasks of system administration.\n"
     "\n"
     "Changes here can affect every program of the suite on every PC\n"
     "that uses the same database."},
    {"IH_TABLENAMES_TO_TEXT", "TABLE NAMES TO TEXT",
     "An in-house tool: it writes the names of the tables of the\n"
     "database to a text file."},
    {"IH_UPDATE_CHANGED_ITEMCODES", "UPDATE CHANGED ITEM CODES",
     "An in-house tool: when the code of an item changes, it changes the\n"
     "old code to the new one wherever the database still uses it, such\n"
     "as in events and records.\n"
     "\n"
     "Make a backup first."},
    {"IH_VIEW_CURRENT_INFO", "VIEW CURRENT INFORMATION",
     "An in-house tool: it shows what the program is working with right\n"
     "now, such as its version, the database and the current meeting.\n"
     "\n"
     "It is what support will ask about first when something goes wrong."},
    {"IH_VIEW_DBS_INFO", "VIEW DATABASE INFORMATION",
     "An in-house tool: it shows information about the database, such as\n"
     "its file, its server and its version."},
    {"IH_VIEW_TABLE_STRUCTURES", "VIEW TABLE STRUCTURES",
     "An in-house tool: it shows the columns of the tables of the\n"
     "database, with their types."},
    {"IH_XFER_HELP_TOPICS", "TRANSFER HELP TOPICS",
     "An in-house tool: it moves help topics between the place where\n"
     "they are written and the programs that show them."},
    {"IMPORT_ATHLETES_FROM_TEXT_DIFFERENCES", "DIFFERENCES ON IMPORT OF ATHLETES",
     "While athletes are imported from a text file, an athlete may be\n"
     "found in the meeting already, but with some details that differ,\n"
     "such as the spelling of the name, the birth date or the team.\n"
     "\n"
     "Decide for each difference which is right. When in doubt, keep\n"
     "what is in the meeting and check with the team."},
    {"IMPORT_TEAMS_FROM_TEXT_FILES", "IMPORT TEAMS FROM TEXT FILES",
     "Reads teams from a text file, for instance a list of clubs that\n"
     "was kept in a spreadsheet.\n"
     "\n"
     "Check afterwards that no team is in the meeting twice, and check\n"
     "the abbreviations, as they show on start sheets and results."},
    {"IMPORT_TEAM_FROM_TEAMFILE", "IMPORT TEAM FROM TEAM FILE",
     "Reads the athletes and entries of a team from the team file that\n"
     "the team manager sent back.\n"
     "\n"
     "Import each team file once. When a team sends a new file, check\n"
     "what has changed before you import it."},
    {"IMPORT_TEXT_AGE_TYPE", "AGE IN THE TEXT FILE",
     "Tells the import what the age column of the text file holds, for\n"
     "instance the age in years or an age group.\n"
     "\n"
     "Check a few athletes after the import to see that their age groups\n"
     "came out right."},
    {"IMPORT_TEXT_ATH_AUTOLETTER", "LETTERS OF IMPORTED ATHLETES",
     "When this option is chosen, the import gives each athlete a letter\n"
     "by itself instead of reading it from the file.\n"
     "\n"
     "Check the letters after the import."},
    {"IMPORT_TEXT_ATH_HASHEADER", "TEXT FILE HAS A HEADER LINE",
     "Choose this option when the first line of the file holds the names\n"
     "of the columns rather than an athlete.\n"
     "\n"
     "The header line is then skipped."},
    {"IMPORT_TEXT_ATH_TEAMS", "TEAMS OF IMPORTED ATHLETES",
     "Tells the import how to find the team of each athlete in the text\n"
     "file.\n"
     "\n"
     "A team name that the meeting does not know yet may be added as a\n"
     "new team, so check the teams after the import for spelling\n"
     "differences."},
    {"IMPORT_TEXT_DISABLED_COLUMN", "DISABILITY CLASS COLUMN",
     "Tells the import which column of the text file holds the\n"
     "disability class of the athlete.\n"
     "\n"
     "Leave it empty when the file has no such column."},
    {"IMPORT_TEXT_HAS_BIRTH", "TEXT FILE HAS BIRTH DATES",
     "Choose this option when the text file holds a birth date for each\n"
     "athlete.\n"
     "\n"
     "Check that the dates are written in one form throughout the file,\n"
     "and check a few athletes after the import."},
    {"IMPORT_TEXT_HAS_NUMBER", "TEXT FILE HAS NUMBERS",
     "Choose this option when the text file holds the competitor number\n"
     "of each athlete.\n"
     "\n"
     "Numbers must not be used twice in a meeting. Check for duplicates\n"
     "after the import."},
    {"IMPORT_TEXT_RECORDS", "IMPORT RECORDS FROM TEXT",
     "Reads records into a record set from a text file, each line a\n"
     "record with details such as its event, performance, holder and\n"
     "date.\n"
     "\n"
     "Check the imported records against the source before the record\n"
     "set is used at a meeting."},
    {"IMPORT_TEXT_TEAM_COLUMN", "TEAM COLUMN",
     "Tells the import which column of the text file holds the team of\n"
     "the athlete."},
    {"IMPORT_TEXT_TO_TEAMFILE", "IMPORT TEXT INTO TEAM FILE",
     "Reads athletes from a text file into a team file, for instance\n"
     "from a list that a club keeps in a spreadsheet.\n"
     "\n"
     "Check the athletes in the team file before it is sent or imported."},
    {"INVITE_SELECT_TEAM", "INVITATIONS: SELECT TEAM",
     "Chooses the team that invited athletes are entered for.\n"
     "\n"
     "Invited athletes take part like all others, but their team shows\n"
     "who they are and where they come from."},
    {"ITEM_GROUPS", "ITEM GROUPS",
     "Items fall into groups of events that belong together, such as\n"
     "sprints, hurdles, jumps and throws.\n"
     "\n"
     "Groups are used in reports and in scoring that is done per group,\n"
     "for instance for the best athlete of each group."},
    {"KCDT_ESSENTIALS", "FIELD CONDUCTOR ESSENTIALS",
     "The field conductor brings the field events of a meeting together:\n"
     "the stations where they take place, the devices used at them and\n"
     "the performances that come from them.\n"
     "\n"
     "It works on the same meeting database as Tolbek. Connect it to the\n"
     "same database and meeting, so that performances reach the right\n"
     "events.\n"
     "\n"
     "Set up and test the stations and devices before the meeting\n"
     "starts."},
    {"KCDT_FUNCTIONALITY", "FIELD CONDUCTOR FUNCTIONALITY",
     "What the field conductor does, in general:\n"
     "\n"
     "- it keeps the field stations of the meeting and the devices\n"
     "  connected to them;\n"
     "- it knows which event and which athlete are current at each\n"
     "  station;\n"
     "- it receives performances from the stations and keeps a log of\n"
     "  them and of the messages exchanged;\n"
     "- it can stand in for a device when one is not available.\n"
     "\n"
     "Each of its screens has a help topic of its own."},
    {"KCDT_QUICKSTART", "FIELD CONDUCTOR QUICK START",
     "A quick start with the field conductor:\n"
     "\n"
     "- connect to the meeting database and select the current meeting;\n"
     "- set up the stations of the meeting and the devices used at them;\n"
     "- connect each device to its station and test it;\n"
     "- during the meeting, keep the current event and athlete of each\n"
     "  station right and watch the stations."},
    {"KETM_ESSENTIALS", "TEAM ENTRIES ESSENTIALS",
     "Team Entries is the program of a team manager. It fills in the team\n"
     "file that the meeting sent to the team: the team's athletes and the\n"
     "events each of them enters.\n"
     "\n"
     "It needs no meeting database. The team file holds the events that\n"
     "the team can enter, with their ages and genders, so the entries fit\n"
     "the meeting from the start.\n"
     "\n"
     "Send the filled team file back to the meeting, which imports it.\n"
     "Import a team file once; send a new file when entries change, and\n"
     "say what changed."},
    {"KETM_QUICKSTART", "TEAM ENTRIES QUICK START",
     "A quick start with Team Entries:\n"
     "\n"
     "- open the team file that the meeting sent you;\n"
     "- check the name and abbreviation of your team;\n"
     "- add your athletes, with name, gender and birth date or age, and\n"
     "  their numbers where the meeting gives numbers;\n"
     "- tick the events each athlete enters; only events of the athlete's\n"
     "  age and gender are offered;\n"
     "- save the file and send it back to the meeting."},
    {"KGAI_ALTERNATIVE_TEAMS", "ALTERNATIVE TEAMS",
     "The same team can appear under different names or abbreviations in\n"
     "different meetings.\n"
     "\n"
     "Alternative teams link those names to the one team of the archive,\n"
     "so that all its results are counted together."},
    {"KGAI_EDIT_MEETINGS", "EDIT ARCHIVE MEETINGS",
     "Edits the details of the meetings of the results archive, such as\n"
     "their names and dates."},
    {"KGAI_EXCLUDED_ATHLETES", "EXCLUDED ATHLETES",
     "Athletes who are excluded keep their results in the meetings, but\n"
     "their results do not count in the rankings and reports of the\n"
     "archive.\n"
     "\n"
     "Use it for athletes who are not eligible for the series, such as\n"
     "guests."},
    {"KGAI_IDENTIFY_ATHLETE", "IDENTIFY ATHLETE",
     "Links an athlete of a meeting to a known athlete of the archive,\n"
     "or makes the athlete a new known athlete.\n"
     "\n"
     "Compare the name, birth date, gender and team before you link. A\n"
     "wrong link gives one athlete the results of another."},
    {"KGAI_IDENTIFY_ATHLETES", "IDENTIFY ATHLETES",
     "Works through the athletes of a meeting who are not yet linked to\n"
     "known athletes of the archive.\n"
     "\n"
     "Athletes whose details agree with a known athlete can be linked\n"
     "quickly; check the others one by one."},
    {"KGAI_IDENTIFY_ATHLETE_OVERVIEW", "IDENTIFYING ATHLETES: OVERVIEW",
     "The same athlete takes part in many meetings, each time with an\n"
     "entry of its own, not always spelled the same way.\n"
     "\n"
     "Identifying links each of those entries to one known athlete of\n"
     "the archive. Only then can the results of the athlete be ranked\n"
     "and reported across meetings.\n"
     "\n"
     "Identify the teams of a meeting first; it makes finding the\n"
     "athletes easier."},
    {"KGAI_IDENTIFY_TEAMS", "IDENTIFY TEAMS",
     "Links each team of a meeting to a team of the archive, or adds it\n"
     "as a new team.\n"
     "\n"
     "Teams are identified before athletes, as the team helps to tell\n"
     "athletes with the same name apart."},
    {"KGAI_IMPORT_MEETING", "IMPORT MEETING INTO THE ARCHIVE",
     "Brings a meeting with its results into the results archive.\n"
     "\n"
     "Then identify its teams and athletes, and verify its winds, before\n"
     "it counts in rankings and reports."},
    {"KGAI_KOWN_ATHS_CHANGE_SPELLING", "KNOWN ATHLETES: CHANGE SPELLING",
     "Changes the spelling of the name of a known athlete of the\n"
     "archive.\n"
     "\n"
     "The change holds for the athlete in every meeting of the archive."},
    {"KGAI_KOWN_ATHS_EDIT_MASTER", "KNOWN ATHLETES: EDIT MASTER",
     "Edits the master record of a known athlete of the archive: the\n"
     "details that hold for the athlete in every meeting, such as name,\n"
     "birth date and gender."},
    {"KGAI_KOWN_ATHS_NEW_MASTER", "KNOWN ATHLETES: NEW MASTER",
     "Makes a new known athlete of the archive, with a master record of\n"
     "its own.\n"
     "\n"
     "Search first: the athlete may already be known under a slightly\n"
     "different name."},
    {"KGAI_KOWN_ATHS_VIEW_ATHLETES", "KNOWN ATHLETES: VIEW",
     "Shows the known athletes of the archive, with the meetings and\n"
     "results linked to each."},
    {"KGAI_MASTER_TEAMS", "MASTER TEAMS",
     "The teams of the archive that the teams of all meetings are linked\n"
     "to.\n"
     "\n"
     "Keep one master team per real team. Names under which it appears\n"
     "in meetings are linked to it as alternative teams."},
    {"KGAI_SELECT_MEETINGS", "SELECT ARCHIVE MEETINGS",
     "Chooses the meetings of the archive that the next step works on,\n"
     "such as a report or an identification."},
    {"KIVT_ESSENTIALS", "INVITATIONS ESSENTIALS",
     "Invitations keeps the athletes invited to a meeting apart from the\n"
     "entries of the teams: name, gender and age, notes on each of them,\n"
     "the events each one is invited to and the best performance before\n"
     "the meeting, which helps to seed the draw.\n"
     "\n"
     "It works on the same meeting database as Tolbek. Connect it to the\n"
     "same database and meeting.\n"
     "\n"
     "Once the list is settled, the invited athletes are entered into the\n"
     "meeting under a team chosen for them. From then on they take part\n"
     "like every other athlete; the invitation remembers the athlete and\n"
     "the entries it made, so they are not entered twice."},
    {"KIVT_QUICKSTART", "INVITATIONS QUICK START",
     "A quick start with invitations:\n"
     "\n"
     "- connect to the meeting database and select the current meeting;\n"
     "- make sure the events of the meeting are in;\n"
     "- add each invited athlete with name, gender and age;\n"
     "- choose the events each athlete is invited to, with the best\n"
     "  performance before the meeting;\n"
     "- choose the team that invited athletes are entered for;\n"
     "- enter them into the meeting before the draw is made."},
    {"KQLT_ESSENTIALS", "QUALIFIERS ESSENTIALS",
     "Qualifiers picks from the results of a meeting the athletes who\n"
     "qualify for the next meeting of a series, and writes them to team\n"
     "files for that meeting.\n"
     "\n"
     "It works on the same meeting database as Tolbek and reads the final\n"
     "places and scores there, so calculate the places of every final\n"
     "before you select. Connect it to the same database and meeting.\n"
     "\n"
     "The results of the meeting stay as they are: the selection goes to\n"
     "the team files only."},
    {"KQLT_FUNCTIONALITY", "QUALIFIERS FUNCTIONALITY",
     "What Qualifiers does:\n"
     "\n"
     "- it lists the placed performances of each event by gender and age,\n"
     "  with the athlete's final place, best performance and score;\n"
     "- it selects athletes by final place, by score, or by meeting the\n"
     "  qualifying standard of the event;\n"
     "- selected athletes can be added or taken off by hand;\n"
     "- it writes the selected athletes, with the events they qualified\n"
     "  in, to the team file of their team."},
    {"KQLT_QUICKSTART", "QUALIFIERS QUICK START",
     "A quick start with Qualifiers:\n"
     "\n"
     "- connect to the meeting database and select the meeting whose\n"
     "  results count;\n"
     "- check that every final has its places calculated;\n"
     "- choose the teams whose athletes are selected;\n"
     "- select by place, by score or by standard, then check the list;\n"
     "- write the team files and send them on to the next meeting."},
    {"KQTM_ESSENTIALS", "TEAM AVERAGES ESSENTIALS",
     "Team Averages places the teams of an event by the average of the\n"
     "best performances of their athletes in it, for instance for a team\n"
     "competition that is run inside an ordinary event.\n"
     "\n"
     "It works on the same meeting database as Tolbek and reads the\n"
     "results there. Connect it to the same database and meeting.\n"
     "\n"
     "For each event you choose how many of a team's best performances\n"
     "make up its average. A team with fewer performances than that does\n"
     "not get an average."},
    {"KQTM_FUNCTIONALITY", "TEAM AVERAGES FUNCTIONALITY",
     "What Team Averages does:\n"
     "\n"
     "- it keeps the events that are scored by team average, each with the\n"
     "  number of performances that count;\n"
     "- it keeps the teams of each event with the number they show on the\n"
     "  list, and the athletes whose performances count;\n"
     "- it calculates each team's average performance and places the\n"
     "  teams by it;\n"
     "- it prints the placed teams of each event."},
    {"KQTM_QUICKSTART", "TEAM AVERAGES QUICK START",
     "A quick start with team averages:\n"
     "\n"
     "- connect to the meeting database and select the current meeting;\n"
     "- choose the events that are scored by team average;\n"
     "- set for each how many performances make up a team's average;\n"
     "- once the results of an event are in, calculate the averages;\n"
     "- check the places of the teams, then print them. Calculate again\n"
     "  whenever a result of the event changes."},
    {"KRSE_ESSENTIALS", "RECORD SET EDITOR ESSENTIALS",
     "The Record Set Editor keeps the record sets of the database: sets of\n"
     "records such as meeting, regional or national records, and sets of\n"
     "qualifying standards.\n"
     "\n"
     "A record set has a name, a short abbreviation that shows on results,\n"
     "and a record for each event: its performance, holder, team and date.\n"
     "\n"
     "It works on the same meeting database as Tolbek. A meeting chooses\n"
     "the record sets it checks its performances against; a set can be\n"
     "used by many meetings, so a change to it is seen by all of them."},
    {"KRSE_FUNCTIONALITY", "RECORD SET EDITOR FUNCTIONALITY",
     "What the Record Set Editor does:\n"
     "\n"
     "- it makes, copies and removes record sets;\n"
     "- it adds, changes and removes the records of a set;\n"
     "- it reads records from a text file, and exports a record set to a\n"
     "  transfer file for another database;\n"
     "- it chooses, for the current meeting, the record sets and their\n"
     "  order, which set holds qualifying standards, and the bonus points\n"
     "  that a record earns;\n"
     "- it brings up to date the holders' teams of new records."},
    {"KRSE_QUICKSTART", "RECORD SET EDITOR QUICK START",
     "A quick start with the Record Set Editor:\n"
     "\n"
     "- connect to the meeting database and select the current meeting;\n"
     "- make a record set, or copy one, with a name and abbreviation;\n"
     "- enter its records, or read them from a text file;\n"
     "- choose the record sets of the meeting and their order;\n"
     "- mark the set of qualifying standards, where the meeting has one;\n"
     "- after the meeting, check the new records and their teams."},
    {"KSCD_ESSENTIALS", "SCHEDULER ESSENTIALS",
     "The scheduler helps to make the time programme of a meeting: when\n"
     "and at which station each event takes place.\n"
     "\n"
     "It works on the same meeting database as Tolbek. Connect it to the\n"
     "same database and meeting. Changes of times can be undone in\n"
     "batches, but make a backup before large changes all the same."},
    {"KSCD_FUNCTIONALITY", "SCHEDULER FUNCTIONALITY",
     "What the scheduler does, in general:\n"
     "\n"
     "- it shows the programme as a graph of stations against time;\n"
     "- it moves, packs and rotates events at stations;\n"
     "- it finds clashes of athletes and of stations, and analyses the\n"
     "  rest that athletes get between events;\n"
     "- it renumbers the programme sequence to follow the times;\n"
     "- it keeps every batch of changes so that it can be undone."},
    {"KSCD_QUICKSTART", "SCHEDULER QUICK START",
     "A quick start with the scheduler:\n"
     "\n"
     "- connect to the meeting database and select the current meeting;\n"
     "- make sure the events of the meeting are in and have stations;\n"
     "- set the start of each station and the rest that athletes need;\n"
     "- look at the graph, then pack, move and rotate events until the\n"
     "  clashes are gone;\n"
     "- renumber the programme sequence to follow the times."},
    {"KTBK_HELP_VERSION", "HELP VERSION",
     "The help topics are part of the programs of the suite and are\n"
     "brought up to date with each new version.\n"
     "\n"
     "When a topic does not agree with what you see on the screen, check\n"
     "whether a newer version of the program is available."},
    {"LAUNCH_WINDOWS_EXPLORER", "OPEN THE FOLDER",
     "Opens the folder in the file manager of the PC, so that its files\n"
     "can be seen, copied or mailed.\n"
     "\n"
     "Do not move or rename files there that the program still needs."},
    {"LIB_BACKUP_AND_RESTORE", "BACKUP AND RESTORE",
     "A backup is a copy of the whole meeting database in a file. A\n"
     "restore turns a backup into a working database again.\n"
     "\n"
     "Back up before a meeting, at the end of each day of a meeting and\n"
     "before every large change. Keep copies on another drive or PC.\n"
     "\n"
     "Restoring over the database in use replaces everything in it with\n"
     "what the backup holds. Restore to a new file when in doubt."},
    {"LIB_BACKUP_TO_FLOPPY", "BACKUP TO REMOVABLE DISK",
     "Writes a backup of the meeting database to a removable disk, so\n"
     "that a copy is kept away from the PC.\n"
     "\n"
     "Wait until the backup has finished before you take the disk out,\n"
     "and label it with the meeting and the date."},
    {"LIB_BACKUP_TO_HARDDRIVE", "BACKUP TO HARD DRIVE",
     "Writes a backup of the meeting database to a folder on the hard\n"
     "drive.\n"
     "\n"
     "A copy on the same PC is quick to make and to restore, but is lost\n"
     "with the PC. Keep another copy elsewhere as well."},
    {"LIB_CONNECT_TO_REMOTE", "CONNECT TO REMOTE DATABASE",
     "Connects to a meeting database on another PC of the network, the\n"
     "server, instead of a database on this PC.\n"
     "\n"
     "Give the address of the server and the path of the database on it,\n"
     "as it is on the server. The server must be running and reachable\n"
     "over the network.\n"
     "\n"
     "All PCs of a meeting that work on the same server database see\n"
     "each other's changes."},
    {"LIB_DBS_MANAGE_CONNECTION", "MANAGE DATABASE CONNECTION",
     "Chooses the database that the program connects to, on this PC or\n"
     "on a server, and tests the connection.\n"
     "\n"
     "The choice is kept for the next start of the program."},
    {"LIB_DEFAULT_XFER_FLOPPY", "DEFAULT TRANSFER DRIVE",
     "The drive or folder that transfer files are written to and read\n"
     "from when no other is chosen.\n"
     "\n"
     "Choose one that is always there when you need it, such as a folder\n"
     "on the PC or the drive of a memory stick that you always use."},
    {"LIB_GET_IP_ADDRESS", "IP ADDRESS OF THIS PC",
     "Shows the network address of this PC.\n"
     "\n"
     "Other PCs of the meeting need this address to connect to the\n"
     "database when this PC is the server."},
    {"LIB_IB_INSTALL_CLIENT", "INSTALL DATABASE CLIENT",
     "A PC that works on a database of a server needs the client of the\n"
     "database engine installed.\n"
     "\n"
     "Install it on every PC of the meeting that connects to the server,\n"
     "in a version that suits the server."},
    {"LIB_LOGIN_PASSWORD", "DATABASE LOGIN AND PASSWORD",
     "The user name and password with which the program logs in to the\n"
     "database engine.\n"
     "\n"
     "They must agree with the users that the database server knows.\n"
     "Keep the password safe."},
    {"LIB_MANAGE_DATABASES", "MANAGE DATABASES",
     "Keeps track of the meeting databases that this PC works with, and\n"
     "chooses the one to use.\n"
     "\n"
     "Check which database is in use before a meeting starts."},
    {"LIB_RESTORE", "RESTORE",
     "Turns a backup file into a working meeting database again.\n"
     "\n"
     "Restoring over the database in use replaces everything in it with\n"
     "what the backup holds. No one else may work on the database while\n"
     "it is restored. Restore to a new file when in doubt."},
    {"LIB_SNAPSHOT", "DATABASE SNAPSHOT",
     "A snapshot is a copy of the meeting database as it is at this\n"
     "moment, kept in the folder of snapshots.\n"
     "\n"
     "Take one before a risky step. If the step goes wrong, the snapshot\n"
     "can be used to go back."},
    {"LIB_SWITCH_DATA_PATH", "SWITCH DATA FOLDER",
     "Changes the folder in which the program looks for its meeting\n"
     "databases.\n"
     "\n"
     "The databases are not moved: point the program at the folder where\n"
     "they are."},
    {"LIB_SWITCH_TO_FROM_REMOTE", "SWITCH TO OR FROM REMOTE",
     "Switches between a database on this PC and a database on a server\n"
     "of the network.\n"
     "\n"
     "Both choices are kept, so that it is easy to switch back. Check\n"
     "which database is in use after every switch."},
    {"LIST_DRAWING_RULES", "LIST DRAWING RULES",
     "Lists the rules the draw follows, for instance how athletes are\n"
     "spread over heats and how lanes are given.\n"
     "\n"
     "Compare them with the rules of the competition before the draws of\n"
     "a meeting are made."},
    {"LIST_ERRORS", "LIST ERRORS",
     "Lists the errors that were found, one per line, with what each is\n"
     "about.\n"
     "\n"
     "Correct them in order, and run the check again to see that none is\n"
     "left."},
    {"LOGOS", "LOGOS",
     "A meeting logo and a company logo can be stored in the meeting\n"
     "database and shown in the headers of printed sheets.\n"
     "\n"
     "Choose clear pictures that print well at a small size, in black\n"
     "and white as well as in colour."},
    {"MAKE_SELF_EXTRACTOR", "MAKE SELF-EXTRACTING FILE",
     "Packs files into one file that unpacks itself when it is opened,\n"
     "so that the receiver needs no other program to unpack them.\n"
     "\n"
     "Some mail systems refuse such files; use a shared folder or a\n"
     "memory stick when they do."},
    {"MANUPILATE_TEAMFILES", "WORK WITH TEAM FILES",
     "Works with the team files themselves rather than with what is in\n"
     "them, for instance to copy them or to move them to another folder.\n"
     "\n"
     "Keep the team files that came back from the teams until their\n"
     "entries are imported and checked."},
    {"MARATHON_DRAW", "MARATHON DRAW",
     "A marathon or road race has no heats or lanes: all athletes start\n"
     "together.\n"
     "\n"
     "The draw makes the start list of the race, and results are taken\n"
     "as the athletes arrive."},
    {"MASTERS", "MASTERS",
     "Masters are athletes past a certain age who compete in age groups\n"
     "of their own.\n"
     "\n"
     "Their performances can be scored with age factors, which make\n"
     "performances of different ages comparable, and masters records\n"
     "apply to them.\n"
     "\n"
     "Give masters athletes their birth dates, as their age group and\n"
     "factors follow from their age."},
    {"MIXED_ITEMS", "MIXED EVENTS",
     "In a mixed event athletes of different genders or age groups take\n"
     "part in the same heats.\n"
     "\n"
     "Results can still be placed within each category. Check which\n"
     "records and score tables apply to each athlete."},
    {"NONAME_MEDAL_LABELS", "MEDAL LABELS WITHOUT NAMES",
     "Prints medal labels with the event and the place but without the\n"
     "names of the athletes.\n"
     "\n"
     "They can be prepared before the meeting, when the winners are not\n"
     "yet known."},
    {"NO_ENTIRES_FOR_EVENT", "NO ENTRIES FOR EVENT",
     "The event has no entries, so there is nothing to draw, print or\n"
     "place.\n"
     "\n"
     "Add entries to it, or take the event out of the programme when it\n"
     "will not be held."},
    {"OLDER_START_AGE", "START AGE OF OLDER ATHLETES",
     "The age from which athletes fall in the older age groups of the\n"
     "meeting.\n"
     "\n"
     "Athletes of this age and over are placed in the older groups;\n"
     "younger athletes in the age groups below."},
    {"OVERRIDE_TIME_TAKING", "OVERRIDE TIME TAKING",
     "Times can be taken electronically or by hand. The meeting has one\n"
     "way of taking times for all events.\n"
     "\n"
     "Override it for a heat or event whose times were taken the other\n"
     "way, for instance by hand after the electronic timing failed.\n"
     "Scores and records depend on how times were taken."},
    {"PARTS_PER_ATHLETE", "ENTRIES PER ATHLETE",
     "Counts the events each athlete is entered in.\n"
     "\n"
     "Use it to find athletes who are entered in more events than the\n"
     "rules of the meeting allow, or in none."},
    {"PART_PER_ATH_SELECT_ITEMS", "ENTRIES PER ATHLETE: SELECT EVENTS",
     "Chooses the events that are counted when the entries of each\n"
     "athlete are counted.\n"
     "\n"
     "Leave out the events that the rules of the meeting do not count,\n"
     "for instance relays where the rules say so."},
    {"PLACE_POINTS", "PLACE POINTS",
     "Place points are the points that a place in an event earns for the\n"
     "athlete's team.\n"
     "\n"
     "Give the points for each place that scores. The team totals of the\n"
     "meeting add up the place points of the team's athletes."},
    {"PRINT_ALL_EVENT_RESULTS", "PRINT ALL EVENT RESULTS",
     "Prints the results of all events of the meeting.\n"
     "\n"
     "Check that every event has its results and places before the full\n"
     "set is printed."},
    {"PRINT_ATHLETE_COUNT", "PRINT ATHLETE COUNT",
     "Prints how many athletes take part in the meeting, by team, gender\n"
     "and age group."},
    {"PRINT_ATHLETE_DRAW", "PRINT ATHLETE DRAW",
     "Prints the draw of each athlete: the heats and lanes, or the order\n"
     "of competition, in each of the athlete's events.\n"
     "\n"
     "Give it to teams and coaches so that their athletes know where to\n"
     "be."},
    {"PRINT_ATHLETE_NUMBERS", "PRINT ATHLETE NUMBERS",
     "Prints the competitor numbers of the athletes, with their names\n"
     "and teams.\n"
     "\n"
     "Use it to hand out numbers and to check that no number is used\n"
     "twice."},
    {"PRINT_BEST_ATHLETES", "PRINT BEST ATHLETES",
     "Prints the best athletes of the meeting by their scores, for\n"
     "instance for prizes.\n"
     "\n"
     "Check that all results are in and placed before the list is\n"
     "printed."},
    {"PRINT_FINALS_OF_HEATS", "PRINT FINALS OF HEATS",
     "Prints the final standing of events whose heats count as a final,\n"
     "over all heats together."},
    {"PRINT_ITEM_SPECS", "PRINT EVENT DETAILS",
     "Prints what each event of the meeting is run or thrown with, such\n"
     "as the distances, hurdle heights and implement weights for each\n"
     "age group.\n"
     "\n"
     "Give it to the officials who set up the track and the field."},
    {"PRINT_PARTS_PER_ATH", "PRINT ENTRIES PER ATHLETE",
     "Prints the events each athlete is entered in.\n"
     "\n"
     "Give it to teams to check their entries before the draw."},
    {"PRINT_PART_LABELS", "PRINT ENTRY LABELS",
     "Prints a label for each entry, with the athlete and the event."},
    {"PRINT_SCORE_LISTS", "PRINT SCORE LISTS",
     "Prints the scores of the athletes or teams of the meeting, in\n"
     "order.\n"
     "\n"
     "Print them once all results are in and placed, or mark them as\n"
     "provisional."},
    {"PRINT_SCORE_ON_RESULTS", "PRINT SCORES ON RESULTS",
     "With this option the printed results show, next to each\n"
     "performance, the points it earns under the meeting's score set."},
    {"PRINT_TEAM_DRAWS", "PRINT TEAM DRAWS",
     "Prints the draw per team: the lanes or orders that each team was\n"
     "given in each event."},
    {"PRINT_TEAM_PERFORMANCE", "PRINT TEAM PERFORMANCE",
     "Prints the performances of each team's athletes across the events\n"
     "of the meeting.\n"
     "\n"
     "Give it to team managers at the end of the meeting."},
    {"PRINT_TEAM_TOTALS", "PRINT TEAM TOTALS",
     "Prints the team scores of the meeting with their totals and\n"
     "places.\n"
     "\n"
     "Check that all events that count are complete before the totals\n"
     "are made final."},
    {"PROGRAM_BREAKS", "PROGRAMME BREAKS",
     "Breaks are times in the programme when no event takes place, for\n"
     "instance for lunch or a ceremony.\n"
     "\n"
     "Later events start after the break. Keep breaks in the programme\n"
     "so that the times of all events stay right."},
    {"PROGRAM_CONTENT", "PROGRAMME CONTENT",
     "Chooses what the printed programme of the meeting holds, such as\n"
     "the events with their times, the athletes entered and the records."},
    {"PROGRAM_NEWDAYS", "PROGRAMME DAYS",
     "Marks where each new day of the meeting starts in the programme.\n"
     "\n"
     "Events after the mark take place on the next day. Sequence numbers\n"
     "may start again on each day."},
    {"PSO_NO_ATHLETENAME", "START SHEETS WITHOUT NAMES",
     "With this option start sheets are printed without the names of the\n"
     "athletes, showing their numbers instead."},
    {"PSO_NO_TEAMDRAW", "START SHEETS WITHOUT TEAM DRAW",
     "With this option start sheets do not print the draw of the teams."},
    {"PSO_PRINT_EVENT_SHEET", "PRINT EVENT SHEET",
     "With this option an event sheet is printed along with the start\n"
     "sheets."},
    {"PSO_SKIP_LAPSHEET", "SKIP LAP SHEET",
     "With this option no lap sheet is printed with the start sheets.\n"
     "Lap sheets are used by the lap counters of longer races."},
    {"PSO_SKIP_PREVIEW", "SKIP PREVIEW",
     "With this option the sheets are printed at once, without showing\n"
     "them on the screen first.\n"
     "\n"
     "Use it once you know what the sheets look like."},
    {"PSO_SKIP_STARTSHEET", "SKIP START SHEET",
     "With this option the start sheet itself is not printed, only the\n"
     "other sheets that are chosen."},
    {"PSO_SKIP_TIMESHEET", "SKIP TIME SHEET",
     "With this option no time sheet is printed. Time sheets are used by\n"
     "the timekeepers."},
    {"PSO_SKIP_WINDSHEET", "SKIP WIND SHEET",
     "With this option no wind sheet is printed. Wind sheets are used by\n"
     "the wind gauge operator for events whose wind is measured."},
    {"QUERY_EVENT", "QUERY EVENT",
     "Shows all about one event: its entries, heats, results and places.\n"
     "\n"
     "Use it to answer questions about an event without changing\n"
     "anything."},
    {"RECORDSET_ABRV", "RECORD SET ABBREVIATION",
     "The short abbreviation of a record set. It is printed next to a\n"
     "performance that sets or equals one of its records.\n"
     "\n"
     "Keep it short and clear, and different from the abbreviations of\n"
     "the other record sets of the meeting."},
    {"RECORDSET_WIZARD_OVERVIEW", "RECORD SET WIZARD",
     "The wizard guides you through choosing the record sets of the\n"
     "meeting, or making a new one.\n"
     "\n"
     "A meeting can check performances against several record sets, such\n"
     "as meeting, regional and national records, and against qualifying\n"
     "standards."},
    {"RECORD_UPDATE_TEAMS", "UPDATE RECORD TEAMS",
     "When a record is set, the holder is stored with the team the\n"
     "athlete competed for.\n"
     "\n"
     "Check the team names of new records, and correct them where a\n"
     "team's name differs from how the record set names it."},
    {"RELAY_ATHLETES", "RELAY ATHLETES",
     "The athletes who run in a relay team, in their running order.\n"
     "\n"
     "Give them before the race, and correct them when a team changes\n"
     "its runners."},
    {"RELAY_TEAMS", "RELAY TEAMS",
     "The teams entered in a relay event. A team can enter more than one\n"
     "relay team in an event where the rules allow it."},
    {"RELAY_TEAM_ATHLETES", "ATHLETES OF A RELAY TEAM",
     "The athletes of one relay team and their running order.\n"
     "\n"
     "Choose only athletes who are allowed to run for the team."},
    {"RENUMBER_ATHLETES", "RENUMBER ATHLETES",
     "Gives the athletes of the meeting new competitor numbers, for\n"
     "instance in order of team and name.\n"
     "\n"
     "Renumber before the numbers are printed and handed out. Sheets\n"
     "printed with the old numbers must be printed again."},
    {"RESULTS_DISK", "RESULTS DISK",
     "Writes the results of the meeting to a disk or folder, to be given\n"
     "to the organisers or to the governing body.\n"
     "\n"
     "Make it once the results are final."},
    {"ROUND_SEQ_SAME", "SAME SEQUENCE FOR ALL ROUNDS",
     "With this option all rounds of an event share the same programme\n"
     "sequence number, instead of each round having its own."},
    {"SCHEDULER_UNDO_OVERVIEW", "SCHEDULER UNDO OVERVIEW",
     "Every change the scheduler makes to the times of events is kept as\n"
     "a batch: the times and days of the events before and after the\n"
     "change.\n"
     "\n"
     "A batch can be undone, which puts the events back as they were\n"
     "before it. Undo the latest batch first, so that each undo finds\n"
     "the programme as its change left it."},
    {"SCHED_ANALYZE_ATHLETES", "ANALYSE ATHLETES",
     "Lists, for each athlete, the events of the athlete in order of\n"
     "time and the rest between them.\n"
     "\n"
     "Athletes with too little rest between two events are the ones the\n"
     "programme should be changed for."},
    {"SCHED_ANALYZE_CLASHES", "ANALYSE CLASHES",
     "Lists the clashes that were found, with the athletes or stations\n"
     "involved and the rest that there is compared with the rest that is\n"
     "wanted.\n"
     "\n"
     "Start with the clashes that affect the most athletes."},
    {"SCHED_ANALYZE_STATIONS", "ANALYSE STATIONS",
     "Shows how each station is used through the day: which events take\n"
     "place at it and where it is idle.\n"
     "\n"
     "Use it to spread the events evenly over the stations of the same\n"
     "kind."},
    {"SCHED_DETECT_CLASHES_IN_ATHLETES", "DETECT CLASHES OF ATHLETES",
     "Finds athletes who are entered in events that overlap in time, or\n"
     "that follow each other with less rest than is wanted.\n"
     "\n"
     "Run it again after every change of times."},
    {"SCHED_DETECT_CLASHES_IN_STATIONS", "DETECT CLASHES OF STATIONS",
     "Finds stations, such as a pit or a circle, that two events would\n"
     "use at the same time.\n"
     "\n"
     "Move one of the events to another time or to another station of\n"
     "the same kind."},
    {"SCHED_GRAPH_OVERVIEW", "SCHEDULE GRAPH OVERVIEW",
     "The graph shows the programme with time across and the stations\n"
     "down. Each event is a bar at its station, from its start to its\n"
     "expected end.\n"
     "\n"
     "Gaps, overlaps and crowded stations are easy to see at a glance.\n"
     "Events can be moved and packed from the graph, and every change\n"
     "can be undone."},
    {"SCHED_GRAPH_SHOW_CLASHES", "SHOW CLASHES IN THE GRAPH",
     "Marks on the graph the events that clash, so that you can see\n"
     "where to move them."},
    {"SCHED_LEVEL_OF_DETAIL", "LEVEL OF DETAIL",
     "Chooses how much the graph and the lists show, from an outline of\n"
     "the day to every event and athlete.\n"
     "\n"
     "Use little detail to plan the day, and more to solve single\n"
     "clashes."},
    {"SCHED_MANUPILATE_AND_ANALYZE", "CHANGE AND ANALYSE THE SCHEDULE",
     "Change the times and stations of events, and analyse what the\n"
     "changes do to the athletes and the stations.\n"
     "\n"
     "Work in small steps, and analyse after each step. Every step can\n"
     "be undone."},
    {"SCHED_PACK_ORDER", "PACK ORDER",
     "The order in which events are packed together at their stations.\n"
     "\n"
     "Packing keeps this order and takes out the gaps between the\n"
     "events."},
    {"SCHED_PACK_STATIONS", "PACK STATIONS",
     "Moves the events at each station closer together in time, so that\n"
     "the gaps between them are taken out.\n"
     "\n"
     "Check the rest of the athletes afterwards: packing can bring two\n"
     "events of one athlete too close together."},
    {"SCHED_QUICKSTART_STATIONS", "QUICK START WITH STATIONS",
     "A quick start with the stations of the scheduler:\n"
     "\n"
     "- make sure every event has the kind of station it needs, such as\n"
     "  track, pit or circle;\n"
     "- give the number of stations of each kind that the venue has;\n"
     "- set the start time of each station;\n"
     "- then pack the stations and look for clashes."},
    {"SCHED_RENUMBER", "RENUMBER",
     "Gives the events new programme sequence numbers, in order of their\n"
     "times.\n"
     "\n"
     "Renumber once the times are settled. Printed programmes and sheets\n"
     "with the old numbers should be printed again."},
    {"SCHED_RENUMBER_EVENTS", "RENUMBER EVENTS",
     "Gives the events of the meeting new sequence numbers, so that the\n"
     "numbers follow the order of the programme."},
    {"SCHED_RESTING_PARAMETERS", "REST SETTINGS",
     "Sets the rest that an athlete should have between two events.\n"
     "\n"
     "The clash detection and the analysis of athletes compare the real\n"
     "rest with this. Choose a rest that suits the events and the ages\n"
     "of the athletes."},
    {"SCHED_ROTATE", "ROTATE",
     "Rotating changes the order of the events at a station, so that a\n"
     "different event comes first, while the station keeps its times.\n"
     "\n"
     "Use it to share the early and late times fairly between groups of\n"
     "athletes."},
    {"SCHED_ROTATE_INCREMENT", "ROTATE INCREMENT",
     "How far each rotation moves the order of the events at a station."},
    {"SCHED_ROTATE_OVERVIEW", "ROTATION OVERVIEW",
     "Rotation moves the events at a station in turn through its time\n"
     "slots, so that no group always competes first or last.\n"
     "\n"
     "Rotate one station or all of them, in a fixed step or at random,\n"
     "and pack the stations afterwards. Every rotation can be undone."},
    {"SCHED_ROTATE_PACK_ALL", "ROTATE AND PACK ALL",
     "Rotates the events at all stations, then packs them so that no\n"
     "gaps are left."},
    {"SCHED_ROTATE_PACK_STATION", "ROTATE AND PACK STATION",
     "Rotates the events at one station, then packs them so that no gaps\n"
     "are left."},
    {"SCHED_ROTATE_RANDOMISE", "ROTATE AT RANDOM",
     "Puts the events at a station in a random order instead of moving\n"
     "them by a fixed step.\n"
     "\n"
     "Look for clashes afterwards."},
    {"SCHED_ROTATE_TIME", "ROTATION TIME",
     "The time from which the events at a station are rotated."},
    {"SCHED_START_STATIONS", "STATION START TIMES",
     "The time at which each station starts on each day of the meeting.\n"
     "\n"
     "Set it to when the station is ready for use."},
    {"SCHED_UNDO_BATCH_IN_ONE", "UNDO BATCH IN ONE",
     "Undoes all the changes of one batch in one step, putting the\n"
     "events back as they were before it."},
    {"SCORESET_TO_USE", "SCORE SET TO USE",
     "A score set turns performances into points, with formulas or score\n"
     "tables.\n"
     "\n"
     "Choose the score set that suits the ages and the level of the\n"
     "athletes of the meeting. Combined events can have a score set of\n"
     "their own."},
    {"SCORE_CALCULATOR", "SCORE CALCULATOR",
     "Shows how many points a performance in an event earns under a\n"
     "score set, without entering it as a result.\n"
     "\n"
     "Use it to answer questions from athletes and coaches, or to check\n"
     "a score on the results."},
    {"SELECT_AGES_OR_USE_TEMPLATE", "SELECT AGES OR USE A TEMPLATE",
     "Choose the age groups of a new meeting one by one, or start from a\n"
     "template that holds them already.\n"
     "\n"
     "A template is quicker when the meeting is like an earlier one;\n"
     "change what differs afterwards."},
    {"SELECT_AGES_TO_ADD", "SELECT AGES TO ADD",
     "Chooses the age groups for which the chosen events are added to\n"
     "the meeting."},
    {"SELECT_DATABASE_AND_MEETING", "SELECT DATABASE AND MEETING",
     "Make sure that this program is connected to the same database\n"
     "and Meeting as Tolbek so that the data is pumped into the\n"
     "correct database.  "},
    {"SELECT_DISABLED_ITEMS", "SELECT EVENTS FOR DISABLED ATHLETES",
     "Chooses the events of the meeting for athletes with a disability,\n"
     "by sport class.\n"
     "\n"
     "Add them like other events; their results are scored by class."},
    {"SELECT_ITEMS", "SELECT ITEMS",
     "Chooses the items of the meeting, with their genders and age\n"
     "groups. Each chosen item becomes an event of the meeting."},
    {"SELECT_ITEMS_AND_HEATS", "SELECT EVENTS AND HEATS",
     "Chooses the events, and the heats of each, that the next step\n"
     "works on, such as printing or drawing."},
    {"SELECT_ITEMS_NEED_MORE_OPTIONS", "SELECT ITEMS: MORE OPTIONS",
     "Some items need more than a choice of gender and age, such as the\n"
     "distance, the implement or the number of rounds.\n"
     "\n"
     "Give those options here before the item is added to the meeting."},
    {"SELECT_RECORDSETS", "SELECT RECORD SETS",
     "Chooses the record sets against which performances of the meeting\n"
     "are checked.\n"
     "\n"
     "A performance that sets or equals a record is marked on the\n"
     "results with the abbreviation of the record set."},
    {"SELECT_TEAMS", "SELECT TEAMS",
     "Chooses the teams that the next step works on."},
    {"SELECT_TO_TEAMFILE_ADD_TEAMS", "ADD TEAMS TO TEAM FILE SELECTION",
     "Adds teams to the selection of athletes that is written to team\n"
     "files."},
    {"SELECT_TO_TEAMFILE_CUT_OR_COPY", "CUT OR COPY TO TEAM FILE",
     "Copies the selected athletes to the team file, or moves them.\n"
     "\n"
     "A copy leaves the athletes in the selection; a cut takes them out\n"
     "of it."},
    {"SELECT_TO_TEAMFILE_OVERVIEW", "SELECT TO TEAM FILE OVERVIEW",
     "Selects athletes from the results of a meeting and writes them to\n"
     "team files, for instance to enter them in the next meeting of a\n"
     "series.\n"
     "\n"
     "Choose the teams, then the athletes by their places or scores, or\n"
     "as qualifiers, and write the team files."},
    {"SELECT_TO_TEAMFILE_QUALIFIERS", "SELECT QUALIFIERS TO TEAM FILE",
     "Selects the athletes who qualified in this meeting, for instance\n"
     "by their place or by meeting a standard, for the team files of the\n"
     "next meeting."},
    {"SELECT_TO_TEAMFILE_SELECT_PLACE_AND_SCORE", "SELECT BY PLACE AND SCORE",
     "Selects athletes for the team files by the place or the score they\n"
     "reached in this meeting."},
    {"SHARE_PLACE_POINTS", "SHARE PLACE POINTS",
     "When athletes tie for a place, they share the place points of the\n"
     "places they fill: the points are added up and divided among them.\n"
     "\n"
     "Choose this option when the rules of the meeting share points on a\n"
     "tie."},
    {"SHIFT_SEQUENCES", "SHIFT SEQUENCES",
     "Moves the programme sequence numbers of a block of events up or\n"
     "down, for instance to make room for an event that is added."},
    {"SHIFT_TIMES", "SHIFT TIMES",
     "Moves the times of a block of events earlier or later, for\n"
     "instance when the meeting runs late.\n"
     "\n"
     "Tell the officials and athletes, and print the programme again."},
    {"SHOW_COLUMN_NUMBER_AND_CONTENT", "SHOW COLUMN NUMBERS AND CONTENT",
     "Shows the columns of the text file by number, with what they hold\n"
     "in the first lines.\n"
     "\n"
     "Use it to tell the import which column holds what."},
    {"SHOW_SPECIALISED", "SHOW SPECIALISED ITEMS",
     "Shows the specialised items as well as the common ones, such as\n"
     "events with unusual distances or implements."},
    {"SIGN_SHEETS", "SIGNATURE SHEETS",
     "Prints sheets with room for signatures, such as sheets that\n"
     "athletes sign when they report for an event."},
    {"SNAPSHOT_IN_EXPLORER", "SHOW SNAPSHOTS IN FOLDER",
     "Opens the folder that holds the snapshots of the database in the\n"
     "file manager of the PC."},
    {"SORT_RESULTS", "SORT RESULTS",
     "Chooses the order in which results are shown and printed, for\n"
     "instance by place or by programme sequence."},
    {"SPECIFY_DEFAULT_AGES", "SPECIFY DEFAULT AGES",
     "Gives the default age groups of the meeting: the ages offered\n"
     "first when events are added."},
    {"SPLIT_GENDERS", "SPLIT GENDERS",
     "Splits what is shown or printed by gender, so that men and women,\n"
     "or boys and girls, are listed apart."},
    {"TEAMFILES_OVERVIEW", "TEAM FILES OVERVIEW",
     "Team files carry entries between the meeting and its teams.\n"
     "\n"
     "The meeting makes a team file for each team, with the team's\n"
     "athletes and the events it can enter. The team manager fills in\n"
     "the entries and sends the file back. The meeting imports it, and\n"
     "the entries become part of the meeting.\n"
     "\n"
     "Keep the team files in one folder, and import each returned file\n"
     "once."},
    {"TEAMFILES_SIMPLE_EDITING", "SIMPLE EDITING OF TEAM FILES",
     "Edits a team file directly: add, change or remove athletes and\n"
     "their entries."},
    {"TEAMFILE_LOCATION", "TEAM FILE LOCATION",
     "The folder in which team files are written and from which they are\n"
     "read."},
    {"TEAM_ABBREVIATION", "TEAM ABBREVIATION",
     "The short abbreviation of a team. It is shown on start sheets and\n"
     "results where the full name does not fit.\n"
     "\n"
     "Keep each abbreviation different from those of the other teams."},
    {"TEAM_HAS_GENDER", "TEAM HAS GENDER",
     "With this option each team of the meeting is for one gender only,\n"
     "and the men and the women of a club are kept as separate teams."},
    {"TEAM_LEAGUES", "TEAM LEAGUES",
     "Teams of the meeting can be divided into leagues, each with its\n"
     "own team scores.\n"
     "\n"
     "Give each team its league before the meeting."},
    {"TEAM_SCORE_PLACES", "TEAM SCORE PLACES",
     "How many places in an event earn points for the team score."},
    {"TMAVG_CALCULATE", "CALCULATE TEAM AVERAGES",
     "Calculates the team averages of the chosen events from the results\n"
     "of the team's athletes, and places the teams by them.\n"
     "\n"
     "Calculate again when results change."},
    {"TMAVG_TEAM_NUMBER", "TEAM AVERAGE: TEAM NUMBER",
     "The number of a team in the team average of an event, as it shows\n"
     "on the list."},
    {"TMAVG_USE_COUNT", "TEAM AVERAGE: PERFORMANCES USED",
     "How many of each team's best performances in an event make up the\n"
     "team's average."},
    {"TOLBEK_ASA", "TOLBEK AND ASA",
     "Tolbek can run a meeting as an ASA meeting: the meeting is marked\n"
     "as such, its results can be scored with one of the ASA score sets,\n"
     "and it has its own options, printed sheets and record sets on\n"
     "those sheets.\n"
     "\n"
     "Set this up when the meeting is made, before entries come in."},
    {"TOLBEK_OMIREL", "TOLBEK AND OMIREL",
     "Omirel works together with Tolbek on the meeting database.\n"
     "\n"
     "Before you start, make sure both work on the same database and\n"
     "meeting, as all programs of the suite must. Make a backup before\n"
     "data is exchanged between them."},
    {"TOLBEK_OMIREL_QUICKSTART", "TOLBEK AND OMIREL QUICK START",
     "A quick start:\n"
     "\n"
     "- make a backup of the meeting database;\n"
     "- connect Omirel to the same database and meeting as Tolbek;\n"
     "- check that Omirel shows the meeting you expect;\n"
     "- then go on with the work you came to do."},
    {"TOP_ATHLETE_OVERVIEW", "TOP ATHLETE OVERVIEW",
     "The top-athlete scoring finds the best athletes of the meeting\n"
     "across their events, from the points of their performances.\n"
     "\n"
     "An athlete may need to have taken part in a minimum number of\n"
     "events to count. The best athletes can add up to a score for their\n"
     "teams."},
    {"TRANSFER_ENTIRE_DATABASE", "TRANSFER ENTIRE DATABASE",
     "Copies the whole meeting database, with all its meetings, record\n"
     "sets and templates, to another place or PC.\n"
     "\n"
     "No one may work on the database while it is copied."},
    {"TXT_ATH_ITEM_COUNT", "EVENTS PER ATHLETE IN TEXT",
     "How many event columns each athlete has in the text file being\n"
     "imported."},
    {"UPDATE_HELP", "UPDATE HELP",
     "The help topics are brought up to date with new versions of the\n"
     "program."},
    {"UPDATE_ITEM_STANDARDS", "UPDATE ITEM STANDARDS",
     "Brings up to date the standards of the items, such as qualifying\n"
     "marks.\n"
     "\n"
     "Check the new standards before the meeting uses them."},
    {"UPDATE_NEWDAY_SEQ", "UPDATE NEW DAY SEQUENCE",
     "Sets again where each new day starts in the sequence of the\n"
     "programme, after events were moved between days."},
    {"UPDATE_SCORE_TABLES", "UPDATE SCORE TABLES",
     "Brings the score tables that meetings use up to date.\n"
     "\n"
     "Do it before the meeting, and check a few scores afterwards with\n"
     "the score calculator."},
    {"USE_CALC_FOR_PLACES", "CALCULATE PLACES",
     "With this option the places of an event are calculated from the\n"
     "performances, instead of being entered by hand or taken from the\n"
     "timing.\n"
     "\n"
     "Check the places of close finishes and ties."},
    {"VERIFY_PROGRAM_SEQUENCE", "VERIFY PROGRAMME SEQUENCE",
     "Checks the sequence numbers of the programme, for instance for\n"
     "numbers used twice, gaps, or numbers that do not follow the times."},
    {"VIEW_ANY_QRP_FILE", "VIEW SAVED REPORT FILE",
     "Opens a report that was saved to a file earlier, to view it or\n"
     "print it again."},
    {"ZIP_AND_COPY_EDITTEAMFILES", "ZIP AND COPY TEAM FILES",
     "Packs the team files into one compressed file and copies it, for\n"
     "instance to a memory stick or to be mailed.\n"
     "\n"
     "A compressed file is smaller and keeps the team files together."},
};

// Pins the number of topics at compile time, so that an entry dropped or doubled by accident while
// editing the long table stops the build. Whoever adds or removes a topic on purpose changes this
// number in the same step: one new topic makes it 329.
static_assert(std::size(kTopics) == 328);
// Looks at neighbouring keys and searches for a pair whose first key is greater than or equal to
// its second; reaching the end means there is no such pair. Because equal neighbours count as a
// hit, and the order carries over from pair to pair, this proves both the sorting and that no key
// occurs twice anywhere in the table. The order is that of the character codes, where "_" (95)
// comes after the capital letters (65 to 90): KGAI_IDENTIFY_ATHLETE, then KGAI_IDENTIFY_ATHLETES,
// then KGAI_IDENTIFY_ATHLETE_OVERVIEW. A new topic has to be inserted at its place by this order,
// or the build stops here.
static_assert(std::ranges::adjacent_find(kTopics, std::ranges::greater_equal{}, &Topic::key) == std::end(kTopics),
              "keys must be distinct and in ascending order");

// Makes a QString with its own copy of the characters, so the result does not depend on the view.
// The length is passed along because a string_view need not end in a zero character; the cast is
// there because size() is unsigned while Qt counts in the signed qsizetype. Each byte becomes one
// character by Latin-1, so table texts have to stay within that set: an accented letter stored as
// two UTF-8 bytes would come out as two wrong characters.
QString toQString(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

}  // namespace

// Looks the key up and hands the topic back through the two output parameters: true with both
// filled, or false with both empty. An unknown key is an ordinary outcome, with no exception and
// no message from here. The outputs are emptied before the key is read, so the key must not be the
// same object as the title, nor an element of the list passed as lines; otherwise the search would
// run on a key that has already been cleared. An empty or null key matches nothing, as no topic
// has an empty key.
bool ZHelpTopicFind(const QString& key, QString& title, QStringList& lines)
{
    // Both outputs are emptied before the search so that a caller who reuses its variables does
    // not keep the texts of an earlier topic when this key is not found. On success they are
    // overwritten in any case; the clearing matters for the early return below.
    title.clear();
    lines.clear();
    // Exact texts only: no case folding and no trimming, as the screens pass their keys verbatim.
    const auto at = std::ranges::find_if(kTopics, [&](const Topic& t) {
        // The view wraps the bytes of the table key without copying them, so the scan builds no
        // QString for the topics it passes over. Lengths have to agree as well as characters:
        // "KGAI_IDENTIFY_ATHLETE" does not match KGAI_IDENTIFY_ATHLETES, and "logos" does not
        // match LOGOS. The scan goes through the table from the start and does not use its
        // sorting. It stops at the first match, which is also the sole one because the keys are
        // checked to be distinct at compile time.
        return key == QLatin1StringView(t.key.data(), qsizetype(t.key.size()));
    });
    // The end position means that no key matched. It must be ruled out before the iterator is used
    // below, as there is no topic behind it to read.
    if (at == std::end(kTopics))
        return false;
    // From here on the topic is known to exist. Title and lines are converted to QStrings of their
    // own, so the caller may change them freely without affecting the table or a later lookup.
    title = toQString(at->title);
    // Splitting keeps empty parts, which is Qt's default, and the blank lines between paragraphs
    // depend on it: with empty parts skipped, the paragraphs would close up. SCHED_START_STATIONS,
    // for instance, holds "...of the meeting.\n\nSet it to when...", which gives three entries:
    // the first sentence, an empty text and the second sentence. SELECT_TEAMS has no line feed and
    // gives a single entry. Nothing is trimmed, so blanks at the start or end of a line reach the
    // caller as they stand in the table.
    lines = toQString(at->lines).split(QLatin1Char('\n'));
    // Reached with title and lines both filled, so a caller may use the two together as soon as it
    // has seen true.
    return true;
}

// Returns the keys in table order, which the compile-time check above makes ascending by character
// code, with no key twice; this is not a dictionary order of some language, and it is not the
// order of the titles. Each returned key can be passed back to ZHelpTopicFind and is found there,
// because both functions read the same table and convert its bytes in the same way. The list is
// built anew on every call and belongs to the caller, so code that needs it repeatedly does well
// to keep it.
QStringList ZHelpTopicKeys()
{
    QStringList keys;
    // The final size is known beforehand, so room for all the keys is taken once and the list does
    // not have to grow step by step while they are appended. This affects speed alone; the list is
    // still empty afterwards.
    keys.reserve(qsizetype(std::size(kTopics)));
    // Goes through the table by reference and copies just the key texts; titles and lines are left
    // alone. A topic added to the table therefore appears in this list without any change here.
    for (const Topic& t : kTopics)
        keys.append(toQString(t.key));
    return keys;
}

// Connects the lookup with the popup: ZHelpTopicFind supplies the texts and ZPopupStlHelp shows
// them. With a key that is not in the table nothing is shown and nothing is reported, and the
// caller gets no sign of it because the function returns nothing. Code that has to know whether a
// topic exists should call ZHelpTopicFind itself and look at its result. The key follows the same
// rule as there: exact spelling, capitals included.
void ZShowHelpTopic(const QString& key)
{
    QString title;
    QStringList lines;
    // The lookup has to come first, as it fills the title and lines that the popup receives. Its
    // result guards the call: on false both are empty, and without this test a mistyped key would
    // open a popup with no title and no text.
    if (ZHelpTopicFind(key, title, lines))
        ZPopupStlHelp(title, lines, false);
}

// A second name for ZShowHelpTopic that passes the key on unchanged, so both behave alike,
// including staying silent on an unknown key. Changes to how a topic is shown belong in
// ZShowHelpTopic, where they take effect for callers of either name.
void ZShowHelp(const QString& key) { ZShowHelpTopic(key); }
