// Scoring services the meeting model reaches through registration, and its part of the launcher.
#pragma once

#include <QString>
#include <memory>

// The score sets of the scoring core as the meeting settings show and check them. Registered at
// start-up by the scoring layer; until then a default knows no score sets.
class TScoreSetServices {
public:
    virtual ~TScoreSetServices() = default;
    // The display name of a score set number ("Invalid" for an unknown number).
    virtual QString scoreSetName(int scoreSet) = 0;
    // The score sets this program offers: numbers and names, each a list separated by carriage returns.
    virtual void scoreSetChoices(QString& numbers, QString& names) = 0;
};

// Installs the score-set services (nullptr puts the default back).
void ZRegisterScoreSetServices(std::unique_ptr<TScoreSetServices> services);
TScoreSetServices& ZScoreSetServices();

// Registers the meeting model with the launcher: it creates and frees the meeting age table and the
// translation module.
void ZRegisterModelLaunch();

// Lets the database's record repair split item codes with the model's rules.
void ZRegisterItemSplitCalc();
// Lets the upgrade of the database write stored records in the normal performance format of their items.
void ZRegisterRecordPerfFormat();

// Makes the loss of the display end the program as a termination signal does (zapp::onDisplayLost): nothing is
// shown any more, the threads beside the screen finish or undo the job at hand (beside::finishAll), and the
// database is closed. Start-up calls it once.
void ZRegisterEndOnDisplayLoss();
