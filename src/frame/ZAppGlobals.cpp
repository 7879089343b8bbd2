// The application globals, the application-code table, families, user folders and machine switches.
#include "frame/ZAppGlobals.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace {

// One row for each program. The code is the search key, and column() picks the title or version by
// position, so a field that is moved must be moved in all rows as well.
struct AppRow {
    const char* code;
    const char* title;
    const char* version;
    const char* spare;
};

// The suite's programs; the fourth column is not used by this program.
constexpr std::array<AppRow, 59> kApps{{
    {"KTBK", "Meeting Manager", "24.314", ""},     {"KSUP", "Meeting Manager Support", "24.314", ""},
    {"KEFT", "Entry Forms", "24.314", ""},         {"MPFL", "Timing Exchange", "24.314", ""},
    {"MPRC", "Print Centre", "24.314", ""},        {"KQLT", "Qualifiers", "24.314", ""},
    {"EPRT", "Entry Portal", "24.314", ""},        {"KANC", "Announcer", "24.314", ""},
    {"KGLM", "Gala Manager", "24.314", ""},        {"KMDL", "Medals", "24.314", ""},
    {"KMTN", "Meeting Transfer", "24.314", ""},    {"KSTR", "Starter", "24.314", ""},
    {"KCDT", "Card Terminal", "24.314", ""},       {"KCRM", "Call Room", "24.314", ""},
    {"KPHS", "Photo Sync", "24.314", ""},          {"PHJS", "Photo Jump Start", "24.314", ""},
    {"PHJE", "Photo Jump End", "24.314", ""},      {"KFPD", "Field Pad", "24.314", ""},
    {"KHCK", "Health Check", "24.314", ""},        {"KRSC", "Results Screen", "24.314", ""},
    {"BGWR", "Big Screen Writer", "24.314", ""},   {"BGSH", "Big Screen Show", "24.314", ""},
    {"KRNK", "Rankings", "24.314", ""},            {"KMBL", "Marblets", "24.314", ""},
    {"KETF", "Marblets Entries", "24.314", ""},    {"KPLM", "Plimo", "24.314", ""},
    {"KVLK", "Velks", "24.314", ""},               {"KWMA", "Masters", "24.314", ""},
    {"KINH", "In-house Tools", "24.314", ""},      {"XCNT", "Cross Country", "24.314", ""},
    {"KCLB", "Club Manager", "24.314", ""},        {"KREG", "Registrations", "24.314", ""},
    {"KLIC", "Licences", "24.314", ""},            {"KSCH", "Schools", "24.314", ""},
    {"KREC", "Records", "24.314", ""},             {"KSCR", "Score Tables", "24.314", ""},
    {"KTTR", "Team Trials", "24.314", ""},         {"KRLY", "Relays", "24.314", ""},
    {"KLAP", "Lap Counter", "24.314", ""},         {"KWND", "Wind Gauge", "24.314", ""},
    {"KBIB", "Bib Printer", "24.314", ""},         {"KACC", "Accreditation", "24.314", ""},
    {"KHTL", "Hotel", "24.314", ""},               {"KTRN", "Transport", "24.314", ""},
    {"KFIN", "Finance", "24.314", ""},             {"KWEB", "Web Publisher", "24.314", ""},
    {"KSMS", "Messages", "24.314", ""},            {"KBCK", "Backup", "24.314", ""},
    {"KIMP", "Importer", "24.314", ""},            {"KEXP", "Exporter", "24.314", ""},
    {"KCHK", "Checker", "24.314", ""},             {"KCAL", "Calendar", "24.314", ""},
    {"KSEL", "Selections", "24.314", ""},          {"KTRL", "Trials", "24.314", ""},
    {"KOFF", "Officials", "24.314", ""},           {"KVOL", "Volunteers", "24.314", ""},
    {"KDOC", "Documents", "24.314", ""},           {"KLOG", "Log Viewer", "24.314", ""},
    {"KDEM", "Demonstration", "24.314", ""},
}};

// One date serves all the programs; ZAppBuildDate returns it whatever code it is given.
constexpr const char* kBuildDate = "2025Oct30";

// Five fixed support records; this program uses kind 1.
struct SupportRow {
    const char* contactName;
    const char* companyName;
    const char* companyShortName;
    const char* phone;
    const char* phone2;
    const char* email;
    const char* email2;
    const char* web;
    const char* fax;
};
// The support kind is the index into this array and counts from 0, so kind 1 is the second row.
// Reordering the rows changes which record a program gets.
constexpr std::array<SupportRow, 5> kSupport{{
    {"Support desk", "Tolbek Sports Software", "Tolbek", "+27 21 000 0000", "", "support@tolbek.example", "",
     "www.tolbek.example", ""},
    {"Timing support", "Tolbek Sports Software", "Tolbek", "+27 21 000 0001", "+27 82 000 0001",
     "timing@tolbek.example", "support@tolbek.example", "www.tolbek.example", ""},
    {"Marblets support", "Tolbek Sports Software", "Tolbek", "+27 21 000 0002", "", "marblets@tolbek.example", "",
     "www.tolbek.example", ""},
    {"Plimo support", "Tolbek Sports Software", "Tolbek", "+27 21 000 0003", "", "plimo@tolbek.example", "",
     "www.tolbek.example", ""},
    {"Velks support", "Tolbek Sports Software", "Tolbek", "+27 21 000 0004", "", "velks@tolbek.example", "",
     "www.tolbek.example", ""},
}};
// These three values are the same for all support kinds and are therefore kept outside the rows.
constexpr const char* kPostalAddress = "PO Box 1, Stellenbosch, 7599";
constexpr const char* kSmtpServer = "smtp.tolbek.example";
constexpr const char* kPopServer = "pop.tolbek.example";

// The slot owns the globals. As a static inside a function it is made on first use, so it does not
// depend on the order in which other files' statics are set up.
std::unique_ptr<TAppGlobals>& appGlobalsSlot()
{
    static std::unique_ptr<TAppGlobals> globals;
    return globals;
}

std::unique_ptr<TSupport>& supportSlot()
{
    static std::unique_ptr<TSupport> support;
    return support;
}

// Holds the family found by ZGetXferType; 0 means that none is known yet. ZCreateAppGlobals sets
// it back to 0.
int& rememberedXferType()
{
    static int family = 0;
    return family;
}

// Takes 0 for the code and 1 for the title; other numbers give the version. The list is built anew
// on each call, in the order of kApps.
QStringList column(int which)
{
    QStringList values;
    for (const AppRow& row : kApps)
        values << QString::fromLatin1(which == 0 ? row.code : which == 1 ? row.title : row.version);
    return values;
}

// Finds the row by its code and returns one column of it: for MPFL, column 1 gives "Timing
// Exchange" and column 2 gives "24.314". A code that is not in the table comes back unchanged, so
// callers get the code where a title or version was asked for.
QString lookup(const QString& code, int which, bool reportMissing)
{
    // This code is accepted without a table row and without an error, even when missing codes are
    // to be reported.
    if (code == QLatin1String("DUMY"))
        return code;
    const int index = ZIndexInArray(code, column(0), true);
    if (index < 0) {
        if (reportMissing)
            ZError(3389, QStringLiteral("Not handled ZAppTo? >") + code + QStringLiteral("<"));
        return code;
    }
    // The index was found in the code column but is valid here too, because both lists come from
    // the same rows in the same order.
    return column(which).at(index);
}

QString appCode() { return xAppGlobals() ? xAppGlobals()->appCode : QString(); }

// Compares the running program's code exactly, upper and lower case included. Before the globals
// exist the code is empty, so the tests built on this answer false.
bool codeIn(std::initializer_list<const char*> codes)
{
    const QString code = appCode();
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void fillSupport(TSupport& s, int kind)
{
    // Valid kinds run from 0 to 4. The test for a negative number must come before the cast to
    // size_t, which would turn it into a huge index.
    if (kind >= 0 && kind < int(kSupport.size())) {
        const SupportRow& row = kSupport[size_t(kind)];
        s.contactName = QString::fromLatin1(row.contactName);
        s.companyName = QString::fromLatin1(row.companyName);
        s.companyShortName = QString::fromLatin1(row.companyShortName);
        s.phone = QString::fromLatin1(row.phone);
        s.phone2 = QString::fromLatin1(row.phone2);
        s.email = QString::fromLatin1(row.email);
        s.email2 = QString::fromLatin1(row.email2);
        s.web = QString::fromLatin1(row.web);
        s.fax = QString::fromLatin1(row.fax);
    } else {
        ZError(1627, QStringLiteral("Support not surfaced"));
    }
    s.postalAddress = QString::fromLatin1(kPostalAddress);
    s.smtpServer = QString::fromLatin1(kSmtpServer);
    s.popServer = QString::fromLatin1(kPopServer);
    s.smtpSendServer = s.smtpServer;
    // The sender address is copied from the row's e-mail address and the sending server from the
    // shared one, so both lines must follow the assignments they copy from.
    s.senderAddress = s.email;
}

// Holds the function that ZGetXferType asks when the code tells it nothing. It is empty until
// ZSetXferTypeQuestion supplies one.
std::function<int()>& xferTypeQuestion()
{
    static std::function<int()> question;
    return question;
}

bool markerExists(const QString& name)
{
    // An unsafe marker folder (writable by everyone) yields no folder and so no switch.
    const QString folder = platform::markerFolder();
    // The name is joined on directly, so the folder has to end with its separator already. Only
    // the existence of the file counts; its contents are not read.
    return !folder.isEmpty() && QFileInfo::exists(folder + name);
}

}  // namespace

// Null before ZCreateAppGlobals and after ZFreeAppGlobals, so callers check it. The slot keeps
// ownership: the pointer is not to be deleted, nor kept beyond ZFreeAppGlobals.
TAppGlobals* xAppGlobals() { return appGlobalsSlot().get(); }
TSupport* xSupport() { return supportSlot().get(); }

// Builds the globals and the support record together. A second call without ZFreeAppGlobals in
// between is reported; the existing objects are then filled with the new values instead of being
// replaced, so pointers already handed out still point to them.
void ZCreateAppGlobals(const QString& code, int supportKind)
{
    if (code.isEmpty())
        ZError(219087, QStringLiteral("The app cannot be empty"));
    // Title and version are looked up separately and both report a missing code, so an unknown
    // program is reported for each.
    const QString title = ZAppToTitle(code, true);
    const QString version = ZAppToVersion(code);
    const QString buildDate = ZAppBuildDate(code);

    auto& globals = appGlobalsSlot();
    if (globals)
        ZError(6277, QStringLiteral("xAppGlobals already created"));
    else
        globals = std::make_unique<TAppGlobals>();
    // The remembered family belongs to the application the globals describe.
    rememberedXferType() = 0;
    globals->title = title;
    globals->appCode = code;
    globals->version = version;
    globals->majorVersion = ZLeadingDigits(version);
    globals->buildDate = buildDate;

    auto& support = supportSlot();
    if (support)
        ZError(4778, QStringLiteral("You already created support"));
    else
        support = std::make_unique<TSupport>();
    fillSupport(*support, supportKind);
}

// Frees both records. The remembered family is left alone here and is cleared by the next
// ZCreateAppGlobals.
void ZFreeAppGlobals()
{
    if (!appGlobalsSlot())
        ZError(4130, QStringLiteral("xAppGlobals already freed"));
    else
        appGlobalsSlot().reset();
    supportSlot().reset();
}

// The caller decides whether an unknown code is an error here; ZAppToVersion reports it in all
// cases.
QString ZAppToTitle(const QString& code, bool reportMissing) { return lookup(code, 1, reportMissing); }
QString ZAppToVersion(const QString& code) { return lookup(code, 2, true); }
QString ZAppBuildDate(const QString&) { return QString::fromLatin1(kBuildDate); }

// For MPFL this gives "Timing Exchange 24.314"; without globals it gives an empty string.
QString ZAppTitleAndVersion()
{
    const TAppGlobals* g = xAppGlobals();
    return g ? g->title + QLatin1Char(' ') + g->version : QString();
}

// Sorts the running program into a family from 1 to 5. A program in none of the lists, such as
// XCNT or KINH, gives 0, as does a call before the globals exist; ZGetXferType takes 0 as not
// known.
int ZXferTypeOfApp()
{
    if (codeIn({"KEFT", "KSUP", "KTBK", "MPFL", "MPRC", "KQLT", "EPRT", "KANC", "KGLM", "KMDL", "KMTN", "KSTR",
                "KCDT", "KCRM", "KPHS", "PHJS", "PHJE", "KFPD", "KHCK", "KRSC", "BGWR", "BGSH", "KRNK"}))
        return 1;
    if (codeIn({"KMBL", "KETF"}))
        return 2;
    if (codeIn({"KPLM"}))
        return 3;
    if (codeIn({"KVLK"}))
        return 4;
    if (codeIn({"KWMA"}))
        return 5;
    return 0;
}

// Tries three sources in order: the remembered family, the program's code, and then the question
// after an error message. What is found is stored through the reference, so a family other than 0
// is returned at once by later calls.
int ZGetXferType()
{
    int& family = rememberedXferType();
    if (family != 0)
        return family;
    family = ZXferTypeOfApp();
    if (family != 0)
        return family;
    ZError(844390, QStringLiteral("The program needs to know if it is Tolbek, Marblets or Plimo TeamFiles") + CR
                       + appCode() + CR + CR + QStringLiteral("You should only get this warning on in-house programs.")
                       + CR
                       + QStringLiteral("You will not receive this message again for the rest of this run of this program.")
                       + CR + CR + QStringLiteral("Actually the programmer must use ZSetXferTypeTo() to set it"));
    // The function is tested first, because calling an empty std::function throws. With no
    // question set the family is 0.
    family = xferTypeQuestion() ? xferTypeQuestion()() : 0;
    return family;
}

// These tests overlap: KSUP is both the super program and a main one, so code that tells them
// apart has to ask for the super program first.
bool ZIsSuperApp() { return codeIn({"KSUP"}); }
bool ZIsMainApp() { return codeIn({"KTBK", "KSUP", "KEFT"}); }
bool ZIsPlimoApp() { return codeIn({"KPLM"}); }
bool ZIsVelksApp() { return codeIn({"KVLK"}); }
bool ZIsMarbletsApp() { return codeIn({"KMBL", "KETF"}); }

void ZSetXferTypeQuestion(std::function<int()> question) { xferTypeQuestion() = std::move(question); }

QString ZExeFolder() { return platform::executableFolder(); }

// A variable that is not set gives an empty string, the same as one that is set but empty.
QString ZGetEnvVar(const QString& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

// Ends with a slash, which the folder functions below rely on when they add their own part.
QString ZUserProfileFolder() { return platform::userProfile() + QLatin1Char('/'); }

// This grouping is separate from the one in ZXferTypeOfApp: XCNT and KINH have a folder here
// although their family number is 0. A new program has to be considered for both lists.
QString ZFamilyFolderName()
{
    if (codeIn({"KTBK", "KSUP", "DUMMY_APP_PREFIX", "KCDT", "KRSC", "KPHS", "PHJE", "PHJS", "MPFL", "BGWR", "BGSH",
                "KINH", "KEFT"}))
        return QStringLiteral("Tolbek");
    if (codeIn({"KMBL", "KETF"}))
        return QStringLiteral("Marblets");
    if (codeIn({"KPLM"}))
        return QStringLiteral("Plimo");
    if (codeIn({"KVLK"}))
        return QStringLiteral("Velks");
    if (codeIn({"XCNT"}))
        return QStringLiteral("CrossCountry");
    // Reached by a program in none of the lists above. After the report the name returned is
    // empty.
    ZError(90190, QStringLiteral("Default not handled for this app, _OR_ ") + CR
                      + QStringLiteral("this app does not use a user-folder"));
    return {};
}

QString ZFamilyFolder() { return ZFamilyFolderName(); }

QString ZUserAppFolder() { return ZUserProfileFolder() + ZFamilyFolderName() + QLatin1Char('/'); }

// For MPFL the path is the profile folder followed by Tolbek/Temp/. It is only put together here;
// the folder is not created.
QString ZUserTempFolder() { return ZUserAppFolder() + QStringLiteral("Temp/"); }

// The marker files are looked for on each call, so adding or removing one takes effect without a
// restart. AllOfThem.And turns on both this switch and the programmer one; MoreMore.And turns on
// this one alone.
bool ZIsDevelopPc()
{
    return markerExists(QStringLiteral("MoreMore.And")) || markerExists(QStringLiteral("AllOfThem.And"));
}

bool ZIsProgrammerPc()
{
    return markerExists(QStringLiteral("Logically.jpg")) || markerExists(QStringLiteral("AllOfThem.And"));
}
