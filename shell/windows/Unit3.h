#pragma once
// The BEST 5 table: five scores and five names in two columns.

#include <QLabel>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/toolkit/form.h"

namespace zekra {

class THIGHSC : public toolkit::Form {
    Q_OBJECT

public:
    THIGHSC();

    // The recorded game of each place, where its file is there: a button
    // beside the place plays it, and so does a double-click on its row.
    void offerGames(const std::array<std::optional<std::filesystem::path>, 5>& files);
    // Plays place k's game (1 to 5) if it has one whose file is still there.
    void PlayClick(int place);

    // Test seam: only the tests call setWatcher.
    // How a game is played: `zekra --watch FILE` beside this program.
    // Tests put something else in its place.
    using Watcher = std::function<void(const std::filesystem::path&)>;
    static void setWatcher(Watcher watcher);

    // Sets a label's text and sizes the label to it, 19 pixels high.
    static void setLabelText(QLabel* label, const QString& text);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Button1 = nullptr;
    std::array<QPushButton*, 5> PlayButtons{};  // PlayButton1 to PlayButton5

    // Place k (1 to 5) is index k - 1.
    std::array<QLabel*, 5> scoreLabels() const { return {Label1, Label3, Label5, Label7, Label9}; }
    std::array<QLabel*, 5> nameLabels() const { return {Label2, Label4, Label6, Label8, Label10}; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::array<std::optional<std::filesystem::path>, 5> games_;
};

extern THIGHSC* HIGHSC;

}  // namespace zekra
