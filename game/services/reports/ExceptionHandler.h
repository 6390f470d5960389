#pragma once

#include <cstddef>
#include <deque>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace game {

// Watches the application log and, while the remote "is_exception_handler" is 1, posts every
// logged exception to the exception webhook: an identical one once per run, and no more than
// MaxReportsPerMinute. Nothing that goes wrong in here is logged as an exception or reported.
class ExceptionHandler : public engine::Component {
public:
    static constexpr std::size_t MaxReportsPerMinute = 5;

    // Reports started so far in this run.
    std::size_t ReportCount() const { return _reported.size(); }

protected:
    void Awake() override;

private:
    void OnMessageLogged(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    bool Allowed(const std::string& condition, const std::string& stackTrace);

    std::set<std::string> _reported;  // condition and stack of every exception reported
    std::deque<double> _recent;       // real times of the reports of the last minute
};

}  // namespace game
