#pragma once
// The dialogs stand beside the main window: where they stood beside it on
// the screen they were placed for, whatever the screen, the program's scale
// or fullscreen; for as long as this object lives.

#include <QPoint>
#include <memory>

namespace zekra {

class TForm1;

class DialogPlaces {
public:
    explicit DialogPlaces(TForm1& window);
    ~DialogPlaces();
    DialogPlaces(const DialogPlaces&) = delete;
    DialogPlaces& operator=(const DialogPlaces&) = delete;

private:
    // The client area's corner relative to the window's frame corner, as
    // last seen in a window: fullscreen keeps the dialogs where they would
    // stand beside a window whose client area is the centred playfield.
    std::shared_ptr<QPoint> clientInFrame_;
};

}  // namespace zekra
