#pragma once
// A switch that everyone reads as a plain bool and only its owner changes: an assignment
// anywhere else does not compile.
template <class Owner>
class OwnedFlag {
public:
    constexpr operator bool() const { return on_; }

private:
    friend Owner;
    constexpr void set(bool on) { on_ = on; }

    bool on_ = false;
};

// A value that everyone reads and only its owner changes.
template <class T, class Owner>
class OwnedValue {
public:
    constexpr operator T() const { return value_; }

private:
    friend Owner;
    constexpr void set(T value) { value_ = value; }

    T value_{};
};
