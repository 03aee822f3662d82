// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/platform/Failure.h"

namespace mv {

// The guard every operation runs under. It pushes the operation's name on the
// call trace and pops it on every way out. Each step's outcome goes through
// check() or step(): a failure with one of the operation's own codes is kept for
// the operation to handle (ownFailure()); any other failure is reported with
// ReportUnexpectedError. Either way the operation goes on with its next step.
//
//     Guard guard("GetDataBase");
//     auto text = readText(path);
//     if (guard.check(text)) { ... }
//     guard.step([&] { return writeSomething(); });
class Guard {
  public:
    explicit Guard(const QString& name, std::initializer_list<qint16> ownCodes = {});
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // True when the step succeeded.
    bool check(const Status& status);
    template <class T>
    bool check(const Result<T>& result) {
        return check(result.status());
    }

    // Runs one step: a callable returning void, bool (false = failed quietly),
    // Status or Result<T>. A thrown Failure or an exhausted memory is a failure of
    // the step.
    template <class F>
    bool step(F&& body) {
        try {
            using R = std::invoke_result_t<F>;
            if constexpr (std::is_void_v<R>) {
                body();
                return true;
            } else if constexpr (std::is_same_v<R, bool>) {
                return body();
            } else {
                return check(body());
            }
        } catch (const Failure& failure) {
            return check(Status{failure});
        } catch (const std::bad_alloc&) {
            return check(Status{Failure::of(Err::OutOfMemory)});
        }
    }

    // The last failure with one of the operation's own codes, if any.
    const std::optional<Failure>& ownFailure() const { return ownFailure_; }
    void clearOwnFailure() { ownFailure_.reset(); }
    // How many failures this guard reported.
    int reportedCount() const { return reported_; }

    // Hands the failures this guard would report to reporter instead, for an
    // operation that reports many at once (ReportUnexpectedErrors).
    void reportTo(std::function<void(const Failure&)> reporter) { reporter_ = std::move(reporter); }

  private:
    std::function<void(const Failure&)> reporter_;
    std::vector<qint16> ownCodes_;
    std::optional<Failure> ownFailure_;
    int reported_ = 0;
};

// Runs body under a guard named name: the form of a whole event handler.
template <class F>
void guarded(const QString& name, F&& body) {
    Guard guard(name);
    guard.step(std::forward<F>(body));
}

}  // namespace mv
