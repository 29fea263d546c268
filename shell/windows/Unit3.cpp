#include "shell/windows/Unit3.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QProcess>

#include "shell/desktop/language.h"
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra {

THIGHSC* HIGHSC = nullptr;

namespace {

// A label of the table, 19 pixels high, sized to its text once filled.
QLabel* tableLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = dialog::place<QLabel>(parent, name, {left, top, 0, 19});
    // Names come from the file: never let one be read as markup.
    label->setTextFormat(Qt::PlainText);
    THIGHSC::setLabelText(label, QString());
    return label;
}

// A play mark, drawn here: a triangle pointing right.
QIcon playIcon()
{
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(11, 6), QPointF(2, 11)}));
    return QIcon(mark);
}

constexpr int kRowTop = 40;
constexpr int kRowPitch = 50;

// A second program of ours, in this game folder and language; it runs
// beside this one and on after it.
void watchBeside(const std::filesystem::path& file)
{
    QProcess::startDetached(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--dir"), QDir::currentPath(), QStringLiteral("--lang"), interfaceLanguage(),
         QStringLiteral("--watch"), QString::fromStdString(std::filesystem::absolute(file).string())});
}

THIGHSC::Watcher& watcher()
{
    static THIGHSC::Watcher w = watchBeside;
    return w;
}

}  // namespace

THIGHSC::THIGHSC()
{
    using namespace dialog;
    // Difference 25: 441 wide, not 326, so that a name of the 15 widest bytes
    // shows whole from its designed place at x 210.
    design(*this, {.caption = QString::fromUtf8("SCORE BEST5"),
                   .fontHeight = 15,
                   .clientSize = {441, 336},
                   .framePosition = {237, 170}});

    static const char* const names[] = {"Label1", "Label2", "Label3", "Label4", "Label5",
                                        "Label6", "Label7", "Label8", "Label9", "Label10"};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    for (int place = 0; place < 5; ++place) {
        const int top = 40 + 50 * place;
        *labels[2 * place] = tableLabel(this, names[2 * place], 60, top);
        *labels[2 * place + 1] = tableLabel(this, names[2 * place + 1], 210, top);
    }

    Button1 = okButton(*this, this, "Button1", {120, 290, 94, 31}, toolkit::mrOk);
    // The table's only control holds the focus, and Enter presses it.
    Button1->setAutoDefault(true);

    // Difference 32: each place whose game was recorded can be watched. The
    // buttons take no focus, so OK keeps it and Enter still presses it.
    for (int place = 0; place < 5; ++place) {
        const QString name = QStringLiteral("PlayButton%1").arg(place + 1);
        auto* play = dialog::place<QPushButton>(this, name.toLatin1().constData(),
                                                {20, kRowTop + kRowPitch * place - 3, 28, 25});
        play->setIcon(playIcon());
        play->setToolTip(tr("この記録を再生する"));
        play->setFocusPolicy(Qt::NoFocus);
        play->setAutoDefault(false);
        play->hide();
        connect(play, &QPushButton::clicked, this, [this, place] { PlayClick(place + 1); });
        PlayButtons[static_cast<std::size_t>(place)] = play;
    }
}

void THIGHSC::offerGames(const std::array<std::optional<std::filesystem::path>, 5>& files)
{
    games_ = files;
    for (std::size_t k = 0; k < 5; ++k) {
        PlayButtons[k]->setVisible(games_[k].has_value());
    }
}

void THIGHSC::PlayClick(int place)
{
    if (place < 1 || place > 5) {
        return;
    }
    const auto k = static_cast<std::size_t>(place - 1);
    std::error_code error;
    if (!games_[k] || !std::filesystem::is_regular_file(*games_[k], error)) {
        games_[k].reset();  // gone since the table was filled
        PlayButtons[k]->hide();
        return;
    }
    watcher()(*games_[k]);
}

void THIGHSC::setWatcher(Watcher w)
{
    watcher() = w ? std::move(w) : Watcher(watchBeside);
}

void THIGHSC::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A row is the band of its labels, half the pitch above and below.
    const int y = event->position().toPoint().y() - kRowTop + kRowPitch / 3;
    if (y >= 0 && y < 5 * kRowPitch) {
        PlayClick(y / kRowPitch + 1);
    }
    toolkit::Form::mouseDoubleClickEvent(event);
}

void THIGHSC::setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->sizeHint().width(), 19);
}

}  // namespace zekra
