// Typesets the user manual at build time:
//   wayloom_write_manual OUT.pdf VERSION FIGURES_FOLDER CHAPTER.md...
#include "manual_typesetter.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: %s OUT.pdf VERSION FIGURES_FOLDER CHAPTER.md...\n", argv[0]);
        return 2;
    }
    QStringList chapters;
    for (const QString& name : arguments.mid(4)) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        chapters.append(QString::fromUtf8(file.readAll()));
    }
    QString why;
    // "-": a build without the windows, whose manual has no figures.
    const QString figures = arguments[3] == QLatin1String("-") ? QString() : arguments[3];
    if (!wl::manual::typesetManual(wl::manual::joinChapters(chapters, arguments[2]), arguments[1], figures,
                                   &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    return 0;
}
