// Writes the application icon at the sizes the desktop's icon theme expects, from the same drawing the
// program uses for its window and its application button. Run at build time.
#include "ui/base/ribbon_images.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace wl::ui;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = folder.filePath(QStringLiteral("wayloom-%1.png").arg(size));
        if (!wl::ui::paintRibbonImage(wl::ui::RibbonImage::Application, size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
