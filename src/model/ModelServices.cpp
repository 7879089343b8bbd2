// Scoring services the meeting model reaches through registration, and its part of the launcher.
#include "model/ModelServices.h"

#include "db/CoreMakeTables.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbIntegrity.h"
#include "frame/Zstring.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/ZApplication.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "platform/Dialogs.h"
#include "model/BesideThread.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"

namespace {

// Until the scoring layer registers itself no score set is known.
class TNoScoreSets final : public TScoreSetServices {
public:
    QString scoreSetName(int) override { return QStringLiteral("Invalid"); }
    void scoreSetChoices(QString& numbers, QString& names) override
    {
        numbers.clear();
        names.clear();
    }
};

std::unique_ptr<TScoreSetServices>& scoreSets()
{
    static std::unique_ptr<TScoreSetServices> services = std::make_unique<TNoScoreSets>();
    return services;
}

class TModelLaunch final : public TLaunchModel {
public:
    void meetingAgesCreate() override { ZMeetingAgesCreate(); }
    void meetingAgesFree() override { ZMeetingAgesFree(); }
    bool xlatCreate() override { return ZXlatCreate(); }
    bool xlatExists() override { return ZXlatExists(); }
    void xlatFree() override { ZXlatFree(); }
};

}  // namespace

void ZRegisterScoreSetServices(std::unique_ptr<TScoreSetServices> services)
{
    scoreSets() = services ? std::move(services) : std::make_unique<TNoScoreSets>();
}

TScoreSetServices& ZScoreSetServices() { return *scoreSets(); }

void ZRegisterModelLaunch() { ZRegisterLaunchModel(std::make_unique<TModelLaunch>()); }

void ZRegisterItemSplitCalc()
{
    ZSetItemSplitCalc([](const QString& code, TRecordCalcFields& f) {
        return ZItemSplitCalc(code, f.gender, f.age, f.order, f.cls);
    });
}

void ZRegisterRecordPerfFormat()
{
    ZSetRecordPerfFormat([](const QString& code, const QString& text) {
        // A record without a value stays empty rather than becoming a zero performance.
        if (ZPerfIsZero(text))
            return text;
        if (!ZPerfLooksValid(text))
            throw ZConvertError("Not a performance: " + text.toStdString());
        return ZFloatToPerf2(code, ZPerfToFloat(text));
    });
}

void ZRegisterEndOnDisplayLoss()
{
    zapp::onDisplayLost([] {
        // The dialogs would reach for the display that went: from now on nothing is shown, and the host is left as
        // it is, since its windows cannot be taken down.
        (void)ui::installDialogs(nullptr).release();
        beside::finishAll();
        if (dmdCoreDbs())
            ZCoreDbsFree();
    });
}
