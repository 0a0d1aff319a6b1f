#include "ui/list/list_commands.h"

#include "settings/settings_store.h"

namespace wl::listdlg {
namespace {

QList<StyleChoice> numbered(int firstCommand, const QStringList& texts) {
    QList<StyleChoice> choices;
    for (int i = 0; i < texts.size(); ++i)
        choices.append({firstCommand + i, texts[i], i + 1});
    return choices;
}

QList<StyleGroup> makeGroups() {
    const QStringList meters = {
        QStringLiteral("m単位(&1)\t54321"),
        QStringLiteral("Km単位(&2)\t54"),
        QStringLiteral("Km単位[小数第1位](&3)\t54.3"),
        QStringLiteral("Km単位[小数第2位](&4)\t54.32"),
        QStringLiteral("Km単位[小数第3位](&5)\t54.321"),
    };
    const QStringList durations = {
        QStringLiteral("秒単位(&1)\t86400"), QStringLiteral("分単位(&2)\t1440"),
        QStringLiteral("時間単位(&3)\t24"),  QStringLiteral("日単位(&4)\t1"),
        QStringLiteral("hh:mm:ss(&5)"),      QStringLiteral("hh:mm(&6)"),
        QStringLiteral("dd hh:mm(&7)"),
    };
    QList<StyleChoice> durationChoices;
    for (int i = 0; i < durations.size(); ++i)
        durationChoices.append(
            {i == 0 ? kCmdDurationStyle1 : kCmdDurationStyle2 + i - 1, durations[i], i + 1});
    QList<StyleChoice> lengths;
    for (int i = 0; i < 5; ++i)
        lengths.append({kCmdArticleLengthFirst + i,
                        QStringLiteral("%1バイト(&%2)").arg((i + 1) * 10).arg(i + 1), (i + 1) * 10});

    return {
        {QStringLiteral("日時の表記法(&D)"), &settings::kListDateFormat,
         numbered(kCmdDateStyleFirst,
                  {QStringLiteral("2001.02.03 23:58:59(&1)"), QStringLiteral("2001.02.03 23:58(&2)"),
                   QStringLiteral("02.03 23:58:59(&3)"), QStringLiteral("02.03 23:58(&4)"),
                   QStringLiteral("03 23:58:59(&5)"), QStringLiteral("03 23:58(&6)"),
                   QStringLiteral("23:58:59(&7)"), QStringLiteral("23:58(&8)")})},
        {QStringLiteral("「距離」の表記法(&M)"), &settings::kListDistanceFormat,
         numbered(kCmdDistanceStyleFirst, meters)},
        {QStringLiteral("「時間」の表記法(&N)"), &settings::kListDurationFormat, durationChoices},
        {QStringLiteral("「時速」の表記法(&O)"), &settings::kListSpeedFormat,
         numbered(kCmdSpeedStyleFirst, meters)},
        {QStringLiteral("表示する「記事」の長さ(&P)"), &settings::kListArticleLength, lengths},
    };
}

} // namespace

const QList<StyleGroup>& styleGroups() {
    static const QList<StyleGroup> groups = makeGroups();
    return groups;
}

std::optional<StyleCommand> styleCommand(int command) {
    for (const StyleGroup& group : styleGroups())
        for (const StyleChoice& choice : group.choices)
            if (choice.command == command)
                return StyleCommand{&group, choice};
    return std::nullopt;
}

int checkedCommand(const StyleGroup& group, int storedValue) {
    for (const StyleChoice& choice : group.choices)
        if (choice.value == storedValue)
            return choice.command;
    return group.choices.first().command;
}

ListStyles listStylesFromSettings() {
    ListStyles styles;
    styles.dateStyle = settings::readInt(settings::kListDateFormat);
    styles.distanceStyle = settings::readInt(settings::kListDistanceFormat);
    styles.durationStyle = settings::readInt(settings::kListDurationFormat);
    styles.speedStyle = settings::readInt(settings::kListSpeedFormat);
    styles.articleLength = settings::readInt(settings::kListArticleLength);
    return styles;
}

} // namespace wl::listdlg
