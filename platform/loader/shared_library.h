#pragma once
// Libraries opened by name when first needed rather than by the program's
// loader at start: the sound stack is some forty libraries, and loading
// them all before main() would hold back the first window.

#include <chrono>
#include <string>

namespace zekra::loader {

// A library opened by its soname and kept open for the rest of the run.
class SharedLibrary {
public:
    // Empty, with `why` said, when the library cannot be opened. Waits
    // while another thread holds loading off (below).
    static SharedLibrary open(const char* soname, std::string& why);

    explicit operator bool() const { return handle_ != nullptr; }

    // The function of that name, or null with `why` said.
    void* symbol(const char* name, std::string& why) const;

    template <class Function>
    bool bind(Function& pointer, const char* name, std::string& why) const
    {
        void* const found = symbol(name, why);
        pointer = reinterpret_cast<Function>(found);
        return found != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// Loading a library takes the dynamic loader's lock, which the thread that
// makes the first window also needs (for the toolkit's own plugins). While a
// hold lives, other threads wait with their loading, at most `longest`; the
// holding thread itself loads at once whatever it needs.
class LoadingHold {
public:
    explicit LoadingHold(std::chrono::milliseconds longest);
    ~LoadingHold() { release(); }
    LoadingHold(const LoadingHold&) = delete;
    LoadingHold& operator=(const LoadingHold&) = delete;

    void release();

private:
    bool held_ = true;
};

// The calling thread needs the libraries now. When it made the holds, they
// end: it may be about to wait for a thread that waits for them.
void needLibrariesNow();

}  // namespace zekra::loader
