// The least a Qt program does to show a picture: an application object and
// one window of the game's client size and title, painted black with a red
// band where the game's title picture waves. The reference first_frame.py
// measures the game's first title frame against.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Minimal : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.fillRect(QRect(10, 100, 300, 60), QColor(255, 0, 0));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Minimal window;
    window.setWindowTitle(QStringLiteral("Zekra for Windows"));
    window.setFixedSize(320, 420);
    window.show();
    return app.exec();
}
