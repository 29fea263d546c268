#include "render/waves.h"

#include "platform/runtime/rounding.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "world/world_state.h"

namespace zekra {

namespace {

// The phase only wraps here, at 180 radians rather than a whole number of
// periods, so the wave visibly jumps once per wrap.
void wrapPhase()
{
    if (wavePhase.real() > Real(180)) {
        wavePhase = Real48{};
    }
}

// The product is stored as Real48 before it becomes whole pixels.
std::int32_t waveOffset()
{
    const Real48 p = waveAmp.real() * realSine(wavePhase.real());
    return roundHalfEven(p);
}

}  // namespace

void putTitleInBuffer()
{
    const Surface& title = picture(PictureId::title);
    blockTransfer(buffer, 0, 0, title.width(), title.height(), title, 0, 0, RasterOp::srcCopy);
}

void waveTitle()
{
    Surface& window = windowCanvas().surface;
    waveAmp = Real(3);
    // Rows 0 to 58: the picture's last row is never shown.
    for (int i = 0; i <= 58; ++i) {
        wavePhase = wavePhase.real() + realRatio(1, 5);
        const std::int32_t offset = waveOffset();
        blockTransfer(window, offset + 20, i + 100, 300, 1, buffer, 0, i, RasterOp::srcCopy);
    }
    wrapPhase();
}

void waveGameOver()
{
    Surface& window = windowCanvas().surface;
    waveAmp = Real(4);
    // Columns 0 to 300; the last lies just right of the picture, where the
    // buffer is black.
    for (int i = 0; i <= 300; ++i) {
        wavePhase = wavePhase.real() + realRatio(1, 10);
        const std::int32_t offset = waveOffset();
        blockTransfer(window, i + 35, offset + 100, 1, 80, buffer, i, 0, RasterOp::srcCopy);
    }
    wrapPhase();
}

}  // namespace zekra
