/*
 * Checks how the English error texts of the cabinet library are turned into the Japanese reasons
 * shown to the user. Each table row becomes a test of its own that passes one text through
 * cabinetLibraryReason and compares the whole result. Some rows carry numbers over, as 11580 and
 * 221 in the short block; others, like the oversized block, drop them.
 */
#include "model/cabinet_error_reason.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct ReasonCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* libraryText;
    const char* reason; // UTF-8
};

class CabinetErrorReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(CabinetErrorReason, BecomesAJapaneseReason) {
    const ReasonCase& c = GetParam();
    // Both literals are decoded as UTF-8; reading them as Latin-1 would garble the Japanese and
    // fail each row.
    EXPECT_EQ(cabinetLibraryReason(QString::fromUtf8(c.libraryText)), QString::fromUtf8(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CabinetErrorReason,
    ::testing::Values(
        ReasonCase{"Checksum", "incorrect checksum detected", "データのチェックサムが一致しません"},
        ReasonCase{"EndOfStream", "Unexpected early end-of-stream", "ファイルが途中で切れています"},
        ReasonCase{"ShortBlock", "Expected 11580 bytes, got 221",
                   "データブロックが途中で切れています（11580 バイトのうち 221 バイトしかありません）"},
        ReasonCase{"NotCabinet", "The input is not of cabinet format",
                   "再現ファイル（.wlm）や移動経路データファイル（.txa）ではないか、壊れています"},
        ReasonCase{"Method", "unsupported compression method 2", "対応していない圧縮形式です（2）"},
        ReasonCase{"FolderIndex", "Invalid folder index", "フォルダの番号が正しくありません"},
        ReasonCase{"Contents", "Invalid contents", "格納されたファイルの情報が正しくありません"},
        ReasonCase{"Chunk", "Invalid cabinet chunk", "データブロックが正しくありません"},
        ReasonCase{"Inflate", "zlib failed: invalid distance too far back",
                   "圧縮されたデータを展開できません"},
        ReasonCase{"Oversized", "CDATA block of 40000 bytes was bigger than maximum size 38912",
                   "データブロックが大きすぎます"},
        ReasonCase{"DuplicateName", "File 'a\nb' has already been added", "同じ名前のファイルが複数あります"},
        ReasonCase{"TrailingSpace", "incorrect checksum detected\n", "データのチェックサムが一致しません"},
        // Only whole texts are recognised; anything else gets the general reason, never the English.
        ReasonCase{"PartOfAText", "checksum", "ファイルの内容を読み取れません"},
        ReasonCase{"Unknown", "Error opening file /x: No such file or directory",
                   "ファイルの内容を読み取れません"},
        ReasonCase{"Empty", "", "ファイルの内容を読み取れません"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
