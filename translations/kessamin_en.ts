<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name></name>
    <message id="「%1」を単語データに追加しますか？">
        <source></source>
        <translation>Add “%1” to the word list?</translation>
    </message>
    <message id="「%1」はすでに登録されています。">
        <source></source>
        <translation>“%1” is already in the word list.</translation>
    </message>
    <message id="「%1」を登録しました。">
        <source></source>
        <translation>“%1” has been added.</translation>
    </message>
    <message id="登録に失敗しました。">
        <source></source>
        <translation>The word could not be saved.</translation>
    </message>
    <message id="登録完了。">
        <source></source>
        <translation>Saved.</translation>
    </message>
    <message id="コレクションファイルを作成できませんでした。&#13;&#10;ファイルを作成できないのでコレクションは保存できません。&#13;&#10;コレクションファイルやフォルダが読み込み専用になっていないか&#13;&#10;確認して、読み込み専用になっているときは解除して下さい。">
        <source></source>
        <translation>The collection file could not be created.
Without it the collection cannot be saved.
Check whether the collection file or its folder is read-only,
and if it is, make it writable.</translation>
    </message>
    <message id="けさみん！">
        <source></source>
        <translation>Kessamin</translation>
    </message>
    <message id="スロット%1">
        <source></source>
        <translation>Slot %1</translation>
    </message>
    <message id="スロット%1をロック">
        <source></source>
        <translation>Lock slot %1</translation>
    </message>
    <message id="設定">
        <source></source>
        <translation>Config</translation>
    </message>
    <message id="コレクションに追加">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="ストップ">
        <source></source>
        <translation>Stop</translation>
    </message>
    <message id="スタート">
        <source></source>
        <translation>Start</translation>
    </message>
    <message id="ショートカットキー: %1">
        <source></source>
        <translation>Shortcut: %1</translation>
    </message>
    <message id="データがありません。">
        <source></source>
        <translation>There are no words.</translation>
    </message>
    <message id="データの初期化中にエラーが発生しました。&#13;&#10;エラーを修復できないので終了します。">
        <source></source>
        <translation>An error occurred while the data was being prepared.
The program cannot repair it and will end.</translation>
    </message>
    <message id="ロック">
        <source></source>
        <translation>Lock</translation>
    </message>
    <message id="フレーズをコピー">
        <source></source>
        <translation>Copy phrase</translation>
    </message>
    <message id="スロット３">
        <source></source>
        <translation>3 slots</translation>
    </message>
    <message id="スロット２">
        <source></source>
        <translation>2 slots</translation>
    </message>
    <message id="ファイル１">
        <source></source>
        <translation>File &amp;1</translation>
    </message>
    <message id="ファイル２">
        <source></source>
        <translation>File &amp;2</translation>
    </message>
    <message id="ファイル３">
        <source></source>
        <translation>File &amp;3</translation>
    </message>
    <message id="上の句">
        <source></source>
        <translation>&amp;First half</translation>
    </message>
    <message id="下の句">
        <source></source>
        <translation>&amp;Second half</translation>
    </message>
    <message id="データを読み込めませんでした。">
        <source></source>
        <translation>The data could not be read.</translation>
    </message>
    <message id="編集ウィンドウを作成できません。">
        <source></source>
        <translation>The editor window cannot be opened.</translation>
    </message>
    <message id="選択">
        <source></source>
        <translation>Choose</translation>
    </message>
    <message id="編集">
        <source></source>
        <translation>Edit</translation>
    </message>
    <message id="設定ウィンドウ">
        <source></source>
        <translation>Settings</translation>
    </message>
    <message id="全般">
        <source></source>
        <translation>&amp;General</translation>
    </message>
    <message id="データ">
        <source></source>
        <translation>&amp;Data</translation>
    </message>
    <message id="バージョン情報">
        <source></source>
        <translation>&amp;About</translation>
    </message>
    <message id="キャンセル">
        <source></source>
        <translation>Cancel</translation>
    </message>
    <message id="スロット数">
        <source></source>
        <translation>S&amp;lots</translation>
    </message>
    <message id="回転速度">
        <source></source>
        <translation>Speed</translation>
    </message>
    <message id="超高速">
        <source></source>
        <translation>Max</translation>
    </message>
    <message id="高速">
        <source></source>
        <translation>Fast</translation>
    </message>
    <message id="中速">
        <source></source>
        <translation>Mid</translation>
    </message>
    <message id="低速">
        <source></source>
        <translation>Slow</translation>
    </message>
    <message id="鈍速">
        <source></source>
        <translation>Lazy</translation>
    </message>
    <message id="超鈍速">
        <source></source>
        <translation>Snail</translation>
    </message>
    <message id="ショートカットキー">
        <source></source>
        <translation>Shortcut keys</translation>
    </message>
    <message id="ｽﾀｰﾄ/ｽﾄｯﾌﾟ">
        <source></source>
        <translation>Start/Stop</translation>
    </message>
    <message id="設定ｳｨﾝﾄﾞｳ">
        <source></source>
        <translation>Settings</translation>
    </message>
    <message id="ｺﾚｸｼｮﾝ">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="ﾛｯｸ1">
        <source></source>
        <translation>Lock 1</translation>
    </message>
    <message id="ﾛｯｸ2">
        <source></source>
        <translation>Lock 2</translation>
    </message>
    <message id="ﾛｯｸ3">
        <source></source>
        <translation>Lock 3</translation>
    </message>
    <message id="編集ﾓｰﾄﾞ">
        <source></source>
        <translation>Edit mode</translation>
    </message>
    <message id="最小化">
        <source></source>
        <translation>Minimize</translation>
    </message>
    <message id="終了">
        <source></source>
        <translation>Exit</translation>
    </message>
    <message id="初期設定に戻す">
        <source></source>
        <translation>&amp;Restore defaults</translation>
    </message>
    <message id="フォルダ">
        <source></source>
        <translation>F&amp;older</translation>
    </message>
    <message id="コレクション">
        <source></source>
        <translation>&amp;Collection</translation>
    </message>
    <message id="%1を選択">
        <source></source>
        <translation>Choose %1</translation>
    </message>
    <message id="%1を編集">
        <source></source>
        <translation>Edit %1</translation>
    </message>
    <message id="公式サイトへ">
        <source></source>
        <translation>To the home page</translation>
    </message>
    <message id="ご意見・ご要望・バグ報告などはこちらへ">
        <source></source>
        <translation>Comments, wishes and bug reports here</translation>
    </message>
    <message id="けさみん！ バージョン %1">
        <source></source>
        <translation>Kessamin version %1</translation>
    </message>
    <message id="Copyright (C) 2026 けさみん！ の開発者">
        <source></source>
        <translation>Copyright (C) 2026 the developers of Kessamin</translation>
    </message>
    <message id="編集ウィンドウ">
        <source></source>
        <translation>Editor</translation>
    </message>
    <message id="データを保存できません。&#13;&#10;データファイルが存在しないか、データファイルやフォルダが&#13;&#10;読み込み専用になっている可能性があります。">
        <source></source>
        <translation>The data cannot be saved.
The data file may be missing, or the data file or its folder
may be read-only.</translation>
    </message>
    <message id="登録されている語句">
        <source></source>
        <translation>Words in the list</translation>
    </message>
    <message id="追加・変更する語句">
        <source></source>
        <translation>Word to add or change</translation>
    </message>
    <message id="追加">
        <source></source>
        <translation>Add</translation>
    </message>
    <message id="変更">
        <source></source>
        <translation>Change</translation>
    </message>
    <message id="削除">
        <source></source>
        <translation>Delete</translation>
    </message>
    <message id="保存">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="既に登録されています。">
        <source></source>
        <translation>It is already in the list.</translation>
    </message>
    <message id="保存しました。">
        <source></source>
        <translation>Saved.</translation>
    </message>
    <message id="内容が変更されています。&#13;&#10;データを保存しますか？">
        <source></source>
        <translation>The list has been changed.
Save the data?</translation>
    </message>
    <message id="%1がダブってます。&#13;&#10;けしますか？">
        <source></source>
        <translation>%1 is in the list twice.
Delete it?</translation>
    </message>
    <message id="ダブりはっけん">
        <source></source>
        <translation>Duplicate found</translation>
    </message>
    <message id="「」%1はこのプログラムでは扱えない文字です。">
        <source></source>
        <translation>The character “” %1 cannot be used in this program.</translation>
    </message>
    <message id="警告">
        <source></source>
        <translation>Warning</translation>
    </message>
    <message id="エラー">
        <source></source>
        <translation>Error</translation>
    </message>
    <message id="情報">
        <source></source>
        <translation>Information</translation>
    </message>
    <message id="確認">
        <source></source>
        <translation>Confirm</translation>
    </message>
    <message id="このファイルは、開いた後にほかで書き換えられています。&#13;&#10;ファイルを読み込み直しますか？&#13;&#10;（「いいえ」で、この内容のまま編集を続けます。もう一度保存すると、この内容で上書きします。）">
        <source></source>
        <translation>This file has been changed elsewhere since it was opened.
Read the file again?
(No keeps editing this list; saving again writes this list over the file.)</translation>
    </message>
    <message id="前回の終了時に保存されなかった編集内容があります。&#13;&#10;読み込みますか？&#13;&#10;（「いいえ」を選ぶと、その内容は削除されます。）">
        <source></source>
        <translation>There are changes that were not saved when the program last ended.
Read them?
(No deletes them.)</translation>
    </message>
    <message id="設定ファイル setup.ini を読み込めませんでした。&#13;&#10;このファイルは書き換えず、終了時の設定は一時フォルダーに保存します。">
        <source></source>
        <translation>The settings file setup.ini could not be read.
It is left as it is; the settings are saved in the temporary folder at the end.</translation>
    </message>
    <message id="「%1」の名前を直してください。">
        <source></source>
        <translation>Please correct the name in “%1”.</translation>
    </message>
    <message id="「%1」の名前は使えません。&#13;&#10;プログラムのフォルダーの中を指す名前を、先頭の区切り記号やドライブ名、「..」を使わずに入れてください。">
        <source></source>
        <translation>The name in “%1” cannot be used.
Enter a name inside the program&apos;s folder, without a leading separator, a drive name or &quot;..&quot;.</translation>
    </message>
    <message id="ただし、ログアウトや再起動で空になるフォルダにしか保存できませんでした：&#13;&#10;">
        <source></source>
        <translation>But it could only be kept in a folder that is emptied at logout or restart:<byte value="xd"/>
</translation>
    </message>
    <message id="次に押したキーがショートカットになります。Tab キーでこの欄を離れます。">
        <source></source>
        <translation>The next key you press becomes the shortcut. Tab leaves the box.</translation>
    </message>
    <message id="「%1」">
        <source></source>
        <translation>“%1”</translation>
    </message>
    <message id="、">
        <source></source>
        <translation>, </translation>
    </message>
    <message id="%1と同じキーです。">
        <source></source>
        <translation>The same key as %1.</translation>
    </message>
    <message id="%1：%2">
        <source></source>
        <translation>%1: %2</translation>
    </message>
    <message id="次の操作に同じキーが割り当てられています。&#13;&#10;%1このまま設定しますか？">
        <source></source>
        <translation>These actions have the same key:
%1Keep the keys as they are?</translation>
    </message>
    <message id="%1と同じキーです。次に押したキーがショートカットになります。Tab キーでこの欄を離れます。">
        <source></source>
        <translation>The same key as %1. The next key you press becomes the shortcut. Tab leaves the box.</translation>
    </message>
    <message id="※ 色の変わった欄のキーは、ほかの操作のキーと同じです。">
        <source></source>
        <translation>* A box in the highlight colour has the key of another action.</translation>
    </message>
    <message id="%1: ウィンドウを開けません。Wayland のセッションですが、Qt の Wayland プラグインがありません。パッケージ qt6-wayland をインストールしてください（apt install qt6-wayland）。">
        <source></source>
        <translation>%1: cannot open a window: this is a Wayland session, but Qt&apos;s Wayland plugin is missing. Install the package qt6-wayland (apt install qt6-wayland).</translation>
    </message>
</context>
</TS>
