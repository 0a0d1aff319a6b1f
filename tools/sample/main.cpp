// wayloom_make_sample DESCRIPTION.json OUTPUT.txa [--preview PICTURE.png] [--document OUTPUT.wlm]
// Builds the bundled sample container: draws the map, icons and pictures, writes the route data file
// and packs it into a one-file MSZIP cabinet named like the output. With --document it also saves the
// sample document: the container as the program imports and saves it, its icons at their drawn size.
#include "icon_painter.h"
#include "model/cabinet_worker.h"
#include "model/route_data_writer.h"
#include "preview_painter.h"
#include "sample_description.h"
#include "sample_document.h"
#include "sample_model.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

int failWith(const QString& text) {
    std::fprintf(stderr, "wayloom_make_sample: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString previewPath;
    QString documentPath;
    bool usable = args.size() >= 3 && args.size() % 2 == 1;
    for (int i = 3; usable && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--preview"))
            previewPath = args[i + 1];
        else if (args[i] == QLatin1String("--document"))
            documentPath = args[i + 1];
        else
            usable = false;
    }
    if (!usable)
        return failWith(QStringLiteral("usage: wayloom_make_sample DESCRIPTION.json OUTPUT.txa "
                                       "[--preview PICTURE.png] [--document OUTPUT.wlm]"));

    QFile descriptionFile(args[1]);
    if (!descriptionFile.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1").arg(args[1]));
    QString error;
    const auto description = sample::parseDescription(descriptionFile.readAll(), error);
    if (!description)
        return failWith(args[1] + QStringLiteral(": ") + error);

    sample::SampleModel model;
    if (!sample::buildSampleModel(*description, model, error))
        return failWith(args[1] + QStringLiteral(": ") + error);
    const QByteArray routeData = wl::writeRouteData(model);
    if (!previewPath.isEmpty() && !sample::paintPreview(model).save(previewPath))
        return failWith(QStringLiteral("cannot write the preview %1").arg(previewPath));

    // The cabinet holds one file named like the cabinet itself.
    const QFileInfo output(args[2]);
    if (!QDir().mkpath(output.absolutePath()))
        return failWith(QStringLiteral("cannot create %1").arg(output.absolutePath()));
    if (!wl::createCabinet(routeData, QDateTime::currentDateTime(), output.absolutePath() + QLatin1Char('/'),
                           output.fileName()))
        return failWith(QStringLiteral("cannot create the cabinet %1").arg(output.absoluteFilePath()));
    std::printf("%s: %zu layers, %zu nodes, %zu slips, %lld bytes of route data\n",
                qPrintable(output.absoluteFilePath()), model.layers.size(), model.nodes.size(),
                model.slips.size(), static_cast<long long>(routeData.size()));
    if (!documentPath.isEmpty()) {
        if (const QString error =
                sample::writeSampleDocument(*description, model, output.absoluteFilePath(), documentPath);
            !error.isEmpty())
            return failWith(error);
        std::printf("%s: the sample document, icons at %d x %d\n",
                    qPrintable(QFileInfo(documentPath).absoluteFilePath()), sample::kIconDrawnSize,
                    sample::kIconDrawnSize);
    }
    return 0;
}
