/*
 * Builds crash reports from breadcrumbs and exceptions. Log fills _breadcrumbs, and both report
 * methods go through Add, which hands the breadcrumbs to the new report, records it and keeps it
 * in _reports.
 */
#include "engine/sdk/cloud/CrashReporter.h"

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "crashes";
}

void CrashReporter::SetUserId(const std::string& id) {
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetUserId", {{"id", id}});
}

void CrashReporter::Log(const std::string& message) {
    // The list is in order of age, so the 65th message pushes out the first.
    if (_breadcrumbs.size() >= MaxBreadcrumbs) _breadcrumbs.erase(_breadcrumbs.begin());
    _breadcrumbs.push_back(message);
}

void CrashReporter::RecordException(const std::string& message, const std::string& stack) {
    Add({message, stack, false, {}});
}

void CrashReporter::ReportUncaught(const std::string& message, const std::string& stack) {
    Add({message, stack, _uncaughtFatal, {}});
}

void CrashReporter::Add(CrashReport report) {
    // Cleared after the move because a moved-from vector has no promised content. A second report
    // then carries only what was logged after the first.
    report.log = std::move(_breadcrumbs);
    _breadcrumbs.clear();
    _engine.GetSystem<SdkRecorder>().Record(
        Service, report.fatal ? "FatalException" : "Exception",
        {{"message", report.message}, {"stack", report.stack}, {"fatal", report.fatal}, {"log", report.log}});
    _reports.push_back(std::move(report));
}

}  // namespace engine::sdk
