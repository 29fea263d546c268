/*
 * Opens shared libraries and looks up their symbols, and lets one thread hold back the opens of
 * others for a limited time. Each LoadingHold raises a shared count; open() first waits until that
 * count is zero, the deadline passes, or the holding thread calls needLibrariesNow().
 */
#include "platform/loader/shared_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zekra::loader {

namespace {

struct Holds {
    std::mutex mutex;
    std::condition_variable released;
    std::atomic<int> count{0};
    bool holderNeeds = false;  // the holder asked for a library: no more waits
    std::thread::id holder;
    std::chrono::steady_clock::time_point until;
};

Holds& holds()
{
    static Holds state;
    return state;
}

void awaitRelease()
{
    Holds& h = holds();
    std::unique_lock lock(h.mutex);
    // The holder's own opens go straight on; waiting here would stall it on its own hold.
    if (h.count == 0 || h.holder == std::this_thread::get_id()) {
        return;
    }
    h.released.wait_until(lock, h.until, [&h] { return h.count == 0 || h.holderNeeds; });
}

std::string lastError(const char* fallback)
{
    const char* error = dlerror();
    return error != nullptr ? error : fallback;
}

}  // namespace

SharedLibrary SharedLibrary::open(const char* soname, std::string& why)
{
    awaitRelease();
    void* const handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        why = lastError(soname);
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name, std::string& why) const
{
    if (handle_ == nullptr) {
        return nullptr;
    }
    // Clears any older error, so that lastError() tells of this lookup.
    dlerror();
    void* const found = dlsym(handle_, name);
    if (found == nullptr) {
        why = lastError(name);
    }
    return found;
}

LoadingHold::LoadingHold(std::chrono::milliseconds longest)
{
    Holds& h = holds();
    std::lock_guard lock(h.mutex);
    const auto until = std::chrono::steady_clock::now() + longest;
    // The first hold names the holder and resets its request; overlapping ones can only move the
    // deadline later.
    if (h.count++ == 0) {
        h.holder = std::this_thread::get_id();
        h.holderNeeds = false;
        h.until = until;
    } else {
        h.until = std::max(h.until, until);
    }
}

void LoadingHold::release()
{
    if (!held_) {
        return;
    }
    held_ = false;
    Holds& h = holds();
    {
        std::lock_guard lock(h.mutex);
        // Lowered under the mutex, so a waiter between its test and its sleep cannot miss the
        // wake-up.
        --h.count;
    }
    h.released.notify_all();
}

void needLibrariesNow()
{
    Holds& h = holds();
    if (h.count.load() == 0) {
        return;  // the usual case, with no lock
    }
    {
        std::lock_guard lock(h.mutex);
        // A call from another thread must not lift the hold.
        if (h.holder != std::this_thread::get_id()) {
            return;
        }
        h.holderNeeds = true;
    }
    h.released.notify_all();
}

}  // namespace zekra::loader
