// One move-only owner for every kind of operating-system handle. A traits class
// says what the handle type is, which value means "none" and how to release it,
// so kernel handles, registry keys, modules, find handles and GDI objects share
// one tested implementation (the Win32 traits live in system/WinHandles.h).
//
// Traits requirements:
//   using Type = ...;                 // the raw handle type
//   static Type Invalid();            // the "no handle" value
//   static bool IsValid(Type value);  // false for every "no handle" value
//   static void Close(Type value);    // releases a valid handle
#pragma once

#include <utility>

namespace lm {

template <typename Traits>
class ScopedHandle {
public:
    using Type = typename Traits::Type;

    ScopedHandle() = default;
    explicit ScopedHandle(Type value) : value_(value) {}
    ~ScopedHandle() { Close(); }

    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : value_(other.Take()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other)
            Set(other.Take());
        return *this;
    }

    bool IsValid() const { return Traits::IsValid(value_); }
    explicit operator bool() const { return IsValid(); }
    Type Get() const { return value_; }

    // Releases the current handle (if any) and owns `value` from now on. The
    // Win32 traits keep the thread's last-error value across the release, so a
    // caller may still read the error of the call that produced `value`.
    void Set(Type value) {
        if (value_ == value)
            return;
        Close();
        value_ = value;
    }

    // Gives up ownership without releasing; the caller must close the result.
    [[nodiscard]] Type Take() {
        Type value = value_;
        value_ = Traits::Invalid();
        return value;
    }

    void Close() {
        if (Traits::IsValid(value_))
            Traits::Close(value_);
        value_ = Traits::Invalid();
    }

    // For out-parameters of creating calls: releases the current handle and
    // returns the address of the (now empty) slot.
    Type* Receive() {
        Close();
        return &value_;
    }

private:
    Type value_ = Traits::Invalid();
};

}  // namespace lm
