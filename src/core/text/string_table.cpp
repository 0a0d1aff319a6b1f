#include "text/string_table.h"

#include <QHash>

namespace wl {
namespace {

const QHash<int, QString>& table() {
    static const QHash<int, QString> texts = {
        {57344, QStringLiteral("Wayloom")},
        {128, QStringLiteral("Wayloom\n\nWayloom\nWayloom Files (*.wlm)\n.wlm\nWayloom.Document\nWayloom.Document")},
        {100, QStringLiteral("OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。")},
        {30001, QStringLiteral("メモリの確保に失敗しました")},
        {30002, QStringLiteral("作業フォルダの取得に失敗しました")},
        {30003, QStringLiteral("メモリの確保に失敗しました\n再現時間を短くしてください")},
        {30004, QStringLiteral("時系列ファイルがまだセットされていません")},
        {30005, QStringLiteral("セット可能なサイズを超えています")},
        {30006, QStringLiteral("レイヤーに適用してもよろしいですか")},
        {30007, QStringLiteral("テキストが入力されていません")},
        {30008, QStringLiteral("文字数が既定の長さを超えています[100バイト]")},
        {30010, QStringLiteral("次に再現するファイルが指定されていません。停止します")},
        {30011, QStringLiteral("ビットマップファイルの情報取得に失敗しました")},
        {30012, QStringLiteral("アンダーバーの作成に失敗しました")},
        {30013, QStringLiteral("時系列ファイル未セット")},
        {30015, QStringLiteral("実行ファイルと同じ場所にサンプルファイルがありません")},
        {30016, QStringLiteral("次に再現するファイルが見つかりません。停止します")},
        {30018, QStringLiteral("ファイルの保存に失敗しました")},
        {30019, QStringLiteral("ファイル形式が異なります")},
        {30020, QStringLiteral("このドキュメントバージョンには対応できません")},
        {30021, QStringLiteral("現在再現を実行しているファイルがまだ保存されていません。停止します")},
        {30022, QStringLiteral("レイヤーアイコンイメージのセットに失敗しました")},
        {30026, QStringLiteral("ファイルのオープンに失敗しました")},
        {30030, QStringLiteral("データをセットすることができません\n開始・終了時間の間隔を広げるか、再現時間を短くしてください")},
        {30031, QStringLiteral("現在表示しているリストを Excelに出力しますか")},
        {30032, QStringLiteral("Excelの起動に失敗\nxcelがインストールされていないか\n現在のExcelのバージョンに対応していません")},
        {30035, QStringLiteral("書き込み場所にアクセス権がない可能性があります\n管理者として実行するか、アクセス権のある場所に保存してください")},
        {30036, QStringLiteral("ファイルの展開に失敗しました")},
        {30038, QStringLiteral("正常に保存しました")},
        {30043, QStringLiteral("レイヤーの最大セット件数を超えました")},
        {30044, QStringLiteral("ノードの最大セット件数を超えました")},
        {30048, QStringLiteral("エクスプローラの起動に失敗")},
        {30056, QStringLiteral("このファイルタイプはセットできません")},
        {30062, QStringLiteral("付箋の数が制限を超えました\nこれ以上、セットできません")},
        {30063, QStringLiteral("付箋の最大セット件数を超えました")},
        {30066, QStringLiteral("フォルダは開けません")},
        {30067, QStringLiteral("選択された付箋を削除してもよろしいですか")},
        {30072, QStringLiteral("既に起動しています")},
        {30077, QStringLiteral("ファイルが見つかりません")},
        {30173, QStringLiteral("実行ファイルと同じ場所にＰＤＦファイルがありません")},
        {30174, QStringLiteral("Manual")},
        {30200, QStringLiteral("Ver. 1.00 2011.03.10 新規作成\r\n")},
        {30201, QStringLiteral("Ver. 1.01 2012.08.07 透過イメージの読込みを追加\r\n")},
        {30202, QStringLiteral("Ver. 1.02 2022.11.14 Windows 11対応\r\n")},
        {30310, QStringLiteral("文字数が既定の長さを超えています[1,000バイト]")},
        {30311, QStringLiteral("シフトJIS（CP932）で表せない文字が含まれています\n別の文字に置き換えてください")},
    };
    return texts;
}

} // namespace

QString stringText(int id) { return table().value(id); }

} // namespace wl
