#include "scores/score_file.h"

namespace zekra {

ScoreRecord scoreRecord;

void loadScores() {}
void saveScores() {}

}  // namespace zekra
