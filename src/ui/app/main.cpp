// Wayloom: replays the movements of objects over a map.
#include "text/library_diagnostics.h"
#include "ui/app/message_box_presenter.h"
#include "ui/app/q40517_app.h"
#include "ui/frame/main_frame.h"

#include <QApplication>

using namespace wl::ui;

int main(int argc, char** argv) {
    wl::installLibraryDiagnosticsFilter();
    QApplication application(argc, argv);
    CQ40517App app;
    wl::ui::installMessageBoxPresenter([&app]() -> QWidget* { return app.mainFrame(); });
    if (!app.initInstance(QApplication::arguments().mid(1)))
        return 1;
    const int code = QApplication::exec();
    return app.exitInstance() == 0 ? code : 1;
}
