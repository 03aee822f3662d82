// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace mv {

// The run-time error numbers that operations test by number, and a few more that
// the platform layer reports.
namespace Err {
constexpr qint16 Overflow = 6;
constexpr qint16 OutOfMemory = 7;
constexpr qint16 SubscriptOutOfRange = 9;
constexpr qint16 BadFileName = 52;
constexpr qint16 FileNotFound = 53;
constexpr qint16 FileAlreadyOpen = 55;
constexpr qint16 FileAlreadyExists = 58;
constexpr qint16 DiskFull = 61;
constexpr qint16 DeviceUnavailable = 68;
constexpr qint16 PermissionDenied = 70;
constexpr qint16 PathFileAccessError = 75;
constexpr qint16 PathNotFound = 76;
constexpr qint16 InvalidPropertyValue = 380;
}  // namespace Err

// The standard description of an error number ("File not found" for 53).
QString describeError(qint16 code);

// A failed step: an error number above 0 and its description.
struct Failure {
    qint16 code = 0;
    QString description;

    static Failure of(qint16 code) { return {code, describeError(code)}; }
    static Failure of(qint16 code, QString description) { return {code, std::move(description)}; }
    // The error number that best matches a C library errno value (kept free of
    // POSIX types: callers pass the int).
    static Failure fromErrno(int errnoValue);
};

// The outcome of a step that yields nothing: empty on success.
using Status = std::optional<Failure>;

// The outcome of a step that yields a value.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const Failure& failure() const { return std::get<1>(state_); }
    Status status() const { return ok() ? Status{} : Status{failure()}; }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

  private:
    std::variant<T, Failure> state_;
};

}  // namespace mv
