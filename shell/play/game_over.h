#pragma once
// The game-over sequence of the frame that loses the last life.

namespace zekra {

// Ranks `score` into the BEST 5 table with the name entry, and writes the
// table to the file after each insertion so that a crash cannot lose it.
void rankScore();

void runGameOver();

// The end of a watched game: the sequence without the ranking, the name
// entry and the table (the music stops, the window blacks out, the
// game-over picture, "YOUR SCORE" and the score, "over.wav").
void showFinalScore();

}  // namespace zekra
