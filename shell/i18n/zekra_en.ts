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
