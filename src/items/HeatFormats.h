// Heat formats of an event ("4,2/2": rounds before the final, each led by its number of heats) and round letters.
#pragma once

#include <QString>

// The number of "/"-separated rounds before the final; 0 for an empty format.
int ZRoundCount(const QString& heatFormat);
// The heats of each round joined with "," ("4,2/2" -> "4,2").
QString ZHeatCounts(const QString& heatFormat);
// "F" for an empty format, "A" for one round, "B" for two, "C" for three; "" for more.
QString ZFirstRoundLetter(const QString& heatFormat);
// The round after the given one (C, B, A, F); a blank round gives the first round; error 6739 and "" otherwise.
QString ZNextRound(const QString& heatFormat, const QString& round);
// The heats of a round: 1 for "F"; errors 620907 (no round) and 5258 (no such round) give 0.
int ZHeatsOfRound(const QString& heatFormat, const QString& round);
