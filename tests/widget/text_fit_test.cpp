// Every caption, label and button text of every window shows whole: the
// text, measured in its control's own font (its advance and the ink it
// leaves, drawn at the screen's scale), lies inside the control's box and
// every box around it. The BEST 5 table is filled with the widest names 15
// bytes can make. Run at scale 1 here and, through QT_SCALE_FACTOR, above.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/windows/Unit1.h"
#include "shell/play/best5_menu.h"
#include "shell/windows/game_windows.h"
#include "shell/desktop/language.h"
#include "tests/support/game_folder.h"
#include "tests/widget/dialog_fixture.h"

namespace zekra {
namespace {

// The ink of the text drawn with its origin at (0, baseline 0), in logical
// pixels, as the screen's scale renders it (the pixels at least half
// covered: a faint edge of smoothing is no part of a letter), united with
// its advance.
QRectF inkOf(const QFont& font, const QString& text, qreal scale)
{
    const QFontMetricsF metrics(font);
    // Whole pixels at every scale of a quarter, as the controls place text.
    const qreal pad = 4 * std::ceil(metrics.height());
    const QSizeF logical(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad);
    QImage image((logical * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pad, pad + metrics.ascent()), text);
    painter.end();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QRectF ink(0, -0.01, metrics.horizontalAdvance(text), 0.01);
    if (right >= 0) {
        ink |= QRectF(left / scale - pad, top / scale - pad - metrics.ascent(), (right - left + 1) / scale,
                      (bottom - top + 1) / scale);
    }
    return ink;
}

// Where a text box of the font's line height goes in `area` by `alignment`,
// and the ink within it.
QRectF placedInk(const QFont& font, const QString& text, const QRectF& area, Qt::Alignment alignment, qreal scale)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    qreal x = area.left();
    if (alignment & Qt::AlignHCenter) {
        x += (area.width() - width) / 2;
    } else if (alignment & Qt::AlignRight) {
        x += area.width() - width;
    }
    qreal y = area.top();
    if (alignment & Qt::AlignVCenter) {
        y += (area.height() - metrics.height()) / 2;
    } else if (alignment & Qt::AlignBottom) {
        y += area.height() - metrics.height();
    }
    return inkOf(font, text, scale).translated(x, y + metrics.ascent());
}

QString withoutMnemonic(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            text.remove(i, 1);  // "&&" leaves one "&"
        }
    }
    return text;
}

struct Measured {
    QString what;
    QRectF text;  // in the window's coordinates
    QRectF room;  // the part of the window the control shows
};

// The rectangle of the window a widget's pixels can show in: its own,
// cut by every parent's.
QRectF roomOf(const QWidget& widget)
{
    QRectF room(widget.mapTo(widget.window(), QPoint(0, 0)), QSizeF(widget.size()));
    for (const QWidget* p = widget.parentWidget(); p != nullptr; p = p->parentWidget()) {
        const QPoint at = p->isWindow() ? QPoint(0, 0) : p->mapTo(widget.window(), QPoint(0, 0));
        room &= QRectF(at, QSizeF(p->size()));
        if (p->isWindow()) {
            break;
        }
    }
    return room;
}

// Where the button's style puts its text, in the button's coordinates.
QRectF buttonContents(const QAbstractButton& button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(contents, &option, &button);
}

std::vector<Measured> measureTexts(QWidget& window, qreal scale)
{
    std::vector<Measured> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QPointF at = w->mapTo(&window, QPoint(0, 0));
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
            const int m = label->margin();
            const QRectF area = QRectF(label->contentsRect()).adjusted(m, m, -m, -m);
            out.push_back({name + " \"" + label->text() + "\"",
                           placedInk(label->font(), label->text(), area, label->alignment(), scale).translated(at),
                           roomOf(*label)});
        } else if (auto* radio = qobject_cast<QRadioButton*>(w); radio != nullptr && !radio->text().isEmpty()) {
            const QRectF area = buttonContents(*radio, QStyle::SE_RadioButtonContents);
            const QString text = withoutMnemonic(radio->text());
            out.push_back({name + " \"" + text + "\"",
                           placedInk(radio->font(), text, area, Qt::AlignLeft | Qt::AlignVCenter, scale).translated(at),
                           roomOf(*radio)});
        } else if (auto* button = qobject_cast<QPushButton*>(w); button != nullptr && !button->text().isEmpty()) {
            const QRectF area = buttonContents(*button, QStyle::SE_PushButtonContents);
            const QString text = withoutMnemonic(button->text());
            // Centred in its contents, which it must not leave.
            out.push_back({name + " \"" + text + "\"",
                           placedInk(button->font(), text, area, Qt::AlignCenter, scale).translated(at),
                           area.translated(at) & roomOf(*button)});
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box != nullptr && !box->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRectF area = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const QString text = withoutMnemonic(box->title());
            out.push_back({name + " \"" + text + "\"",
                           placedInk(box->font(), text, area, Qt::AlignLeft | Qt::AlignVCenter, scale).translated(at),
                           roomOf(*box)});
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions()) {
                out.push_back({"menu \"" + withoutMnemonic(action->text()) + "\"",
                               QRectF(bar->actionGeometry(action)).translated(at), roomOf(*bar)});
            }
        }
    }
    return out;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([](const QString&) {});
    }
    void TearDown() override
    {
        setInterfaceLanguage(QStringLiteral("ja"));
        toolkit::setErrorBoxHandler(nullptr);
    }

    static qreal scale(const QWidget& window) { return window.devicePixelRatioF(); }

    void expectWhole(QWidget& window, const char* name)
    {
        window.show();
        const qreal s = scale(window);
        const auto texts = measureTexts(window, s);
        EXPECT_FALSE(texts.empty()) << name;
        for (const Measured& m : texts) {
            // Half a device pixel is rounding, not a cut.
            const qreal slack = 0.5 / s;
            const bool whole = m.text.left() >= m.room.left() - slack && m.text.top() >= m.room.top() - slack &&
                               m.text.right() <= m.room.right() + slack && m.text.bottom() <= m.room.bottom() + slack;
            EXPECT_TRUE(whole) << name << ": " << m.what.toStdString() << " text " << m.text.x() << "," << m.text.y()
                               << " " << m.text.width() << "x" << m.text.height() << " room " << m.room.x() << ","
                               << m.room.y() << " " << m.room.width() << "x" << m.room.height() << " at scale " << s;
        }
        window.hide();
    }

    testing::TemporaryGameFolder folder_;
};

TEST_F(TextFit, ScaleIsTheOneAskedFor)
{
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    QWidget window;
    window.show();
    EXPECT_DOUBLE_EQ(scale(window), asked.isEmpty() ? 1.0 : asked.toDouble());
}

// The widest name of `bytes` bytes the table can show, as its bytes: the
// widest single byte and the widest double-byte character as the table
// decodes them (a damaged file's bytes included), measured in the table's
// font, then the widest mix of n double-byte characters and single bytes.
std::string widestName(const QFont& font, std::size_t bytes)
{
    const QFontMetricsF metrics(font);
    auto width = [&](const std::string& b) {
        const std::string text = decodeName(b);
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    auto widest = [&](const std::vector<std::string>& candidates) {
        std::string best;
        for (const std::string& c : candidates) {
            if (best.empty() || width(c) > width(best)) {
                best = c;
            }
        }
        return best;
    };
    // Control codes (a line break, a tab) are no name's characters.
    std::vector<std::string> singles;
    for (int b = 0x20; b < 256; ++b) {
        singles.emplace_back(1, static_cast<char>(b));
    }
    std::vector<std::string> doubles;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            doubles.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    const std::string one = widest(singles);
    const std::string two = widest(doubles);
    std::string best;
    for (std::size_t n = 0; 2 * n <= bytes; ++n) {
        std::string name;
        for (std::size_t i = 0; i < n; ++i) {
            name += two;
        }
        name += std::string(bytes - 2 * n, one[0]);
        if (best.empty() || width(name) > width(best)) {
            best = name;
        }
    }
    return best;
}

// Every window of the program, as the player can see it, in each interface
// language: the main window with End and Retry shown (as at game over), the
// six dialogs of the menus, the name entry, and the BEST 5 table of the
// widest names and scores.
TEST_F(TextFit, EveryTextOfEveryWindowShowsWhole)
{
    struct Window {
        const char* name;
        std::function<QWidget*()> prepare;
    };
    std::unique_ptr<toolkit::Form> dialog;
    auto menuDialog = [&](const char* object) {
        return [&dialog, object]() -> QWidget* {
            dialog = test::makeDialog(object);
            return dialog.get();
        };
    };
    const Window windows[] = {
        {"Form1",
         []() -> QWidget* {
             Form1->Button2->show();
             Form1->Button3->show();
             return Form1;
         }},
        {"nani", menuDialog("nani")},
        {"haik", menuDialog("haik")},
        {"spr", menuDialog("spr")},
        {"Form8", menuDialog("Form8")},
        {"helpf", menuDialog("helpf")},
        {"AboutBox", menuDialog("AboutBox")},
        {"controlsDialog", menuDialog("controlsDialog")},
        {"entry", []() -> QWidget* { return entry; }},
        {"HIGHSC",
         []() -> QWidget* {
             const std::string bytes = widestName(HIGHSC->nameLabels()[0]->font(), kNameBytes);
             EXPECT_EQ(bytes.size(), kNameBytes);
             for (std::size_t k = 0; k < 5; ++k) {
                 setNameBytes(scoreRecord.hiName[k], bytes);
             }
             scoreRecord.hiScore = {INT32_MIN, 2000000000, 1888888888, -1999999999, 0};
             fillBest5Labels();
             return HIGHSC;
         }},
    };
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(setInterfaceLanguage(QString::fromLatin1(language)));
        GameWindows made;  // in that language
        made.makeDialogs();
        toolkit::Application::instance()->setIdleHandler({});
        for (const Window& w : windows) {
            expectWhole(*w.prepare(), w.name);
        }
        dialog.reset();
    }
}

}  // namespace
}  // namespace zekra
