// Start-up: the command line, the single-instance guard, the game folder and
// the remembered settings, the main window, then the message loop until the
// main window closes; the dialogs follow the main window's first frame.

#include <fcntl.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <cstdio>

#include "platform/kernel/instance_guard.h"
#include "platform/raster/font_faces.h"
#include "platform/runtime/own_file.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/display_check.h"
#include "platform/toolkit/error_box.h"
#include "platform/toolkit/raise_request.h"
#include "platform/toolkit/start_up.h"
#include "render/sprite_sheets.h"
#include "shell/desktop/command_line.h"
#include "shell/desktop/game_folder.h"
#include "shell/desktop/language.h"
#include "shell/desktop/program_scale.h"
#include "shell/desktop/reason_texts.h"
#include "shell/desktop/remembered_settings.h"
#include "shell/desktop/scale_fit.h"
#include "shell/desktop/settings_keeper.h"
#include "shell/desktop/unguarded.h"
#include "shell/desktop/window_system.h"
#include "shell/play/game_watch.h"
#include "shell/windows/game_windows.h"

namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The socket a second copy calls to bring this one forward, beside the lock.
std::string raiseSocketPath()
{
    const std::string dir = zekra::guardDirectory();
    return dir.empty() ? std::string{} : dir + "/mwcunn.sock";
}

// The icon of every window. Given once the first frame is on the screen
// (Difference 74): decoding its eight sizes and handing them to the window
// system with the window held the first frame up by a few milliseconds.
void setProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/zekra-%1.png").arg(size));
    }
    QApplication::setWindowIcon(icon);
}

// Prints a start-up failure and shows it in the error box.
// Standard error stays English; the box speaks the interface language.
void refuse(const QString& message, const QString& boxMessage)
{
    print(stderr, QStringLiteral("zekra: ") + message + QLatin1Char('\n'));
    setProgramIcon();  // no window has given it yet
    zekra::toolkit::showErrorBox(boxMessage);
}

// The single-instance guard, taken in the game folder. Returns the exit
// status when this copy must not run.
std::optional<int> takeInstanceGuard(const QString& folder, const zekra::CommandLine& command, int& argc, char** argv)
{
    using namespace zekra;
    // Made before the guard, which locks beside the score file; a failure is
    // told later, once a box can show it. A folder that could not even be
    // made holds no lock, and the game ends on it before it plays.
    prepareGameFolder(folder, std::nullopt);
    if (!QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    const GuardOutcome guard = acquireInstanceGuard("mwcunn", folder.toStdString());
    // A copy already running: it comes to the front (Difference 17), and
    // this one ends at once with no window.
    if (guard == GuardOutcome::heldByAnother) {
        toolkit::sendRaiseRequest(raiseSocketPath());
        return 0;
    }
    // Difference 1: never run unguarded.
    if (guard == GuardOutcome::unavailable) {
        const QString language = command.options.language.value_or(readSettings(settingsFilePath()).values.language);
        return refuseToRunUnguarded(argc, argv, guardUnavailableText("mwcunn"), language);
    }
    return std::nullopt;
}

// Read before the application object exists: the toolkit takes the
// program's scale only as it starts.
zekra::SettingsReading readSettingsAndScale(const QString& settingsFile, const zekra::CommandLine& command)
{
    using namespace zekra;
    SettingsReading remembered = readSettings(settingsFile);
    if (!remembered.complaint.isEmpty()) {
        print(stderr, remembered.complaint + QLatin1Char('\n'));
    }
    applyProgramScale(command.options.scale.value_or(remembered.values.scale));
    return remembered;
}

// Difference 41: a scale larger than the screen takes runs at the largest
// that fits, from a new start (the toolkit takes a scale only as it starts);
// a desktop's scale too large for the screen by itself, at the largest whole
// number of screen pixels per pixel that fits.
void restartIfTheScaleDoesNotFit(std::optional<zekra::toolkit::Application>& app, const zekra::CommandLine& command,
                                 const QStringList& arguments)
{
    using namespace zekra;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const int fits = largestFittingScaleOn(*screen, programScale(), programScale());
    if (fits < programScale()) {
        if (command.options.scale) {
            print(stderr, QStringLiteral("zekra: --scale %1 is larger than this screen; running at scale %2.\n")
                              .arg(programScale())
                              .arg(fits));
        }
        app.reset();
        restoreUsersScaleFactor();
        restartProgram(argumentsAtScale(arguments, fits));
    }
    if (const std::optional<int> ratio = fittingPixelRatioOn(*screen)) {
        const double now = screen->devicePixelRatio();
        print(stderr, QStringLiteral("zekra: the desktop's scale (%1 screen pixels per pixel) is larger than this "
                                     "screen; running at %2 screen pixels per pixel.\n")
                          .arg(now)
                          .arg(*ratio));
        app.reset();
        scaleFactorForNextStart(now, *ratio);
        restartProgram(argumentsAtScale(arguments, 1));
    }
}

// The program's name and version as the desktop shows them, and the faces
// the windows ask for.
void presentProgram()
{
    QApplication::setApplicationName(QStringLiteral("Zekra"));
    QApplication::setApplicationVersion(QStringLiteral(ZEKRA_VERSION));
    // Desktops group the window with its menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEKRA_APP_ID));
    zekra::installFontSubstitutions();
}

// --watch FILE: the game to watch, read and checked. False (told) when it
// cannot be watched.
bool readGameToWatch(const QString& path, int speed)
{
    using namespace zekra;
    const WatchFile file = readWatchFile(path.toStdString());
    if (!file.script) {
        const QString line = QString::fromStdString(file.error);
        refuse(line, unplayableWatchBox(line));
        return false;
    }
    setGameToWatch(*file.script, file.claims, speed);
    return true;
}

// Fills the game folder when it is the player's own and makes it the
// current directory. False (told) when it cannot be played in.
bool enterGameFolder(const QString& folder, const zekra::CommandLine& command)
{
    using namespace zekra;
    const std::optional<QString> copyFrom =
        command.options.dir ? std::nullopt : std::optional<QString>(installedDataFolder());
    if (const auto reason = prepareGameFolder(folder, copyFrom)) {
        refuse(unusableFolderMessage(folder, *reason), unusableFolderBox(folder, *reason));
        return false;
    }
    QDir::setCurrent(folder);
    // Opened once: the files written there are opened relative to it.
    holdGameFolder(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return true;
}

// A second copy's call brings the main window forward; a watch takes none.
std::optional<zekra::toolkit::RaiseListener> listenForRaiseRequests(bool watching)
{
    using namespace zekra;
    if (watching) {
        return std::nullopt;
    }
    const QString path = QString::fromStdString(raiseSocketPath());
    if (!toolkit::fitsASocketName(path)) {  // Difference 59
        print(stderr, QStringLiteral("zekra: the raise socket %1 is longer than a socket's name may be; a second "
                                     "start will not bring this window forward\n")
                          .arg(path));
    }
    return std::optional<toolkit::RaiseListener>(std::in_place, path, [] {
        if (Form1 != nullptr) {
            toolkit::bringToFront(*Form1);
        }
    });
}

// The windows and the message loop until the main window closes.
int runGame(zekra::toolkit::Application& app, const zekra::CommandLine& command, const QString& settingsFile,
            const zekra::SettingsReading& remembered)
{
    using namespace zekra;
    const bool watching = command.options.watch.has_value();
    // Destroying the windows at the end runs the main window's destruction,
    // which closes the music and writes the scores. The dialogs are made
    // once the first frame is on the screen, and the icon given then.
    GameWindows windows;
    windows.whenDialogsMade(setProgramIcon);
    // Difference 15: the options chosen in earlier runs (challenge mode
    // excepted) are selected again: in force for the first frame, and shown
    // by the dialogs once made.
    applySettings(remembered.values);
    Form1->showMute();
    // A watch leaves the remembered options as they are.
    std::optional<SettingsKeeper> keeper;
    if (!watching) {
        keeper.emplace(settingsFile, remembered);
        windows.whenDialogsMade([&keeper] { controlsDialog->setChangeHandler([&keeper] { keeper->save(); }); });
    }
    if (command.options.fullScreen) {
        Form1->setFullScreen(true);
    }
    const int status = app.run(*Form1);
    if (keeper) {
        keeper->save();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // The icons are built into the windows' static library, whose resources
    // the linker leaves out unless asked for by name.
    Q_INIT_RESOURCE(icons);
    using namespace zekra;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine command = readCommandLine(arguments);
    if (command.exitStatus) {
        print(*command.exitStatus == 0 ? stdout : stderr, command.output);
        return *command.exitStatus;
    }
    choosePreferredWindowSystem();  // before any window, the refusal's too
    // Read while the toolkit starts: the first frame's menu bar needs them.
    startReadingFontConfiguration();

    // Difference 14: an installed game plays in a folder of the player's
    // own, filled with our music and effects; --dir plays in a folder as it is.
    const QString folder = command.options.dir ? QDir(*command.options.dir).absolutePath() : perUserGameFolder();

    // Difference 31: a watched game writes nothing the guard protects, so it
    // runs beside the game (and is started by its BEST 5 table).
    const bool watching = command.options.watch.has_value();
    if (!watching) {
        if (const auto status = takeInstanceGuard(folder, command, argc, argv)) {
            return *status;
        }
    }

    const QString settingsFile = settingsFilePath();
    const SettingsReading remembered = readSettingsAndScale(settingsFile, command);

    std::optional<toolkit::Application> app;
    {
        const toolkit::DisplayStartCheck check;
        app.emplace(argc, argv);
    }
    restartIfTheScaleDoesNotFit(app, command, arguments);
    // Decoded while the rest starts: the title frame needs the pictures. Not
    // before the application stands for good: the image reader looks up its
    // plugins in the application's library paths, which its construction
    // (and a restart's destruction) rewrites, and a decode meanwhile crashed.
    startDecodingPictures();
    toolkit::openSessionBusAhead();
    presentProgram();
    setInterfaceLanguage(command.options.language.value_or(remembered.values.language));
    // The menu bar's Japanese captions are half-width katakana, which its
    // face has no glyphs for.
    startReadingFontDatabase(QApplication::font("QMenuBar"),
                             interfaceLanguage() == QLatin1String("ja") ? QString::fromUtf8("ｹ") : QString());
    installReasonTexts();

    if (watching && !readGameToWatch(*command.options.watch, command.options.speed.value_or(kNormalWatchSpeed))) {
        return 2;
    }
    if (!enterGameFolder(folder, command)) {
        return 1;
    }
    const auto raiseListener = listenForRaiseRequests(watching);
    const int status = runGame(*app, command, settingsFile, remembered);
    if (languageAfterRestart()) {
        app.reset();
        restoreUsersScaleFactor();  // the new start sets its own
        restartProgram(restartArguments(arguments));
    }
    return status;
}
