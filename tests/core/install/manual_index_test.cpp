// The manual's search index: each unit placed on the page it was printed on (whole, or split by a
// page break with the page number between), units not found kept on the page reached, and the
// file written and read back as it was.
#include "install/manual_index.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(ManualIndex, UnitsArePlacedOnTheirPagesInOrder) {
    const QStringList pages = {
        QStringLiteral("取扱説明書\r\n起動 3\r\n画面の構成 5\r\nウェイルームは地図の上\r\nに 1"),
        QStringLiteral("再現します。\r\n起動\r\n2"),
    };
    QStringList unplaced;
    const ManualIndex index =
        placeManualUnits({QStringLiteral("取扱説明書"), QString(), QStringLiteral("起動"),
                          QStringLiteral("3"), QStringLiteral("画面の構成"), QStringLiteral("5"),
                          QStringLiteral("ウェイルームは地図の上に再現します。"), QStringLiteral("起動"),
                          QStringLiteral("どこにもない")},
                         pages, &unplaced);
    const ManualIndex expected = {
        {QStringLiteral("取扱説明書"), {{0, 0}}},
        {QStringLiteral("起動"), {{0, 0}}},
        {QStringLiteral("3"), {{0, 0}}},
        {QStringLiteral("画面の構成"), {{0, 0}}},
        {QStringLiteral("5"), {{0, 0}}},
        // Split by the page break, the first page's number "1" between its halves.
        {QStringLiteral("ウェイルームは地図の上に再現します。"), {{0, 0}, {1, 12}}},
        // The second "起動" is the one after the paragraph, on the second page.
        {QStringLiteral("起動"), {{1, 0}}},
        {QStringLiteral("どこにもない"), {{1, 0}}},
    };
    EXPECT_EQ(index, expected);
    EXPECT_EQ(unplaced, QStringList{QStringLiteral("どこにもない")});
    EXPECT_EQ(index[5].pageAt(11), 0);
    EXPECT_EQ(index[5].pageAt(12), 1);
}

TEST(ManualIndex, IsWrittenAndReadBackAndBadLinesAreLeftOut) {
    const ManualIndex index = {{QStringLiteral("動画として保存"), {{3, 0}}},
                               {QStringLiteral("時系列リスト"), {{4, 0}, {5, 3}}}};
    const QByteArray bytes = writeManualIndex(index);
    EXPECT_EQ(bytes, QByteArray("3:0\t動画として保存\n4:0,5:3\t時系列リスト\n"));
    EXPECT_EQ(readManualIndex(bytes), index);
    EXPECT_EQ(readManualIndex(QByteArray("x\ty\n3\tz\n-1:0\tz\n1:0\t\n2:0,\tz\n") + bytes), index);
    EXPECT_EQ(manualIndexPath(QStringLiteral("/usr/share/wayloom/Manual.pdf")),
              QStringLiteral("/usr/share/wayloom/Manual.index"));
}

TEST(ManualIndex, SearchableTextDropsSpacesAndFoldsWidths) {
    EXPECT_EQ(searchableText(QStringLiteral("ＧＰＳ トラック\r\nから　作成 1〜10～")),
              QStringLiteral("GPSトラックから作成1~10~"));
}

} // namespace
} // namespace wl
