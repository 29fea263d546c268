// The page's game: the window's modes (title, play, game over) and the
// watch of a recording, on the game's own world and drawing, as functions
// the page's JavaScript (zekra.js) calls once per frame. The page paces,
// reads the keys, shows the client area and plays the sounds.

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/random.h"
#include "render/frame_drawing.h"
#include "render/pause_marker.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "render/stars.h"
#include "render/waves.h"
#include "render/window_font.h"
#include "scores/ranking.h"
#include "scores/replay_archive.h"
#include "scores/replay_keeping.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "world/effects.h"
#include "world/play_frame.h"
#include "world/playfield.h"
#include "world/replay/recorder.h"
#include "world/replay/replay_file.h"
#include "world/replay/replay_writer.h"
#include "world/replay/script_inputs.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::web {
namespace {

Canvas client;
const char* frameEffect = nullptr;
std::int32_t framesPlayed = 0;
std::optional<replay::ReplayScript> watched;
std::optional<replay::ScriptInputs> watchInputs;
replay::GameRecorder recorder;
// The last game's script and its summary as the desktop's recordings open
// with it: the start's local date, the score, the frames, the names entered.
std::optional<replay::ReplayScript> lastGame;
GameSummary lastSummary;
std::string recording;
std::string problem;
// The player's settings while a recording is watched with its own.
std::optional<GameSettings> settingsBeforeWatch;

// The kept recordings, oldest first, their texts apart by the record
// separator (0x1e), which no recording of the page holds: names are quoted.
std::vector<StoredGame> storedGames(std::string_view texts)
{
    std::vector<StoredGame> games;
    while (!texts.empty()) {
        const std::size_t end = texts.find('\x1e');
        games.push_back({std::string(), readSummary(texts.substr(0, end))});
        texts = end == std::string_view::npos ? std::string_view{} : texts.substr(end + 1);
    }
    return games;
}

// The client area as the window's creation leaves it: black, the window's
// font, the back buffer, the sheets, the stars from the generator.
void createWindow()
{
    prepareWindowlessClient(client);
}

// One play frame with the window's steps, minus the waits: the page paces.
bool playOneFrame()
{
    struct PageSteps : PlayFrameSteps {
        bool lost = false;
        void draw() override
        {
            drawPlayFrame([] {});
        }
        void sound() override { frameEffect = chooseEffect(); }
        void gameLost() override { lost = true; }
    } steps;
    frameEffect = nullptr;
    runPlayFrame(steps);
    ++framesPlayed;
    return steps.lost;
}

// What the window does when the last life is lost, as far as the page
// shows it: the game-over picture and the score, then the waves.
void endGame()
{
    lives = 0;
    gameOver = true;
    Surface& window = client.surface;
    fillRect(window, 0, 0, window.width(), window.height(), RasterOp::blackness);
    fillRect(buffer, 0, 0, buffer.width(), buffer.height(), RasterOp::blackness);
    blockTransfer(buffer, 0, 0, 300, 80, picture(PictureId::gameov), 0, 0, RasterOp::srcCopy);
    client.textOut(80, 220, QStringLiteral("YOUR SCORE"));
    client.textOut(150, 245, QString::number(score));
    frameEffect = "over.wav";
}

}  // namespace
}  // namespace zekra::web

using namespace zekra;
using namespace zekra::web;

extern "C" {

// The client area's pixels (0xffRRGGBB, 320 x 420), wherever they are now.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zekra_pixels()
{
    return client.surface.image().constBits();
}

// The window's creation with the generator seeded by the page.
EMSCRIPTEN_KEEPALIVE void zekra_create(std::uint32_t seed, int background, int fullSprites)
{
    createWindow();
    settings = GameSettings{};
    settings.background = background != 0;
    settings.fullSprites = fullSprites != 0;
    resetWorldWithSeed(0, seed);
    placePlayerShip();
    initStars();
}

EMSCRIPTEN_KEEPALIVE void zekra_title_frame()
{
    putTitleInBuffer();
    waveTitle();
}

// Start!: the game's first frame comes next; the recorder notes it.
EMSCRIPTEN_KEEPALIVE void zekra_start()
{
    titleMode = false;
    framesPlayed = 0;
    recorder.begin(randSeed, starsSeed, starFramesDrawn);
    lastGame.reset();
    lastSummary = GameSummary{localDateText(std::chrono::system_clock::now()), 0, 0, {}};
}

// A play frame with the keys held (up 1, down 2, right 4, left 8, fire 16);
// returns 1 when the game ended in it.
EMSCRIPTEN_KEEPALIVE int zekra_play_frame(int heldKeys)
{
    keys = static_cast<std::uint16_t>(heldKeys);
    recorder.noteKeys(keys);
    recorder.noteSprites(settings.fullSprites);
    recorder.noteInterval(settings.powerInterval);
    recorder.noteBackground(settings.background);
    const bool lost = playOneFrame();
    recorder.endFrame();
    if (lost) {
        endGame();
        lastGame = recorder.finish();
        lastSummary.score = score;
        lastSummary.frames = lastGame->frames;
        return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void zekra_game_over_frame()
{
    waveGameOver();
}

// A game left before its end (the Game menu's Exit): its recording is
// kept as the desktop keeps a game the program ends, with the frames it
// ran. Returns whether a game was in play.
EMSCRIPTEN_KEEPALIVE int zekra_end_game()
{
    if (!recorder.recording()) {
        return 0;
    }
    lastGame = recorder.finish();
    lastSummary.score = score;
    lastSummary.frames = lastGame->frames;
    return 1;
}

// Retry: a new world, the title again.
EMSCRIPTEN_KEEPALIVE void zekra_retry(std::uint32_t seed)
{
    if (settingsBeforeWatch) {
        settings = *settingsBeforeWatch;
        settingsBeforeWatch.reset();
    }
    resetWorldWithSeed(0, seed);
    placePlayerShip();
    framesPlayed = 0;
}

// A recording to watch, as zekra-replay --pictures draws it; returns 0, or
// 2 for a bad file (zekra_problem() says why).
EMSCRIPTEN_KEEPALIVE int zekra_watch(const char* text, int size)
{
    auto parsed = replay::parseReplay(std::string_view(text, static_cast<std::size_t>(size)));
    if (parsed.error) {
        problem = "line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
        return 2;
    }
    watched = parsed.script;
    if (!settingsBeforeWatch) {
        settingsBeforeWatch = settings;
    }
    createWindow();
    settings.fullSprites = watched->pictures.fullSprites;
    settings.background = watched->pictures.background;
    if (watched->pictures.stars) {
        randSeed = *watched->pictures.stars;
        initStars();
    }
    putTitleInBuffer();
    resetWorldWithSeed(0, watched->seed);
    placePlayerShip();
    titleMode = false;
    watchInputs.emplace(*watched);
    framesPlayed = 0;
    return 0;
}

// The watch's next frame; returns 0 once the recording has ended.
EMSCRIPTEN_KEEPALIVE int zekra_watch_frame()
{
    if (!watched || framesPlayed >= watched->frames || gameOver) {
        return 0;
    }
    watchInputs->apply(framesPlayed + 1);
    if (playOneFrame()) {
        lives = 0;
        gameOver = true;
    }
    return 1;
}

// The BEST 5 table in its file's 100 bytes, for the page's storage.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zekra_table_bytes()
{
    static RecordBytes bytes;
    bytes = toBytes(scoreRecord);
    return bytes.data();
}

// A table the page kept or a file it was given: 100 bytes.
EMSCRIPTEN_KEEPALIVE void zekra_set_table(const std::uint8_t* bytes)
{
    scoreRecord = fromBytes(std::span<const std::uint8_t>(bytes, kRecordSize));
    scoreRecordLoaded = true;
}

// Whether the final score enters the table (the name is asked for then).
EMSCRIPTEN_KEEPALIVE int zekra_score_ranks()
{
    ScoreRecord copy = scoreRecord;
    return rankScore(
               copy, score, [] { return std::string(); }, [] {}) > 0
               ? 1
               : 0;
}

// Ranks the final score with the name typed (UTF-8), as the game-over
// sequence does; returns whether the table is shown after it.
EMSCRIPTEN_KEEPALIVE int zekra_rank(const char* name)
{
    const std::string typed = name;
    rankScore(
        scoreRecord, score, [&typed] { return typed; }, [] {});
    // As the table holds it: cut to 15 bytes of Shift-JIS.
    lastSummary.names.push_back(decodeName(encodeName(typed)));
    return score >= scoreRecord.hiScore[4] ? 1 : 0;
}

// Place k (0 to 4) of the table as its labels show it.
EMSCRIPTEN_KEEPALIVE std::int32_t zekra_table_score(int k)
{
    return scoreRecord.hiScore[static_cast<std::size_t>(k)];
}
EMSCRIPTEN_KEEPALIVE const char* zekra_table_name(int k)
{
    static std::string text;
    text = decodeName(nameBytes(scoreRecord.hiName[static_cast<std::size_t>(k)]));
    return text.c_str();
}

// For each place of the table, the index of the kept recording (texts as
// storedGames takes them) that made it, or -1: "0,-1,3,-1,-1".
EMSCRIPTEN_KEEPALIVE const char* zekra_table_games(const char* texts)
{
    static std::string out;
    out.clear();
    for (const auto& game : gamesOfTable(storedGames(texts), scoreRecord)) {
        out += (out.empty() ? "" : ",") + std::to_string(game ? static_cast<int>(*game) : -1);
    }
    return out.c_str();
}

// Which kept recordings stay, as the desktop's folder keeps them: the last
// 50 and the game of every place of the table; "1" or "0" for each.
EMSCRIPTEN_KEEPALIVE const char* zekra_kept_games(const char* texts)
{
    static std::string out;
    out.clear();
    for (const bool kept : keptGames(storedGames(texts), scoreRecord)) {
        out += kept ? '1' : '0';
    }
    return out.c_str();
}

// Where the ship is, for the page's tests.
EMSCRIPTEN_KEEPALIVE std::int32_t zekra_ship_x()
{
    return objects[0].x;
}

// The main window's settings as the option dialogs set them: 0 the
// power-up interval, 1 the background, 2 full sprites, 3 challenge mode.
EMSCRIPTEN_KEEPALIVE void zekra_set_setting(int which, int value)
{
    switch (which) {
    case 0: settings.powerInterval = value; break;
    case 1: settings.background = value != 0 && !settings.challenge; break;
    case 2: settings.fullSprites = value != 0; break;
    case 3:
        settings.challenge = value != 0;
        settings.frameInterval = settings.challenge ? 0 : 20;
        if (settings.challenge) {
            settings.background = false;  // the stars would only slow the frames down
        }
        break;
    default: break;
    }
}

EMSCRIPTEN_KEEPALIVE int zekra_setting(int which)
{
    switch (which) {
    case 0: return settings.powerInterval;
    case 1: return settings.background ? 1 : 0;
    case 2: return settings.fullSprites ? 1 : 0;
    case 3: return settings.challenge ? 1 : 0;
    default: return 0;
    }
}

// The pause marker on the playfield, saying how to go on (UTF-8), or gone.
EMSCRIPTEN_KEEPALIVE void zekra_pause_marker(int shown, const char* howToGoOn)
{
    if (shown != 0) {
        showPauseMarker(QString(howToGoOn));
    } else {
        hidePauseMarker();
    }
}

// The power-up's sheet (its sprite on the left half), for the help.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zekra_power_sheet()
{
    return sheetSurface(SheetId::power).image().constBits();
}
EMSCRIPTEN_KEEPALIVE int zekra_power_width()
{
    return sheetSurface(SheetId::power).width();
}
EMSCRIPTEN_KEEPALIVE int zekra_power_height()
{
    return sheetSurface(SheetId::power).height();
}

EMSCRIPTEN_KEEPALIVE int zekra_frames()
{
    return framesPlayed;
}
EMSCRIPTEN_KEEPALIVE int zekra_score()
{
    return score;
}
EMSCRIPTEN_KEEPALIVE const char* zekra_effect()
{
    return frameEffect != nullptr ? frameEffect : "";
}
// The last game's recording, as the desktop writes it (empty before one).
EMSCRIPTEN_KEEPALIVE const char* zekra_recording()
{
    recording = lastGame ? replay::formatReplay(*lastGame, summaryComments(lastSummary)) : std::string();
    return recording.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zekra_problem()
{
    return problem.c_str();
}
}
