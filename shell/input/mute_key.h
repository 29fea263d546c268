#pragma once
// The key that switches all sound off and on: M, without Ctrl, Alt or
// Meta, and not its auto-repeats (holding it switches once).

class QKeyEvent;

namespace zekra {

bool isMuteKey(const QKeyEvent& event);

}  // namespace zekra
