// Every named message keeps its documented id, and the name says what the string table's text says.
#include "text/message_ids.h"
#include "text/string_table.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// One row ties a constant to its number and its wording. The number alone would not show that a
// constant's name had been attached to the wrong message, and the text alone would not show that
// an id had moved.
struct NamedMessage {
    int id;
    // Typed as a literal, not taken from the constant, so that a changed constant disagrees with
    // it. It also names the test case, so it must be unique among the rows.
    int documented;
    // Must not be empty, because every string contains the empty string and the check would pass
    // for whatever text was found.
    const char* textPart; // UTF-8, a piece of the string table's text
};

class MessageIds : public ::testing::TestWithParam<NamedMessage> {};

// Runs once for each row of the table below, so one wrong message fails under its own name and
// leaves the others to be checked.
TEST_P(MessageIds, KeepTheDocumentedIdOfTheirText) {
    const NamedMessage& m = GetParam();
    EXPECT_EQ(m.id, m.documented);
    // Looked up by the constant's value, not the documented number. When the two differ, the
    // expectation above lets the test go on, and this shows which text the constant really leads
    // to.
    const QString text = stringText(m.id);
    // Only a piece has to match, so the rest of the wording may change without touching the table.
    // On failure the full text is printed beside the documented id.
    EXPECT_TRUE(text.contains(QString::fromUtf8(m.textPart))) << m.documented << ": " << text.toStdString();
}

// A new message constant needs a row of its own, with a piece of text that tells it from similar
// messages: kTextOver100Bytes and kTextOver1000Bytes are told apart by the byte limit in brackets.
// The function at the end names each case by its documented id, so the first one ends in /30001
// and can be picked out with a test filter.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageIds,
    ::testing::Values(NamedMessage{msg::kMemoryFailed, 30001, "メモリの確保に失敗しました"},
                      NamedMessage{msg::kWorkingFolderFailed, 30002, "作業フォルダの取得"},
                      NamedMessage{msg::kMemoryFailedShortenTime, 30003, "再現時間を短く"},
                      NamedMessage{msg::kNoTimeSeriesFileYet, 30004, "時系列ファイルがまだ"},
                      NamedMessage{msg::kSizeTooLarge, 30005, "セット可能なサイズ"},
                      NamedMessage{msg::kApplyToLayerQuestion, 30006, "レイヤーに適用"},
                      NamedMessage{msg::kNoTextEntered, 30007, "テキストが入力されていません"},
                      NamedMessage{msg::kTextOver100Bytes, 30008, "[100バイト]"},
                      NamedMessage{msg::kCaptureQuestion, 30009, "イメージにして保存"},
                      NamedMessage{msg::kNextFileNotGiven, 30010, "指定されていません"},
                      NamedMessage{msg::kBitmapInfoFailed, 30011, "ビットマップファイルの情報"},
                      NamedMessage{msg::kUnderBarFailed, 30012, "アンダーバーの作成"},
                      NamedMessage{msg::kTimeSeriesFileNotSet, 30013, "時系列ファイル未セット"},
                      NamedMessage{msg::kSampleFileMissing, 30015, "サンプルファイルがありません"},
                      NamedMessage{msg::kNextFileNotFound, 30016, "次に再現するファイルが見つかりません"},
                      NamedMessage{msg::kSaveFailed, 30018, "ファイルの保存に失敗"},
                      NamedMessage{msg::kWrongFileFormat, 30019, "ファイル形式が異なります"},
                      NamedMessage{msg::kUnsupportedVersion, 30020, "ドキュメントバージョン"},
                      NamedMessage{msg::kCurrentFileNotSaved, 30021, "まだ保存されていません"},
                      NamedMessage{msg::kLayerIconFailed, 30022, "レイヤーアイコンイメージ"},
                      NamedMessage{msg::kOpenFailed, 30026, "ファイルのオープンに失敗"},
                      NamedMessage{msg::kRangeTooShort, 30030, "間隔を広げる"},
                      NamedMessage{msg::kExportListQuestion, 30031, "リストを"},
                      NamedMessage{msg::kSpreadsheetStartFailed, 30032, "の起動に失敗"},
                      NamedMessage{msg::kNoWriteAccess, 30035, "アクセス権がない"},
                      NamedMessage{msg::kExtractFailed, 30036, "ファイルの展開に失敗"},
                      NamedMessage{msg::kSaved, 30038, "正常に保存しました"},
                      NamedMessage{msg::kTooManyLayers, 30043, "レイヤーの最大セット件数"},
                      NamedMessage{msg::kTooManyNodes, 30044, "ノードの最大セット件数"},
                      NamedMessage{msg::kFileBrowserFailed, 30048, "ファイルマネージャの起動"},
                      NamedMessage{msg::kUnsupportedFileType, 30056, "ファイルタイプはセットできません"},
                      NamedMessage{msg::kSlipLimitReached, 30062, "付箋の数が制限を超えました"},
                      NamedMessage{msg::kTooManySlips, 30063, "付箋の最大セット件数"},
                      NamedMessage{msg::kCannotOpenFolder, 30066, "フォルダは開けません"},
                      NamedMessage{msg::kDeleteSlipsQuestion, 30067, "付箋を削除"},
                      NamedMessage{msg::kAlreadyRunning, 30072, "既に起動しています"},
                      NamedMessage{msg::kFileNotFound, 30077, "ファイルが見つかりません"},
                      NamedMessage{msg::kSaveUnderAnotherName, 30078, "名前を付けて保存しますか"},
                      NamedMessage{msg::kManualMissing, 30173, "ＰＤＦファイルがありません"},
                      NamedMessage{msg::kTextOver1000Bytes, 30310, "[1,000バイト]"},
                      NamedMessage{msg::kTextNotCp932, 30311, "表せない文字"},
                      NamedMessage{msg::kSpreadsheetNotOpened, 30312, "表計算ソフトを起動できません"},
                      NamedMessage{msg::kExportWriteFailed, 30313, "出力できませんでした"},
                      NamedMessage{msg::kNoVideoEncoder, 30320, "エンコーダーがありません"},
                      NamedMessage{msg::kVideoWriteFailed, 30321, "動画を書き出せませんでした"},
                      NamedMessage{msg::kVideoSaved, 30322, "動画を保存しました"}),
    [](const auto& info) { return std::to_string(info.param.documented); });

} // namespace
} // namespace wl
