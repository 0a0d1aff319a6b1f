/*
 * Looks up user-visible texts by number in a single hash held in memory. The first call to
 * stringText builds the hash inside table(), and later calls share it and only read it. Callers
 * get back a string, not access to the hash, so the texts stay fixed while the program runs. Texts
 * come back whole: nothing here splits the parts that "\n" separates or trims the line ends in the
 * version history.
 */
#include "text/string_table.h"

#include <QHash>

namespace wl {
namespace {

// The hash is a local static, so it is built at the first call and does not depend on the order in
// which other files' globals are set up. C++ lets one thread build it while others arriving at the
// same time wait. After that it is const, so lookups need no lock. Keep it const: adding entries
// at run time would need locking around every reader.
const QHash<int, QString>& table() {
    // The ids are sparse, running from 100 to 57665, which suits a hash better than an array
    // indexed by id. Each id may appear once: the list is inserted in order, so a repeated id
    // would silently replace the earlier text without a compile error. QStringLiteral lays out the
    // characters at compile time, so building the hash does not copy the texts. In texts with
    // several parts the order of the parts counts, since a reader can tell them apart only by
    // position.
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
        // Command prompts, by command id: the status text, then after "\n" the tooltip title.
        {32772, QStringLiteral("アイコンの変更など、レイヤーの管理を表示します\nレイヤー管理")},
        {32774, QStringLiteral("ルートの表示/非表示を切替えます\nルート表示")},
        {32775, QStringLiteral("時系列ファイルのパスをセットします\n時系列ファイルパス")},
        {32776, QStringLiteral("再現の元となる時系列ファイルをセットします\n最初のファイルセット【必須】")},
        {32780, QStringLiteral("取扱説明書を表示します\nヘルプ")},
        {32781, QStringLiteral("時系列リストの表示/非表示を切替えます\nリスト表示")},
        {32782, QStringLiteral("システムの動作環境を設定します\n環境設定")},
        {32785, QStringLiteral("再現時間帯での昼夜の設定をします\n昼夜設定")},
        {32812, QStringLiteral("前に再現するファイルパスをセットします\n前再現ファイルパス")},
        {32813, QStringLiteral("次に再現するファイルパスをセットします\n次再現ファイルパス")},
        {32814, QStringLiteral("正転再現時、終了日時に到達したら実行するファイルがある場合はセットします\n次実行ファイルセット（任意）")},
        {32815, QStringLiteral("逆転再現時、開始日時に到達したら実行するファイルがある場合はセットします\n前実行ファイルセット（任意）")},
        {32816, QStringLiteral("撮影したイメージを保存するフォルダーを設定します\n保存場所")},
        {32817, QStringLiteral("再現エリアの可視の部分をイメージにして保存します\n現在表示している部分を撮影")},
        {32819, QStringLiteral("再現エリア全体をイメージにして保存します\n全体を対象に撮影")},
        {32821, QStringLiteral("撮影したイメージの保存場所を開きます\n保存場所を開く")},
        {32822, QStringLiteral("イメージの左上に時刻をセットするか\n時刻をセット")},
        {32824, QStringLiteral("撮影前に確認メッセージを出してから撮影する\n撮影前に確認する")},
        {57600, QStringLiteral("新しい再現を始めます\n新規作成")},
        {57601, QStringLiteral("保存した再現ファイルを開きます\n開く")},
        {57603, QStringLiteral("再現ファイルを上書きして保存します\n上書き保存")},
        {57604, QStringLiteral("再現ファイルに名前を付けて保存します\n名前を付けて保存")},
        {57608, QStringLiteral("既定のプリンターで印刷します\nクイック印刷")},
        {57664, QStringLiteral("バージョン情報を表示します\nバージョン情報")},
        {57665, QStringLiteral("ウェイルームを終了します\n終了")},
        // Detail lines and texts of the model readers, the cabinet worker and the working folder
        // (31000..31199).
        // Texts of the main frame, the ribbon and the list window (31200..31399).
        // Detail lines of the replay document, the rebuild and the map image (31400..31599).
    };
    // The reference stays valid until static objects are destroyed at exit. A static object
    // finished before the first lookup is destroyed after this hash, so its destructor must not
    // ask for texts.
    return texts;
}

} // namespace

// value() gives a default-constructed QString for an unknown id and, unlike operator[] on a
// non-const hash, does not insert one. For example, 30013 finds its text, while 30014 has no entry
// and comes back empty, with no error raised.
QString stringText(int id) { return table().value(id); }

} // namespace wl
