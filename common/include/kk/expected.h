// A value or an error: what every loader and writer of the project returns.
// (C++20 has no std::expected yet; this is the small part of it we use.)
// Expected<void, E> is the result of a writer: nothing on success, else the
// error. Neither may be dropped unread: a failed write that nobody looks at
// is how a player loses a file without a word.
#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace kk {

template <class E> struct Unexpected { E error; };
template <class E> Unexpected<E> unexpected(E e) {
    return {std::move(e)};
}

template <class T, class E> class [[nodiscard]] Expected {
public:
    Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> e) : v_(std::in_place_index<1>, std::move(e.error)) {}

    bool has_value() const { return v_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<1>(v_); }

private:
    std::variant<T, E> v_;
};

template <class E> class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    Expected(Unexpected<E> e) : error_(std::move(e.error)) {}

    bool has_value() const { return !error_; }
    explicit operator bool() const { return has_value(); }

    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

} // namespace kk
