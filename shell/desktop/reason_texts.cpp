/*
 * Puts the English reasons for a failure into the interface language for error boxes. Callers hand
 * over finished text, not codes, so the text itself is recognised: each line is compared with the
 * system's error messages, then matched against a list of patterns whose captured parts are filled
 * into a Japanese sentence. A part that is itself a reason goes through the same steps again. Text
 * that nothing recognises passes unchanged, and in English nothing is looked up at all.
 */
#include "shell/desktop/reason_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/toolkit/error_box.h"
#include "shell/desktop/language.h"

namespace zekra {

namespace {

// The number serves only to ask strerror for the text to compare with, so the match holds in
// whatever locale the system words its errors. The Japanese is the source text for translation:
// QT_TRANSLATE_NOOP merely marks it, and the lookup happens when a line is translated.
struct SystemError {
    int err;
    const char* japanese;
};

// The errors a game folder, a lock, a recording or the score file can meet.
constexpr SystemError kSystemErrors[] = {
    {ENOENT, QT_TRANSLATE_NOOP("SystemError", "そのようなファイルやフォルダはありません")},
    {EACCES, QT_TRANSLATE_NOOP("SystemError", "アクセスが許可されていません")},
    {EPERM, QT_TRANSLATE_NOOP("SystemError", "その操作は許可されていません")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemError", "ディスクに空きがありません")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemError", "ディスクの割り当てを超えました")},
    {EROFS, QT_TRANSLATE_NOOP("SystemError", "読み出し専用のファイルシステムです")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemError", "フォルダです")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemError", "フォルダではありません")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemError", "シンボリックリンクの段が多すぎます")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemError", "ファイルがもうあります")},
    {EIO, QT_TRANSLATE_NOOP("SystemError", "入出力エラーです")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemError", "開いているファイルが多すぎます")},
    {ENFILE, QT_TRANSLATE_NOOP("SystemError", "システム全体で開いているファイルが多すぎます")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemError", "ファイル名が長すぎます")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemError", "ファイルが大きすぎます")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemError", "使用中です")},
    {EAGAIN, QT_TRANSLATE_NOOP("SystemError", "今は使えません。あとでもう一度試してください")},
    {ENXIO, QT_TRANSLATE_NOOP("SystemError", "そのようなデバイスやアドレスはありません")},
    {ENOMEM, QT_TRANSLATE_NOOP("SystemError", "メモリが足りません")},
    {EINVAL, QT_TRANSLATE_NOOP("SystemError", "引数が正しくありません")},
};

// For "cannot make (.+): (.+)" the mask 0b10 sends part 2, the system's error, through translation
// and leaves part 1, the path, as it is. The English is a regular expression, so a literal
// parenthesis must be escaped.
struct ReasonPattern {
    const char* english;   // the whole line, its parts in parentheses
    const char* japanese;  // %1, %2, ... for the parts
    unsigned reasonParts;  // bit n - 1: part n is itself a reason
};

// Every reason the program words itself, with the parts it fills in. The
// first pattern that matches the whole line wins, so the general ones come
// last.
const std::vector<ReasonPattern>& reasonPatterns()
{
    // Order matters where patterns overlap. "cannot write in it: ..." stands before "cannot write
    // (.+): (.+)", which would take "in it" for a path, and "cannot read (.+): (.+)" before
    // "cannot read (.+)", which would swallow the error along with the name. The last pattern fits
    // nearly anything with a colon and a space, so a new one goes above it. A change to a
    // message's English wording needs the same change here.
    static const std::vector<ReasonPattern> patterns{
        // The game folder.
        {"(.+) is not a folder", QT_TRANSLATE_NOOP("Reason", "%1 はフォルダではありません"), 0},
        {"cannot make (.+): (.+)", QT_TRANSLATE_NOOP("Reason", "%1 を作れません: %2"), 0b10},
        {"cannot write in it: (.+)", QT_TRANSLATE_NOOP("Reason", "中に書き込めません: %1"), 0b1},
        {"cannot write (.+): (.+)", QT_TRANSLATE_NOOP("Reason", "%1 に書き込めません: %2"), 0b10},
        // The lock that keeps a second copy from running.
        {"Zekra cannot play in this game folder: its lock (\\S+), which keeps a second copy from overwriting the "
         "scores, cannot be taken safely.",
         QT_TRANSLATE_NOOP("Reason",
                           "このゲームフォルダでは遊べません。二つ目のゲームがスコアを上書きしないための"
                           "ロック %1 を安全に取れません。"),
         0},
        {"Zekra cannot start: it found no safe place for its lock (\\S+), which keeps a second copy from running and "
         "overwriting the scores.",
         QT_TRANSLATE_NOOP("Reason",
                           "ゲームを始められません。二つ目のゲームが動いてスコアを上書きしないための"
                           "ロック %1 を置ける安全な場所がありません。"),
         0},
        {"cannot be made: (.+)", QT_TRANSLATE_NOOP("Reason", "作れません: %1"), 0b1},
        {"is a link or not a folder", QT_TRANSLATE_NOOP("Reason", "リンクか、フォルダではありません"), 0},
        {"belongs to another user", QT_TRANSLATE_NOOP("Reason", "ほかのユーザーのものです"), 0},
        {"others may write in it", QT_TRANSLATE_NOOP("Reason", "ほかのユーザーも書き込めます"), 0},
        {"no folder", QT_TRANSLATE_NOOP("Reason", "フォルダがありません"), 0},
        {"the lock is a link", QT_TRANSLATE_NOOP("Reason", "ロックがリンクです"), 0},
        {"cannot open the lock: (.+)", QT_TRANSLATE_NOOP("Reason", "ロックを開けません: %1"), 0b1},
        {"the lock is not a plain file", QT_TRANSLATE_NOOP("Reason", "ロックが普通のファイルではありません"), 0},
        {"the lock belongs to another user", QT_TRANSLATE_NOOP("Reason", "ロックがほかのユーザーのものです"), 0},
        {"others may open the lock", QT_TRANSLATE_NOOP("Reason", "ほかのユーザーもロックを開けます"), 0},
        {"the lock has other names", QT_TRANSLATE_NOOP("Reason", "ロックにほかの名前があります"), 0},
        {"cannot lock: (.+)", QT_TRANSLATE_NOOP("Reason", "ロックできません: %1"), 0b1},
        // The score file, as the run time words its errors.
        {"File not found", QT_TRANSLATE_NOOP("Reason", "ファイルが見つかりません"), 0},
        {"Access denied", QT_TRANSLATE_NOOP("Reason", "アクセスが拒否されました"), 0},
        {"Read beyond end of file", QT_TRANSLATE_NOOP("Reason", "ファイルの終わりを越えて読もうとしました"), 0},
        {"Unknown error", QT_TRANSLATE_NOOP("Reason", "不明なエラーです"), 0},
        {"I/O error (\\d+)", QT_TRANSLATE_NOOP("Reason", "入出力エラー %1"), 0},
        {"(\\S+) was changed by another program and can no longer be read \\((\\d+) bytes\\); it is left as it is",
         QT_TRANSLATE_NOOP("Reason",
                           "%1 がほかのプログラムに書き換えられ、もう読めません (%2 バイト)。そのままにします"),
         0},
        // A recorded game to watch.
        {"cannot open (.+)", QT_TRANSLATE_NOOP("Reason", "%1 を開けません"), 0},
        {"cannot read (.+): (.+)", QT_TRANSLATE_NOOP("Reason", "%1 を読めません: %2"), 0b10},
        {"cannot read (.+)", QT_TRANSLATE_NOOP("Reason", "%1 を読めません"), 0},
        {"not a regular file", QT_TRANSLATE_NOOP("Reason", "普通のファイルではありません"), 0},
        {"larger than (\\d+) MiB", QT_TRANSLATE_NOOP("Reason", "%1 MiB より大きいファイルです"), 0},
        {"(.+): line (\\d+): (.+)", QT_TRANSLATE_NOOP("Reason", "%1 の %2 行目: %3"), 0b100},
        {"missing (\\w+)", QT_TRANSLATE_NOOP("Reason", "%1 の行がありません"), 0},
        {"(.+): needs a (\\w+) line", QT_TRANSLATE_NOOP("Reason", "%1: %2 の行が要ります"), 0},
        {"(\\w+) given twice", QT_TRANSLATE_NOOP("Reason", "%1 が二度あります"), 0},
        {"unknown directive '(.*)'", QT_TRANSLATE_NOOP("Reason", "知らない指示 '%1' です"), 0},
        {"(\\w+): expected one value", QT_TRANSLATE_NOOP("Reason", "%1: 値が一つ要ります"), 0},
        {"(\\w+): expected a frame and a key set", QT_TRANSLATE_NOOP("Reason", "%1: フレームとキーの組が要ります"), 0},
        {"(\\w+): expected a frame and an interval", QT_TRANSLATE_NOOP("Reason", "%1: フレームと間隔が要ります"), 0},
        {"(\\w+): expected a frame and (\\w+) or (\\w+)",
         QT_TRANSLATE_NOOP("Reason", "%1: フレームと %2 か %3 が要ります"), 0},
        {"(\\w+): expected (\\w+) or (\\w+)", QT_TRANSLATE_NOOP("Reason", "%1: %2 か %3 が要ります"), 0},
        {"(\\w+): (value|frame|key set|interval) must be a number from (-?\\d+) to (-?\\d+)",
         QT_TRANSLATE_NOOP("Reason", "%1: %2は %3 から %4 までの数でなければなりません"), 0b10},
        {"(\\w+): frame must be greater than the previous (\\w+) line's",
         QT_TRANSLATE_NOOP("Reason", "%1: フレームは前の %2 の行のフレームより大きくなければなりません"), 0},
        {"value", QT_TRANSLATE_NOOP("Reason", "値"), 0},
        {"frame", QT_TRANSLATE_NOOP("Reason", "フレーム"), 0},
        {"key set", QT_TRANSLATE_NOOP("Reason", "キーの組"), 0},
        {"interval", QT_TRANSLATE_NOOP("Reason", "間隔"), 0},
        // A place and what is wrong with it, or a file and the system's error.
        {"(.+): (.+)", QT_TRANSLATE_NOOP("Reason", "%1: %2"), 0b10},
    };
    return patterns;
}

bool japanese()
{
    return interfaceLanguage() == QLatin1String("ja");
}

// Declared ahead because filled and translatedLine call each other. The recursion ends because a
// part marked as a reason is always shorter than the line it came from.
QString translatedLine(const QString& line);

QString filled(const ReasonPattern& pattern, const QRegularExpressionMatch& match)
{
    const QString text = QCoreApplication::translate("Reason", pattern.japanese);
    QStringList parts;
    for (int n = 1; n <= match.lastCapturedIndex(); ++n) {
        // Part n is bit n - 1. In "speed: value must be a number from 1 to 9" the mask 0b10 picks
        // part 2, "value", which the one-word pattern turns into 値; the name and both limits stay
        // as captured.
        const bool reason = (pattern.reasonParts & (1U << (n - 1))) != 0;
        parts << (reason ? translatedLine(match.captured(n)) : match.captured(n));
    }
    // Filled in one pass: a part holding "%1" (in a folder's name) stays as it is.
    switch (parts.size()) {
    case 0: return text;
    case 1: return text.arg(parts[0]);
    case 2: return text.arg(parts[0], parts[1]);
    case 3: return text.arg(parts[0], parts[1], parts[2]);
    // Four parts are the most that can be filled in; a pattern with five would need a case of its
    // own.
    default: return text.arg(parts[0], parts[1], parts[2], parts[3]);
    }
}

QString translatedLine(const QString& line)
{
    for (const SystemError& known : kSystemErrors) {
        if (line == QString::fromLocal8Bit(std::strerror(known.err))) {
            return QCoreApplication::translate("SystemError", known.japanese);
        }
    }
    for (const ReasonPattern& pattern : reasonPatterns()) {
        // Anchored at both ends: otherwise a short pattern such as "value" or "no folder" would
        // match inside a longer message and replace all of it.
        const QRegularExpression expression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern.english)));
        const QRegularExpressionMatch match = expression.match(line);
        if (match.hasMatch()) {
            return filled(pattern, match);
        }
    }
    return line;
}

}  // namespace

QString reasonInInterfaceLanguage(const QString& english)
{
    if (!japanese()) {
        return english;
    }
    // Lines are translated one by one because the patterns describe single lines and a dot does
    // not match a newline. Empty lines match nothing and survive the join.
    QStringList lines = english.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = translatedLine(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// An error outside kSystemErrors that fits no pattern either keeps the system's own wording.
QString systemErrorText(int err)
{
    return reasonInInterfaceLanguage(QString::fromLocal8Bit(std::strerror(err)));
}

// Expects `what` without its full stop, which is added here in the style of the language: "File
// not found" becomes "ファイルが見つかりません。" or "File not found.". With the stop already there the
// anchored pattern would not match.
QString raisedErrorBoxText(const QString& what)
{
    return japanese() ? reasonInInterfaceLanguage(what) + QString::fromUtf8("。") : what + QLatin1Char('.');
}

// Difference 70: the run time's texts, which were English in every
// language, are boxed in the interface language.
void installReasonTexts()
{
    // Hands over the function, not a text: the language is looked up each time it runs, so a
    // language set later still counts.
    toolkit::setRaisedErrorText(raisedErrorBoxText);
}

}  // namespace zekra
