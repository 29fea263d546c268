#pragma once
// A second copy of the game asks the running one to bring its window to the
// front, through a local socket in the user's private folder beside the
// single-instance lock.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLocalServer;

namespace zekra::toolkit {

// Connects to the running copy's socket and asks it to come forward. Never
// waits on it: false when nobody listens there.
bool sendRaiseRequest(const std::string& socketPath);

// Listens at `socketPath` (a stale socket left by a killed copy is replaced;
// the caller holds the single-instance guard, so no live copy owns it) and
// calls `onRequest` on the user-interface thread for every request.
class RaiseListener : public QObject {
public:
    RaiseListener(const QString& socketPath, std::function<void()> onRequest);
    ~RaiseListener() override;

    // Test seam: only the tests call this.
    bool listening() const;

private:
    QLocalServer* server_;
    std::function<void()> onRequest_;
};

// Brings the application's main window (and any dialog shown modally over
// it) to the front, restoring it when minimised.
void bringToFront(QWidget& mainWindow);

}  // namespace zekra::toolkit
