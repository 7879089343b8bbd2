// The note of a link that takes, drops or leaves behind the operator's corrections of a copy of a result file.
#include "eif/import/EIF_CorrectionsNote.h"

#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_CopySetAside.h"
#include "eif/import/EIF_CopyTarget.h"
#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <QStringList>

namespace eif {

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The runner of the line as the file gives it, as the copy notes name it: "number 107", "lane 4", "place 2".
QString runnerText(const KeyedLine& line) { return lineRunnerText(copyLines({line}).lines.front()); }

// What the operator set on the line: "your athlete number 7002 (R7002, Runner) and your DNF", "your lane 3",
// "your place without an athlete", "your cleared status".
QString correctionText(const CorrectedLine& corrected, bool byAthletes, const Select& select)
{
    const KeyedLine& line = corrected.line;
    QStringList parts;
    if (corrected.key && line.key > 0)
        parts << (byAthletes ? str("athlete ") + athleteText(select, line.key) : str("lane ") + QString::number(line.key));
    else if (corrected.key)
        parts << (byAthletes ? str("place without an athlete") : str("place without a lane"));
    if (corrected.status)
        parts << (line.status == 0    ? str("cleared status")
                  : line.status <= 11 ? ZStatusText(line.status)
                                      : str("status ") + QString::number(line.status));
    return str("your ") + parts.join(str(" and your "));
}

// Each line and the kind of keys, with what became of it: "number 107 kept your DNF; it kept your choice of athletes".
QString itemsText(const CarriedCorrections& corrections, const QString& verb, bool byAthletes, const Select& select)
{
    QStringList items;
    for (const CorrectedLine& line : corrections.lines)
        items << runnerText(line.line) + QLatin1Char(' ') + verb + QLatin1Char(' ') + correctionText(line, byAthletes, select);
    if (corrections.kind)
        items << str("it ") + verb + str(" your choice of ") + (byAthletes ? str("athletes") : str("lanes"));
    return items.join(str("; "));
}

}  // namespace

QString correctionsNote(const CorrectionsFollowed& followed, const Select& select)
{
    const CarriedCorrections& dropped = followed.dropped;
    const CarriedCorrections& taken = followed.taken;
    QStringList sentences;
    // The first sentence names the copy and its heat; the others say "It".
    const auto subject = [&] {
        if (!sentences.isEmpty())
            return str("It");
        return (followed.newCopy ? str("The new copy ") : str("The file ")) + quoted(followed.copy) + str(" on ")
               + rowText(followed.programNo);
    };
    if (dropped.any()) {
        QString why;
        if (!followed.ownRow)
            why = str(" dropped your corrections made for ") + (followed.madeFor > 0 ? rowText(followed.madeFor) : str("another heat"));
        else if (followed.newerCounts)
            why = str(" dropped your corrections of it, since those of the newer file ") + quoted(followed.source)
                  + str(" of this heat count now");
        else
            why = str(" dropped your corrections of it for those of a newer file of this heat");
        sentences << subject() + why + str(": ") + itemsText(dropped, str("lost"), followed.droppedByAthletes, select)
                         + QLatin1Char('.');
    }
    if (taken.any())
        sentences << subject() + str(" took your corrections from ") + quoted(followed.source) + str(": ")
                         + itemsText(taken, str("kept"), followed.takenByAthletes, select) + QLatin1Char('.');
    else if (dropped.any() && !followed.source.isEmpty() && taken.differing.empty())
        sentences << str("Nothing was taken from ") + quoted(followed.source) + str(", which holds no corrections of yours.");
    if (!taken.differing.empty()) {
        QStringList lines;
        for (const CorrectedLine& line : taken.differing)
            lines << runnerText(line.line) + str(" (") + correctionText(line, followed.takenByAthletes, select) + QLatin1Char(')');
        sentences << subject() + str(" differs from ") + quoted(followed.source)
                         + str(" at lines you had corrected, whose corrections were not carried over: ") + lines.join(str("; "))
                         + str(". Check ") + (lines.size() == 1 ? str("it") : str("them")) + str(" before importing.");
    }
    return sentences.join(CR);
}

}  // namespace eif
