// The name entry and BEST 5 dialogs: their own parts, and the table's
// labels filled from any bytes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <random>

#include "platform/toolkit/owned_window.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/play/best5_menu.h"

namespace zekra {
namespace {

struct Dialogs : ::testing::Test {
    void SetUp() override { scoreRecord = {}; }

    toolkit::OwnedWindow<THIGHSC> highsc_{HIGHSC};
    toolkit::OwnedWindow<Tentry> entry_{entry};
};

// Caption, size, place and controls are in the dialog layout table; these
// are the two dialogs' own parts.
TEST_F(Dialogs, NameEntryTypesFirstAndOkIsNoDefault)
{
    EXPECT_TRUE(entry->Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(entry->Button1->isDefault());
    EXPECT_FALSE(entry->Button1->autoDefault());
    EXPECT_EQ(entry->Edit1->nextInFocusChain(), entry->Button1);
}

TEST_F(Dialogs, NameEntryTakesInputMethodText)
{
    QInputMethodEvent composing(QString::fromUtf8("やまだ"), {});
    QCoreApplication::sendEvent(entry->Edit1, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("山田"));
    QCoreApplication::sendEvent(entry->Edit1, &commit);
    EXPECT_EQ(entry->Edit1->text(), QString::fromUtf8("山田"));
    EXPECT_EQ(encodeName(entry->Edit1->text().toStdString()), "\x8E\x52\x93\x63");  // 山 8E52, 田 9363
}

TEST_F(Dialogs, AltCombinationsNeverTypeIntoTheName)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* typed;  // what the name holds afterwards
    };
    const Key keys[] = {
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
        {Qt::Key_R, Qt::AltModifier, "r", "a"},
        {Qt::Key_G, Qt::AltModifier, "g", "a"},
        {Qt::Key_O, Qt::AltModifier, "o", "a"},
        {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "X", "a"},
        {Qt::Key_1, Qt::AltModifier, "1", "a"},
        {Qt::Key_Space, Qt::AltModifier, " ", "a"},
        {Qt::Key_B, Qt::ShiftModifier, "B", "aB"},
        {Qt::Key_7, Qt::KeypadModifier, "7", "aB7"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "aB"},  // edit keys still work
        {Qt::Key_Z, Qt::AltModifier | Qt::KeypadModifier, "z", "aB"},
    };
    entry->Edit1->setText(QString());
    for (const Key& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromUtf8(k.text));
        QCoreApplication::sendEvent(entry->Edit1, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, QString::fromUtf8(k.text));
        QCoreApplication::sendEvent(entry->Edit1, &release);
        EXPECT_EQ(entry->Edit1->text().toStdString(), k.typed) << "after key " << k.key << " text " << k.text;
    }
}

// Enter in the name field confirms exactly as OK: the modal result, the
// name returned.
TEST_F(Dialogs, EnterInTheNameConfirmsAsOk)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        QTimer::singleShot(0, entry, [key] {
            QTest::keyClicks(entry->Edit1, QStringLiteral("Ann"));
            QTest::keyClick(entry->Edit1, key);
        });
        QTimer::singleShot(2000, entry, [] { entry->close(); });  // the title bar, were Enter to fail
        EXPECT_EQ(entry->askName(), "Ann");
        EXPECT_EQ(entry->modalResult(), toolkit::mrOk);
    }
}

// A key already down when the name entry opened types nothing, repeats and
// key-up alike, until it is pressed again; keys pressed in the dialog type.
TEST_F(Dialogs, KeyHeldWhenTheNameEntryOpenedTypesNothing)
{
    quint64 time = 1000;
    // X11 repeats a held key as a key-up and a key-down of one time stamp,
    // which the toolkit flags as repeats only when it sees both at once.
    auto send = [&](QEvent::Type type, Qt::Key key, bool flagged, bool sameTime = false) {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), flagged);
        event.setTimestamp(sameTime ? time : time += 40);
        QCoreApplication::sendEvent(entry->Edit1, &event);
    };
    auto repeat = [&](Qt::Key key, bool flagged) {
        send(QEvent::KeyRelease, key, flagged);
        send(QEvent::KeyPress, key, flagged, true);
    };
    for (int opening = 0; opening < 2; ++opening) {  // each opening starts afresh
        SCOPED_TRACE(opening);
        std::string typedWhileOpen;
        QTimer::singleShot(0, entry, [&] {
            // Space held since the game: its repeats, flagged or not, then its key-up.
            for (int i = 0; i < 3; ++i) {
                repeat(Qt::Key_Space, true);
                repeat(Qt::Key_Space, false);
            }
            send(QEvent::KeyRelease, Qt::Key_Space, false);
            typedWhileOpen = entry->Edit1->text().toStdString();
            // Pressed afresh, a key types, its repeats too.
            for (const Qt::Key letter : {Qt::Key_A, Qt::Key_N, Qt::Key_N}) {
                QTest::keyClick(entry->Edit1, letter);
            }
            send(QEvent::KeyPress, Qt::Key_Space, false);
            repeat(Qt::Key_Space, true);
            // Held into the next opening: no key-up in this one.
            entry->Button1->click();
        });
        EXPECT_EQ(entry->askName(), "ann  ");
        EXPECT_EQ(typedWhileOpen, "");
    }
}

TEST_F(Dialogs, Best5PlacesInTwoColumnsInOrder)
{
    const auto scores = HIGHSC->scoreLabels();
    const auto names = HIGHSC->nameLabels();
    const QLabel* inOrder[] = {HIGHSC->Label1, HIGHSC->Label2, HIGHSC->Label3, HIGHSC->Label4, HIGHSC->Label5,
                               HIGHSC->Label6, HIGHSC->Label7, HIGHSC->Label8, HIGHSC->Label9, HIGHSC->Label10};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(scores[k], inOrder[2 * k]);
        EXPECT_EQ(names[k], inOrder[2 * k + 1]);
        EXPECT_LT(scores[k]->x(), names[k]->x()) << "the score left of its name";
        EXPECT_EQ(scores[k]->y(), names[k]->y());
        if (k > 0) {
            EXPECT_GT(scores[k]->y(), scores[k - 1]->y()) << "place " << k + 1 << " below place " << k;
        }
    }
    EXPECT_TRUE(HIGHSC->Button1->autoDefault()) << "Enter presses the table's OK";
}

TEST_F(Dialogs, LabelsShowTheTableAndSizeToTheirText)
{
    scoreRecord.hiScore = {123456, 7, 0, -5, -2147483647 - 1};
    setNameBytes(scoreRecord.hiName[0], "\x82\xA0\x82\xA2");  // あい
    setNameBytes(scoreRecord.hiName[1], "<b>x</b>");
    setNameBytes(scoreRecord.hiName[2], "AB\x82");            // cut in half
    scoreRecord.hiName[3].fill('w');
    scoreRecord.hiName[3][0] = 200;                           // damaged length
    fillBest5Labels();

    const auto scores = HIGHSC->scoreLabels();
    const auto names = HIGHSC->nameLabels();
    const char* expectedScores[] = {"123456", "7", "0", "-5", "-2147483648"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(scores[k]->text(), QString::fromLatin1(expectedScores[k]));
        EXPECT_EQ(scores[k]->height(), 19);
        EXPECT_EQ(names[k]->height(), 19);
    }
    EXPECT_GT(scores[0]->width(), scores[1]->width());
    EXPECT_EQ(names[0]->text(), QString::fromUtf8("あい"));
    EXPECT_EQ(names[1]->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(names[1]->textFormat(), Qt::PlainText);
    EXPECT_EQ(names[2]->text(), QStringLiteral("AB") + QChar(0xFFFD));
    EXPECT_EQ(names[3]->text(), QString(15, QLatin1Char('w')));
    EXPECT_EQ(names[4]->text(), QString());
}

TEST_F(Dialogs, LabelsFillFromRandomTables)
{
    std::mt19937 random(6);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        RecordBytes bytes;
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        scoreRecord = fromBytes(bytes);
        fillBest5Labels();
        for (int k = 0; k < 5; ++k) {
            ASSERT_EQ(HIGHSC->scoreLabels()[k]->text().toInt(), scoreRecord.hiScore[k]);
            const int shown = static_cast<int>(HIGHSC->nameLabels()[k]->text().size());
            ASSERT_LE(shown, 15);  // at most one character per byte
            ASSERT_EQ(shown == 0, nameBytes(scoreRecord.hiName[k]).empty());
        }
    }
}

}  // namespace
}  // namespace zekra
