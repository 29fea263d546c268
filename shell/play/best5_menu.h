#pragma once
// The BEST 5 table on screen: filling its labels, the menu command that
// shows it at any time, and its display at a game over.

namespace zekra {

// Place k's score label gets hiScore[k-1] in signed decimal, its name label
// hiName[k-1] as text (bytes that do not decode show as U+FFFD); the places
// whose recorded games are there offer them.
void fillBest5Labels();

// BEST51Click: fillBest5Labels, then HIGHSC modally.
void showBest5FromMenu();

// Closes the table if the menu command shows it (the game runs on behind
// it and may end meanwhile). Returns whether it was shown.
bool closeBest5FromMenu();

// HIGHSC modally for the game over. `menuDisplayPending` says that
// closeBest5FromMenu has just closed the menu's display, whose modal loop
// is still on the stack below this frame; the table is then shown in a
// modal loop of its own.
void showBest5ForGameOver(bool menuDisplayPending);

}  // namespace zekra
