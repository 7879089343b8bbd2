// The launcher's steps over their shared state, the launched-by gate, the about box and the
// services of the higher layers that the launcher reaches through registration.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLabel;

// The state of one run of the launcher, handed to each step.
struct TLaunchState {
    QString appCode;
    bool initialised = false;
    bool connected = false;
};

// What the launcher needs of the database layer. Registered at start-up by that layer; until
// then a default answers that no database can be connected.
class TLaunchDatabase {
public:
    virtual ~TLaunchDatabase() = default;
    // The saved database choice of the application names a database.
    virtual bool hasSavedDatabase() = 0;
    // Lets the user choose a local database and saves the choice when accepted.
    virtual void chooseAndSaveDatabase() = 0;
    // The connect driver with the launcher's switches; true when connected.
    virtual bool connect(const QString& appCode) = 0;
    virtual bool coreModuleExists() = 0;
    virtual void freeCoreModule() = 0;
    // The connect driver has asked the user to start the program again (after a first-run choice):
    // the failed connection then needs no further word.
    virtual bool restartRequested() { return false; }
};

// What the launcher needs of the meeting model: the meeting age table and the translation module.
class TLaunchModel {
public:
    virtual ~TLaunchModel() = default;
    virtual void meetingAgesCreate() = 0;
    virtual void meetingAgesFree() = 0;
    // Creates the translation module; false when it could not be made (after its own report).
    virtual bool xlatCreate() = 0;
    virtual bool xlatExists() = 0;
    virtual void xlatFree() = 0;
};

void ZRegisterLaunchDatabase(std::unique_ptr<TLaunchDatabase> database);
void ZRegisterLaunchModel(std::unique_ptr<TLaunchModel> model);
// The main loop of the timing exchange; returns when the user closes the main screen.
void ZRegisterMainLoop(std::function<void()> mainLoop);

// Gives the application globals the launcher's question for the family of an application without one.
void ZRegisterXferTypeQuestion();

void LaunchMoreApp();
bool LaunchInit(TLaunchState& state);
bool LaunchConnect(TLaunchState& state);
void LaunchDisconnect(TLaunchState& state);
void LaunchFree(TLaunchState& state);

// True when another program of the suite started this one (set once at start-up).
bool xLaunchedByOtherApp();
void ZCheckElecImportLaunchedBy();

QString ZAppDisplayName();
bool ZIsAppMPFL();
bool ZIsAppKANC();
bool ZIsAppKMDL();
bool ZIsAppKGLM();
bool ZIsAppKSTR();
bool ZIsAppKCRM();

// Shows the about box; true only when it was closed with OK.
bool ZShowAbout(bool showExit);
// Copies a logo into the image label: type 0 the application logo (large or icon), 1 the company logo.
void ZLoadLogo(QLabel* image, int logoType, bool large);
