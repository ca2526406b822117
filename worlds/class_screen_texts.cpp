#include "worlds/class_screen_texts.h"

#include "frame/signals.h"

// code, line 1 (y 50), line 2 (y 70), prompt (y 90), red, sets the title
const NoticeText NoticeTexts[7] = {
    {NoticeClassUpRefused,
     "このクラスで2かいクリアしないとうえのクラスにいどうできません.",
     "",
     "[どこかをおす]:もとのがめんへ",
     true, false},
    {NoticeClassUp,
     "クラスアップのいどうをします.",
     "",
     "[どこかをおす]:つぎへ",
     true, true},
    {NoticeGiveUp,
     "すべてのクラスのクリアかいすうを1つずつうしない,",
     "いちばんしたのクラスのはじめからのやりなおしになります.",
     "[どこかをおす]:つぎへ",
     true, true},
    {NoticeClassMove,
     "4回目をクリアしましたので,",
     "おなじレベルのほかのクラスにいどうします.",
     "[どこかをおす]:つぎへ",
     false, true},
    {NoticeBossStep,
     "ちょうせんけんがせいりつしましたので,",
     "ボスへのちょうせんステップへすすみます.",
     "[どこかをおす]:つぎへ",
     false, false},
    {NoticeLevelUp,
     "ボスへのちょうせんステップをクリアしましたので,",
     "うえのレベルへすすみます.",
     "[どこかをおす]:つぎへ",
     false, true},
    {NoticeForcedGiveUp,
     "すべてのクラスのクリアかいすうを1つずつうしない,",
     "いちばんしたのクラスのはじめからのやりなおしになります.",
     "[どこかをおす]:つぎへ",
     true, true},
};

// y 110, red
const char* const LectureWarning = "※おこさまのばあいはおとなのひとにこのページをみてもらってください.";

// y 150, 170, 190, green
const char* const LectureBlocks[3][3] = {
    // A: the best standing is in class 2, with a clear
    {"ここでのGキータッチは成績を残したあなたに合わない操作です.",
     "年齢とは関係なくあなたにとって大事な思考回路のアプデの準備が",
     "できているのに…もったいないです."},
    // B: some class still has a clear
    {"ここでのGキータッチはポイントを捨てる操作です.",
     "Gキーに間違って触ったかステージ移動の使い方を誤っておられるのが",
     "…残念です."},
    // C: nothing cleared, and the practice class was on a sub-game that hands out clears
    {"ここでのGキータッチはクリアチャンスのサービスを捨てる操作です.",
     "Gキーに間違って触ったか問題をちゃんと読まずに操作されているのが",
     "…残念です."},
};

// y 230 onward, green, after the line that shows Highest
const char* const LectureAdvice[LectureAdviceLines] = {
    "◆Gキーはすべてのクラスのクリアを1つずつへらし,",
    "--れんしゅうクラスをはじめからにもどします.",
    "◆まちがえてもGキーはおさずに,つぎのもんだいで",
    "--とりかえしましょう.",
    "◆もんだいはさいごまでよんでからこたえましょう.",
    "◆123てんとりぃは123てんになればクリア!!",
    "◆おなじクラスで2かいクリアすると,うえのクラスの",
    "--Fキーでそのクラスへいどうできます.",
    "◆[2クリアx4クラス]か[4クリアx2クラス]で",
    "--[ボスチャレンジ]ができます.",
};
