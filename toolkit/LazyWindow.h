#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace toolkit {

// A window that is built the first time anything reaches it and then kept until the end, like a window built
// at start-up. Start-up so pays only for the windows the user sees then; a window reached later is built
// before its first use, so its boxes keep what was typed into them from then on, and a view written into it
// finds it there. A view that only mirrors the program into a window can leave one not yet built alone
// (IsBuilt) and fill it when it first shows.
template <class Window> class LazyWindow {
public:
    explicit LazyWindow(std::function<std::unique_ptr<Window>()> build) : build_(std::move(build)) {}
    LazyWindow(const LazyWindow&) = delete;
    LazyWindow& operator=(const LazyWindow&) = delete;

    Window* get() {
        if (window_ == nullptr) {
            window_ = build_();
        }
        return window_.get();
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }
    bool IsBuilt() const { return window_ != nullptr; }

private:
    std::function<std::unique_ptr<Window>()> build_;
    std::unique_ptr<Window> window_;
};

} // namespace toolkit
