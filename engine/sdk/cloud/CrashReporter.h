#pragma once

#include <string>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace engine::sdk {

struct CrashReport {
    std::string message;
    std::string stack;
    bool fatal = false;
    std::vector<std::string> log;  // the breadcrumbs logged before it
};

// The crash reporter: breadcrumbs, caught exceptions (non-fatal) and uncaught ones (fatal when
// the game asked so), kept in memory and recorded to <data>/sdk/crashes.jsonl.
class CrashReporter final : public EngineSystem {
public:
    explicit CrashReporter(Engine& engine) : _engine(engine) {}

    void SetReportUncaughtAsFatal(bool fatal) { _uncaughtFatal = fatal; }
    bool ReportsUncaughtAsFatal() const { return _uncaughtFatal; }
    void SetUserId(const std::string& id);
    // A breadcrumb that goes with the next report; the last MaxBreadcrumbs are kept.
    void Log(const std::string& message);
    void RecordException(const std::string& message, const std::string& stack);
    void ReportUncaught(const std::string& message, const std::string& stack);

    const std::vector<CrashReport>& Reports() const { return _reports; }
    static constexpr std::size_t MaxBreadcrumbs = 64;

private:
    void Add(CrashReport report);

    Engine& _engine;
    bool _uncaughtFatal = false;
    std::vector<std::string> _breadcrumbs;
    std::vector<CrashReport> _reports;
};

}  // namespace engine::sdk
