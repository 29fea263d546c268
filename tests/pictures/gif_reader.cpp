/*
 * Opens a GIF with giflib, decodes it whole and replays it on one canvas, keeping a copy of the
 * canvas for each 1/50 s. A failure to open, to decode or to meet the timing and disposal rules
 * sets the problem text and ends the work, so a caller checks that text before it trusts the
 * steps.
 */
#include "tests/pictures/gif_reader.h"

#include <gif_lib.h>

#include <cstring>

namespace zekra::testing {

PlayedGif playGif(const std::string& path)
{
    PlayedGif played;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        played.problem = GifErrorString(error);
        return played;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        played.problem = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return played;
    }
    played.width = gif->SWidth;
    played.height = gif->SHeight;
    played.frames = gif->ImageCount;
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The looping extension counts just ahead of the first image; one attached to a later
            // image leaves the flag false.
            if (i == 0 && block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                played.loops = true;
            }
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Delays are in hundredths of a second, so an odd one would not fill whole steps. A frame
        // without a graphics control block fails here too.
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK || control.DisposalMode != DISPOSE_DO_NOT ||
            control.DelayTime % 2 != 0 || control.DelayTime == 0) {
            played.problem = "frame " + std::to_string(i) + " is not a 1/50 s step kept in place";
            // Steps of the frames before this one stay in the result.
            break;
        }
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own colour table wins over the file's shared one.
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor) {
                    // A transparent pixel keeps what earlier frames left on the canvas.
                    continue;
                }
                const GifColorType& c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        // A delay of 6 gives three equal steps.
        for (int step = 0; step < control.DelayTime / 2; ++step) {
            played.steps.push_back(canvas.copy());
        }
    }
    DGifCloseFile(gif, &error);
    return played;
}

}  // namespace zekra::testing
