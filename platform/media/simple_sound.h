#pragma once
// The simple sound call: one WAV file at a time, played asynchronously.

#include <string>
#include <vector>

namespace zekra::media {

inline constexpr unsigned SND_ASYNC = 1;

// Cuts off the effect still sounding and starts the file, returning at
// once. A missing or unreadable file plays nothing and reports nothing.
// The call is always asynchronous, whatever the flags. True when the file
// started.
bool sndPlaySound(const char* file, unsigned flags);

// Difference 54: reads and decodes the file ahead of its first play, so that
// no frame waits for the decoding; a later play uses it while the file on
// the disk stays as it was.
void prepareSound(const char* file);

// The same for several files, on a thread of its own: the call returns at
// once, and a play or preparation that comes before the thread has ended
// waits for it.
void prepareSounds(std::vector<std::string> files);

// Waits for the files prepareSounds is still preparing; called before the
// sound device closes at exit.
void finishPreparingSounds();

}  // namespace zekra::media
