<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>GameFolder</name>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>cannot make %1: %2</source>
        <translation>cannot make %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>cannot write in it: %1</source>
        <translation>cannot write in it: %1</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2.</source>
        <translation>The game folder %1 cannot be used: %2.</translation>
    </message>
    <message>
        <source>ゲームフォルダ %1 は使えません。</source>
        <translation>The game folder %1 cannot be used.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>言語を切り替えて、ゲームを始めからやり直します。今のゲームは終わります。よろしいですか？</source>
        <translation>The game starts again in the other language, and this game ends. Switch now?</translation>
    </message>
</context>
<context>
    <name>PlayPause</name>
    <message>
        <source>P で再開</source>
        <translation>P to go on</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>%1 はフォルダではありません</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>%1 を作れません: %2</source>
        <translation>cannot make %1: %2</translation>
    </message>
    <message>
        <source>中に書き込めません: %1</source>
        <translation>cannot write in it: %1</translation>
    </message>
    <message>
        <source>%1 に書き込めません: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>このゲームフォルダでは遊べません。二つ目のゲームがスコアを上書きしないためのロック %1 を安全に取れません。</source>
        <translation>Zekra cannot play in this game folder: its lock %1, which keeps a second copy from overwriting the scores, cannot be taken safely.</translation>
    </message>
    <message>
        <source>ゲームを始められません。二つ目のゲームが動いてスコアを上書きしないためのロック %1 を置ける安全な場所がありません。</source>
        <translation>Zekra cannot start: it found no safe place for its lock %1, which keeps a second copy from running and overwriting the scores.</translation>
    </message>
    <message>
        <source>作れません: %1</source>
        <translation>cannot be made: %1</translation>
    </message>
    <message>
        <source>リンクか、フォルダではありません</source>
        <translation>is a link or not a folder</translation>
    </message>
    <message>
        <source>ほかのユーザーのものです</source>
        <translation>belongs to another user</translation>
    </message>
    <message>
        <source>ほかのユーザーも書き込めます</source>
        <translation>others may write in it</translation>
    </message>
    <message>
        <source>フォルダがありません</source>
        <translation>no folder</translation>
    </message>
    <message>
        <source>ロックがリンクです</source>
        <translation>the lock is a link</translation>
    </message>
    <message>
        <source>ロックを開けません: %1</source>
        <translation>cannot open the lock: %1</translation>
    </message>
    <message>
        <source>ロックが普通のファイルではありません</source>
        <translation>the lock is not a plain file</translation>
    </message>
    <message>
        <source>ロックがほかのユーザーのものです</source>
        <translation>the lock belongs to another user</translation>
    </message>
    <message>
        <source>ほかのユーザーもロックを開けます</source>
        <translation>others may open the lock</translation>
    </message>
    <message>
        <source>ロックにほかの名前があります</source>
        <translation>the lock has other names</translation>
    </message>
    <message>
        <source>ロックできません: %1</source>
        <translation>cannot lock: %1</translation>
    </message>
    <message>
        <source>ファイルが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>ファイルの終わりを越えて読もうとしました</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>不明なエラーです</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>入出力エラー %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>%1 がほかのプログラムに書き換えられ、もう読めません (%2 バイト)。そのままにします</source>
        <translation>%1 was changed by another program and can no longer be read (%2 bytes); it is left as it is</translation>
    </message>
    <message>
        <source>%1 を開けません</source>
        <translation>cannot open %1</translation>
    </message>
    <message>
        <source>%1 を読めません: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>普通のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>%1 MiB より大きいファイルです</source>
        <translation>larger than %1 MiB</translation>
    </message>
    <message>
        <source>%1 の %2 行目: %3</source>
        <translation>%1: line %2: %3</translation>
    </message>
    <message>
        <source>%1 の行がありません</source>
        <translation>missing %1</translation>
    </message>
    <message>
        <source>%1: %2 の行が要ります</source>
        <translation>%1: needs a %2 line</translation>
    </message>
    <message>
        <source>%1 が二度あります</source>
        <translation>%1 given twice</translation>
    </message>
    <message>
        <source>知らない指示 &apos;%1&apos; です</source>
        <translation>unknown directive &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1: 値が一つ要ります</source>
        <translation>%1: expected one value</translation>
    </message>
    <message>
        <source>%1: フレームとキーの組が要ります</source>
        <translation>%1: expected a frame and a key set</translation>
    </message>
    <message>
        <source>%1: フレームと間隔が要ります</source>
        <translation>%1: expected a frame and an interval</translation>
    </message>
    <message>
        <source>%1: フレームと %2 か %3 が要ります</source>
        <translation>%1: expected a frame and %2 or %3</translation>
    </message>
    <message>
        <source>%1: %2 か %3 が要ります</source>
        <translation>%1: expected %2 or %3</translation>
    </message>
    <message>
        <source>%1: %2は %3 から %4 までの数でなければなりません</source>
        <translation>%1: %2 must be a number from %3 to %4</translation>
    </message>
    <message>
        <source>%1: フレームは前の %2 の行のフレームより大きくなければなりません</source>
        <translation>%1: frame must be greater than the previous %2 line&apos;s</translation>
    </message>
    <message>
        <source>値</source>
        <translation>value</translation>
    </message>
    <message>
        <source>フレーム</source>
        <translation>frame</translation>
    </message>
    <message>
        <source>キーの組</source>
        <translation>key set</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>interval</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>そのようなファイルやフォルダはありません</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>その操作は許可されていません</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>ディスクの割り当てを超えました</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>読み出し専用のファイルシステムです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>フォルダではありません</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>シンボリックリンクの段が多すぎます</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>ファイルがもうあります</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>システム全体で開いているファイルが多すぎます</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>今は使えません。あとでもう一度試してください</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>そのようなデバイスやアドレスはありません</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>引数が正しくありません</source>
        <translation>Invalid argument</translation>
    </message>
</context>
<context>
    <name>Watch</name>
    <message>
        <source>記録したゲームを再生できません。</source>
        <translation>The recorded game cannot be played.</translation>
    </message>
</context>
<context>
    <name>zekra::SoundDialog</name>
    <message>
        <source>サウンド</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>音楽</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>効果音</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>消音</source>
        <translation>Mute</translation>
    </message>
</context>
<context>
    <name>zekra::TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Version Info</translation>
    </message>
    <message>
        <source>ＺＥＫＲＡ 挑戦モード付き </source>
        <translation>ZEKRA with challenge </translation>
    </message>
    <message>
        <source>弾をよけて、撃ちまくれ！</source>
        <translation>Dodge and shoot away!</translation>
    </message>
</context>
<context>
    <name>zekra::TControls</name>
    <message>
        <source>テンキー%1</source>
        <translation>keypad %1</translation>
    </message>
    <message>
        <source>テンキーEnter</source>
        <translation>keypad Enter</translation>
    </message>
    <message>
        <source>ダイアログを閉じる</source>
        <translation>Close a dialog</translation>
    </message>
    <message>
        <source>コントローラーで移動</source>
        <translation>Move (controller)</translation>
    </message>
    <message>
        <source>十字キー, 左スティック</source>
        <translation>d-pad, left stick</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>左へ</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右へ</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>弾をうつ</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>音を消す</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Fullscreen</translation>
    </message>
    <message>
        <source>Start!／Retry</source>
        <translation>Start! / Retry</translation>
    </message>
    <message>
        <source>キー設定</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>コントローラー（十字キーと左スティックで移動）</source>
        <translation>Controller (the d-pad and the left stick move)</translation>
    </message>
    <message>
        <source>スティックの遊び</source>
        <translation>Stick dead zone</translation>
    </message>
    <message>
        <source>ボタンを押す…</source>
        <translation>Press a button...</translation>
    </message>
    <message>
        <source>キーを押す…</source>
        <translation>Press a key...</translation>
    </message>
    <message>
        <source>%1 はウィンドウが使うキーです。</source>
        <translation>%1 is the window&apos;s own key.</translation>
    </message>
    <message>
        <source>%1 はもう「%2」のキーです。</source>
        <translation>%1 is already the key of &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>十字キーは移動に使います。</source>
        <translation>The d-pad moves the ship.</translation>
    </message>
    <message>
        <source>%1 はもう「%2」のボタンです。</source>
        <translation>%1 is already the button of &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>標準に戻す</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>ボタン %1</source>
        <translation>button %1</translation>
    </message>
    <message>
        <source>そこにあるボタンを押すと外れます。</source>
        <translation>Press a button that is there to take it out.</translation>
    </message>
    <message>
        <source>そこにあるキーをもう一度押すと空きます。</source>
        <translation>Press the key that is there to clear the cell.</translation>
    </message>
</context>
<context>
    <name>zekra::TForm1</name>
    <message>
        <source>ｹﾞｰﾑ(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>BEST 5(&amp;B)</source>
        <translation>&amp;BEST 5</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>難易度設定(&amp;C)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>背景設定(&amp;B)</source>
        <translation>&amp;Background</translation>
    </message>
    <message>
        <source>スプライト設定(&amp;S)</source>
        <translation>&amp;Sprites</translation>
    </message>
    <message>
        <source>挑戦！！</source>
        <translation>Challenge!!</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;V)</source>
        <translation>&amp;Version Info</translation>
    </message>
    <message>
        <source>全画面表示(&amp;F)</source>
        <translation>&amp;Fullscreen</translation>
    </message>
    <message>
        <source>表示倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>（次回の起動から有効）</source>
        <translation>(takes effect at the next start)</translation>
    </message>
    <message>
        <source>%1倍(&amp;%1)</source>
        <translation>&amp;%1x</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>日本語 (&amp;Japanese)</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>表示(&amp;P)</source>
        <translation>How to &amp;Play</translation>
    </message>
    <message>
        <source>サウンド(&amp;U)</source>
        <translation>So&amp;und</translation>
    </message>
    <message>
        <source>消音(&amp;M)</source>
        <translation>&amp;Mute</translation>
    </message>
    <message>
        <source>消音</source>
        <translation>muted</translation>
    </message>
    <message>
        <source>キー設定(&amp;K)</source>
        <translation>&amp;Controls</translation>
    </message>
    <message>
        <source>再生(&amp;W)</source>
        <translation>&amp;Watch</translation>
    </message>
    <message>
        <source>一時停止(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>最初から(&amp;H)</source>
        <translation>From the &amp;start</translation>
    </message>
    <message>
        <source>再生中</source>
        <translation>Watching</translation>
    </message>
    <message>
        <source>%1点</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>paused</translation>
    </message>
</context>
<context>
    <name>zekra::TForm8</name>
    <message>
        <source>挑戦！</source>
        <translation>Challenge!</translation>
    </message>
    <message>
        <source>マシンパワーに挑戦しますか？</source>
        <translation>Challenge your machine?</translation>
    </message>
    <message>
        <source>する</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>やめとく</source>
        <translation>No thanks</translation>
    </message>
</context>
<context>
    <name>zekra::THIGHSC</name>
    <message>
        <source>この記録を再生する</source>
        <translation>Watch this game</translation>
    </message>
</context>
<context>
    <name>zekra::Tentry</name>
    <message>
        <source>名前の入力</source>
        <translation>Enter Your Name</translation>
    </message>
    <message>
        <source>ＢＥＳＴ５に入りました</source>
        <translation>You made the BEST 5!</translation>
    </message>
    <message>
        <source>名前を入力してください。</source>
        <translation>Please enter your name.</translation>
    </message>
</context>
<context>
    <name>zekra::Thaik</name>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>有り</source>
        <translation>On</translation>
    </message>
    <message>
        <source>無し</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>zekra::Thelpf</name>
    <message>
        <source>ＺＥＫＲＡﾍﾙﾌﾟ</source>
        <translation>ZEKRA Help</translation>
    </message>
    <message>
        <source>操作方法</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>テンキー（２、４、６、８）かカーソルキーで</source>
        <translation>The keypad (2, 4, 6, 8) or the cursor keys</translation>
    </message>
    <message>
        <source>自機の移動、スペースキーで弾をうちます。</source>
        <translation>move your ship; the space bar fires shots.</translation>
    </message>
    <message>
        <source>を取ると自機の武器がかわります。</source>
        <translation>Take one to change your weapon.</translation>
    </message>
</context>
<context>
    <name>zekra::Tnani</name>
    <message>
        <source>難易度設定</source>
        <translation>Difficulty</translation>
    </message>
</context>
<context>
    <name>zekra::Tspr</name>
    <message>
        <source>スプライト</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>完全</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>簡易</source>
        <translation>Simple</translation>
    </message>
</context>
</TS>
