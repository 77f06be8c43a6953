// Small owners of Win32 handles, each released exactly once when it goes out of scope.
#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// A handle released with release when its owner goes out of scope, unless it is null.
template <typename Handle, auto release>
class Owned {
public:
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned()
    {
        if (handle_)
            release(handle_);
    }

    Handle get() const { return handle_; }

private:
    Handle handle_;
};

// A GDI font, made for instance with CreateFontIndirectW.
using Font = Owned<HFONT, DeleteObject>;
// An icon loaded with LoadImageW (not shared).
using Icon = Owned<HICON, DestroyIcon>;

// A movable global memory block, freed unless handed on with release() (for instance
// to the clipboard, which then owns it).
class GlobalMemory {
public:
    explicit GlobalMemory(SIZE_T bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    ~GlobalMemory()
    {
        if (memory_)
            GlobalFree(memory_);
    }

    HGLOBAL get() const { return memory_; }
    HGLOBAL release() { return std::exchange(memory_, nullptr); }

private:
    HGLOBAL memory_;
};

// The locked bytes of a global memory block.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL memory)
        : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr)
    {
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    ~GlobalLockGuard()
    {
        if (data_)
            GlobalUnlock(memory_);
    }

    void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

// The clipboard, opened for this program until the guard goes out of scope. Another
// program may hold it open for a moment, so opening is tried attempts times, pause
// milliseconds apart.
class ClipboardOpen {
public:
    ClipboardOpen(HWND owner, int attempts, DWORD pause)
    {
        for (int attempt = 0; attempt < attempts && !open_; ++attempt) {
            if (attempt > 0)
                Sleep(pause);
            open_ = OpenClipboard(owner) != FALSE;
        }
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
    ~ClipboardOpen()
    {
        if (open_)
            CloseClipboard();
    }

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace win32
