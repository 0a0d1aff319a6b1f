// Pictures of the real windows for the user manual, made at build time by the program itself on the
// offscreen platform:
//   wayloom_manual_figures OUT_FOLDER SAMPLE.txa
// Settings and the program folder are temporary ones, so nothing of the builder's own is read or
// changed. Each picture is the window as the program draws it, with the bundled sample loaded.
#include "document/environment_switches.h"
#include "document/replay_document.h"
#include "imaging/icon_editing.h"
#include "settings/settings_store.h"
#include "text/cp932.h"
#include "ui/app/q40517_app.h"
#include "ui/base/modal_dialogs.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/list/list_dlg.h"
#include "ui/overlays/ruler_dlg.h"
#include "ui/overlays/time_dlg.h"
#include "ui/tools/chuuya_dialog.h"
#include "ui/tools/gps_import_dialog.h"
#include "ui/tools/icon_dialog.h"
#include "ui/tools/kanset_dialog.h"
#include "ui/tools/layer_dialog.h"
#include "ui/tools/sub_dialog.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace wl::ui;

namespace {

// Lets pending paints and layouts run, as a person's eye would wait for them.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool save(QWidget& window, const QDir& out, const char* name) {
    window.show();
    settle();
    const QString path = out.filePath(QString::fromLatin1(name));
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// No modal window waits for a person: each is shown, pictured by whoever opened it, and closed.
class NoModalWaits final : public ModalDialogs {
public:
    int exec(QDialog& dialog) override {
        dialog.reject();
        return QDialog::Rejected;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER SAMPLE.txa\n", argv[0]);
        return 2;
    }
    const QDir out(arguments[1]);
    QDir().mkpath(out.path());
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    // A runtime folder of its own: the single-instance lock of a Wayloom the builder runs would
    // otherwise keep this one from starting.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    wl::settings::reopen();
    namespace s = wl::settings;
    s::writeInt(QStringLiteral("KanSet"), QStringLiteral("FirstOpen"), 0);
    s::writeInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), 0);
    NoModalWaits noWaits;
    setModalDialogs(&noWaits);

    CQ40517App app;
    app.setProgramPath(QDir(home.path()).filePath(QStringLiteral("wayloom")));
    if (!app.initInstance({arguments[2]})) {
        std::fprintf(stderr, "the program did not start on %s\n", qPrintable(arguments[2]));
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    frame->move(0, 0);
    frame->resize(1280, 800);
    wl::ReplayDocument& replay = app.replay();
    replay.setShownFrame(replay.state().settings.totalFrames / 3);
    frame->view()->updateFrame(true);
    bool ok = save(*frame, out, "main-window.png");
    if (CListDlg* list = frame->listDialog()) {
        list->resize(900, 360);
        ok = save(*list, out, "list.png") && ok;
    }
    if (CTimeDlg* time = frame->timeWindow())
        ok = save(*time, out, "time-window.png") && ok;
    if (CRulerDlg* ruler = frame->ruler()) {
        ruler->resize(220, 90);
        ruler->refresh();
        ok = save(*ruler, out, "ruler.png") && ok;
    }
    QMenu* menu = frame->ribbonBar()->applicationMenu();
    menu->popup(frame->mapToGlobal(QPoint(0, 48)));
    ok = save(*menu, out, "application-menu.png") && ok;
    menu->hide();
    QMenu* capture = frame->ribbonBar()->captureMenu();
    capture->popup(frame->mapToGlobal(QPoint(60, 60)));
    ok = save(*capture, out, "capture-menu.png") && ok;
    capture->hide();

    const wl::ReplayState& state = replay.state();
    CLayerDlg layers(replay, {}, frame);
    ok = save(layers, out, "layer-manager.png") && ok;
    layers.hide();
    if (state.layerCount > 0) {
        const wl::LayerRecord& first = state.layers[0];
        CIconDlg icon(wl::iconFieldsOf(first), state.layerPictures[0],
                      wl::fromCp932Field(first.name, sizeof first.name), replay.picturePixelsLeftFor(0),
                      frame);
        ok = save(icon, out, "icon-editor.png") && ok;
        icon.hide();
    }
    CChuuyaDlg dayNight(state.settings.dayNightEnabled != 0, state.settings.sunriseMinutes,
                        state.settings.sunsetMinutes, frame);
    ok = save(dayNight, out, "day-night.png") && ok;
    dayNight.hide();
    CSubDlg::Members members;
    members.style = state.settings.labelStyle;
    members.labelPosition = state.settings.labelPosition;
    members.labelDistance = state.settings.labelDistance;
    CSubDlg style(state, members, frame);
    ok = save(style, out, "label-style.png") && ok;
    style.hide();
    CKansetDlg environment(wl::currentEnvironmentSwitches(state.settings, frame->view()->showGuide()), frame);
    ok = save(environment, out, "environment.png") && ok;
    environment.hide();
    // Filled as for two rides of one route on different days over a map picture.
    CGpsImportDlg gps(QDir::homePath(), frame);
    gps.trackList()->addItems(
        {QStringLiteral("/home/user/GPS/ride-1.fit"), QStringLiteral("/home/user/GPS/ride-2.fit")});
    gps.mapPictureButton()->setChecked(true);
    gps.mapField()->setText(QStringLiteral("/home/user/GPS/bay.png"));
    gps.boundsField()->setText(QStringLiteral("139.60, 35.70, 139.95, 35.30"));
    gps.alignStartsBox()->setChecked(true);
    // The same zone whatever machine builds the manual.
    gps.timeZoneBox()->setCurrentText(QStringLiteral("Asia/Tokyo"));
    ok = save(gps, out, "gps-import.png") && ok;
    gps.hide();
    setModalDialogs(nullptr);
    return ok ? 0 : 1;
}
