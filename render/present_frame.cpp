// Presentation: a play frame's objects, score line and banner brought onto
// the window, at once or, while frames come faster than the screen shows
// them, only for the frames the screen will show.

#include <QString>

#include "render/black_area.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/score_text.h"
#include "render/sprite_sheets.h"
#include "world/playfield.h"
#include "world/settings.h"

namespace zekra {

DirtyRectList dirtyRects;

namespace {

constexpr int kBannerX = 85;
constexpr int kBannerY = 100;
constexpr int kBannerWidth = 150;
constexpr int kBannerHeight = 50;

// What one presentation draws.
struct FrameView {
    DirtyRectList rects;  // this frame's, in slot order
    std::int32_t frameNo = 0;
    std::int32_t score = 0;
    std::int32_t lives = 0;
    std::int32_t invincible = 0;
};

enum class Banner { none, black, ready };

Banner bannerOf(std::int32_t invincibleFrames)
{
    return invincibleFrames >= 11 ? Banner::ready : invincibleFrames >= 10 ? Banner::black : Banner::none;
}

NumberText scoreText(QStringLiteral("Score :"));
NumberText livesText(QStringLiteral("P:"));

void viewWorld(FrameView& view)
{
    view.frameNo = frameNo;
    view.score = score;
    view.lives = lives;
    view.invincible = invincible;
    for (int i = 0; i < objCount; ++i) {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        view.rects.rects[static_cast<std::size_t>(i)] =
            DirtyRect{obj.x, obj.y + kPlayfieldTop, sheetWidth(obj.image) / 2, sheetHeight(obj.image)};
    }
    view.rects.count = objCount;
}

void drawTexts(Canvas& canvas, std::int32_t scoreValue, std::int32_t livesValue)
{
    scoreText.draw(canvas, 10, 5, scoreValue);
    livesText.draw(canvas, 250, 5, livesValue);
}

// Drawn last, so nothing under it shows; at 10 only the black remains,
// which takes the banner away.
void drawBanner(Surface& window, Banner banner)
{
    if (banner != Banner::none) {
        fillRect(window, kBannerX, kBannerY, kBannerWidth, kBannerHeight, RasterOp::blackness);
    }
    if (banner == Banner::ready) {
        const Surface& ready = picture(PictureId::ready);
        blockTransfer(window, kBannerX, kBannerY, ready.width(), ready.height(), ready, 0, 0, RasterOp::srcInvert);
    }
}

// What the last presentation left on the window, while nobody else has
// drawn there since: a score line or ready banner that would be drawn the
// same again, over pixels no rectangle of this frame touches, is there
// already and is not drawn again.
struct LeftOnWindow {
    bool known = false;
    std::uint64_t revision = 0;
    int shownScale = 1;
    Banner banner = Banner::none;
};

LeftOnWindow left;

bool touches(const DirtyRect& r, int x, int y, int w, int h)
{
    return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
}

// `copies` false: the buffer no longer holds the frame's picture, and its
// rectangles stay as they are.
void draw(Canvas& canvas, const FrameView& view, bool copies = true)
{
    Surface& window = canvas.surface;
    bool kept = left.known && left.revision == window.revision() && left.shownScale == window.shownScale();
    bool bandTouched = false;
    bool bannerTouched = false;
    const auto note = [&](const DirtyRect& r) {
        bandTouched = bandTouched || r.y < kPlayfieldTop;
        bannerTouched = bannerTouched || touches(r, kBannerX, kBannerY, kBannerWidth, kBannerHeight);
    };
    if (view.frameNo == 1) {
        fillRect(window, 0, 0, kPlayfieldWidth, kPlayfieldHeight, RasterOp::blackness);
        kept = false;
    } else {
        for (int i = 0; i < dirtyRects.count; ++i) {
            const DirtyRect& r = dirtyRects.rects[static_cast<std::size_t>(i)];
            fillRect(window, r.x, r.y, r.width, r.height, RasterOp::blackness);
            note(r);
        }
    }
    // Whole rectangles, black surroundings included; rows above the
    // playfield are outside the buffer and stay out of the score band.
    for (int i = 0; copies && i < view.rects.count; ++i) {
        const DirtyRect& r = view.rects.rects[static_cast<std::size_t>(i)];
        blockTransfer(window, r.x, r.y, r.width, r.height, buffer, r.x, r.y - kPlayfieldTop, RasterOp::srcCopy);
        note(r);
    }
    if (!kept || bandTouched || !scoreText.drawnAs(canvas, 10, 5, view.score) ||
        !livesText.drawnAs(canvas, 250, 5, view.lives)) {
        drawTexts(canvas, view.score, view.lives);
    }
    dirtyRects.rects = view.rects.rects;
    dirtyRects.count = view.rects.count;
    const Banner banner = bannerOf(view.invincible);
    if (!kept || bannerTouched || banner != left.banner) {
        drawBanner(window, banner);
    }
    left = {true, window.revision(), window.shownScale(), banner};
}

// Frames the screen never shows are not drawn into the window. Every
// window pixel a presentation writes gets an absolute value (the banner's
// XOR lands on the black just painted), and each frame blackens what the
// one before copied, so a frame that is never shown leaves, under the next
// ones, only its erased rectangles, black. Those are gathered and
// blackened once, before the next frame that is drawn. The score line and
// the banner are drawn over them whenever they change, so that they hold
// the same picture in every frame left out, and drawn again where the next
// frame drawn would not.
struct Deferral {
    std::function<void()> request;  // asks the window to show soon
    bool pending = false;
    FrameView frame;  // the newest presentation, not yet drawn
    std::uint64_t bufferRevision = 0;
    BlackArea blacks;
    int leftOut = 0;  // frames gathered since the score line was drawn
    // What the window's score line and banner show.
    std::int32_t score = 0;
    std::int32_t lives = 0;
    Banner banner = Banner::none;
};

Deferral deferral;

void noteDrawn(const FrameView& view)
{
    deferral.score = view.score;
    deferral.lives = view.lives;
    deferral.banner = bannerOf(view.invincible);
    deferral.leftOut = 0;
}

// The kept frame will never be shown: what it leaves is black, but for a
// score line or banner that differ from the ones the window holds.
void leaveOut()
{
    Canvas& canvas = currentWindowCanvas();
    const FrameView& view = deferral.frame;
    deferral.pending = false;
    deferral.blacks.fit(canvas.surface.width(), canvas.surface.height());
    for (int i = 0; i < dirtyRects.count; ++i) {
        const DirtyRect& r = dirtyRects.rects[static_cast<std::size_t>(i)];
        deferral.blacks.add(r.x, r.y, r.width, r.height);
    }
    dirtyRects.rects = view.rects.rects;
    dirtyRects.count = view.rects.count;
    const Banner banner = bannerOf(view.invincible);
    ++deferral.leftOut;
    if (view.score != deferral.score || view.lives != deferral.lives || banner != deferral.banner) {
        deferral.blacks.blacken(canvas.surface);
        drawTexts(canvas, view.score, view.lives);
        drawBanner(canvas.surface, banner);
        noteDrawn(view);
    }
}

void drawPending()
{
    Canvas& canvas = currentWindowCanvas();
    const FrameView& view = deferral.frame;
    deferral.pending = false;
    if (!deferral.blacks.empty()) {
        deferral.blacks.blacken(canvas.surface);
    }
    // What the frames left out showed last, where this one does not draw.
    if (deferral.leftOut > 0) {
        if (view.score != deferral.score || view.lives != deferral.lives) {
            drawTexts(canvas, deferral.score, deferral.lives);
        }
        if (deferral.banner == Banner::ready && bannerOf(view.invincible) == Banner::none) {
            drawBanner(canvas.surface, Banner::ready);
        }
    }
    draw(canvas, view, deferral.bufferRevision == buffer.revision());
    noteDrawn(view);
}

bool mayDefer()
{
    return deferral.request && settings.challenge && settings.frameInterval == 0 && !settings.background &&
           frameNo != 1;
}

FrameView& scratchView()
{
    static FrameView view;
    return view;
}

}  // namespace

void presentFrame()
{
    if (mayDefer()) {
        if (deferral.pending) {
            leaveOut();
        }
        viewWorld(deferral.frame);
        deferral.bufferRevision = buffer.revision();
        deferral.pending = true;
        deferral.request();
        return;
    }
    showPendingFrame();
    FrameView& view = scratchView();
    viewWorld(view);
    draw(currentWindowCanvas(), view);
    noteDrawn(view);
}

void showPendingFrame()
{
    if (deferral.pending) {
        drawPending();
    }
}

void setFrameShowRequest(std::function<void()> request)
{
    showPendingFrame();
    deferral.request = std::move(request);
}

}  // namespace zekra
