// zekra-web-tune FOLDER OUT.wav: the game's tune (FOLDER/bgm.mid) as the
// game plays it from Start, through its own renderer and music mixer at
// the game's levels, for one loop of the music: the 190 s after which the
// game restarts it. The web edition's build encodes it for the page, which
// cannot run the renderer.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/replay/offline_sound.h"

namespace {

constexpr std::int32_t kLoopFrames = 190000 / 20;  // play frames in one loop
constexpr int kRate = 44100;

void putLe(std::FILE* out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), out);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zekra-web-tune FOLDER OUT.wav\n");
        return 2;
    }
    std::vector<std::int16_t> samples;
    {
        zekra::replay::OfflineSound sound(argv[1]);
        for (std::int32_t n = 1; n <= kLoopFrames; ++n) {
            const auto& frame = sound.frame(n, nullptr, false);
            samples.insert(samples.end(), frame.begin(), frame.end());
        }
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fputs("RIFF", out);
    putLe(out, 36 + bytes, 4);
    std::fputs("WAVEfmt ", out);
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 2, 2);  // stereo
    putLe(out, kRate, 4);
    putLe(out, kRate * 4, 4);
    putLe(out, 4, 2);
    putLe(out, 16, 2);
    std::fputs("data", out);
    putLe(out, bytes, 4);
    for (const std::int16_t s : samples) {
        putLe(out, static_cast<std::uint16_t>(s), 2);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
